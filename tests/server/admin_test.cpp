// The operator's commands: import, export, pending, approve, reject; and the schema steps.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "data/bank.h"
#include "server/admin.h"
#include "server/storage/migrations.h"
#include "server/storage/question_store.h"
#include "support.h"

namespace servertest {
namespace {

class Admin : public ServerTest {
protected:
    // Gives a path in the store's folder and writes the file only when there is text. Called with
    // a name alone, it names a file that does not exist yet, or one written earlier, without
    // touching it.
    std::string file(const std::string& name, const std::string& text = {}) {
        std::filesystem::path p = store_->folder() / name;
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before its path is returned.
        if (!text.empty()) std::ofstream(p) << text;
        return p.string();
    }
    // A file that can't be opened reads as an empty string, so compare with expected text rather
    // than test for emptiness.
    static std::string slurp(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_P(Admin, AnExportThatCannotBeWrittenSaysWhyAndReplacesNothing) {
    // The parent folder does not exist, so the export fails on the file system and not on the
    // data. The message must hold both the path and the system's reason, which is what the
    // operator needs to put it right.
    std::string missing = (store_->folder() / "no-such-folder" / "bank.json").string();
    auto refused = server::admin::exportQuestions(db(), missing);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("no-such-folder/bank.json: No such file or directory"), std::string::npos)
        << refused.error().message;

    std::string folder = file("a-folder");
    std::filesystem::create_directory(folder);
    // The folder is given a file so that the test can show more than a refusal: the contents must
    // still be there afterwards.
    std::ofstream(folder + "/kept") << "kept";
    EXPECT_FALSE(server::admin::exportQuestions(db(), folder).ok()) << "a folder is never replaced by a bank";
    EXPECT_EQ(slurp(folder + "/kept"), "kept");
}

TEST_P(Admin, ExportThenImportChangesNothingAndKeepsAnswerIds) {
    std::string out = file("export.json");
    auto exported = server::admin::exportQuestions(db(), out);
    ASSERT_TRUE(exported.ok()) << exported.error().message;
    EXPECT_EQ(*exported, "exported 4 questions to " + out);
    bank::LoadResult again = bank::loadBankFile(out);
    ASSERT_TRUE(again.ok());
    // Both sides go through writeBank, so the comparison is between banks in one and the same
    // layout. Spacing or member order in the fixture's text doesn't matter.
    EXPECT_EQ(bank::writeBank(again.bank), bank::writeBank(bank::parseBank(fixtureBankJson()).bank));

    // The whole reply body is kept, ids included. An import that deleted the answers and added
    // them again would show the same words but could give them new ids, and this comparison would
    // catch it.
    std::string answersBefore = client().get("traerTodasLasRespuestas0822.php").body;
    auto imported = server::admin::importQuestions(db(), out, 0);
    ASSERT_TRUE(imported.ok()) << imported.error().message;
    EXPECT_EQ(*imported, "imported " + out + ": 0 added, 0 changed, 4 unchanged");
    // A second passes before the reply is read again, the delay within which an import has to be
    // visible. Reading sooner could show the old state and prove nothing.
    clock_.advance(1000);
    EXPECT_EQ(client().get("traerTodasLasRespuestas0822.php").body, answersBefore);
}

TEST_P(Admin, ImportAddsAndUpdatesAndIsServedWithinASecond) {
    bank::Bank b = bank::parseBank(fixtureBankJson()).bank;
    // One text is changed under its old id and one question comes with the new id 9. The five
    // questions in the file then count as 1 added, 1 changed and 3 unchanged.
    b.questions[1].text = "Algo que llevas a la playa en verano";
    b.questions.push_back({9, "4", "Un color del arcoíris", {{"ROJO", {}, 30}, {"AZUL", {"CELESTE"}, 25}, {"VERDE", {}, 20}, {"AMARILLO", {}, 15}}});
    auto imported = server::admin::importQuestions(db(), file("more.json", bank::writeBank(b)), 0);
    ASSERT_TRUE(imported.ok()) << imported.error().message;
    // Called without text, file() only builds the path again. The import has already read what was
    // written above.
    EXPECT_EQ(*imported, "imported " + file("more.json") + ": 1 added, 1 changed, 3 unchanged");
    clock_.advance(1000);
    auto preguntas = client().get("traerTodasLasPreguntas0822.php").maps();
    ASSERT_EQ(preguntas.size(), 5u);
    EXPECT_EQ(preguntas[1]["pregunta"], "Algo que llevas a la playa en verano");
    EXPECT_EQ(preguntas[4]["id"], "9");
    // The changed question kept its answers, and their ids.
    auto respuestas = client().get("traerTodasLasRespuestas0822.php").maps();
    ASSERT_EQ(respuestas.size(), 20u);
    EXPECT_EQ(respuestas[3]["id"], "4");
    // The bank had 16 answers and the new question adds four, at indices 16 to 19. AZUL is its
    // second, so index 17, and its extra form CELESTE appears as palabra1.
    EXPECT_EQ(respuestas[17]["palabra1"], "CELESTE");
}

TEST_P(Admin, ABadFileOrAWaitingPlayersIdImportsNothing) {
    std::string answersBefore = client().get("traerTodasLasRespuestas0822.php").body;
    // The question has an id and nothing else. The file is checked as a whole before anything is
    // stored, and the message says so, which tells the operator that no half-done import needs
    // cleaning up.
    auto broken = server::admin::importQuestions(db(), file("broken.json", R"({"questions":[{"id":1}]})"), 0);
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().message.find("nothing imported"), std::string::npos);
    EXPECT_FALSE(server::admin::importQuestions(db(), file("missing.json"), 0).ok());

