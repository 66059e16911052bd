// What the server keeps: every acknowledged write survives a restart, and on SQLite a kill -9
// in the middle of a stream of saves; SIGTERM stops the program cleanly.
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <thread>

#include "support.h"
#include "tests/support/process.h"

namespace servertest {
namespace {

class Durability : public ServerTest {};

TEST_P(Durability, ARestartKeepsEveryAcknowledgedWrite) {
    for (int n = 1; n <= 12; ++n) registerPlayer(n, "Jugador " + std::to_string(n), n * 37 % 11 * 10);
    client().post("actualizarAvatar.php",
                  {{"idplayer", playerId(3)}, {"ojos", "2"}, {"cabello", "3"}, {"nariz", "4"}, {"oreja", "5"}, {"boca", "6"},
                   {"colorbody", "1"}, {"fondo", "0"}, {"sombrero", "0"}, {"amuleto", "0"}},
                  secretOf(3));
    client().post("guardarPalabraIncorrecta.php", {{"idpregunta", "2"}, {"incorrecta", "ARENA"}, {"idplayer", playerId(4)}}, secretOf(4));
    client().post("resGrabarNuevaPregunta.php", {{"id", "8"}, {"pregunta", "¿Qué hay en un bolso?"}}, secretOf(5));
    client().post("resGrabarRespuestas.php", {{"pregu", "8"}, {"pala", "LLAVES"}, {"valor", "30"}}, secretOf(5));

    auto snapshot = [this] {
        std::vector<std::string> bodies;
        for (int n = 1; n <= 12; ++n) {
            bodies.push_back(read("leerDatosUsuario.php", {{"usuario", playerId(n)}}).body);
            bodies.push_back(read("posicionPersonaje.php", {{"usuario", playerId(n)}}).body);
        }
        bodies.push_back(read("leerAvatares2.php", {{"idplayer1", playerId(3)}}).body);
        bodies.push_back(read("traerRespuestasIncorrectas.php", {{"idpregunta", "2"}}).body);
        bodies.push_back(client().get("resLeeultimoIDPregunta.php").body);
        bodies.push_back(client().get("traerTodasLasRespuestas0822.php").body);
        return bodies;
    };
    std::vector<std::string> before = snapshot();
    restartServer();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(client().post("grabarUsuarioNuevo.php", {{"usuario", playerId(1)}}, secretOf(2)).status, 403);  // secrets kept too
}

SERVER_TEST_ON_BOTH_STORES(Durability);

// sondeo-server as a separate program on loopback; it says where it listens once it accepts
// connections.
class Program {
public:
    explicit Program(const std::vector<std::string>& args) : process_({.argv = argvOf(args)}) {
        port_ = process_.waitForListening();
    }
    std::uint16_t port() const { return port_; }
    // Sends the signal and waits; the exit status, or -signal when it was killed.
    int signalAndWait(int signal) { return process_.stop(signal); }

private:
    static std::vector<std::string> argvOf(std::vector<std::string> args) {
        args.insert(args.begin(), SONDEO_SERVER_BIN);
        return args;
    }
    testsupport::ChildProcess process_;
    std::uint16_t port_ = 0;
};

TEST(DurabilityOfTheProgram, SqliteKeepsEveryAcknowledgedSaveThroughKillNine) {
    auto store = ScratchStore::make(Backend::Sqlite);
    std::string bank = (store->folder() / "bank.json").string();
    std::ofstream(bank) << fixtureBankJson();
    std::vector<std::string> args{"--db", store->url(), "--listen", "127.0.0.1:0", "--threads", "2", "--questions", bank};

    constexpr int kWriters = 4;
    constexpr int kKillAfter = 300;  // acknowledged saves before the kill
    std::vector<int> acknowledged(kWriters, -1);
    {
        Program server(args);
        ASSERT_NE(server.port(), 0);
        std::mutex mutex;
        std::condition_variable enough;
        int total = 0;
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&, w] {
                Client c("127.0.0.1", server.port());
                c.tolerateFailures();
                // Each writer saves its own player with a rising score until the server is gone.
                for (int score = 0; score < 100000; ++score) {
                    Reply r = c.post("RedActualizarNormal.php",
                                     {{"usuario", playerId(w + 1)}, {"estrellas", "1"}, {"puntaje", std::to_string(score)}},
                                     secretOf(w + 1));
                    if (r.status != 200) return;
                    std::lock_guard lock(mutex);
                    acknowledged[w] = score;
                    if (++total == kKillAfter) enough.notify_all();
                }
            });
        }
        {
            std::unique_lock lock(mutex);
            enough.wait(lock, [&] { return total >= kKillAfter; });
        }
        EXPECT_EQ(server.signalAndWait(SIGKILL), -SIGKILL);
        for (auto& t : writers) t.join();
    }

    Program again(args);
    ASSERT_NE(again.port(), 0);
    Client c("127.0.0.1", again.port());
    for (int w = 0; w < kWriters; ++w) {
        auto rows = c.post("leerDatosUsuario.php", {{"usuario", playerId(w + 1)}}).maps();
        if (acknowledged[w] < 0) continue;
        ASSERT_EQ(rows.size(), 1u) << "writer " << w;
        int stored = std::stoi(rows[0]["puntaje"]);
        // The save in flight at the kill may or may not have landed; nothing acknowledged is lost.
        EXPECT_GE(stored, acknowledged[w]) << "writer " << w;
        EXPECT_LE(stored, acknowledged[w] + 1) << "writer " << w;
    }
    EXPECT_EQ(again.signalAndWait(SIGTERM), 0);  // SIGTERM: a clean stop
}

