// End to end: ads on our own simulated network, the rewarded videos and the shop, against a real
// server. A player registered headless plays with `--ads fill=1,latency=0.5,fail=0,video=5,inter=2`
// (a video of 5 s, an interstitial of 2 s, every load filled after half a second); what the game
// keeps, what it saved on the device and what the server stored are checked together.
#include <gtest/gtest.h>

#include <memory>

#include "data/bank.h"
#include "tests/e2e/partida.h"
#include "tests/e2e/support.h"
#include "tests/support/process.h"

namespace e2e {
namespace {

// Drives a headless game against a real server and checks what ads and the shop change. The
// fixture starts the server, registers a player in a data folder and keeps the player's id for
// looking up the stored row. Tests send commands such as press, wait and get to the game, then
// compare its state with the saved preferences and the server's record. The waits are worked out
// from the options here: half a second to load, 5 s for a video and 2 s for an interstitial.
// Changing these numbers means changing the waits in the tests.
const std::vector<std::string> kAnuncios = {"--ads", "fill=1,latency=0.5,fail=0,video=5,inter=2"};

class AnunciosEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(servidor.listo()) << servidor.error();
        juego = std::make_unique<JuegoEnVivo>(servidor.url(), datos.ruta(), 11, kAnuncios);
        // A failed ASSERT inside a helper only leaves that helper, so the wrapper is needed to
        // stop the set-up here as well.
        ASSERT_NO_FATAL_FAILURE(registrar(*juego));
        id = uno("get idPlayer");
        ASSERT_EQ(id.size(), 32u);
    }
    // The same player in a new run of the game with other options.
    void otraVez(std::vector<std::string> opciones) {
        // The running game is ended first. Assigning directly would build the new game while the
        // old one was still using the same data folder.
        juego.reset();
        juego = std::make_unique<JuegoEnVivo>(servidor.url(), datos.ruta(), 11, std::move(opciones));
        ASSERT_TRUE(juego->vivo());
        juego->hacer({"press btnJugar", "wait 2"});
        // Landing on the map shows that the player saved in the folder was recognised and did not
        // have to register again.
        ASSERT_EQ(uno("scene"), "indicadornivel2");
    }

    std::string uno(const std::string& l) { return juego->uno(l); }
    // Gives -999 when the answer is empty or does not start with a digit or a minus sign, so an
    // error text from the game fails a comparison with a readable number instead of throwing from
    // std::stoi.
    int entero(const std::string& l) {
        const std::string s = uno(l);
        return s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-') ? -999 : std::stoi(s);
    }
    // Whether `lineas` holds lines starting with each of `partes`, in that order.
    static bool enOrden(const std::vector<std::string>& lineas, std::initializer_list<std::string> partes) {
        auto it = lineas.begin();
        for (const std::string& p : partes) {
            it = std::find_if(it, lineas.end(), [&](const std::string& l) { return l.starts_with(p); });
            if (it == lineas.end()) return false;
            ++it;
        }
        return true;
    }
    // Opens the question screen (no simulated opponent) and waits for its board.
    void abrirJuego() {
        juego->hacer({"set jugamosConOponente false", "load juego3", "wait 3.5"});
        ASSERT_EQ(uno("get leerPregunta.tableroListo"), "true");
        const std::string texto = uno("text PreguntaTxt");
        const bank::Question* q = preguntaDelBanco(texto);
        pregunta = q ? *q : bank::Question{};
        ASSERT_FALSE(pregunta.answers.empty()) << "not a question of the bank: " << texto;
    }

    // Members are destroyed in reverse order, so the game ends before its data folder is removed
    // and before the server stops.
    ServidorReal servidor;
    Carpeta datos;
    std::unique_ptr<JuegoEnVivo> juego;
    std::string id;
    bank::Question pregunta;
};

