// sondeo-server as a whole: the store, its schema, the bank, the endpoint table and the HTTP
// front put together; and the command line (serve, or an operator's command).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/clock.h"
#include "base/result.h"
#include "server/services.h"
#include "server/storage/database.h"

namespace server {

struct ServerConfig {
    std::string listen = "127.0.0.1:8080";
    std::string database = "sqlite:sondeo.db";
    std::string questions;  // the bank loaded into an empty store; the bundled one when empty
    int threads = 0;        // 0: one per core
    std::size_t maxConnections = 10'000;  // open connections; past it a new one is closed at once
    std::optional<sql::Sync> sync;        // SQLite only: how commits wait for the disk (Normal when unset)
    int pageCacheMiB = sql::StoreOptions{}.pageCacheMiB;  // SQLite: the page cache of every connection together
    std::string tlsCertificate;
    std::string tlsKey;
    std::function<void(std::string_view)> log;  // the server log; standard error when unset
};

// The bundled question bank: questions.json of the shared data beside the program (share/sondeo
// of the build folder or of the installed prefix).
std::string bundledQuestions();

class GameServer {
public:
    // Opens the store, brings its schema up to date, loads the bank into an empty store, builds
    // the endpoint table and starts listening.
    static Result<std::unique_ptr<GameServer>> start(ServerConfig config, const Clock& clock);
    ~GameServer();

    std::string host() const;
    std::uint16_t port() const;
    // Stops accepting, finishes the requests in flight, closes the store.
    void stop();

    Services& services();
    sql::Database& database();

    struct Parts;

private:
    explicit GameServer(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

// main() of sondeo-server.
int runCommandLine(int argc, char** argv);

}  // namespace server