// --sync is SQLite's: full keeps every write as normal does (and syncs each commit); a word it does
// not know is a usage error, and PostgreSQL, whose commits follow its own settings, refuses it.
TEST(SyncSetting, FullServesAndKeepsWritesAndOnlySqliteTakesIt) {
    auto store = ScratchStore::make(Backend::Sqlite);
    std::string bank = (store->folder() / "bank.json").string();
    std::ofstream(bank) << fixtureBankJson();
    std::vector<std::string> args{"--db", store->url(), "--listen", "127.0.0.1:0", "--questions", bank, "--sync", "full"};
    {
        Program server(args);
        ASSERT_NE(server.port(), 0);
        Client c("127.0.0.1", server.port());
        ASSERT_EQ(c.post("RedActualizarNormal.php", {{"usuario", playerId(1)}, {"estrellas", "4"}, {"puntaje", "777"}}, secretOf(1)).status,
                  200);
        EXPECT_EQ(server.signalAndWait(SIGKILL), -SIGKILL);
    }
    Program again(args);
    ASSERT_NE(again.port(), 0);
    EXPECT_EQ(Client("127.0.0.1", again.port()).post("leerDatosUsuario.php", {{"usuario", playerId(1)}}).maps().at(0)["puntaje"], "777");

    auto status = [](const std::string& flags) {
        std::string command = std::string(SONDEO_SERVER_BIN) + " --listen 127.0.0.1:0 " + flags + " >/dev/null 2>&1";
        int s = std::system(command.c_str());
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    };
    EXPECT_EQ(status("--db " + store->url() + "-other --sync sometimes"), 2);
    EXPECT_EQ(status("--db postgresql://nobody@127.0.0.1:1/none --sync full 2>&1 | grep -q 'sync is for SQLite'"), 0)
        << "refused before any connection is tried";
}

// One process serves an SQLite file: a second one refuses to start and says why (the operator's
// commands still run beside the server). The file and its companions are the owner's alone.
TEST(SqliteFiles, ASecondServerRefusesToStartAndTheFilesAreTheOwnersOnly) {
    auto store = ScratchStore::make(Backend::Sqlite);
    std::string bank = (store->folder() / "bank.json").string();
    std::ofstream(bank) << fixtureBankJson();
    std::vector<std::string> args{"--db", store->url(), "--listen", "127.0.0.1:0", "--threads", "2", "--questions", bank};
    std::filesystem::path database = store->folder() / "test.db";

    auto first = std::make_unique<Program>(args);
    ASSERT_NE(first->port(), 0);
    Client c("127.0.0.1", first->port());
    ASSERT_EQ(c.post("grabarUsuarioNuevo.php", {{"usuario", playerId(1)}}, secretOf(1)).status, 200);

    std::filesystem::path errors = store->folder() / "second.err";
    std::vector<std::string> argv{SONDEO_SERVER_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    testsupport::ChildProcess second({.argv = argv, .errorFile = errors});
    EXPECT_EQ(second.waitForListening(10), 0) << second.output();
    EXPECT_EQ(second.wait(10), 1);
    std::ifstream in(errors);
    std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("another sondeo-server is serving " + database.string()), std::string::npos) << said;

    std::string command = std::string(SONDEO_SERVER_BIN) + " --db " + store->url() + " questions pending >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "the operator's commands run beside the server";

    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) {
        std::filesystem::path file = database.string() + suffix;
        std::error_code ec;
        auto permissions = std::filesystem::status(file, ec).permissions();
        ASSERT_FALSE(ec) << file;
        using std::filesystem::perms;
        EXPECT_EQ(permissions & (perms::group_all | perms::others_all), perms::none) << file;
    }

    EXPECT_EQ(first->signalAndWait(SIGTERM), 0);
    first.reset();
    Program after(args);
    EXPECT_NE(after.port(), 0) << "the file is free once its server has stopped";
}

}  // namespace
}  // namespace servertest