// One case has a known key with a value out of range, the other an unknown key. Each run gets its
// own folder, and the game must exit by itself with status 2 within the wait.
TEST(AnunciosOpcion, ABadKeyOrValueOfAdsEndsWithStatusTwo) {
    for (const char* malo : {"fill=2", "color=1"}) {
        Carpeta d;
        testsupport::ChildProcess p({.argv = {SONDEO_GAME_BIN, "--headless", "--data-dir", d.ruta().string(), "--ads", malo},
                                     .errorFile = d.ruta() / "err"});
        ASSERT_TRUE(p.started());
        EXPECT_EQ(p.wait(20), 2) << malo;
    }
}

TEST_F(AnunciosEndToEnd, TheMapShowsABannerWithItsLogLinesAndTheInterstitialHoldsTheNextLevel) {
    juego->log();
    juego->hacer({"load indicadornivel2", "wait 1.2"});
    EXPECT_EQ(uno("active AnuncioBanner"), "yes");
    const std::vector<std::string> l = juego->log();
    EXPECT_TRUE(enOrden(l, {"Creating banner view.", "Banner view created.", "Loading banner ad.",
                            "Banner view loaded an ad with response : "}));
    // Checked apart from the banner lines, so the test does not depend on how the two kinds of
    // loading interleave in the log.
    EXPECT_TRUE(enOrden(l, {"Rewarded ad loaded with response : "}));
    EXPECT_EQ(uno("fit txtAnuncioBanner").substr(0, 3), "yes");

    juego->hacer({"press NextLevelBtn", "wait 0.1"});
    EXPECT_EQ(uno("active AnuncioPantalla"), "yes");
    EXPECT_EQ(uno("active AnuncioBanner"), "no");
    // 1.5 s after the press the 2 s interstitial still covers the map, so the level must not have
    // started. The next check gives it until 2.6 s.
    juego->hacer({"wait 1.4"});
    EXPECT_EQ(uno("scene"), "indicadornivel2");
    EXPECT_TRUE(juego->dentroDe(1.1, "scene", "juego3"));
}

TEST_F(AnunciosEndToEnd, WithoutFillTheLevelStartsAtOnceAndTheLogSaysWhy) {
    // Ads that find no fill and a game started without the option must behave alike: no
    // interstitial, and the level starts straight away.
    for (const std::vector<std::string>& opciones :
         {std::vector<std::string>{"--ads", "fill=0,latency=0.5,fail=0,video=5,inter=2"}, std::vector<std::string>{}}) {
        otraVez(opciones);
        juego->log();
        juego->hacer({"load indicadornivel2", "wait 1.2", "press NextLevelBtn"});
        EXPECT_EQ(uno("active AnuncioPantalla"), "no");
        EXPECT_TRUE(enOrden(juego->log(), {"Banner view failed to load an ad with error : sin relleno (simulado)",
                                    "Interstitial ad is not ready yet."}));
        juego->hacer({"wait 0.3"});
        EXPECT_EQ(uno("scene"), "juego3");
    }
}

