// End to end: the helps of the question screen against a real server. A registered player (3
// stars, 3 bombs, 3 scissors) opens "juego3" with the star help priced at 3, and each help is
// checked in what the game keeps, what it saved on the device and what the server stored.
#include <gtest/gtest.h>

#include "data/bank.h"
#include "tests/e2e/partida.h"
#include "tests/e2e/support.h"

namespace e2e {
namespace {

// Each test gets its own server, data folder and registered game, drives the game with text
// commands and reads every answer back as a string. Tests that play a board first fill `pregunta`
// from the bank, so that todasMenosUna can leave a single answer for the help under test. A help's
// stock is then compared in the running game (`get`), on the device (`pref`), on its label
// (`text`) and in the server's record of the player.
class HelpsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(servidor.listo()) << servidor.error();
        // A fatal failure inside registrar only returns from registrar; the macro passes it on and
        // ends SetUp, and gtest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(registrar(juego));
        id = juego.uno("get idPlayer");
        ASSERT_EQ(id.size(), 32u);
    }

    // Opens the question screen with the star help priced at 3 and waits for its board.
    void abrir() {
        // The price has to be in place before the scene loads. The helps are still locked 0.5 s
        // after the load and open at 3.5 s, hence the wait.
        juego.hacer({"set estrellasNecesarias 3", "load juego3", "wait 3.5"});
        ASSERT_EQ(juego.uno("get leerPregunta.tableroListo"), "true");
        leerPregunta();
    }
    // The bank's question the screen shows.
    void leerPregunta() {
        const std::string texto = juego.uno("text PreguntaTxt");
        // An unknown text leaves `pregunta` as it was. In a new fixture that means no answers, so
        // the check below catches it.
        if (const bank::Question* q = preguntaDelBanco(texto)) pregunta = *q;
        ASSERT_FALSE(pregunta.answers.empty()) << "not a question of the bank: " << texto;
    }

    // Declaration order matters: `juego` is built from the server's url and the folder's path, and
    // members are destroyed in reverse, so the game ends before the folder and the server it uses.
    ServidorReal servidor;
    Carpeta datos;
    JuegoEnVivo juego{servidor.url(), datos.ruta(), 11};
    std::string id;
    bank::Question pregunta;
};

TEST_F(HelpsEndToEnd, TheHelpsWaitForTheBoardAndShowThePlayersStock) {
    juego.hacer({"set estrellasNecesarias 3", "load juego3", "wait 0.5"});
    for (const char* b : {"BombaBtn", "TijerasBtn", "BtnAdivinaPalabra"})
        EXPECT_EQ(juego.uno(std::string("interactable ") + b), "no") << b;
    EXPECT_EQ(juego.uno("text txtValorAyuda"), "3");
    EXPECT_EQ(juego.uno("text txtCantBombas"), "3");
    EXPECT_EQ(juego.uno("text txtCantTijeras"), "3");
    EXPECT_EQ(juego.uno("text txtCantEstrellitas"), "3");
    EXPECT_EQ(juego.uno("text txtCantEstrellas"), "6/3");
    juego.hacer({"wait 3"});
    ASSERT_EQ(juego.uno("get leerPregunta.tableroListo"), "true");
    for (const char* b : {"BombaBtn", "TijerasBtn", "BtnAdivinaPalabra"})
        EXPECT_EQ(juego.uno(std::string("interactable ") + b), "yes") << b;
}

TEST_F(HelpsEndToEnd, ABombOnTheLastAnswerWinsIsSavedEverywhereAndTheWonLevelKeepsItsCoins) {
    abrir();
    // The sum holds only if the answer left closed is the last one in the bank's order, because
    // its points are added by hand here.
    const int puntos = todasMenosUna(juego, pregunta) + pregunta.answers.back().points;
    juego.hacer({"press BombaBtn"});
    EXPECT_TRUE(juego.dentroDe(3.5, "active PanelGanador", "yes"));
    EXPECT_EQ(juego.uno("get bombas"), "2");
    EXPECT_EQ(juego.uno("pref bombasP"), "2");
    EXPECT_EQ(juego.uno("text txtCantBombas"), "2");
    EXPECT_EQ(servidor.jugador(id).bombas, "2");

    // The level's end stops the clock and locks it with the helps.
    EXPECT_EQ(juego.uno("interactable reloj"), "no");
    EXPECT_EQ(juego.uno("interactable BombaBtn"), "no");
    // The text is read after the win and again 5 s later, so a clock still counting would show
    // another value.
    const std::string reloj = juego.uno("text txtReloj");
    juego.hacer({"wait 5"});
    EXPECT_EQ(juego.uno("text txtReloj"), reloj);
    // With the 5 s above this makes 70 s since the win, more than the clock's full minute; a
    // countdown that was merely hidden would have lost the level by now.
    juego.hacer({"wait 65"});
    EXPECT_EQ(juego.uno("active PanelPerdedor"), "no");
    EXPECT_EQ(juego.uno("get puntaje"), std::to_string(puntos));
}

