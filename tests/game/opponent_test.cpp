// The simulated opponent of "juego3": its word pool, when it takes a turn, how it types, the
// player's keyboard shut while it plays, one turn at a time, and the level's end ending it.
#include "juego_fixture.h"

#include <nlohmann/json.hpp>

#include "engine/utf8.h"
#include "game/ads/admobLoginScript.h"
#include "game/ads/red.h"
#include "game/helps/bntRelojScript.h"
#include "game/opponent/multiplayerScript.h"
#include "tests/support/form.h"

namespace juegotest {
namespace {

// ---- the pool on its own -------------------------------------------------------------------

TEST(WordPool, KeepsTypeableWordsOfAtMostThirtyCharactersOnceAtTheirFirstPlace) {
    const std::string treinta(30, 'A');
    const std::vector<std::string> servidor = {
        "CASA",  "CASA2", "PERRO!", std::string(31, 'B'), treinta, "casa", " CASA", "", "ÑANDÚ", "ÑANDU",
        "DOS PALABRAS", "CASA", "PERA", "ÑANDU", "   ",
    };
    EXPECT_EQ(game::palabrasDelPozo(servidor),
              (std::vector<std::string>{"CASA", treinta, "ÑANDU", "DOS PALABRAS", "PERA"}));
}

TEST(WordPool, CorrectWordsGoInAtAnIndexOfThePoolNeverAfterItsLastWord) {
    struct Caso {
        std::vector<std::string> pozo;
        std::vector<std::string> esperado;
        std::vector<std::pair<int, int>> pedidos;
    };
    // The draw answers the highest index it may: the correct words come as far back as allowed.
    const std::vector<Caso> casos = {
        {{"A", "B"}, {"A", "X", "Y", "B"}, {{0, 2}, {0, 3}}},
        {{}, {"Y", "X"}, {{0, 0}, {0, 1}}},  // an empty pool takes the first at index 0
    };
    for (const Caso& c : casos) {
        std::vector<std::string> pozo = c.pozo;
        std::vector<std::pair<int, int>> pedidos;
        game::insertarCorrectas(pozo, {"X", "Y"}, [&](int a, int b) {
            pedidos.emplace_back(a, b);
            return std::max(a, b - 1);
        });
        EXPECT_EQ(pozo, c.esperado);
        EXPECT_EQ(pedidos, c.pedidos);
    }
}

// ---- the opponent on the screen ------------------------------------------------------------

// Wrong words of other players, none of them an answer of the test's question.
const std::vector<std::string> kOtras = {"UVA",     "KIWI",    "FRESA",  "SANDIA", "CEREZA",    "COCO",
                                         "DURAZNO", "CIRUELA", "GUAYABA", "MORA",  "PAPAYA",    "MANDARINA",
                                         "TORONJA", "NISPERO", "MELON",  "NARANJA", "MANZANA",  "HIGO",
                                         "NUEZ",    "DATIL",   "TUNA",   "LICHI"};

// The label's text from frame to frame, kept where it changes.
struct Cambio {
    double t;
    std::string texto;
};

class Rival : public JuegoTest {
protected:
    Rival() {
        m->jugador.idPlayer = "jugador1";
        m->jugador.estrellas = 3;
        m->jugador.bombas = 3;
        m->jugador.tijeras = 3;
        m->traspaso.estrellasNecesarias = 3;
        m->partida.jugamosConOponente = true;
        m->listas.listaDePreguntas = {"7", "Fruta", "1"};
        m->listas.listaDeRespuestas =
            respuestas({{"1", "7", "MANGO", {}, "10"}, {"2", "7", "PERA", {}, "20"}, {"3", "7", "LIMA", {}, "30"}});
        red.wire->responder = [this](const net::HttpRequest& r) {
            const std::string script = r.url.substr(r.url.rfind('/') + 1);
            if (script == "seleccionarUnUsuarioAlAzar.php") return net::HttpReply{"", 200, sorteado};
            if (script == "traerRespuestasIncorrectas.php") {
                nlohmann::json filas = nlohmann::json::array();
                for (const std::string& w : incorrectas) filas.push_back({{"idpregunta", "7"}, {"incorrecta", w}});
                return net::HttpReply{"", 200, nlohmann::json{{"list", filas}}.dump()};
            }
            return net::HttpReply{"", 200, R"({"list":[]})"};
        };
    }