TEST_F(AnunciosEndToEnd, TheGuessesVideoPausesTheScreenOpensAnAnswerAndIsSpentAfterTwo) {
    juego->hacer({"set jugamosConOponente false", "load juego3"});
    EXPECT_TRUE(juego->dentroDe(3.5, "interactable btnAdivinaAds", "yes"));
    abrirJuego();
    const int antes = entero("get leerPregunta.CantidadDeRespuestas");
    // The clock's text is kept so that it can be compared during the video, when the screen behind
    // must stand still.
    const std::string reloj = uno("text txtReloj");
    juego->hacer({"press btnAdivinaAds", "wait 0.1"});
    EXPECT_EQ(uno("active AnuncioRecompensa"), "yes");
    EXPECT_EQ(uno("text txtAnuncioTiempo"), "5");
    // Keys behind the video are refused as paused, so nothing can be typed while it plays.
    EXPECT_EQ(juego->orden("press TeclaA"), std::vector<std::string>{"error: \"TeclaA\" is paused"});
    juego->hacer({"wait 1"});
    EXPECT_EQ(uno("text txtAnuncioTiempo"), "4");
    juego->hacer({"wait 1"});
    EXPECT_EQ(uno("text txtAnuncioTiempo"), "3");
    EXPECT_EQ(uno("text txtReloj"), reloj);
    // This brings the time since the press to 0.1 + 1 + 1 + 3.9 = 6 s, past the end of the 5 s
    // video, so its one answer must be open by now.
    juego->hacer({"wait 3.9"});
    EXPECT_EQ(entero("get leerPregunta.CantidadDeRespuestas"), antes - 1);
    EXPECT_EQ(uno("active AnuncioRecompensa"), "no");

    // A second video closed at 2 s opens nothing, and spends the guess.
    ASSERT_TRUE(juego->dentroDe(1, "interactable btnAdivinaAds", "yes"));
    juego->hacer({"press btnAdivinaAds", "wait 2", "press btnCerrarAnuncio", "wait 1"});
    EXPECT_EQ(entero("get leerPregunta.CantidadDeRespuestas"), antes - 1);
    EXPECT_EQ(uno("get AdivinaAds.cuantosVan"), "2");
    juego->hacer({"wait 1"});
    // Another video is loaded and ready, so the button is off because both guesses are spent and
    // not for lack of an ad.
    EXPECT_EQ(uno("get admob.redwardListo"), "true");
    EXPECT_EQ(uno("interactable btnAdivinaAds"), "no");
}

TEST_F(AnunciosEndToEnd, TheGuessesVideoOnTheLastAnswerWinsAndAFailedShowTakesItOut) {
    abrirJuego();
    // Leaves a single hidden answer, so the one the video opens is also the one that wins the
    // level.
    todasMenosUna(*juego, pregunta);
    ASSERT_EQ(uno("interactable btnAdivinaAds"), "yes");
    juego->hacer({"press btnAdivinaAds", "wait 6"});
    EXPECT_EQ(uno("get leerPregunta.CantidadDeRespuestas"), "0");
    EXPECT_TRUE(juego->dentroDe(1.5, "active PanelGanador", "yes"));

    // With fail=1 a video still loads, which is why the button is on, but showing it fails.
    otraVez({"--ads", "fill=1,latency=0.5,fail=1,video=5,inter=2"});
    abrirJuego();
    const std::string antes = uno("get leerPregunta.CantidadDeRespuestas");
    ASSERT_EQ(uno("interactable btnAdivinaAds"), "yes");
    juego->hacer({"press btnAdivinaAds", "wait 0.5"});
    EXPECT_EQ(uno("active AnuncioRecompensa"), "no");
    EXPECT_EQ(uno("interactable btnAdivinaAds"), "no");
    // Longer than a load and a whole video together, to show that the button does not come back
    // and no late reward arrives.
    juego->hacer({"wait 6"});
    EXPECT_EQ(uno("get leerPregunta.CantidadDeRespuestas"), antes);
    EXPECT_EQ(uno("interactable btnAdivinaAds"), "no");
}