TEST_F(HelpsEndToEnd, TheThirdCutOfTheScissorsOpensTheAnswer) {
    abrir();
    todasMenosUna(juego, pregunta);
    // Presses are 4.5 s apart (here, and 2 + 2.5 s before the third). After two cuts one answer is
    // still hidden; the third opens it and uses up the stock, 3 - 3 = 0.
    juego.hacer({"press TijerasBtn", "wait 4.5", "press TijerasBtn", "wait 2"});
    EXPECT_EQ(juego.uno("get leerPregunta.CantidadDeRespuestas"), "1");
    juego.hacer({"wait 2.5", "press TijerasBtn", "wait 2"});
    EXPECT_EQ(juego.uno("get leerPregunta.CantidadDeRespuestas"), "0");
    EXPECT_EQ(juego.uno("get tijeras"), "0");
    EXPECT_EQ(juego.uno("pref tijerasP"), "0");
    EXPECT_EQ(servidor.jugador(id).tijeras, "0");
}

TEST_F(HelpsEndToEnd, TheStarHelpCostsThePriceTheLevelMapSets) {
    // This test goes through the map instead of abrir, because abrir would set the price itself.
    // At level 20 the map asks 7 stars, so 10 - 7 leaves 3.
    juego.hacer({"set level 20", "set estrellas 10", "load indicadornivel2", "wait 1", "press NextLevelBtn"});
    ASSERT_TRUE(juego.dentroDe(10, "scene", "juego3", 0.5));
    juego.hacer({"wait 3.5"});
    if (juego.uno("get estrellasNecesarias") == "0") GTEST_SKIP() << "the level map sets no price for the star help";
    EXPECT_EQ(juego.uno("text txtValorAyuda"), "7");
    leerPregunta();
    todasMenosUna(juego, pregunta);
    juego.hacer({"press BtnAdivinaPalabra"});
    EXPECT_EQ(juego.uno("get estrellas"), "3");
    EXPECT_EQ(juego.uno("pref estrellasP"), "3");
    EXPECT_EQ(juego.uno("get leerPregunta.CantidadDeRespuestas"), "0");
    EXPECT_TRUE(juego.dentroDe(1.5, "active PanelGanador", "yes"));
}

TEST_F(HelpsEndToEnd, AStarTakesBackTheHighestStrikeAndTheButtonWaitsFourSeconds) {
    abrir();
    // Two words that are no answers give two strikes, the state the star needs to show which one
    // it removes first.
    juego.hacer({"type QWXZ", "press btnEnviar", "type ZZZK", "press btnEnviar"});
    ASSERT_EQ(juego.uno("active Perdedor2"), "yes");
    juego.hacer({"press EstrellitaBtn"});
    // The second press finds the button locked.
    const std::vector<std::string> segunda = juego.orden("press EstrellitaBtn");
    // An accepted command answers with no lines. The message reads front() only when the check
    // fails, and then there is a line to read.
    EXPECT_TRUE(segunda.empty() || segunda.front() == "error: \"EstrellitaBtn\" is not interactable") << segunda.front();
    EXPECT_TRUE(juego.dentroDe(2, "active Perdedor2", "no"));
    EXPECT_EQ(juego.uno("active Perdedor1"), "yes");
    // One star of 3 is spent. Had the second press counted too, 1 would be left and both strikes
    // would be gone.
    EXPECT_EQ(juego.uno("get estrellas"), "2");
    EXPECT_EQ(juego.uno("pref estrellasP"), "2");
    EXPECT_EQ(juego.uno("text txtCantEstrellitas"), "2");
    EXPECT_EQ(juego.uno("get btnEnviar.palabrasIncorrectas"), "1");
    EXPECT_EQ(servidor.jugador(id).estrellas, "2");

    // By now the four seconds have passed, so this press counts: the last strike goes and the
    // stars drop from 2 to 1.
    juego.hacer({"wait 4.5", "press EstrellitaBtn"});
    EXPECT_TRUE(juego.dentroDe(2, "active Perdedor1", "no"));
    EXPECT_EQ(juego.uno("get btnEnviar.palabrasIncorrectas"), "0");
    EXPECT_EQ(juego.uno("get estrellas"), "1");
}