    registerPlayer(1, "Ana");
    // A player's question now waits under id 8, the id that the bank file below also uses.
    client().post("resGrabarNuevaPregunta.php", {{"id", "8"}, {"pregunta", "Mía"}}, secretOf(1));
    bank::Bank b = bank::parseBank(fixtureBankJson()).bank;
    // This change is valid by itself and stands in the same file as the clash. If the import were
    // not all or nothing, the new text would remain after the refusal; the last check of the test
    // looks for the old one.
    b.questions[0].text = "cambiada";
    b.questions.push_back({8, "2", "Choca con la del jugador", {{"X", {}, 10}}});
    auto clash = server::admin::importQuestions(db(), file("clash.json", bank::writeBank(b)), 0);
    ASSERT_FALSE(clash.ok());
    // The message has to name the id in conflict, so that the operator can renumber the question
    // or deal with the waiting one first.
    EXPECT_NE(clash.error().message.find("8"), std::string::npos);
    clock_.advance(1000);
    EXPECT_EQ(client().get("traerTodasLasRespuestas0822.php").body, answersBefore);
    EXPECT_EQ(client().get("traerTodasLasPreguntas0822.php").maps()[0]["pregunta"], "Nombra una fruta amarilla");
}

TEST_P(Admin, PendingApproveAndRejectTellWhatTheyDid) {
    auto none = server::admin::listPending(db());
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(*none, "no questions waiting for approval");
    registerPlayer(1, "Ana");
    // The clock is set to a fixed instant in milliseconds because the listing prints the time of
    // each proposal, and the expected text below holds it to the second.
    clock_.set(1'700'000'000'000);
    client().post("resGrabarNuevaPregunta.php", {{"id", "8"}, {"pregunta", "¿Qué hay en un bolso?"}}, secretOf(1));
    for (auto [pala, valor] : {std::pair{"LLAVES", "30"}, {"CARTERA", "20"}, {"CELULAR", "15"}, {"PEINE", "5"}})
        client().post("resGrabarRespuestas.php", {{"pregu", "8"}, {"pala", pala}, {"valor", valor}}, secretOf(1));
    // A question without answers is still listed, with a note in place of the answers, so that the
    // operator can reject it.
    client().post("resGrabarNuevaPregunta.php", {{"id", "9"}, {"pregunta", "Vacía"}}, secretOf(1));
    auto listing = server::admin::listPending(db());
    ASSERT_TRUE(listing.ok());
    // The whole text is compared, so the layout counts: questions are separated by a blank line,
    // answers are numbered from 1 with their points in parentheses, and there is no newline at the
    // end.
    EXPECT_EQ(*listing, "8  by " + playerId(1) + "  since 2023-11-14 22:13:20 UTC\n    ¿Qué hay en un bolso?\n    1. LLAVES (30)\n    2. CARTERA (20)\n"
                            "    3. CELULAR (15)\n    4. PEINE (5)\n\n9  by " +
                            playerId(1) + "  since 2023-11-14 22:13:20 UTC\n    Vacía\n    (no answers yet)");

    // The level is fine, so the refusal comes from the lack of answers alone. The question keeps
    // waiting, which is why it can still be rejected further down.
    auto empty = server::admin::approveQuestion(db(), 9, "5");
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error().message, "question 9 has no answers yet");
    EXPECT_FALSE(server::admin::approveQuestion(db(), 3, "5").ok());  // a bank question is not waiting
    // An id that no question has is an error as well, not a deletion that quietly did nothing.
    EXPECT_FALSE(server::admin::rejectQuestion(db(), 77).ok());
    auto approved = server::admin::approveQuestion(db(), 8, "12");
    ASSERT_TRUE(approved.ok()) << approved.error().message;
    EXPECT_EQ(*approved, "approved question 8 at level 12");
    auto rejected = server::admin::rejectQuestion(db(), 9);
    ASSERT_TRUE(rejected.ok());
    EXPECT_EQ(*rejected, "rejected and deleted question 9");
    // Both questions have left the list by different ways: 8 now counts as approved, and 9 was
    // deleted with its row.
    EXPECT_EQ(*server::admin::listPending(db()), "no questions waiting for approval");
}

// The keyboard has no accent keys: approval adds the plain spelling of every accented answer and
// form, and refuses, naming the rule, a question the bank itself would refuse.
TEST_P(Admin, ApprovalAddsAccentFreeFormsAndRefusesWhatTheBankWouldRefuse) {
    registerPlayer(1, "Ana");
    // propose() takes the next id on each call, so questions from earlier steps and refused ones,
    // which stay pending, do not collide with new ones.
    int next = 8;
    // A player's question with these answers (word and points); its id.
    auto propose = [&](std::vector<std::pair<std::string, int>> answers) {
        int id = next++;
        client().post("resGrabarNuevaPregunta.php", {{"id", std::to_string(id)}, {"pregunta", "¿Pregunta " + std::to_string(id) + "?"}},
                      secretOf(1));
        for (const auto& [word, points] : answers)
            client().post("resGrabarRespuestas.php", {{"pregu", std::to_string(id)}, {"pala", word}, {"valor", std::to_string(points)}},
                          secretOf(1));
        return id;
    };
    // The points add up to 85, so no scaling takes place and the approval message speaks of the
    // added forms only. PERA is sent before SANDÍA ROJA although it has fewer points, which puts
    // the sorting to the test.
    int fruits = propose({{"PERA", 25}, {"SANDÍA ROJA", 30}, {"LIMÓN", 20}, {"UVA", 10}});
    auto approved = server::admin::approveQuestion(db(), fruits, "5");
    ASSERT_TRUE(approved.ok()) << approved.error().message;
    // The forms are named in order of points, SANDÍA ROJA with 30 before LIMÓN with 20, not in the
    // order they were sent.
    EXPECT_EQ(*approved, "approved question 8 at level 5, with the accent-free forms SANDIA ROJA, LIMON");
    clock_.advance(1000);
    auto letras = read("recuperarLetras.php", {{"pregunta", "8"}}).maps();
    ASSERT_EQ(letras.size(), 4u);
    // Highest points first, as the bank has them; each accented word has its typeable twin.
    EXPECT_EQ(letras[0]["palabra"], "SANDÍA ROJA");
    EXPECT_EQ(letras[0]["palabra1"], "SANDIA ROJA");
    EXPECT_EQ(letras[1]["palabra"], "PERA");
    // PERA has no accent, so there is nothing to add and its first extra form stays empty. A copy
    // of the word itself would be of no use.
    EXPECT_EQ(letras[1]["palabra1"], "");
    EXPECT_EQ(letras[2]["palabra"], "LIMÓN");
    EXPECT_EQ(letras[2]["palabra1"], "LIMON");
    EXPECT_EQ(letras[3]["valor"], "10");

    // Points the game drew at random past the hundred people asked are scaled down in order.
    int random = propose({{"NORTE", 58}, {"SUR", 50}, {"ESTE", 40}, {"OESTE", 30}});
    auto scaled = server::admin::approveQuestion(db(), random, "5");
    ASSERT_TRUE(scaled.ok()) << scaled.error().message;
    EXPECT_EQ(*scaled, "approved question " + std::to_string(random) + " at level 5, its points scaled to add up to 100");
    clock_.advance(1000);
    auto puntos = read("recuperarLetras.php", {{"pregunta", std::to_string(random)}}).maps();
    ASSERT_EQ(puntos.size(), 4u);
    EXPECT_EQ(puntos[0]["valor"], "32");
    EXPECT_EQ(puntos[3]["valor"], "16");

    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> answers;
        std::string level;
        std::string rule;  // part of the refusal
    };
    // Each case breaks one rule and keeps the others. Apart from the case with two answers, the
    // points add up to exactly 100 and there are four answers, so neither scaling nor the count
    // can be the cause. A new case should be built the same way.
    std::vector<Case> cases{
        {"an answer no key can type", {{"AÇAÍ", 40}, {"KIWI", 30}, {"COCO", 20}, {"MORA", 10}}, "5",
         "no form can be typed with the keyboard"},
        {"too few answers", {{"SOL", 40}, {"LUNA", 30}}, "5", "2 answers, not within 4 to 8"},
        {"an accent-free form that opens a second answer", {{"PAPÁ", 40}, {"PAPA", 30}, {"MAMÁ", 20}, {"TÍO", 10}}, "5",
         "form \"PAPA\" belongs to both answer 1 and answer 2"},
        {"a digit", {{"R2D2", 40}, {"ROBOT", 30}, {"DROIDE", 20}, {"ANDROIDE", 10}}, "5", "has a digit"},
        {"a level tag that is not one", {{"NORTE", 40}, {"SUR", 30}, {"ESTE", 20}, {"OESTE", 10}}, "0",
         "level tag \"0\" is not a decimal number"},
    };
    for (const Case& c : cases) {
        // Adds the label of the case to any failure message inside the loop; otherwise a failure
        // would not tell which row it came from.
        SCOPED_TRACE(c.what);
        int id = propose(c.answers);
        auto refused = server::admin::approveQuestion(db(), id, c.level);
        ASSERT_FALSE(refused.ok());
        // The refusal names the question and the broken rule, and the two are checked apart, so
        // the wording between them may change freely.
        EXPECT_NE(refused.error().message.find("question " + std::to_string(id) + " is not approved"), std::string::npos)
            << refused.error().message;
        EXPECT_NE(refused.error().message.find(c.rule), std::string::npos) << refused.error().message;
        auto still = server::questions::find(db(), id);
        // Two things are checked: that the lookup worked, and that it found a question. Only then
        // may the fields be read.
        ASSERT_TRUE(still.ok() && *still);
        EXPECT_EQ((*still)->status, "pending");
        EXPECT_EQ((*still)->answers.size(), c.answers.size());
        // Ten empty strings mean that no extra form is stored. PAPÁ is the telling case: its plain
        // form PAPA has to be worked out to find the clash, but must not be saved when approval
        // fails.
        EXPECT_EQ((*still)->answers[0].forms, std::vector<std::string>(10)) << "no form added to a refused question";
    }
}

