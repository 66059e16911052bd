// The helps of "juego3": the star help and its jar, the reward stars, the star that takes back a
// strike, bomb and scissors, and the clock. The manager's counts are the only counts: every test
// reads them, the saves the server got and the preferences.
#include "juego_fixture.h"

#include "engine/preferences.h"
#include "game/helps/EstrellitaBtnScript.h"
#include "game/helps/ayudaScript.h"
#include "game/helps/bntRelojScript.h"
#include "game/helps/bombaBtnScript.h"
#include "game/helps/estrellaScript.h"
#include "game/question/puntajeScript.h"
#include "game/question/reiniciarScript.h"

namespace juegotest {
namespace {

// The accessors look their component up by name on each call, so they stay valid after a test
// loads the scene again; keep no reference across a load.
class Ayudas : public JuegoConAyudas {
protected:
    int pref(const char* clave) { return rt.prefs().getInt(clave); }

    game::estrellaScript& tarro() { return rt.scene().find<game::estrellaScript>("Estrella"); }
    game::ayudaScript& ayuda() { return rt.scene().find<game::ayudaScript>("ayudaBtn"); }
    game::bntRelojScript& reloj() { return rt.scene().find<game::bntRelojScript>("reloj"); }
    game::puntajeScript& barra() { return rt.scene().find<game::puntajeScript>("Puntaje"); }
    // The flying bomb or scissors, while it flies.
    game::vueloDeArticulo* vuelo() {
        // Tries the bomb first and returns null when neither object exists, which the tests use to
        // prove that no flight began.
        for (const char* n : {"BombaVuelo", "TijerasVuelo"})
            if (auto* v = rt.scene().findOrNull<game::vueloDeArticulo>(n)) return v;
        return nullptr;
    }
    game::valorPalabraScript* casilla(const std::string& palabra) {
        for (game::valorPalabraScript* c : casillas())
            if (c->palabra == palabra) return c;
        return nullptr;
    }
    // "ZZZ" matches no answer, so each sending costs one strike, and three strikes lose the level.
    void fallar(int veces) {
        for (int i = 0; i < veces; ++i) enviar("ZZZ");
    }
};

// ---- the star help ------------------------------------------------------------------------

TEST_F(Ayudas, APriceOfThreeWithThreeStarsOpensOneAnswerOnceThenOffersTheVideo) {
    abrirJuego();
    ASSERT_EQ(d("interactable BtnAdivinaPalabra"), "yes");
    EXPECT_EQ(d("text txtValorAyuda"), "3");
    // Half a word is left in the input so that the check further down can show that the help
    // clears it.
    d("type PE");
    ASSERT_EQ(d("press BtnAdivinaPalabra"), "");
    // Charged once: the manager's stars down by the price, saved at once.
    EXPECT_EQ(ocultas(), 2);
    EXPECT_EQ(m->jugador.estrellas, 0);
    EXPECT_EQ(guardados(), 1u);
    EXPECT_EQ(guardado("estrellas"), "0");
    EXPECT_EQ(pref(game::pref::estrellasP), 0);
    EXPECT_EQ(d("text txtArmadoContenido"), "");
    // The small counter follows the manager at once, while the jar's own text is read only after
    // the 0.6 seconds its drawing is given.
    EXPECT_EQ(d("text txtCantEstrellitas"), "0");
    rt.runFor(0.6);
    EXPECT_EQ(d("text txtCantEstrellas"), "6/0");
    EXPECT_EQ(d("count stars"), "0");

    // Spending does not re-check the help: it stays pressable and now offers the video.
    ASSERT_EQ(d("interactable BtnAdivinaPalabra"), "yes");
    EXPECT_EQ(d("active MensajeVideoEstrellas"), "no");
    ASSERT_EQ(d("press BtnAdivinaPalabra"), "");
    EXPECT_EQ(d("active MensajeVideoEstrellas"), "yes");
    rt.runFrame();  // the offer writes its price as it starts
    EXPECT_EQ(d("text txtNecesitas"), "Necesitas 3x");
    // The second press only opens the offer: no further answer, no charge and no second save.
    EXPECT_EQ(ocultas(), 2);
    EXPECT_EQ(m->jugador.estrellas, 0);
    EXPECT_EQ(guardados(), 1u);
    EXPECT_EQ(d("interactable btnVideoEstrellas"), "no");
    ASSERT_EQ(d("press btnCerrarVideoEstrellas"), "");
    EXPECT_EQ(d("active MensajeVideoEstrellas"), "no");
}

TEST_F(Ayudas, WithTooFewStarsTheGreyCoverLiesOnTheHelpAndOpensTheOffer) {
    // One star short of the price of 3, and set before the level opens, because the help decides
    // on opening whether it can be pressed.
    m->jugador.estrellas = 2;
    abrirJuego();
    EXPECT_EQ(d("interactable BtnAdivinaPalabra"), "no");
    const engine::Vec3 boton = rt.scene().find("BtnAdivinaPalabra").worldPosition();
    const engine::Vec3 cubierta = rt.scene().find("ayudaGris").worldPosition();
    // The cover must lie exactly over the button, otherwise the player's press would miss it and
    // the offer would not open.
    EXPECT_NEAR(cubierta.x, boton.x, 0.01);
    EXPECT_NEAR(cubierta.y, boton.y, 0.01);
    ASSERT_EQ(d("press ayudaGris"), "");
    EXPECT_EQ(d("active MensajeVideoEstrellas"), "yes");
    EXPECT_EQ(m->jugador.estrellas, 2);
}

// The parameter is the price of the help.
class HelpPrice : public Ayudas, public ::testing::WithParamInterface<int> {};

TEST_P(HelpPrice, OfZeroOrLessKeepsTheHelpOffWhateverTheStars) {
    // Plenty of stars, so that only the price can be what keeps the help off.
    m->jugador.estrellas = 50;
    m->traspaso.estrellasNecesarias = GetParam();
    abrirJuego();
    EXPECT_EQ(d("text txtValorAyuda"), std::to_string(GetParam()));
    EXPECT_EQ(d("interactable BtnAdivinaPalabra"), "no");
    ASSERT_EQ(d("press ayudaGris"), "");
    EXPECT_EQ(d("active MensajeVideoEstrellas"), "no");
    // These calls go past the disabled button, so the methods themselves must refuse a price of
    // zero or less. With -2, subtracting the price would otherwise hand out stars.
    ayuda().pedirAyuda2();
    ayuda().modificarEstrellas();
    EXPECT_EQ(m->jugador.estrellas, 50);
    EXPECT_EQ(ocultas(), 3);
}

// Zero is the boundary and -2 stands for the negative prices.
INSTANTIATE_TEST_SUITE_P(Juego3, HelpPrice, ::testing::Values(0, -2));

TEST_F(Ayudas, WithoutAHiddenAnswerNoHelpChargesAnything) {
    abrirJuego();
    // Every slot found, yet the level has not ended (the slots were marked by hand).
    for (game::valorPalabraScript* c : casillas()) c->usada = true;
    for (const char* b : {"BtnAdivinaPalabra", "BombaBtn", "TijerasBtn"}) EXPECT_EQ(d(std::string("press ") + b), "") << b;
    // Two seconds outlast a flight of about a second and a half, so a late charge or repayment
    // would show up in the counts or the saves.
    rt.runFor(2);
    EXPECT_EQ(m->jugador.estrellas, 3);
    EXPECT_EQ(m->jugador.bombas, 3);
    EXPECT_EQ(m->jugador.tijeras, 3);
    EXPECT_EQ(guardados(), 0u);
    EXPECT_EQ(vuelo(), nullptr);
    EXPECT_EQ(d("active MensajeVideoEstrellas"), "no");
}

// ---- the jar and the reward stars -----------------------------------------------------------

TEST_F(Ayudas, AJarOfEightOfSixReadsSixEightWithAFullBarAndSixStars) {
    m->jugador.estrellas = 8;
    abrirJuego();
    // The text reads needed/owned. The bar's width and the drawn stars stop at the six needed, but
    // getValorActual still gives the real 8.
    EXPECT_EQ(d("text txtCantEstrellas"), "6/8");
    EXPECT_FLOAT_EQ(tarro().barritaEstrella->size.x, 200);
    EXPECT_EQ(d("count stars"), "6");
    EXPECT_EQ(tarro().getValorActual(), 8);
}

TEST_F(Ayudas, ThreeRewardStarsAddThreeAtOnceAndOneToTheJarAtEachLanding) {
    abrirJuego();
    ayuda().recibeMonedas();
    // The manager gets 3 + 3 = 6 and saves before a star has landed; the jar stays at 3 and is
    // only a display catching up.
    EXPECT_EQ(m->jugador.estrellas, 6);
    EXPECT_EQ(guardado("estrellas"), "6");
    EXPECT_EQ(pref(game::pref::estrellasP), 6);
    EXPECT_EQ(d("text txtCantEstrellitas"), "6");
    EXPECT_EQ(tarro().valorInt, 3);

    // The jar counts one landing at a time, never past the manager, all within 1.5 s.
    std::vector<int> vistos{tarro().valorInt};
    for (double t = 0; t < 1.5; t += 1.0 / 60) {
        rt.runFrame();
        if (tarro().valorInt != vistos.back()) vistos.push_back(tarro().valorInt);
    }
    EXPECT_EQ(vistos, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(d("sound Sonidos"), "ayudaBlop");
    rt.runFor(2.5);
    EXPECT_EQ(d("text txtCantEstrellas"), "6/6");
    EXPECT_EQ(d("count stars"), "6");
    EXPECT_EQ(m->jugador.estrellas, 6);
}

TEST_F(Ayudas, ARewardStarWithNoLandingPointLandsAtOnce) {
    abrirJuego();
    // Without the landing point there is nowhere to fly to, and the jar must still reach 6, here
    // within a tenth of a second.
    rt.scene().destroy(rt.scene().findWithTag("EstrellaPuntaje"));
    ayuda().recibeMonedas();
    rt.runFor(0.1);
    EXPECT_EQ(tarro().valorInt, 6);
}

TEST_F(Ayudas, ANewDrawingOfTheJarCancelsTheOneStillRunning) {
    abrirJuego();
    // The first drawing fills the jar to 6 of 6 and is still running when the second asks for 0 of
    // 6. If it were not cancelled, it would go on raising the bar after the second had emptied it.
    tarro().colocarValoresIniciales(6, 6);
    rt.runFor(0.5);
    tarro().colocarValoresIniciales(0, 6);
    rt.runFor(2.5);
    EXPECT_FLOAT_EQ(tarro().barritaEstrella->size.x, 0);
    EXPECT_EQ(d("text txtCantEstrellas"), "6/0");
}

// ---- the star that takes back a strike ------------------------------------------------------

TEST_F(Ayudas, TheStarButtonSpendsFromTheManagerNotFromItsOwnCopy) {
    // Six stars less the help's price of 3 leaves 3, and the star button takes one more, leaving
    // 2. A button working from a count copied at the start would write 5 instead.
    m->jugador.estrellas = 6;
    abrirJuego();
    ASSERT_EQ(d("press BtnAdivinaPalabra"), "");
    ASSERT_EQ(m->jugador.estrellas, 3);
    fallar(1);
    ASSERT_EQ(d("press EstrellitaBtn"), "");
    EXPECT_EQ(m->jugador.estrellas, 2);
    EXPECT_EQ(pref(game::pref::estrellasP), 2);
    rt.runFrame();
    EXPECT_EQ(guardado("estrellas"), "2");
    EXPECT_EQ(d("text txtCantEstrellitas"), "2");
    rt.runFor(2);
    EXPECT_EQ(d("text txtCantEstrellas"), "6/2");
    EXPECT_EQ(d("active Perdedor1"), "no");
    EXPECT_EQ(teclado().palabrasIncorrectas, 0);
}

TEST_F(Ayudas, WithoutAMarkOrWhileAPanelShowsTheStarButtonChargesNothing) {
    abrirJuego();
    // A press that returns an empty string has only reached the button; whether anything was
    // charged is read from the counts below.
    ASSERT_EQ(d("press EstrellitaBtn"), "");
    fallar(1);
    ASSERT_EQ(d("active Perdedor1"), "yes");
    // Now there is a mark to take back, so the open video panel is the only thing left to stop the
    // charge.
    ayuda().pantallaVerVideo();
    ASSERT_EQ(d("press EstrellitaBtn"), "");
    rt.runFor(2);
    EXPECT_EQ(m->jugador.estrellas, 3);
    EXPECT_EQ(guardados(), 0u);
    EXPECT_EQ(d("active Perdedor1"), "yes");
    EXPECT_EQ(teclado().palabrasIncorrectas, 1);
}

TEST_F(Ayudas, AStarWhoseMarkWentDuringItsFlightIsPaidBack) {
    abrirJuego();
    fallar(1);
    ASSERT_EQ(d("press EstrellitaBtn"), "");
    // The star is charged at the press, before it reaches the mark, which is why a flight that
    // finds no mark has to pay it back.
    ASSERT_EQ(m->jugador.estrellas, 2);
    // A continue after a loss hides every mark and clears the strikes meanwhile.
    rt.runFor(0.5);
    rt.scene().find("Perdedor1").setActive(false);
    teclado().palabrasIncorrectas = 0;
    rt.runFor(1.5);
    EXPECT_EQ(m->jugador.estrellas, 3);
    EXPECT_EQ(guardado("estrellas"), "3");
    // The strikes must stay at 0; taking one back here as well would make them negative.
    EXPECT_EQ(teclado().palabrasIncorrectas, 0);
}

TEST_F(Ayudas, TheStarButtonIsWhiteOnlyWithAStarAndAStrike) {
    abrirJuego();
    // Full opacity is what counts as white here. The image is looked up on each call, so the
    // lambda reads the current colour.
    auto blanco = [&] { return rt.scene().find("EstrellitaBtn").get<engine::Image>().color.a == 1; };
    EXPECT_FALSE(blanco());
    fallar(1);
    rt.runFor(2);
    EXPECT_TRUE(blanco());
    // The manager's count is written directly and nobody is told, so the button has to notice the
    // change by itself as time passes.
    m->jugador.estrellas = 0;
    rt.runFor(2);
    EXPECT_FALSE(blanco());
    EXPECT_EQ(d("text txtCantEstrellitas"), "0");
}

// ---- bomb and scissors ----------------------------------------------------------------------

struct CasoArticulo {
    const char* nombre;
    const char* boton;
    // A pointer to member lets one test body work on bombs or scissors: m->jugador.*existencias is
    // the count of the item under test.
    int game::EstadoJugador::*existencias;
    const char* campo;  // in the save
    const char* clave;  // in the preferences
};

const CasoArticulo kBomba{"Bomb", "BombaBtn", &game::EstadoJugador::bombas, "bombas", game::pref::bombasP};
const CasoArticulo kTijeras{"Scissors", "TijerasBtn", &game::EstadoJugador::tijeras, "tijeras", game::pref::tijerasP};

class ItemHelp : public Ayudas, public ::testing::WithParamInterface<CasoArticulo> {
protected:
    // Returned by reference, so a test can set the manager's stock through it as well as read it.
    int& existencias() { return m->jugador.*GetParam().existencias; }
};

TEST_P(ItemHelp, WhoseTargetIsTypedMidFlightHitsAnotherHiddenAnswer) {
    abrirJuego();
    ASSERT_EQ(d(std::string("press ") + GetParam().boton), "");
    EXPECT_EQ(existencias(), 2);
    EXPECT_EQ(guardado(GetParam().campo), "2");
    ASSERT_NE(vuelo(), nullptr);
    // The target is kept now, while the item flies; afterwards the flight's object may be gone and
    // the test could not tell which slot was aimed at.
    game::valorPalabraScript* apuntada = vuelo()->objetivo.get();
    ASSERT_NE(apuntada, nullptr);
    rt.runFor(0.5);
    enviar(apuntada->palabra);
    ASSERT_EQ(ocultas(), 2);
    rt.runFor(1.5);
    // The hit went to one of the two others: a bomb opens it, scissors cut it once.
    int cortadas = 0;
    for (game::valorPalabraScript* c : casillas()) cortadas += c != apuntada && c->danioConTijera == 1;
    // For the bomb: three hidden, one typed leaves 2, one opened by the hit leaves 1. Scissors
    // leave the number alone and cut one other slot.
    if (GetParam().existencias == &game::EstadoJugador::bombas) EXPECT_EQ(ocultas(), 1);
    else EXPECT_EQ(cortadas, 1);
    // Still 2: changing target neither pays the item back nor charges a second one.
    EXPECT_EQ(existencias(), 2);
    EXPECT_EQ(pref(GetParam().clave), 2);
}

TEST_P(ItemHelp, WhenTheLastHiddenAnswerIsTypedMidFlightTheItemIsPaidBack) {
    // A single answer, so once it is typed the item in flight has no other slot to turn to.
    m->listas.listaDeRespuestas = respuestas({{"1", "7", "PERA", {}, "10"}});
    abrirJuego();
    ASSERT_EQ(d(std::string("press ") + GetParam().boton), "");
    ASSERT_EQ(existencias(), 2);
    rt.runFor(0.5);
    enviar("PERA");
    rt.runFor(1.5);
    EXPECT_EQ(existencias(), 3);
    EXPECT_EQ(guardado(GetParam().campo), "3");
    EXPECT_EQ(pref(GetParam().clave), 3);
    EXPECT_EQ(d(std::string("text txtCant") + (GetParam().existencias == &game::EstadoJugador::bombas ? "Bombas" : "Tijeras")), "3");
}

TEST_P(ItemHelp, WithNoneLeftAPressOpensNothingAndSavesNothing) {
    existencias() = 0;
    abrirJuego();
    // An empty stock only fades the button to an alpha of 35/255. It still accepts the press, so
    // the handler itself must check the stock.
    EXPECT_EQ(d(std::string("interactable ") + GetParam().boton), "yes");
    EXPECT_EQ(rt.scene().find(GetParam().boton).get<engine::Image>().color.a, 35.0f / 255.0f);
    ASSERT_EQ(d(std::string("press ") + GetParam().boton), "");
    rt.runFor(2);
    EXPECT_EQ(vuelo(), nullptr);
    EXPECT_EQ(ocultas(), 3);
    EXPECT_EQ(existencias(), 0);
    EXPECT_EQ(guardados(), 0u);
}

// Names the instances Bomb and Scissors, so a failure tells which item broke.
INSTANTIATE_TEST_SUITE_P(Juego3, ItemHelp, ::testing::Values(kBomba, kTijeras),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Ayudas, TheBombOpensItsAnswerAboutASecondAndAHalfAfterThePress) {
    abrirJuego();
    ASSERT_EQ(d("press BombaBtn"), "");
    EXPECT_EQ(d("interactable BombaBtn"), "no");
    // At 1.5 seconds the explosion already sounds but the answer is still hidden; it opens within
    // the next 0.2. The button is pressable again 1.5 + 0.2 + 2.4 = 4.1 seconds after the press.
    rt.runFor(1.5);
    EXPECT_EQ(ocultas(), 3);
    EXPECT_EQ(d("sound BombaVuelo"), "bombaExplota");
    rt.runFor(0.2);
    EXPECT_EQ(ocultas(), 2);
    rt.runFor(2.4);
    EXPECT_EQ(d("interactable BombaBtn"), "yes");
}

// ---- the level's state ----------------------------------------------------------------------

TEST_F(Ayudas, ALossLocksTheHelpsAndAContinueRefillsTheClockAndStartsItAgain) {
    abrirJuego();
    fallar(3);
    ASSERT_EQ(d("active PanelPerdedor"), "yes");
    for (const char* b : {"BtnAdivinaPalabra", "EstrellitaBtn", "BombaBtn", "TijerasBtn", "reloj"})
        EXPECT_EQ(d(std::string("interactable ") + b), "no") << b;
    // The stopped time is read rather than written as a number, since only its staying the same
    // for three seconds matters.
    const std::string parado = d("text txtReloj");
    rt.runFor(3);
    EXPECT_EQ(d("text txtReloj"), parado);

    // What a watched video's reward does.
    auto& perdedor = rt.scene().find<game::reiniciarScript>("PanelPerdedor");
    // The reward has to be noted before the continue is called, and the panel is then given 0.8
    // seconds to close.
    perdedor.vioTodaLaPubli();
    perdedor.call("continuarConAds");
    rt.runFor(0.8);
    ASSERT_EQ(d("active PanelPerdedor"), "no");
    for (const char* b : {"BtnAdivinaPalabra", "EstrellitaBtn", "BombaBtn", "TijerasBtn", "reloj"})
        EXPECT_EQ(d(std::string("interactable ") + b), "yes") << b;
    // The clock is refilled to its full 60 instead of resuming from the stopped time, and two
    // seconds later it reads 58, so it really runs.
    EXPECT_EQ(d("text txtReloj"), "60");
    rt.runFor(2);
    EXPECT_EQ(d("text txtReloj"), "58");
}

// ---- the clock ------------------------------------------------------------------------------

TEST_F(Ayudas, AClockOfThirtySecondsWarnsAtSixAndLosesTheLevelThirtyOneSecondsAfterItsStart) {
    m->jugador.puntaje = 0;
    // The scene is loaded directly and valor is set before a frame runs, so the countdown starts
    // from 30.
    rt.loadSceneNow(game::escena::juego3);
    reloj().valor = 30;
    rt.runFor(23.9);
    // 23 whole seconds have passed, 30 - 23 = 7. The next check falls at 24.1 seconds, just after
    // the tick to 6 that triggers the warning.
    EXPECT_EQ(d("text txtReloj"), "7");
    rt.runFor(0.2);
    EXPECT_EQ(d("text txtReloj"), "6");
    EXPECT_EQ(d("sound reloj"), "exclamacion");
    EXPECT_EQ(reloj().an->currentState(0), "exclamation");
    EXPECT_EQ(d("active TxtPresionaReloj"), "no");  // no coins to buy with
    rt.runFor(6.7);
    // 30.8 seconds have passed: the text is at 0 but the level is not lost yet. The loss comes
    // with one more tick, at 31 seconds, and the check at 31.3 sees it.
    EXPECT_EQ(d("text txtReloj"), "0");
    EXPECT_EQ(d("active PanelPerdedor"), "no");
    rt.runFor(0.5);
    EXPECT_EQ(d("active PanelPerdedor"), "yes");
}

// A balance, the threshold set on the clock and whether a press should then buy time.
struct CasoCompra {
    int saldo;
    int umbral;
    bool compra;
};

class ClockPurchase : public Ayudas, public ::testing::WithParamInterface<CasoCompra> {};

// The balance must reach the larger of the threshold and the price of 10: 15 coins fail a
// threshold of 20, and 9 coins fail a threshold of 5 because they cannot pay the 10.
TEST_P(ClockPurchase, NeedsTheLargerOfTheThresholdAndTheTenCoinsItCosts) {
    const CasoCompra& c = GetParam();
    m->jugador.puntaje = c.saldo;
    rt.loadSceneNow(game::escena::juego3);
    reloj().valorParaResetearReloj = c.umbral;
    rt.runFor(5);
    ASSERT_EQ(d("press reloj"), "");
    rt.runFor(0.05);
    EXPECT_EQ(barra().puntaje, c.compra ? c.saldo - 10 : c.saldo);
    EXPECT_EQ(m->jugador.puntaje, c.compra ? c.saldo - 10 : c.saldo);
    EXPECT_EQ(guardados(), c.compra ? 1u : 0u);
    rt.runFor(1);
    // Every coin has landed within the second (a landed coin hides), each refilling the clock:
    // the tick after the last shows the full time.
    int monedas = 0;
    for (const engine::GameObject* hijo : reloj().gameObject().children())
        if (hijo->name() == "MonedaReloj") {
            ++monedas;
            EXPECT_FALSE(hijo->get<engine::Image>().enabled);
        }
    // The number of coins flown follows the threshold, not the price: with 10 coins and a
    // threshold of 5, ten are paid and five fly.
    EXPECT_EQ(monedas, c.compra ? c.umbral : 0);
    // Without a purchase about six seconds have passed since the start, 60 - 6 = 54.
    EXPECT_EQ(d("text txtReloj"), c.compra ? "60" : "54");
}

// Each threshold comes with a balance just below and one just at what is needed, except 20, whose
// failing case is 15 so that it could pay the price but not reach the threshold.
INSTANTIATE_TEST_SUITE_P(Juego3, ClockPurchase,
                         ::testing::Values(CasoCompra{9, 10, false}, CasoCompra{10, 10, true}, CasoCompra{15, 20, false},
                                           CasoCompra{20, 20, true}, CasoCompra{9, 5, false}, CasoCompra{10, 5, true}));

TEST_F(Ayudas, PressesWhileTheClocksCoinsFlyAreIgnored) {
    m->jugador.puntaje = 50;
    abrirJuego();
    ASSERT_EQ(d("press reloj"), "");
    rt.runFor(0.1);
    EXPECT_EQ(barra().puntaje, 40);
    rt.runFor(1.5);
    ASSERT_EQ(d("press reloj"), "");
    EXPECT_EQ(barra().puntaje, 30);
    EXPECT_EQ(pref(game::pref::puntajeP), 30);
}

TEST_F(Ayudas, TheConnectionWatchEndsForGoodOnceAQuestionShows) {
    abrirJuego();
    EXPECT_EQ(d("active reiniciaNoConection"), "no");
    d("set reloj.valor 40");
    // Puts back the text that stands for no question, after one has already been shown. A watch
    // that was still running would take it for a lost connection.
    rt.scene().find<engine::Text>("PreguntaTxt").text = game::kSinPregunta;
    rt.runFor(3);
    EXPECT_FALSE(reloj().noFunciona);
    EXPECT_EQ(d("active reiniciaNoConection"), "no");
    // The clock still counts down from the 40 set above, so the level was not stopped either.
    EXPECT_LT(reloj().valor, 40);
}

TEST_F(Ayudas, AClockOfLessThanASecondIsRefused) {
    // In this style the child process runs the test binary again from the start instead of
    // continuing from a plain fork, which matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child, so the scene loaded there leaves this process untouched.
    // The refusal comes with the first frame, and its message must contain the text given.
    EXPECT_DEATH(
        {
            rt.loadSceneNow(game::escena::juego3);
            reloj().valor = 0;
            rt.runFrame();
        },
        "at least one second");
}

}  // namespace
}  // namespace juegotest
