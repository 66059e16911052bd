/*
 * Gives each server test a throw-away store and a real server running on it. The fixture makes the
 * store, writes the question bank into the store's folder, then starts the server and a client for
 * it. Teardown runs the other way, so the server and the test's own connection are gone before the
 * store deletes its data. The player helpers go through HTTP, while db() reaches the same store
 * directly.
 */
#include "support.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>

#include <unistd.h>

namespace servertest {

// ---- stores ----

std::string backendName(Backend b) { return b == Backend::Sqlite ? "Sqlite" : "Postgres"; }

namespace {

// The process id separates test programs running at once, the counter separates calls within one.
// Digits and underscores alone let the name go unquoted into SQL after "t_".
std::string uniqueName() {
    static std::atomic<int> counter{0};
    std::random_device seed;
    return std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + std::to_string(seed() % 100000);
}

}  // namespace

std::unique_ptr<ScratchStore> ScratchStore::make(Backend backend) {
    auto s = std::unique_ptr<ScratchStore>(new ScratchStore());
    s->folder_ = std::filesystem::temp_directory_path() / ("sondeo_test_" + uniqueName());
    std::filesystem::create_directories(s->folder_);
    // Returning here leaves schema_ empty, which tells the destructor that there is no schema to
    // drop.
    if (backend == Backend::Sqlite) {
        s->url_ = "sqlite:" + (s->folder_ / "test.db").string();
        return s;
    }
    const char* base = std::getenv("SONDEO_TEST_PG");
    if (!base || !*base) return nullptr;
    s->adminUrl_ = base;
    s->schema_ = "t_" + uniqueName();
    auto admin = server::sql::openPostgres(s->adminUrl_);
    if (!admin) {
        ADD_FAILURE() << admin.error().message;
        return nullptr;
    }
    auto c = (*admin)->connect();
    if (!c) return nullptr;
    if (auto r = (*c)->execute("CREATE SCHEMA " + s->schema_); !r) {
        ADD_FAILURE() << r.error().message;
        return nullptr;
    }
    // Each connection opened from this URL starts in the new schema, so unqualified table names
    // land there. The parameter follows "?" or, if the base URL already has parameters, "&"; %3D
    // is the "=" escaped inside its value.
    s->url_ = s->adminUrl_ + (s->adminUrl_.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + s->schema_;
    return s;
}

// Also runs when make() gives up halfway, so a DROP of a schema that was never created may fail;
// its result is dropped on purpose.
ScratchStore::~ScratchStore() {
    if (!schema_.empty()) {
        if (auto admin = server::sql::openPostgres(adminUrl_))
            if (auto c = (*admin)->connect()) (void)(*c)->execute("DROP SCHEMA " + schema_ + " CASCADE");
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string fixtureBankJson() {
    return R"({"questions":[
{"id":1,"level":"1","text":"Nombra una fruta amarilla","answers":[
  {"word":"PLÁTANO","points":40,"forms":["PLATANO","BANANA"]},
  {"word":"PIÑA","points":30,"forms":["PINA"]},
  {"word":"LIMÓN","points":20,"forms":["LIMON"]},
  {"word":"MANGO","points":10,"forms":[]}]},
{"id":2,"level":"3","text":"Algo que llevas a la playa","answers":[
  {"word":"TOALLA","points":50,"forms":["TOALLAS"]},
  {"word":"SOMBRILLA","points":30,"forms":["PARASOL"]},
  {"word":"GORRA","points":10,"forms":[]},
  {"word":"SANDALIAS","points":5,"forms":[]}]},
{"id":3,"level":"3","text":"Un animal de granja","answers":[
  {"word":"VACA","points":60,"forms":[]},
  {"word":"CERDO","points":25,"forms":["CHANCHO","PUERCO"]},
  {"word":"GALLINA","points":10,"forms":[]},
  {"word":"OVEJA","points":5,"forms":[]}]},
{"id":7,"level":"7","text":"Algo que hay en una cocina","answers":[
  {"word":"ESTUFA","points":45,"forms":["COCINA","HORNILLA"]},
  {"word":"NEVERA","points":35,"forms":["REFRIGERADOR","HELADERA"]},
  {"word":"HORNO","points":15,"forms":[]},
  {"word":"OLLA","points":5,"forms":[]}]}
]})";
}

// 8 + 8 + 16 hex digits plus the terminator fill the 33 bytes. The multiplier is odd, so distinct
// n keep distinct first parts even after wrapping: playerId(1) is "9e3779b1", "00abcdef", then
// fifteen zeros and a 1.
std::string playerId(int n) {
    char text[33];
    // Spread the first digits so ids do not all share the prefix the ranking index keys on.
    std::snprintf(text, sizeof text, "%08x%08x%016x", static_cast<unsigned>(n * 2654435761u), 0xabcdefu, n);
    return text;
}

std::string secretOf(int n) {
    char text[33];
    std::snprintf(text, sizeof text, "%016x%016x", 0x5ec2e7u, n * 7919 + 13);
    return text;
}

// ---- fixture ----

void ServerTest::SetUp() {
    store_ = ScratchStore::make(GetParam());
    // A null store without a recorded failure means that PostgreSQL was not offered, hence the
    // skip; with one, the test simply stays failed.
    if (!store_) {
        if (!HasFailure())
            GTEST_SKIP() << "SKIP: PostgreSQL tests need SONDEO_TEST_PG (bash scripts/test.sh starts a throw-away cluster)";
        return;
    }
    bankFile_ = store_->folder() / "bank.json";
    // The temporary stream closes at the end of this statement, so the bank is on disk before the
    // server starts.
    std::ofstream(bankFile_) << fixtureBankJson();
    startServer();
}

void ServerTest::TearDown() {
    stopServer();
    connection_.reset();
    database_.reset();
    store_.reset();
}

// Uses the same store and bank on every call, so data outlives restartServer(). Port 0 lets the
// system pick a free port, which may differ each time, so the client is made anew.
void ServerTest::startServer() {
    server::ServerConfig config;
    config.listen = "127.0.0.1:0";
    config.database = store_->url();
    config.questions = bankFile_.string();
    config.threads = 2;
    // The server may log from its own threads, hence the lock. Lines of earlier runs stay in log_
    // after a restart.
    config.log = [this](std::string_view line) {
        std::lock_guard lock(logMutex_);
        log_.emplace_back(line);
    };
    auto started = server::GameServer::start(config, clock_);
    ASSERT_TRUE(started.ok()) << started.error().message;
    server_ = std::move(*started);
    client_ = std::make_unique<Client>("127.0.0.1", server_->port());
}

// The null check lets this run after a failed or skipped SetUp.
void ServerTest::stopServer() {
    client_.reset();
    if (server_) server_->stop();
    server_.reset();
}

// Opened on first use and kept until TearDown, so it stays open across server restarts.
server::sql::Connection& ServerTest::db() {
    if (!connection_) {
        auto d = server::sql::openDatabase(store_->url());
        EXPECT_TRUE(d.ok());
        database_ = std::move(*d);
        auto c = database_->connect();
        EXPECT_TRUE(c.ok());
        connection_ = std::move(*c);
    }
    return *connection_;
}

// Copies under the lock, so the caller can walk the lines while the server goes on logging.
std::vector<std::string> ServerTest::logLines() {
    std::lock_guard lock(logMutex_);
    return log_;
}

// Without a name or score the player stays as the server created it.
void ServerTest::registerPlayer(int n, const std::string& nombre, int puntaje) {
    Reply r = client().post("grabarUsuarioNuevo.php", {{"usuario", playerId(n)}}, secretOf(n));
    ASSERT_EQ(r.status, 200) << r.body;
    if (!nombre.empty() || puntaje != 0) savePlayer(n, nombre, puntaje);
}

void ServerTest::savePlayer(int n, const std::string& nombre, int puntaje, int estrellas, int level) {
    Reply r = client().post("actualizarDatosUsuario.php",
                            {{"usuario", playerId(n)},
                             {"nombre", nombre},
                             {"estrellas", std::to_string(estrellas)},
                             {"puntaje", std::to_string(puntaje)},
                             {"avatar", "1"},
                             {"level", std::to_string(level)},
                             {"tijeras", "3"},
                             {"bombas", "3"}},
                            secretOf(n));
    ASSERT_EQ(r.status, 200) << r.body;
}

}  // namespace servertest