TEST_P(Admin, TheSchemaIsAppliedOnceAndANewerDatabaseIsRefused) {
    // The fixture's database already has the schema, so this second run has nothing left to do. It
    // reports the version reached, which equals the number of steps, not the number of steps just
    // applied.
    auto again = server::sql::migrate(db(), server::sql::schemaSteps());
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_EQ(*again, static_cast<int>(server::sql::schemaSteps().size()));
    // A row for version 99 makes the database look as if a later release had changed it. A server
    // that went on could write data in a form the newer schema no longer expects.
    ASSERT_TRUE(db().query("INSERT INTO schema_migrations (version, name, applied_ms) VALUES (99, 'future', 0)").ok());
    // The fixture's server is stopped first, so that the new one is the only server started on
    // this store and its refusal can come from the version alone.
    stopServer();
    server::ServerConfig config;
    config.listen = "127.0.0.1:0";
    config.database = store_->url();
    config.threads = 1;
    config.log = [](std::string_view) {};
    auto refused = server::GameServer::start(config, clock_);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("newer than this server"), std::string::npos) << refused.error().message;
}

SERVER_TEST_ON_BOTH_STORES(Admin);

// The command line itself, once, on SQLite.
TEST(AdminCommandLine, QuestionsCommandsRunOnTheSameBinary) {
    auto store = ScratchStore::make(Backend::Sqlite);
    std::string db = store->url();
    std::string bankFile = (store->folder() / "bank.json").string();
    std::ofstream(bankFile) << fixtureBankJson();
    // Runs the real program through the shell and returns its exit code with its output. Error
    // output is merged in, so messages can be compared as well. Arguments are not quoted, so paths
    // must be free of spaces.
    auto run = [&](const std::string& args) {
        std::string command = std::string(SONDEO_SERVER_BIN) + " --db " + db + " " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[512];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        // The output is read to its end before pclose, which waits for the program. Closing
        // earlier could cut it off while writing and change its exit code.
        int status = pclose(pipe);
        return std::make_pair(WEXITSTATUS(status), out);
    };
    // The runs share one database file and build on each other: this import fills an empty store,
    // so all 4 questions count as added, and the later commands find them there.
    EXPECT_EQ(run("questions import " + bankFile), std::make_pair(0, "imported " + bankFile + ": 4 added, 0 changed, 0 unchanged\n"));
    EXPECT_EQ(run("questions pending"), std::make_pair(0, std::string("no questions waiting for approval\n")));
    // Exit code 1 means that the command was understood but refused: question 3 came with the bank
    // and is not waiting. Code 2 below marks a command line that is wrong in itself, so scripts
    // can tell the two apart.
    EXPECT_EQ(run("questions approve 3 --level 2").first, 1);
    EXPECT_EQ(run("questions approve").first, 2);
    EXPECT_EQ(run("questions approve 3").first, 2) << "approve wants --level";
    EXPECT_EQ(run("questions frobnicate").first, 2);
    std::string exported = (store->folder() / "out.json").string();
    // The four questions of the first import come out again, so the failed commands in between
    // neither added nor removed one.
    EXPECT_EQ(run("questions export " + exported), std::make_pair(0, "exported 4 questions to " + exported + "\n"));
}

}  // namespace
}  // namespace servertest
