// Strikes, win and loss on "juego3": the win panel with its stars and payout, the loss panel,
// the end state, and the money bar's charges.
#include "juego_fixture.h"

#include "engine/preferences.h"
#include "game/question/PerdedorScript.h"
#include "game/question/ganadorScript.h"
#include "game/question/puntajeScript.h"
#include "game/question/reiniciarScript.h"

namespace juegotest {
namespace {

class ScoreTest : public JuegoTest {
protected:
    void SetUp() override {
        m->jugador.idPlayer = "jugador1";
        m->jugador.nombreUsuario = "Ana";
        m->jugador.puntaje = 100;
        m->jugador.estrellas = 4;
        m->jugador.level = 0;
        m->listas.listaDePreguntas = {"7", "Fruta", "1"};
        m->listas.listaDeRespuestas =
            respuestas({{"1", "7", "MANGO", {}, "10"}, {"2", "7", "PERA", {}, "20"}, {"3", "7", "LIMA", {}, "30"}});
    }
    void ganar() {
        for (const char* p : {"MANGO", "PERA", "LIMA"}) enviar(p);
    }
    game::puntajeScript& barra() { return rt.scene().find<game::puntajeScript>("Puntaje"); }
    // The state the last save sent to the server.
    std::string ultimoGuardado() {
        auto c = cuerpos("actualizarDatosUsuario.php");
        return c.empty() ? std::string() : c.back();
    }
};

struct CasoEstrellas {
    int fallos;
    int estrellas;
};

class StarsByStrikes : public ScoreTest, public ::testing::WithParamInterface<CasoEstrellas> {};

TEST_P(StarsByStrikes, AreGivenAtTheWin) {
    abrirJuego();
    for (int i = 0; i < GetParam().fallos; ++i) enviar("UVA");
    ganar();
    rt.runFor(0.9);
    EXPECT_EQ(d("active PanelGanador"), "no");  // the panel comes 1 s after the win
    rt.runFor(0.2);
    EXPECT_EQ(d("active PanelGanador"), "yes");
    EXPECT_EQ(m->jugador.estrellas, 4 + GetParam().estrellas);
    int mostradas = 0;
    for (const char* e : {"estrella1", "estrella2", "estrella3"}) mostradas += d(std::string("active ") + e) == "yes";
    EXPECT_EQ(mostradas, GetParam().estrellas);
    EXPECT_EQ(d("text txtEstrellasGanador"), std::to_string(4 + GetParam().estrellas));
    EXPECT_EQ(m->jugador.level, 1);
}

INSTANTIATE_TEST_SUITE_P(Juego3, StarsByStrikes,
                         ::testing::Values(CasoEstrellas{0, 3}, CasoEstrellas{1, 2}, CasoEstrellas{2, 1}));

TEST(WinPanel, StarsByStrikesAndBoundedSums) {
    EXPECT_EQ(game::estrellasPorFallos(3), 0);
    EXPECT_EQ(game::sumaAcotada(2'147'483'000, 5'000), 2'147'483'647);
    EXPECT_EQ(game::sumaAcotada(-2'147'483'000, -5'000), -2'147'483'647 - 1);
}

TEST_F(ScoreTest, AWinPaysTheAnswersPointsAsCoinsAndSaves) {
    abrirJuego();
    ganar();
    // A found answer shows its points but pays nothing yet: the payout pays it.
    EXPECT_EQ(barra().puntaje, 100);
    rt.runFor(1.0);
    rt.runFrame();
    rt.runFrame();
    EXPECT_EQ(m->jugador.puntaje, 160);
    EXPECT_TRUE(m->traspaso.pasoNivel);
    EXPECT_EQ(m->traspaso.monedasGanadas, 60);
    // Saved as soon as the payout is made, before any button is pressed.
    EXPECT_EQ(ultimoGuardado(), "usuario=jugador1&nombre=Ana&estrellas=7&puntaje=160&avatar=0&level=1&tijeras=0&bombas=0");
    rt.runFrame();
    EXPECT_EQ(rt.prefs().getInt("puntajeP"), 160);
    EXPECT_EQ(rt.prefs().getInt("levelP"), 1);

    // The won coins count up one a frame; the coin label one per coin that lands.
    int ultimo = std::stoi(d("text txtPuntajeGanado"));
    for (int i = 0; i < 80 && ultimo < 60; ++i) {
        rt.runFrame();
        const int ahora = std::stoi(d("text txtPuntajeGanado"));
        EXPECT_LE(ahora - ultimo, 1);
        ultimo = ahora;
    }
    EXPECT_EQ(ultimo, 60);
    EXPECT_EQ(d("count monedita"), "60");
    EXPECT_EQ(d("text TxtDinero"), "100");  // none has landed while the last ones were made
    rt.runFor(3);
    EXPECT_EQ(d("text TxtDinero"), "160");
    EXPECT_EQ(d("count monedita"), "0");

    const std::size_t antes = cuerpos("actualizarDatosUsuario.php").size();
    EXPECT_EQ(d("press btnContinuarGanador"), "");
    rt.runFrame();
    EXPECT_EQ(rt.scene().name(), "tablaPosiciones");
    EXPECT_EQ(cuerpos("actualizarDatosUsuario.php").size(), antes + 1);
    EXPECT_EQ(d("press btnVolverPosiciones"), "");
    rt.runFrame();
    EXPECT_EQ(rt.scene().name(), "indicadornivel2");
}

TEST_F(ScoreTest, GoingBackToTheStartFromThePanelKeepsTheWin) {
    abrirJuego();
    ganar();
    rt.runFor(1.1);
    EXPECT_EQ(d("press btnVolverGanador"), "");
    rt.runFrame();
    EXPECT_EQ(rt.scene().name(), "Login");
    EXPECT_EQ(rt.prefs().getInt("levelP"), 1);
    EXPECT_EQ(rt.prefs().getInt("puntajeP"), 160);
    EXPECT_EQ(rt.prefs().getInt("estrellasP"), 7);
}

struct CasoNivel60 {
    int level;
    bool termina;
};

class SixtyLevels : public ScoreTest, public ::testing::WithParamInterface<CasoNivel60> {};

TEST_P(SixtyLevels, MarkTheEndOfEverySixty) {
    m->jugador.level = GetParam().level;
    m->listas.listaDePreguntas = {"7", "Fruta", "2"};
    abrirJuego();
    ganar();
    rt.runFor(1.1);
    EXPECT_EQ(m->jugador.level, GetParam().level + 1);
    EXPECT_EQ(m->traspaso.terminaLos60Niveles, GetParam().termina);
}

INSTANTIATE_TEST_SUITE_P(Juego3, SixtyLevels,
                         ::testing::Values(CasoNivel60{59, true}, CasoNivel60{60, false}, CasoNivel60{119, true}));

TEST_F(ScoreTest, AWinActsOnceAndClosesTheInput) {
    abrirJuego();
    ganar();
    EXPECT_EQ(m->jugador.level, 1);
    teclado().Ganaste();
    teclado().perdioAnimation();  // the clock running out afterwards
    rt.runFor(1.5);
    EXPECT_EQ(m->jugador.level, 1);
    EXPECT_EQ(d("active PanelPerdedor"), "no");
    EXPECT_EQ(d("interactable TeclaA"), "no");
    EXPECT_EQ(d("interactable btnEnviar"), "no");
}

TEST_F(ScoreTest, ThreeWrongWordsLoseWithoutSavingAnything) {
    abrirJuego();
    enviar("MANGO");
    for (const char* p : {"UVA", "KIWI", "HIGO"}) enviar(p);
    EXPECT_EQ(d("active PanelPerdedor"), "yes");
    EXPECT_EQ(enLog("PerdisteEeee!"), 1);
    EXPECT_EQ(cuerpos("guardarPalabraIncorrecta.php").size(), 3u);
    EXPECT_TRUE(cuerpos("actualizarDatosUsuario.php").empty());
    EXPECT_EQ(m->jugador.level, 0);
    EXPECT_EQ(d("interactable TeclaA"), "no");
    teclado().perdioAnimation();
    EXPECT_EQ(enLog("PerdisteEeee!"), 1);

    // Without a video to show, the video button takes no press; continuing without one watched
    // to its end does nothing.
    EXPECT_EQ(d("interactable btnContinuarConVideo"), "no");
    auto& perdedor = rt.scene().find<game::reiniciarScript>("PanelPerdedor");
    perdedor.call("continuarConAds");
    rt.runFor(1);
    EXPECT_EQ(d("active PanelPerdedor"), "yes");

    // What a watched video's reward does.
    perdedor.vioTodaLaPubli();
    perdedor.call("continuarConAds");
    rt.runFor(0.8);
    EXPECT_EQ(d("active PanelPerdedor"), "no");
    EXPECT_EQ(teclado().palabrasIncorrectas, 0);
    EXPECT_EQ(d("active Perdedor1"), "no");
    EXPECT_TRUE(casillas()[0]->usada);  // found answers stay found
    EXPECT_EQ(leer().CantidadDeRespuestas, 2);
    enviar("UVA");
    EXPECT_EQ(d("active Perdedor1"), "yes");
    EXPECT_EQ(d("active Perdedor2"), "no");
    for (const char* p : {"PERA", "LIMA"}) enviar(p);
    rt.runFor(1.1);
    EXPECT_EQ(d("active PanelGanador"), "yes");
    EXPECT_EQ(m->jugador.estrellas, 4 + 2);
}

TEST_F(ScoreTest, GoingBackAfterALossDoesNotAdvance) {
    abrirJuego();
    for (const char* p : {"UVA", "KIWI", "HIGO"}) enviar(p);
    m->pregunta.contadorLetra = 2;
    EXPECT_EQ(d("press btnVolverPerdedor"), "");
    EXPECT_EQ(d("active CargandoPerdedor"), "yes");
    rt.runFor(0.5);
    EXPECT_EQ(rt.scene().name(), "indicadornivel2");
    EXPECT_EQ(m->jugador.level, 0);
    EXPECT_EQ(m->pregunta.contadorLetra, 0);
}

TEST_F(ScoreTest, TheMoneyBarChargesAndSavesAtOnce) {
    abrirJuego();
    game::puntajeScript& b = barra();
    ASSERT_EQ(b.puntaje, 100);

    b.SubtractScore(5, false);
    EXPECT_EQ(b.puntaje, 100);
    EXPECT_EQ(m->jugador.puntaje, 100);
    EXPECT_EQ(cuerpos("actualizarDatosUsuario.php").size(), 1u);

    // A charge is made and saved at once; only the bar counts down.
    b.SubtractScore(30, true);
    EXPECT_EQ(m->jugador.puntaje, 70);
    rt.runFrame();  // sends leave one at a time: this one leaves on the next frame
    EXPECT_NE(ultimoGuardado().find("puntaje=70&"), std::string::npos);
    EXPECT_EQ(rt.prefs().getInt("puntajeP"), 70);
    rt.runFor(0.5);
    const int aMitad = std::stoi(d("text TxtDinero"));
    EXPECT_LT(aMitad, 100);
    EXPECT_GT(aMitad, 70);
    // A second charge during the count-down takes it further from where it stands.
    b.SubtractScore(20, true);
    EXPECT_EQ(m->jugador.puntaje, 50);
    rt.runFrame();
    EXPECT_LE(std::stoi(d("text TxtDinero")), aMitad);
    rt.runFor(1.2);
    EXPECT_EQ(d("text TxtDinero"), "50");
    EXPECT_EQ(b.gameObject().get<engine::Animator>().currentState(), "normalMoneda");

    b.restarPuntaje(10);
    EXPECT_EQ(m->jugador.puntaje, 40);
    EXPECT_EQ(d("text TxtDinero"), "40");
    rt.runFrame();
    EXPECT_NE(ultimoGuardado().find("puntaje=40&"), std::string::npos);
}

// Beside the screen's own opponent on "Multiplayer" (switched off here), one that only counts
// the turns handed to it.
class rivalDePrueba : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override { ops.add("turnoDelOponente", &rivalDePrueba::turnoDelOponente); }
    void turnoDelOponente() { ++turnos; }
    int turnos = 0;
};

TEST_F(ScoreTest, TheOpponentTakesItsTurnsAndItsGuessesCountForIt) {
    abrirJuego();
    auto& rival = rt.scene().find("Multiplayer").add<rivalDePrueba>();
    enviar("UVA");
    enviar("KIWI");
    EXPECT_EQ(rival.turnos, 2);

    // The opponent's words: a hit is its own (red mark, no coins for it), misses are its strikes.
    etiquetaPalabra(teclado()).text = "LIMA";
    teclado().enterOponente();
    auto c = casillas();
    EXPECT_TRUE(c[2]->descubiertaPorOponente);
    EXPECT_TRUE(c[2]->imagenRoja->activeSelf());
    EXPECT_EQ(leer().CantidadDeRespuestas, 2);
    EXPECT_EQ(etiquetaPalabra(teclado()).text, "");
    for (const char* p : {"HIGO", "COCO", "NUEZ"}) {
        etiquetaPalabra(teclado()).text = p;
        teclado().enterOponente();
    }
    EXPECT_TRUE(teclado().oponentePerdio);
    EXPECT_EQ(enLog("Perdio El Oponente!"), 1);
    EXPECT_EQ(cuerpos("guardarPalabraIncorrecta.php").size(), 2u);  // only the player's

    for (const char* p : {"MANGO", "PERA"}) enviar(p);
    rt.runFor(1.1);
    EXPECT_EQ(m->traspaso.monedasGanadas, 30);  // LIMA's 30 went to the opponent
    EXPECT_EQ(m->jugador.estrellas, 4 + 1);
    EXPECT_EQ(rival.turnos, 2);
}

TEST_F(ScoreTest, WhenTheOpponentFindsTheLastAnswerThePlayerLoses) {
    abrirJuego();
    for (const char* p : {"MANGO", "PERA"}) enviar(p);
    etiquetaPalabra(teclado()).text = "LIMA";
    teclado().enterOponente();
    EXPECT_EQ(d("active PanelPerdedor"), "yes");
    EXPECT_EQ(enLog("Gana oponente!!!"), 1);
    EXPECT_EQ(m->jugador.level, 0);
}

TEST_F(ScoreTest, AStarTakesBackAStrikeMark) {
    abrirJuego();
    enviar("UVA");
    auto& marca = rt.scene().find<game::PerdedorScript>("Perdedor1");
    marca.startRoutine(marca.desaparecer());
    EXPECT_EQ(marca.an->currentState(), "desaparecePerdedor");
    rt.runFor(0.35);
    EXPECT_EQ(d("active Perdedor1"), "yes");
    rt.runFor(0.1);
    EXPECT_EQ(d("active Perdedor1"), "no");
}

TEST_F(ScoreTest, ShowingTheValueAddsItToTheBar) {
    abrirJuego();
    game::valorPalabraScript& v = *casillas()[1];
    v.mostrarValor();
    EXPECT_FALSE(v.imagenNumero->activeSelf());
    EXPECT_EQ(barra().puntaje, 120);
    EXPECT_EQ(d("text TxtDinero"), "120");
    EXPECT_EQ(m->jugador.puntaje, 100);  // the manager takes it over at a win
}

}  // namespace
}  // namespace juegotest