    // `n` distinct wrong words on the server: with the three answers, a pool of n + 3.
    void conOtras(std::size_t n) { incorrectas.assign(kOtras.begin(), kOtras.begin() + static_cast<long>(n)); }
    // The screen, 5.5 s in: the board complete and the pool fixed.
    void abrirConPozo() {
        abrirJuego(5.5);
        ASSERT_EQ(d("get leerPregunta.tableroListo"), "true");
    }
    game::multiplayerScript& rival() { return rt.scene().find<game::multiplayerScript>("Multiplayer"); }
    std::string etiqueta() { return d("text txtArmadoContenido"); }
    // Runs frame by frame for up to `segundos`, recording the label where it changes; stops
    // after it went back to empty (the guess judged) when `hastaJuzgar`.
    std::vector<Cambio> observar(double segundos, bool hastaJuzgar = true) {
        std::vector<Cambio> cambios;
        const double fin = rt.time() + segundos;
        std::string antes = etiqueta();
        while (rt.time() < fin) {
            rt.runFrame();
            std::string ahora = etiqueta();
            if (ahora == antes) continue;
            cambios.push_back({rt.time(), ahora});
            antes = ahora;
            if (hastaJuzgar && ahora.empty()) break;
        }
        return cambios;
    }
    // The word typed: the last text shown before the label emptied.
    static std::string palabraDe(const std::vector<Cambio>& cambios) {
        for (auto it = cambios.rbegin(); it != cambios.rend(); ++it)
            if (!it->texto.empty()) return it->texto;
        return {};
    }
    bool esRespuesta(const std::string& w) { return w == "MANGO" || w == "PERA" || w == "LIMA"; }

    std::string sorteado =
        R"({"list":[{"usuario":"rival1","nombre":"Oriana","estrellas":"5","puntaje":"80","avatar":"","level":"4","tijeras":"1","bombas":"2"}]})";
    std::vector<std::string> incorrectas;
};

TEST_F(Rival, TheDrawnPlayersFaceAndNameShowAndThePoolIsFixedFiveSecondsIn) {
    conOtras(3);
    incorrectas.push_back("UVA");
    incorrectas.push_back("CASA2");
    abrirJuego(3);
    EXPECT_EQ(d("active AvatarOponente"), "yes");
    EXPECT_EQ(d("count avatar"), "1");
    EXPECT_EQ(d("text txtNombreOponente"), "Oriana");
    EXPECT_EQ(d("fit txtNombreOponente").substr(0, 3), "yes");
    ASSERT_EQ(cuerpos("leerAvatares2.php").size(), 1u);
    EXPECT_EQ(testsupport::formField(cuerpos("leerAvatares2.php")[0], "idplayer1"), "rival1");
    EXPECT_EQ(d("active PerdedorOponente1"), "no");
    EXPECT_TRUE(cuerpos("traerRespuestasIncorrectas.php").empty());

    rt.runFor(1.9);
    EXPECT_TRUE(cuerpos("traerRespuestasIncorrectas.php").empty());
    rt.runFor(0.2);
    ASSERT_EQ(cuerpos("traerRespuestasIncorrectas.php").size(), 1u);
    EXPECT_EQ(testsupport::formField(cuerpos("traerRespuestasIncorrectas.php")[0], "idpregunta"), "7");
    EXPECT_EQ(rival().respuestasCorrectas, (std::vector<std::string>{"MANGO", "PERA", "LIMA"}));
    // The server's words in their order, each once, with the answers somewhere before the last.
    std::vector<std::string> sinCorrectas;
    for (const std::string& w : rival().posiblesRespuestas)
        if (!esRespuesta(w)) sinCorrectas.push_back(w);
    EXPECT_EQ(sinCorrectas, (std::vector<std::string>{"UVA", "KIWI", "FRESA"}));
    EXPECT_EQ(rival().posiblesRespuestas.size(), 6u);
    EXPECT_FALSE(esRespuesta(rival().posiblesRespuestas.back()));
}

TEST_F(Rival, TheDrawnPlayersNameFitsItsCardAndWithoutOneItIsTheRival) {
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"", "Rival"},
        {"María José de los Ángeles Fernández", "María José de los Ángeles Fernández"},
        {"Maximilianoooooooooooooooo", "Maximilianoooooooooooooooo"},
    };
    for (const auto& [nombre, mostrado] : casos) {
        sorteado = nlohmann::json{{"list", {{{"usuario", "rival1"}, {"nombre", nombre}}}}}.dump();
        abrirJuego(3);
        EXPECT_EQ(d("text txtNombreOponente"), mostrado);
        EXPECT_EQ(d("fit txtNombreOponente").substr(0, 3), "yes") << nombre << ": " << d("fit txtNombreOponente");
    }
}

