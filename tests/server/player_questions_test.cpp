// Player-written questions: the next id, two writers of one id, only the writer's answers, and
// nothing served before an operator approves.
#include <set>
#include <thread>

#include "server/admin.h"
#include "server/storage/question_store.h"
#include "support.h"

namespace servertest {
namespace {

// Drives the question scripts over HTTP as players would, then looks into the store directly to
// see what was kept. The helpers that propose and answer return only the HTTP status, so refusals
// and acceptances are checked alike, while stored questions are read past the serving rules,
// waiting ones included. The tests start from a bank whose highest id is 7, so the first player
// question becomes 8. A question must be proposed before its answers are posted, and approval
// closes it to more.
class PlayerQuestions : public ServerTest {
protected:
    std::string ultimoId() {
        auto rows = client().get("resLeeultimoIDPregunta.php").maps();
        return rows.empty() ? "" : rows[0]["id"];
    }
    int proponer(Client& c, int player, const std::string& id, const std::string& texto) {
        return c.post("resGrabarNuevaPregunta.php", {{"id", id}, {"pregunta", texto}}, secretOf(player)).status;
    }
    // The default of 10 lies inside the accepted range of 1 to 58, so tests that care only about
    // the word can omit the value.
    int responder(Client& c, int player, const std::string& id, const std::string& palabra, const std::string& valor = "10") {
        return c.post("resGrabarRespuestas.php", {{"pregu", id}, {"pala", palabra}, {"valor", valor}}, secretOf(player)).status;
    }
    // The answers of a stored question, with its writer and status.
    struct Stored {
        std::string creator, status, pregunta;
        std::vector<std::string> palabras;
    };
    // A store error records a test failure, while a missing id just gives nullopt, so callers can
    // assert absence without failing.
    std::optional<Stored> stored(int id) {
        auto q = server::questions::find(db(), id);
        EXPECT_TRUE(q.ok());
        if (!q.ok() || !*q) return std::nullopt;
        Stored s{(*q)->creator, (*q)->status, (*q)->pregunta, {}};
        for (auto& a : (*q)->answers) s.palabras.push_back(a.palabra);
        return s;
    }
};

TEST_P(PlayerQuestions, TheLastIdCountsWaitingQuestionsToo) {
    registerPlayer(1, "Ana");
    EXPECT_EQ(ultimoId(), "7");
    EXPECT_EQ(proponer(client(), 1, "8", "¿Qué hay en un bolso?"), 200);
    EXPECT_EQ(ultimoId(), "8");
    auto q = stored(8);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->status, "pending");
    EXPECT_EQ(q->creator, playerId(1));
    EXPECT_EQ(q->pregunta, "¿Qué hay en un bolso?");
}

// Both read 7 and propose 8: the second question moves to 9, and each writer's answers, which
// name 8, go to that writer's own question.
TEST_P(PlayerQuestions, TwoWritersOfOneIdKeepTheirOwnAnswers) {
    registerPlayer(1, "Ana");
    registerPlayer(2, "Beto");
    EXPECT_EQ(proponer(client(), 1, "8", "Pregunta de Ana"), 200);
    EXPECT_EQ(proponer(client(), 2, "8", "Pregunta de Beto"), 200);
    // Beto answers before and after Ana, so sending every answer to whoever proposed first, or
    // last, would mix the two lists.
    EXPECT_EQ(responder(client(), 2, "8", "B1"), 200);
    EXPECT_EQ(responder(client(), 1, "8", "A1"), 200);
    EXPECT_EQ(responder(client(), 2, "8", "B2"), 200);
    auto ana = stored(8), beto = stored(9);
    ASSERT_TRUE(ana && beto);
    EXPECT_EQ(ana->pregunta, "Pregunta de Ana");
    EXPECT_EQ(ana->palabras, (std::vector<std::string>{"A1"}));
    EXPECT_EQ(beto->pregunta, "Pregunta de Beto");
    EXPECT_EQ(beto->creator, playerId(2));
    EXPECT_EQ(beto->palabras, (std::vector<std::string>{"B1", "B2"}));
}

// The proposed id is only a hint: the server numbers players' questions itself, one above the
// highest id in use, so a client cannot push the ids to the end of their range.
TEST_P(PlayerQuestions, TheServerNumbersQuestionsItselfSoNoProposedIdCanExhaustThem) {
    registerPlayer(1, "Ana");
    // The largest 32-bit id still passes the field check; stored as given, it would leave no
    // higher id for the next question.
    const std::string last = "2147483647";
    EXPECT_EQ(proponer(client(), 1, last, "Primera"), 200);
    EXPECT_EQ(proponer(client(), 1, last, "Segunda"), 200);
    EXPECT_EQ(ultimoId(), "9");
    EXPECT_EQ(responder(client(), 1, last, "RESPUESTA"), 200);  // to the writer's latest question under that id
    EXPECT_EQ(proponer(client(), 1, "3", "Tercera"), 200);      // a stale hint below the highest id
    ASSERT_TRUE(stored(8) && stored(9) && stored(10));
    EXPECT_EQ(stored(8)->pregunta, "Primera");
    EXPECT_EQ(stored(9)->pregunta, "Segunda");
    EXPECT_EQ(stored(9)->palabras, (std::vector<std::string>{"RESPUESTA"}));
    EXPECT_EQ(stored(10)->pregunta, "Tercera");
    // The bank has no question 4, and new questions go above the highest id instead of filling the
    // hole.
    EXPECT_EQ(stored(4), std::nullopt) << "gaps below the highest id are left alone";
    EXPECT_EQ(ultimoId(), "10");
}

TEST_P(PlayerQuestions, ManyWritersOfOneIdAtOnceEachGetAQuestion) {
    constexpr int kWriters = 8;
    for (int p = 1; p <= kWriters; ++p) registerPlayer(p, "P" + std::to_string(p));
    std::vector<std::thread> threads;
    for (int p = 1; p <= kWriters; ++p) {
        threads.emplace_back([this, p] {
            // Each thread has its own client so that the writers' requests can overlap.
            Client c("127.0.0.1", server_->port());
            EXPECT_EQ(proponer(c, p, "8", "Q" + std::to_string(p)), 200);
            // A writer waits for each reply before the next answer, so its three answers keep
            // their order however the threads interleave.
            for (int a = 1; a <= 3; ++a) EXPECT_EQ(responder(c, p, "8", "P" + std::to_string(p) + "A" + std::to_string(a)), 200);
        });
    }
    for (auto& t : threads) t.join();
    std::set<std::string> creators;
    for (int id = 8; id < 8 + kWriters; ++id) {
        auto q = stored(id);
        ASSERT_TRUE(q) << id;
        creators.insert(q->creator);
        // Which writer got which id depends on timing, so the writer's number comes from the text:
        // "Q3" gives "3", and the answers must be P3A1, P3A2 and P3A3.
        std::string p = q->pregunta.substr(1);
        EXPECT_EQ(q->palabras, (std::vector<std::string>{"P" + p + "A1", "P" + p + "A2", "P" + p + "A3"})) << id;
    }
    EXPECT_EQ(creators.size(), static_cast<std::size_t>(kWriters));
    // Eight writers above 7 end at 15: no id was skipped.
    EXPECT_EQ(ultimoId(), std::to_string(7 + kWriters));
}

TEST_P(PlayerQuestions, AnswersGoOnlyToTheWritersOwnWaitingQuestion) {
    registerPlayer(1, "Ana");
    registerPlayer(2, "Beto");
    proponer(client(), 1, "8", "De Ana");
    EXPECT_EQ(responder(client(), 2, "8", "INTRUSO"), 403);  // not Beto's
    EXPECT_EQ(responder(client(), 1, "3", "VACA2"), 403);    // a bank question
    // Values 0 and 59 fall just outside the accepted range and 58 is its upper end; the refused
    // word X must not show up in the final list.
    EXPECT_EQ(responder(client(), 1, "8", "X", "0"), 400);
    EXPECT_EQ(responder(client(), 1, "8", "X", "59"), 400);
    EXPECT_EQ(responder(client(), 1, "8", "BIEN", "58"), 200);
    for (const char* more : {"LLAVES", "PEINE", "ESPEJO"}) EXPECT_EQ(responder(client(), 1, "8", more, "1"), 200);
    EXPECT_EQ(client().post("resGrabarRespuestas.php", {{"pregu", "8"}, {"pala", "X"}, {"valor", "5"}}).status, 403);
    // Player 55 never registered, so a well-formed secret alone does not let anyone propose.
    EXPECT_EQ(client().post("resGrabarNuevaPregunta.php", {{"id", "9"}, {"pregunta", "sin jugador"}}, secretOf(55)).status, 403);
    // The id is only a hint, yet it is still checked as a field, and 0 is refused.
    EXPECT_EQ(proponer(client(), 1, "0", "id cero"), 400);
    auto ok = server::admin::approveQuestion(db(), 8, "5");
    ASSERT_TRUE(ok.ok()) << ok.error().message;
    EXPECT_EQ(responder(client(), 1, "8", "TARDE"), 403);  // approved: no more answers
    EXPECT_EQ(stored(8)->palabras, (std::vector<std::string>{"BIEN", "LLAVES", "PEINE", "ESPEJO"}));
    EXPECT_FALSE(stored(9));
}

TEST_P(PlayerQuestions, AnApprovedQuestionIsServedWithinASecondAndARejectedOneIsGone) {
    registerPlayer(1, "Ana");
    proponer(client(), 1, "8", "¿Qué llevas a un día de campo?");
    responder(client(), 1, "8", "MANTEL", "30");
    responder(client(), 1, "8", "CANASTA", "12");
    responder(client(), 1, "8", "COMIDA", "40");
    responder(client(), 1, "8", "SOL", "2");
    proponer(client(), 1, "9", "Otra");
    responder(client(), 1, "9", "NADA");
    std::string before = client().get("traerTodasLasPreguntas0822.php").body;

    ASSERT_TRUE(server::admin::approveQuestion(db(), 8, "5").ok());
    ASSERT_TRUE(server::admin::rejectQuestion(db(), 9).ok());
    // Moves the test clock instead of sleeping. The list was already read before the approval, so
    // the next read must not repeat that earlier answer.
    clock_.advance(1000);
    auto preguntas = client().get("traerTodasLasPreguntas0822.php").maps();
    // Four bank questions plus the approved one; the rejected 9 adds nothing.
    ASSERT_EQ(preguntas.size(), 5u);
    EXPECT_EQ(preguntas[4]["id"], "8");
    EXPECT_EQ(preguntas[4]["levell"], "5");
    // Posted as 30, 12, 40, 2 and served as 40, 30, 12, 2.
    auto letras = read("recuperarLetras.php", {{"pregunta", "8"}}).maps();
    ASSERT_EQ(letras.size(), 4u);
    EXPECT_EQ(letras[0]["palabra"], "COMIDA");  // approval puts the highest points first
    EXPECT_EQ(letras[1]["palabra"], "MANTEL");
    EXPECT_EQ(letras[2]["valor"], "12");
    EXPECT_EQ(read("mostrarPregunta.php", {{"levell", "6"}}).maps()[0]["id"], "8");  // tag 5 is now the nearest below 6
    EXPECT_FALSE(stored(9));
    // Rejection removes the row, so the highest id falls from 9 back to 8.
    EXPECT_EQ(ultimoId(), "8");
    EXPECT_NE(before, client().get("traerTodasLasPreguntas0822.php").body);
}

SERVER_TEST_ON_BOTH_STORES(PlayerQuestions);

}  // namespace
}  // namespace servertest