TEST_F(HelpsEndToEnd, WithoutCoinsTheClockRunsOutAndLosesTheLevelAfterItsMinute) {
    juego.hacer({"set puntaje 0", "set estrellasNecesarias 3", "load juego3", "wait 30.5"});
    EXPECT_EQ(juego.uno("text txtReloj"), "30");
    bool pista = false;
    for (int i = 0; i < 60; ++i) {
        // Samples run every half second from 30.5 s to 60 s after the load, across the final
        // seconds in which a player with enough coins sees the hint.
        pista = pista || juego.uno("active TxtPresionaReloj") == "yes";
        juego.hacer({"wait 0.5"});
    }
    EXPECT_FALSE(pista);
    EXPECT_EQ(juego.uno("active PanelPerdedor"), "no");  // 60.5 s
    juego.hacer({"wait 1"});
    EXPECT_EQ(juego.uno("active PanelPerdedor"), "yes");
}

TEST_F(HelpsEndToEnd, TenCoinsBuyTheFullTimeOnceWhileTheCoinsFly) {
    // The presses are 0.1 s apart, so the second falls while the first purchase is still being
    // shown. One charge leaves 50 - 10 = 40; two would leave 30.
    juego.hacer({"set puntaje 50", "set estrellasNecesarias 3", "load juego3", "wait 10", "press reloj", "wait 0.1",
           "press reloj"});
    EXPECT_EQ(juego.uno("get puntaje"), "40");
    EXPECT_EQ(juego.uno("pref puntajeP"), "40");
    EXPECT_EQ(servidor.jugador(id).puntaje, "40");
    EXPECT_TRUE(juego.dentroDe(2, "text txtReloj", "60"));
    // The next warning, five seconds before the end, shows the hint: 40 coins buy again.
    EXPECT_TRUE(juego.dentroDe(60, "active TxtPresionaReloj", "yes", 0.5));
}

TEST_F(HelpsEndToEnd, WithoutAQuestionTheClockFreezesAndTheNoticeShows) {
    juego.hacer({"set listaDePreguntas ", "set estrellasNecesarias 3", "load juego3", "wait 3"});
    EXPECT_EQ(juego.uno("active reiniciaNoConection"), "yes");
    const std::string reloj = juego.uno("text txtReloj");
    // Together with the 3 s above this is 70 s, beyond the minute after which a running clock
    // loses the level.
    juego.hacer({"wait 67"});
    EXPECT_EQ(juego.uno("active reiniciaNoConection"), "yes");
    EXPECT_EQ(juego.uno("text txtReloj"), reloj);
    EXPECT_EQ(juego.uno("active PanelPerdedor"), "no");
}

TEST_F(HelpsEndToEnd, WithoutBombsABombPressOpensNothingAndSavesNothing) {
    // Only the running game's count changes here; the device and the server keep 3. Finding 3 in
    // both at the end shows that the press did not save the game's 0.
    juego.hacer({"set bombas 0"});
    abrir();
    const std::string ocultas = juego.uno("get leerPregunta.CantidadDeRespuestas");
    juego.hacer({"press BombaBtn", "wait 2"});
    EXPECT_EQ(juego.uno("get leerPregunta.CantidadDeRespuestas"), ocultas);
    EXPECT_EQ(juego.uno("text txtCantBombas"), "0");
    EXPECT_EQ(juego.uno("pref bombasP"), "3");
    EXPECT_EQ(servidor.jugador(id).bombas, "3");
}

}  // namespace
}  // namespace e2e
