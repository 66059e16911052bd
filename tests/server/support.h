// What the server tests share: the test-support HTTP client over real loopback sockets, a
// throw-away store (an SQLite file in a temporary folder, or a PostgreSQL schema of its own), and
// a fixture that runs a real server on a free port with a clock the test moves.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/clock.h"
#include "server/server_app.h"
#include "server/storage/database.h"
#include "tests/support/form.h"
#include "tests/support/http_client.h"

namespace servertest {

// The HTTP client and the form encoder of the test-support library.
using testsupport::Client;
using testsupport::encodeForm;
using testsupport::FormFields;
using testsupport::Reply;

enum class Backend { Sqlite, Postgres };
std::string backendName(Backend b);
inline void PrintTo(Backend b, std::ostream* out) { *out << backendName(b); }

// A store of its own for one test: an SQLite file in a fresh folder, or a fresh schema in the
// PostgreSQL that the test command started (SONDEO_TEST_PG).
class ScratchStore {
public:
    // Skips the test (with a visible message) when PostgreSQL is asked for and not there.
    static std::unique_ptr<ScratchStore> make(Backend backend);
    ~ScratchStore();
    const std::string& url() const { return url_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::string url_;
    std::filesystem::path folder_;
    std::string schema_;
    std::string adminUrl_;
};

// A small bank with tags chosen for the nearest-lower-tag cases: "1", "3" (twice), "7".
std::string fixtureBankJson();

// Player ids and secrets for tests: 32 lowercase hex digits each, distinct for distinct n.
std::string playerId(int n);
std::string secretOf(int n);

// The fixture: a real server on 127.0.0.1 with a free port, on one store, with a manual clock.
class ServerTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    void startServer();
    void stopServer();
    void restartServer() {
        stopServer();
        startServer();
    }

    Client& client() { return *client_; }
    server::sql::Connection& db();  // a connection of the test's own to the same store
    std::vector<std::string> logLines();

    // Registers player n (grabarUsuarioNuevo.php with its secret) and, with a name, saves it.
    void registerPlayer(int n, const std::string& nombre = "", int puntaje = 0);
    void savePlayer(int n, const std::string& nombre, int puntaje, int estrellas = 3, int level = 0);
    Reply read(std::string_view script, const FormFields& form, std::string_view secret = {}) {
        return client().post(script, form, secret);
    }

    server::ManualClock clock_;
    std::unique_ptr<ScratchStore> store_;
    std::unique_ptr<server::GameServer> server_;
    std::unique_ptr<Client> client_;
    std::filesystem::path bankFile_;
    std::unique_ptr<server::sql::Database> database_;
    std::unique_ptr<server::sql::Connection> connection_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

// Names the instantiations "Sqlite" and "Postgres".
struct BackendNames {
    std::string operator()(const ::testing::TestParamInfo<Backend>& info) const { return backendName(info.param); }
};

#define SERVER_TEST_ON_BOTH_STORES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Stores, Suite, ::testing::Values(servertest::Backend::Sqlite, servertest::Backend::Postgres), \
                             servertest::BackendNames())

}  // namespace servertest