TEST_F(AnunciosEndToEnd, AWatchedVideoContinuesALostLevelWithTheSameAnswersAndAFullClock) {
    abrirJuego();
    const std::string ocultas = uno("get leerPregunta.CantidadDeRespuestas");
    // Three wrong words lose the level. The number still hidden was read before them, to be
    // compared once play continues.
    for (const char* w : {"QQQ", "XXX", "ZZZ"}) juego->hacer({std::string("type ") + w, "press btnEnviar"});
    ASSERT_EQ(uno("active PanelPerdedor"), "yes");
    juego->hacer({"wait 0.2"});
    ASSERT_EQ(uno("interactable btnContinuarConVideo"), "yes");
    // Closing the video at 2 of its 5 seconds gives no reward, so the losing panel stays, but the
    // offer comes back once another video has loaded.
    juego->hacer({"press btnContinuarConVideo", "wait 2", "press btnCerrarAnuncio", "wait 1"});
    EXPECT_EQ(uno("active PanelPerdedor"), "yes");
    ASSERT_TRUE(juego->dentroDe(1, "interactable btnContinuarConVideo", "yes"));
    juego->hacer({"press btnContinuarConVideo", "wait 5", "wait 1"});
    EXPECT_EQ(uno("active PanelPerdedor"), "no");
    EXPECT_EQ(uno("get btnEnviar.palabrasIncorrectas"), "0");
    EXPECT_EQ(uno("get leerPregunta.CantidadDeRespuestas"), ocultas);
    EXPECT_EQ(uno("text txtReloj"), "60");
    juego->hacer({"wait 2"});
    EXPECT_EQ(uno("text txtReloj"), "58");
    // The count of wrong words went back to 0, so this one must light only the first mark and not
    // carry on from the earlier three.
    juego->hacer({"type QQQ", "press btnEnviar"});
    EXPECT_EQ(uno("active Perdedor1"), "yes");
    EXPECT_EQ(uno("active Perdedor2"), "no");
}

TEST_F(AnunciosEndToEnd, TheStarOffersVideoPaysThreeStarsSavedEverywhereAndOpensNoAnswer) {
    // With no stars and a price of 3 the player cannot pay for help, so pressing it brings up the
    // offer of a video.
    juego->hacer({"set estrellas 0", "set estrellasNecesarias 3"});
    abrirJuego();
    const std::string ocultas = uno("get leerPregunta.CantidadDeRespuestas");
    juego->hacer({"press ayudaGris"});
    ASSERT_EQ(uno("active MensajeVideoEstrellas"), "yes");
    ASSERT_EQ(uno("interactable btnVideoEstrellas"), "yes");
    juego->hacer({"press btnVideoEstrellas", "wait 5.5"});
    EXPECT_EQ(uno("get estrellas"), "3");
    EXPECT_EQ(uno("pref estrellasP"), "3");
    EXPECT_EQ(servidor.jugador(id).estrellas, "3");
    // The three stars would now pay for the help, yet the reward only adds them: the player has to
    // press again to spend them.
    EXPECT_EQ(uno("get leerPregunta.CantidadDeRespuestas"), ocultas);
    EXPECT_EQ(uno("active MensajeVideoEstrellas"), "no");
}

