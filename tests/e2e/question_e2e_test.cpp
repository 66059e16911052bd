// End to end: a real server on loopback and a headless game that registers a player, opens the
// question screen from the level map, reads the question it shows and then either types every
// answer of it (won) or three words that are none (lost).
#include <gtest/gtest.h>

#include "data/bank.h"
#include "net/reply.h"
#include "tests/e2e/partida.h"
#include "tests/e2e/support.h"

namespace e2e {
namespace {

// Each test gets a server, a data folder and a game of its own, since these are plain members.
// SetUp leaves the game on the question screen with `pregunta` holding a copy of the question
// shown, and a failed assertion in it keeps the test body from running.
class QuestionEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(servidor.listo()) << servidor.error();
        ASSERT_TRUE(juego.vivo());
        ASSERT_EQ(juego.uno("scene"), "Login");
        ASSERT_NO_FATAL_FAILURE(registrar(juego));
        id = juego.uno("get idPlayer");
        ASSERT_EQ(id.size(), 32u);
        ASSERT_TRUE(juego.orden("press NextLevelBtn").empty());
        ASSERT_TRUE(juego.orden("wait 3.5").empty());
        ASSERT_EQ(juego.uno("scene"), "juego3");

        // The question shown is one of the bank's, with its answers on the board.
        const std::string texto = juego.uno("text PreguntaTxt");
        // A text the bank lacks leaves `pregunta` without answers, so the next line stops the test
        // and prints that text.
        if (const bank::Question* q = preguntaDelBanco(texto)) pregunta = *q;
        ASSERT_FALSE(pregunta.answers.empty()) << "not a question of the bank: " << texto;
        ASSERT_EQ(juego.uno("get leerPregunta.idPregunta"), std::to_string(pregunta.id));
        ASSERT_EQ(juego.uno("count objetoPalabra"), std::to_string(pregunta.answers.size()));
    }


    // The order of the members matters: the game takes the server's URL and the folder's path when
    // it is built, and it is destroyed first, so it quits while both still exist.
    ServidorReal servidor;
    Carpeta datos;
    JuegoEnVivo juego{servidor.url(), datos.ruta(), 11};
    std::string id;
    bank::Question pregunta;
};

TEST_F(QuestionEndToEnd, TypingEveryAnswerWinsAndTheServerKeepsTheNewLevelStarsAndScore) {
    int puntos = 0;
    for (const bank::Answer& a : pregunta.answers) {
        // The word typed can differ from the bank's, so the points are added from the answer
        // itself. An empty form could not be typed, and the count of answers left would never
        // reach 0.
        const std::string palabra = tecleable(a);
        ASSERT_FALSE(palabra.empty()) << a.word;
        EXPECT_TRUE(juego.orden("type " + palabra).empty()) << palabra;
        EXPECT_TRUE(juego.orden("press btnEnviar").empty()) << palabra;
        puntos += a.points;
    }
    EXPECT_EQ(juego.uno("get leerPregunta.CantidadDeRespuestas"), "0");
    juego.orden("wait 1.1");
    EXPECT_EQ(juego.uno("active PanelGanador"), "yes");
    EXPECT_EQ(juego.uno("get level"), "1");
    EXPECT_EQ(juego.uno("get estrellas"), "6");  // 3 to start, 3 for a win without strikes
    EXPECT_EQ(juego.uno("get puntaje"), std::to_string(puntos));
    juego.orden("wait 3");
    // The labels are read 3 game seconds after the stored score, which was already checked above.
    EXPECT_EQ(juego.uno("text txtPuntajeGanado"), std::to_string(puntos));
    EXPECT_EQ(juego.uno("text TxtDinero"), std::to_string(puntos));

    EXPECT_TRUE(juego.orden("press btnContinuarGanador").empty());
    juego.orden("wait 0.5");
    EXPECT_EQ(juego.uno("scene"), "tablaPosiciones");
    // The record is read after the change of scene, by the id taken in SetUp. Its fields are text,
    // hence the quoted numbers.
    const net::Usuario u = servidor.jugador(id);
    EXPECT_EQ(u.level, "1");
    EXPECT_EQ(u.estrellas, "6");
    EXPECT_EQ(u.puntaje, std::to_string(puntos));
    EXPECT_EQ(u.nombre, "Ana");
}

TEST_F(QuestionEndToEnd, ThreeWrongWordsLoseSaveNothingAndLeaveTheWordsOnTheServer) {
    // The third entry has a space in it, so the comparison at the end also shows that a phrase is
    // kept whole.
    const std::vector<std::string> malas = {"QWXZ", "ZZZK", "XQ WZ"};
    for (const std::string& p : malas) {
        EXPECT_TRUE(juego.orden("type " + p).empty()) << p;
        EXPECT_TRUE(juego.orden("press btnEnviar").empty()) << p;
    }
    juego.orden("wait 0.5");
    EXPECT_EQ(juego.uno("active PanelPerdedor"), "yes");
    EXPECT_EQ(juego.uno("active PanelGanador"), "no");
    EXPECT_EQ(juego.uno("get level"), "0");
    EXPECT_EQ(juego.uno("interactable TeclaA"), "no");

    const net::Usuario u = servidor.jugador(id);
    // These are the values the player had before the question: no level gained, no stars lost and
    // no points.
    EXPECT_EQ(u.level, "0");
    EXPECT_EQ(u.estrellas, "3");
    EXPECT_EQ(u.puntaje, "0");

    net::Request r = servidor.api().traerRespuestasIncorrectas(std::to_string(pregunta.id));
    auto filas = net::read<net::ListadoRespuestaIncorrecta>(r.text());
    // A reply that cannot be read as a list stops the test here, before `filas` is dereferenced,
    // and its text is printed.
    ASSERT_TRUE(filas) << r.text();
    std::vector<std::string> guardadas;
    for (const net::RespuestasIncorrectas& f : filas->list) {
        EXPECT_EQ(f.idpregunta, std::to_string(pregunta.id));
        EXPECT_EQ(f.idplayer, id);
        guardadas.push_back(f.incorrecta);
    }
    // Both lists are sorted, so the order of the server's rows does not matter, while a missing,
    // extra or repeated word still fails.
    std::sort(guardadas.begin(), guardadas.end());
    std::vector<std::string> esperadas = malas;
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(guardadas, esperadas);
}

}  // namespace
}  // namespace e2e
