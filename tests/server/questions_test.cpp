// Questions, answers and wrong words, against the fixture bank (tags "1", "3", "3", "7").
#include "server/clock.h"
#include "server/storage/question_store.h"
#include "support.h"

namespace servertest {
namespace {

// Runs each case over HTTP replies and, for the bulk case, straight against the store. Expected
// lists are written out by hand from the fixture bank, so a change to the fixture has to be
// repeated here.
class Questions : public ServerTest {
protected:
    // Keeps the order and the repeats of the reply's rows, so comparing the result with a list
    // checks order and row count as well as values.
    std::vector<std::string> column(const Reply& r, const std::string& member) {
        std::vector<std::string> out;
        for (auto& row : r.maps()) out.push_back(row[member]);
        return out;
    }
};

using Members = std::vector<std::pair<std::string, std::string>>;

TEST_P(Questions, TheDownloadsAnswerEveryApprovedQuestionAndAnswerInOrder) {
    Reply preguntas = client().get("traerTodasLasPreguntas0822.php");
    ASSERT_EQ(preguntas.status, 200);
    auto rows = preguntas.rows();
    // Stops here on a wrong count, because rows[0] below would read past the end of an empty
    // reply.
    ASSERT_EQ(rows.size(), 4u);
    // Members is a vector of pairs, not a map, so the comparison also pins the order in which the
    // members are sent.
    EXPECT_EQ(rows[0], (Members{{"id", "1"}, {"pregunta", "Nombra una fruta amarilla"}, {"levell", "1"}}));
    EXPECT_EQ(column(preguntas, "id"), (std::vector<std::string>{"1", "2", "3", "7"}));
    EXPECT_EQ(column(preguntas, "levell"), (std::vector<std::string>{"1", "3", "3", "7"}));

    Reply respuestas = client().get("traerTodasLasRespuestas0822.php");
    // Ids are compared as text but must come in numeric order: sorted as text, "10" would land
    // between "1" and "2".
    EXPECT_EQ(column(respuestas, "id"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(column(respuestas, "pregunta"), (std::vector<std::string>{"1", "1", "1", "2", "2", "3", "3", "7", "7", "7"}));
    EXPECT_EQ(column(respuestas, "palabra"),
              (std::vector<std::string>{"PLÁTANO", "PIÑA", "LIMÓN", "TOALLA", "SOMBRILLA", "VACA", "CERDO", "ESTUFA", "NEVERA", "HORNO"}));
    // Spare word slots are sent as empty strings and not left out, so a row has the same fourteen
    // members however many spellings it has. Here palabra keeps its accent, and palabra1 and
    // palabra2 hold two further spellings.
    EXPECT_EQ(respuestas.rows()[0], (Members{{"id", "1"},       {"pregunta", "1"},    {"palabra", "PLÁTANO"}, {"palabra1", "PLATANO"},
                                             {"palabra2", "BANANA"}, {"palabra3", ""},    {"palabra4", ""},       {"palabra5", ""},
                                             {"palabra6", ""},       {"palabra7", ""},    {"palabra8", ""},       {"palabra9", ""},
                                             {"palabra10", ""},      {"valor", "40"}}));

    // A player's question waits for an operator: the downloads do not change.
    registerPlayer(1, "Ana");
    client().post("resGrabarNuevaPregunta.php", {{"id", "8"}, {"pregunta", "¿Qué hay en un bolso?"}}, secretOf(1));
    client().post("resGrabarRespuestas.php", {{"pregu", "8"}, {"pala", "LLAVES"}, {"valor", "30"}}, secretOf(1));
    // The clock counts milliseconds, so this is five seconds: the downloads are compared at a
    // later time than the first fetch, not at the same instant.
    clock_.advance(5000);
    // Whole bodies are compared, so a new row, a changed order or a different format would show up
    // alike.
    EXPECT_EQ(client().get("traerTodasLasPreguntas0822.php").body, preguntas.body);
    EXPECT_EQ(client().get("traerTodasLasRespuestas0822.php").body, respuestas.body);
    // Asking for the waiting question by its own id gives no answers away either.
    EXPECT_EQ(read("recuperarLetras.php", {{"pregunta", "8"}}).body, R"({"list":[]})");

    // Answer ids stay what they were after a restart.
    restartServer();
    // The body was taken before the restart, so the ids must come out the same and in the same
    // order from what was stored.
    EXPECT_EQ(client().get("traerTodasLasRespuestas0822.php").body, respuestas.body);
}

TEST_P(Questions, MostrarPreguntaFallsBackToTheNearestLowerTagThenToAll) {
    struct Case {
        std::string tag;
        std::vector<std::string> ids;
    };
    std::vector<std::string> all{"1", "2", "3", "7"};
    // With tags 1, 3 and 7 in the bank, 5 falls to 3, 90 to 7 and 2 to 1. Nothing lies at or below
    // 0 or -4, so they get every question, as does "nivel", which is no number. "03" is matched by
    // value, not by text.
    std::vector<Case> cases{
        {"1", {"1"}},  {"3", {"2", "3"}}, {"5", {"2", "3"}}, {"03", {"2", "3"}}, {"7", {"7"}},
        {"90", {"7"}}, {"2", {"1"}},      {"0", all},        {"-4", all},        {"nivel", all},
    };
    for (const Case& c : cases) {
        Reply r = read("mostrarPregunta.php", {{"levell", c.tag}});
        // The tag is added to the message because all cases share this line.
        EXPECT_EQ(column(r, "id"), c.ids) << "tag " << c.tag;
    }
    // These rows carry id and pregunta without levell, unlike the full download.
    EXPECT_EQ(read("mostrarPregunta.php", {{"levell", "7"}}).rows()[0],
              (Members{{"id", "7"}, {"pregunta", "Algo que hay en una cocina"}}));
}

TEST_P(Questions, RecuperarLetrasAnswersTheQuestionsAnswersInOrder) {
    auto rows = read("recuperarLetras.php", {{"pregunta", "3"}}).rows();
    ASSERT_EQ(rows.size(), 2u);
    // The rows leave out the answer's id and its question, which the full download includes; the
    // empty slots are still sent.
    EXPECT_EQ(rows[1], (Members{{"palabra", "CERDO"}, {"palabra1", "CHANCHO"}, {"palabra2", "PUERCO"}, {"palabra3", ""},
                                {"palabra4", ""},     {"palabra5", ""},        {"palabra6", ""},       {"palabra7", ""},
                                {"palabra8", ""},     {"palabra9", ""},        {"palabra10", ""},      {"valor", "25"}}));
    EXPECT_EQ(rows[0][0], (std::pair<std::string, std::string>{"palabra", "VACA"}));
    // A number that matches no question is an empty list, while text that is no number is a bad
    // request.
    EXPECT_EQ(read("recuperarLetras.php", {{"pregunta", "99"}}).body, R"({"list":[]})");
    EXPECT_EQ(read("recuperarLetras.php", {{"pregunta", "tres"}}).status, 400);
}

TEST_P(Questions, WrongWordsKeepTheTimeAndThePlayerAndComeNewestFirst) {
    registerPlayer(1, "Ana");
    registerPlayer(2, "Beto");
    // A fixed start lets the fecha values below be written as literals.
    clock_.set(1'700'000'000'000);  // 2023-11-14 22:13:20 UTC
    ASSERT_EQ(client().post("guardarPalabraIncorrecta.php", {{"idpregunta", "3"}, {"incorrecta", "GATO"}, {"idplayer", playerId(1)}},
                            secretOf(1)).status,
              200);
    // 61 seconds turn 22:13:20 into 22:14:21, so the two words differ in both minute and second
    // and their order is settled by time.
    clock_.advance(61'000);
    client().post("guardarPalabraIncorrecta.php", {{"idpregunta", "3"}, {"incorrecta", "PATO ñ"}, {"idplayer", playerId(2)}},
                  secretOf(2));
    // Belongs to question 2, so it must be missing from the list for question 3 read next.
    client().post("guardarPalabraIncorrecta.php", {{"idpregunta", "2"}, {"incorrecta", "SOL"}, {"idplayer", playerId(2)}},
                  secretOf(2));
    auto rows = read("traerRespuestasIncorrectas.php", {{"idpregunta", "3"}}).rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (Members{{"idpregunta", "3"}, {"incorrecta", "PATO ñ"}, {"fecha", "2023-11-14 22:14:21"}, {"idplayer", playerId(2)}}));
    EXPECT_EQ(rows[1], (Members{{"idpregunta", "3"}, {"incorrecta", "GATO"}, {"fecha", "2023-11-14 22:13:20"}, {"idplayer", playerId(1)}}));

    // Refused: no such question, a word other players should not see, someone else's id.
    EXPECT_EQ(client().post("guardarPalabraIncorrecta.php", {{"idpregunta", "99"}, {"incorrecta", "X"}, {"idplayer", playerId(1)}},
                            secretOf(1)).status,
              400);
    // 41 letters are too many for a wrong word.
    EXPECT_EQ(client().post("guardarPalabraIncorrecta.php",
                            {{"idpregunta", "3"}, {"incorrecta", std::string(41, 'A')}, {"idplayer", playerId(1)}}, secretOf(1)).status,
              400);
    // A tab inside the word is enough to have it refused, though the length is fine.
    EXPECT_EQ(client().post("guardarPalabraIncorrecta.php", {{"idpregunta", "3"}, {"incorrecta", "A\tB"}, {"idplayer", playerId(1)}},
                            secretOf(1)).status,
              400);
    // The secret is valid but belongs to player 2 while idplayer names player 1, so the answer is
    // 403 and not the 400 given for bad values.
    EXPECT_EQ(client().post("guardarPalabraIncorrecta.php", {{"idpregunta", "3"}, {"incorrecta", "X"}, {"idplayer", playerId(1)}},
                            secretOf(2)).status,
              403);
    // Still the two words from before: none of the refused posts left a row behind.
    EXPECT_EQ(read("traerRespuestasIncorrectas.php", {{"idpregunta", "3"}}).rows().size(), 2u);
    EXPECT_EQ(read("traerRespuestasIncorrectas.php", {{"idpregunta", "99"}}).body, R"({"list":[]})");
}

TEST_P(Questions, OnlyTheNewestThousandWrongWordsAreAnswered) {
    auto& conn = db();
    // Written straight to the store, one second apart, to spare 1005 requests. W0 is the oldest
    // and W1004 the newest, so a cut at 1000 drops W0 to W4 and the list ends with W5.
    for (int i = 0; i < 1005; ++i)
        ASSERT_TRUE(server::questions::addWrongWord(conn, 7, "W" + std::to_string(i), playerId(1), 1'000'000 + i * 1000).ok());
    auto rows = read("traerRespuestasIncorrectas.php", {{"idpregunta", "7"}}).maps();
    ASSERT_EQ(rows.size(), 1000u);
    EXPECT_EQ(rows.front()["incorrecta"], "W1004");
    EXPECT_EQ(rows.back()["incorrecta"], "W5");
}

SERVER_TEST_ON_BOTH_STORES(Questions);

}  // namespace
}  // namespace servertest