TEST_F(AnunciosEndToEnd, TheShopSellsForCoinsUntilTheyRunOutAndItsVideoItemOnceForAVideo) {
    juego->hacer({"set puntaje 100", "load tienda", "wait 1"});
    EXPECT_EQ(uno("active loadingTienda"), "yes");
    juego->hacer({"wait 2.6"});
    EXPECT_EQ(uno("active loadingTienda"), "no");
    int tijeras = entero("get tijeras");
    // Each purchase costs 30 coins and gives 3 scissors, so 100 coins go to 70, 40 and 10.
    for (int puntaje : {70, 40, 10}) {
        // The box counts the new total up, one a tenth of a second.
        juego->hacer({"press Item1", "wait " + std::to_string(1.2 + 0.1 * (tijeras + 3))});
        tijeras += 3;
        EXPECT_EQ(entero("get puntaje"), puntaje);
        EXPECT_EQ(entero("get tijeras"), tijeras);
        EXPECT_EQ(uno("text txtObjetoGanado1"), std::to_string(tijeras));
        juego->hacer({"press btnCerrarCuadro", "wait 0.1"});
    }
    // The 10 coins left are less than the price of 30, so the press must change nothing and open
    // no box, in the game or in either saved copy.
    juego->hacer({"press Item1", "wait 2"});
    EXPECT_EQ(uno("get puntaje"), "10");
    EXPECT_EQ(entero("get tijeras"), tijeras);
    EXPECT_EQ(uno("active cuadroTienda"), "no");
    EXPECT_EQ(uno("pref puntajeP"), "10");
    EXPECT_EQ(entero("pref tijerasP"), tijeras);
    EXPECT_EQ(servidor.jugador(id).puntaje, "10");
    EXPECT_EQ(servidor.jugador(id).tijeras, std::to_string(tijeras));

    // Having exactly the price is enough: 30 coins buy the item and leave 0.
    juego->hacer({"set puntaje 30", "load tienda", "wait 3.6", "press Item1", "wait 2"});
    EXPECT_EQ(uno("get puntaje"), "0");
    EXPECT_EQ(servidor.jugador(id).puntaje, "0");

    // The video item: on 1 to 2.5 s after the shop opens.
    const int bombas = entero("get bombas");
    tijeras = entero("get tijeras");
    juego->hacer({"load tienda", "wait 0.9"});
    EXPECT_EQ(uno("interactable Item4"), "no");
    // Together with the 0.9 s already waited this reaches 2.5 s, the end of the allowed window.
    EXPECT_TRUE(juego->dentroDe(1.6, "interactable Item4", "yes"));
    // Closed at 2 of 5 seconds, the video pays nothing, and the item must come back for another
    // try.
    juego->hacer({"press Item4", "wait 2", "press btnCerrarAnuncio", "wait 0.5"});
    EXPECT_EQ(entero("get bombas"), bombas);
    ASSERT_TRUE(juego->dentroDe(2, "interactable Item4", "yes"));
    // Watched to the end, it pays one bomb and one pair of scissors and takes no coins, which are
    // at 0 here.
    juego->hacer({"press Item4", "wait 5.5"});
    EXPECT_EQ(entero("get bombas"), bombas + 1);
    EXPECT_EQ(entero("get tijeras"), tijeras + 1);
    EXPECT_EQ(uno("get puntaje"), "0");
    EXPECT_EQ(entero("pref bombasP"), bombas + 1);
    EXPECT_EQ(uno("pref puntajeP"), "0");
    EXPECT_EQ(servidor.jugador(id).bombas, std::to_string(bombas + 1));
    EXPECT_EQ(servidor.jugador(id).puntaje, "0");
    // Long enough for another video to load, so the item staying off shows that it pays only once
    // and is not just waiting for an ad.
    juego->hacer({"wait 3"});
    EXPECT_EQ(uno("interactable Item4"), "no");

    otraVez({"--ads", "fill=0,latency=0.5,fail=0,video=5,inter=2"});
    juego->hacer({"load tienda", "wait 5"});
    EXPECT_EQ(uno("interactable Item4"), "no");
}

TEST_F(AnunciosEndToEnd, TheMapsStarGiftPaysFiveTimesSavedEverywhereAndThenStaysHidden) {
    juego->hacer({"load indicadornivel2", "wait 1"});
    int estrellas = entero("get estrellas");
    for (int i = 0; i < 5; ++i) {
        // The button returns after each video once the next has loaded, which takes half a second,
        // so 1 s is enough.
        ASSERT_TRUE(juego->dentroDe(1, "active btnVerVideo", "yes")) << i;
        juego->hacer({"press btnVerVideo", "wait 5.8"});
        estrellas += 3;
        EXPECT_EQ(entero("get estrellas"), estrellas);
        EXPECT_EQ(entero("pref estrellasP"), estrellas);
        // The running total is checked in the game, on the device, on the server and on the map
        // after every gift, so a reward lost in one place shows in the round where it happened.
        EXPECT_EQ(servidor.jugador(id).estrellas, std::to_string(estrellas));
        EXPECT_EQ(entero("text txtEstrellasMapa"), estrellas);
    }
    // Twice the time the button was given to return in the rounds above, so it is hidden because
    // the five gifts are used up.
    juego->hacer({"wait 2"});
    EXPECT_EQ(uno("active btnVerVideo"), "no");
    EXPECT_EQ(uno("get RegaloVideo.cantidad"), "5");
}

}  // namespace
}  // namespace e2e