struct CasoSinTurno {
    const char* nombre;
    std::size_t otras;       // distinct wrong words on the server
    bool jugamos = true;     // jugamosConOponente
    bool nadie = false;      // the server draws nobody
    bool perdio = false;     // the opponent has lost already
    bool tarjeta = true;     // its card shows
};

class NoTurn : public Rival, public ::testing::WithParamInterface<CasoSinTurno> {};

TEST_P(NoTurn, NothingIsTypedAfterTheStrike) {
    const CasoSinTurno& c = GetParam();
    conOtras(c.otras);
    // Words the pool refuses do not count towards its 20.
    for (const char* w : {"CASA2", "PERRO!", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE", "UVA", "KIWI"}) incorrectas.push_back(w);
    m->partida.jugamosConOponente = c.jugamos;
    if (c.nadie) sorteado = R"({"list":[]})";
    abrirConPozo();
    EXPECT_EQ(d("active PanelOponente"), c.tarjeta ? "yes" : "no");
    if (!c.tarjeta) {
        EXPECT_TRUE(cuerpos("traerRespuestasIncorrectas.php").empty());
    }
    teclado().oponentePerdio = c.perdio;
    enviar("ZZZ");
    EXPECT_TRUE(observar(10, false).empty());
    EXPECT_EQ(d("interactable TeclaA"), "yes");
}

INSTANTIATE_TEST_SUITE_P(Juego3, NoTurn,
                         ::testing::Values(CasoSinTurno{"APoolOfTwenty", 17},
                                           CasoSinTurno{"SwitchedOff", 18, false, false, false, false},
                                           CasoSinTurno{"NobodyDrawn", 18, true, true, false, false},
                                           CasoSinTurno{"TheOpponentLost", 18, true, false, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Rival, APoolOfTwentyOneWordsTakesTheTurnWithTheKeyboardShut) {
    conOtras(18);
    abrirConPozo();
    ASSERT_EQ(rival().posiblesRespuestas.size(), 21u);
    const double entrega = rt.time();
    enviar("ZZZ");
    // The player's own guess opens the keyboard again at its end: the turn has begun by then.
    EXPECT_EQ(etiqueta(), "");
    for (const char* n : {"TeclaA", "TeclaBorrar", "TeclaEspacio", "btnEnviar", "BtnAdivinaPalabra"})
        EXPECT_EQ(d(std::string("interactable ") + n), "no") << n;
    for (const char* n : {"BombaBtn", "TijerasBtn", "reloj", "EstrellitaBtn"})
        EXPECT_EQ(d(std::string("interactable ") + n), "yes") << n;
    EXPECT_EQ(d("active RivalEscribe"), "yes");

    const std::vector<Cambio> cambios = observar(30);
    ASSERT_FALSE(cambios.empty());
    EXPECT_LT(cambios.front().t - entrega, 2.0);
    const std::string w = palabraDe(cambios);
    const std::size_t n = engine::utf8::length(w);
    const double juzgado = cambios.back().t - entrega;
    EXPECT_EQ(cambios.back().texto, "");
    EXPECT_GE(juzgado, 1.5 + 0.14 * static_cast<double>(n) + 1);
    EXPECT_LE(juzgado, 1.5 + 1.8 * static_cast<double>(n) + 1 + 0.1);
    const bool acierta = esRespuesta(w);
    EXPECT_EQ(d("count marcaOponente"), acierta ? "1" : "0") << w;
    EXPECT_EQ(d("active PerdedorOponente1"), acierta ? "no" : "yes") << w;
    EXPECT_EQ(d("interactable TeclaA"), "yes");
    EXPECT_EQ(d("interactable BtnAdivinaPalabra"), "yes");
    EXPECT_EQ(d("active RivalEscribe"), "no");
}

TEST_F(Rival, TheKeysOfTheWindowAndTheSuggestionsTypeNothingIntoTheOpponentsWord) {
    conOtras(18);
    abrirConPozo();
    ASSERT_EQ(d("type MAN"), "");
    rt.runFrame();
    ASSERT_NE(d("count btnAutoCompletado"), "0");
    rival().colocarPalabra();
    EXPECT_EQ(d("interactable Sugerencia"), "no");
    EXPECT_EQ(d("press Sugerencia"), "error: \"Sugerencia\" is not interactable");
    rt.runFor(1.7);
    ASSERT_FALSE(etiqueta().empty());
    rt.keyPressed({engine::KeyPress::Character, "q"});
    rt.keyPressed({engine::KeyPress::Backspace, ""});
    rt.keyPressed({engine::KeyPress::Enter, ""});
    rt.runFrame();
    EXPECT_EQ(d("type Q"), "error: key \"TeclaQ\" is not interactable");
    EXPECT_EQ(d("press btnEnviar"), "error: \"btnEnviar\" is not interactable");
    // What it submitted is a word of its own, untouched.
    const std::string w = palabraDe(observar(30));
    const auto& pozo = rival().posiblesRespuestas;
    EXPECT_NE(std::find(pozo.begin(), pozo.end(), w), pozo.end()) << w;
    EXPECT_EQ(teclado().palabrasIncorrectas, 0);
    EXPECT_EQ(teclado().palabrasIncorrectas_opo + std::stoi(d("count marcaOponente")), 1);
}

TEST_F(Rival, ATypoShowsForTheLettersDelayAndGoesBeforeTheNextLetter) {
    abrirConPozo();
    const std::string texto = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";
    const double inicio = rt.time();
    rival().SetTextWithTypingAnimation(texto);
    std::vector<Cambio> cambios = observar(60);
    cambios.insert(cambios.begin(), Cambio{inicio, etiqueta()});
    ASSERT_EQ(palabraDe(cambios), texto);
    constexpr double kCuadro = 1.0 / 60;
    int errores = 0;
    // Every text is the word's beginning or that and one capital more; a capital taken back
    // stayed as long as the beginning then waits for the next letter (one delay each).
    for (std::size_t i = 0; i + 1 < cambios.size(); ++i) {
        const std::string& s = cambios[i].texto;
        const double dura = cambios[i + 1].t - cambios[i].t;
        const bool inicioDeLaPalabra = texto.starts_with(s);
        if (!inicioDeLaPalabra) {
            ASSERT_GE(s.size(), 2u);
            ASSERT_TRUE(texto.starts_with(s.substr(0, s.size() - 1))) << s;
            ASSERT_TRUE(s.back() >= 'A' && s.back() <= 'Z') << s;
        }
        const bool esError = cambios[i + 1].texto.size() < s.size() && !cambios[i + 1].texto.empty();
        if (s == texto) continue;  // the whole word: its delay and 1 s more
        EXPECT_GE(dura, 0.14 - 1e-9) << s;
        EXPECT_LE(dura, 0.9 + kCuadro + 1e-9) << s;
        if (esError) {
            ++errores;
            ASSERT_LT(i + 2, cambios.size());
            EXPECT_NEAR(cambios[i + 2].t - cambios[i + 1].t, dura, kCuadro + 1e-9) << s;
        }
    }
    EXPECT_GT(errores, 0) << "this seed types the word without a typo";
    const double total = cambios.back().t - inicio;
    EXPECT_GE(total, 0.14 * 30 + 1);
    EXPECT_LE(total, 1.8 * 30 + 1 + 0.1);
}

TEST_F(Rival, AHandOverDuringATurnWaitsForItToEnd) {
    conOtras(18);
    abrirConPozo();
    enviar("ZZZ");
    rt.runFor(1.6);
    ASSERT_FALSE(etiqueta().empty());
    rival().turnoDelOponente();
    const std::vector<Cambio> primero = observar(30);
    const std::string w1 = palabraDe(primero);
    for (const Cambio& c : primero)
        EXPECT_TRUE(c.texto.empty() || w1.starts_with(c.texto) || w1.starts_with(c.texto.substr(0, c.texto.size() - 1)))
            << c.texto << " in " << w1;
    // The waiting turn keeps the keyboard shut through its own pause.
    EXPECT_EQ(d("interactable TeclaA"), "no");
    const double juzgado = rt.time();
    const std::vector<Cambio> segundo = observar(30);
    ASSERT_FALSE(segundo.empty());
    EXPECT_GE(segundo.front().t - juzgado, 1.5);
    EXPECT_FALSE(palabraDe(segundo).empty());
    EXPECT_EQ(d("interactable TeclaA"), "yes");
    EXPECT_TRUE(observar(10, false).empty());
}

struct CasoFinal {
    const char* nombre;
    bool gana;  // a bomb on the last answer; otherwise the clock runs out
};

class LevelEnd : public Rival, public ::testing::WithParamInterface<CasoFinal> {};

TEST_P(LevelEnd, DuringATurnClearsItsWordAndSubmitsNothing) {
    conOtras(18);
    abrirConPozo();
    enviar("MANGO");
    enviar("PERA");
    enviar("ZZZ");
    // The bomb lands 1.6 s after the throw; the opponent's first letter comes at 1.5 s and its
    // word takes at least 1.42 s more.
    if (GetParam().gana) {
        ASSERT_EQ(d("press BombaBtn"), "");
    }
    rival().turnoDelOponente();  // one more, waiting behind the first
    rt.runFor(1.55);
    EXPECT_FALSE(etiqueta().empty());
    // Past its time, the clock loses the level at its next second.
    if (!GetParam().gana) rt.scene().find<game::bntRelojScript>("reloj").valor = -1;
    rt.runFor(1.5);
    EXPECT_EQ(etiqueta(), "");
    EXPECT_EQ(d(GetParam().gana ? "active PanelGanador" : "active PanelPerdedor"), "yes");
    EXPECT_FALSE(rival().turnoEnCurso());
    EXPECT_TRUE(observar(30, false).empty());
    EXPECT_EQ(d("count marcaOponente"), "0");
    EXPECT_EQ(d("active PerdedorOponente1"), "no");
    EXPECT_EQ(teclado().palabrasIncorrectas_opo, 0);
    EXPECT_EQ(enLog("Gana oponente!!!"), 0);
    EXPECT_EQ(d("active RivalEscribe"), "no");
    if (GetParam().gana) {
        EXPECT_EQ(d("active PanelPerdedor"), "no");
    }
}

INSTANTIATE_TEST_SUITE_P(Juego3, LevelEnd,
                         ::testing::Values(CasoFinal{"ABombWins", true}, CasoFinal{"TheClockRunsOut", false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Rival, ItsTurnStandsStillBehindAVideoAndGoesOnAfterIt) {
    struct Restaurar {
        ~Restaurar() { game::configurarAnuncios({}); }
    } restaurar;
    game::AjustesDeAnuncios anuncios;
    anuncios.relleno = 1;
    anuncios.latencia = 0.5;
    anuncios.video = 5;
    game::configurarAnuncios(anuncios);
    conOtras(18);
    abrirConPozo();
    enviar("ZZZ");
    ASSERT_TRUE(rival().turnoEnCurso());
    rt.scene().find<game::admobLoginScript>("admob").ShowRewarded("estrellas");
    ASSERT_EQ(d("active AnuncioRecompensa"), "yes");
    EXPECT_TRUE(observar(4.9, false).empty()) << "nothing is typed behind the video";
    EXPECT_TRUE(rival().turnoEnCurso());
    const std::vector<Cambio> despues = observar(30);
    ASSERT_FALSE(despues.empty());
    EXPECT_EQ(despues.back().texto, "");
}

}  // namespace
}  // namespace juegotest
