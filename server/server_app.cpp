/*
 * Starts, runs and stops the game server, and handles the program's command line. runCommandLine
 * parses the options, then either serves or runs one questions command against the store.
 * GameServer::start opens and prepares the store, gives each worker a connection, and opens the
 * HTTP listener last; requests then reach Parts::answer. Parts owns the state they share. Shutdown
 * has a fixed order: requests stop, handed-over writes drain, housekeeping ends, and the workers'
 * connections close.
 */
#include "server/server_app.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "base/data_dir.h"
#include "data/bank.h"
#include "server/admin.h"
#include "server/dispatcher.h"
#include "server/form.h"
#include "server/http.h"
#include "server/log_text.h"
#include "server/question_cache.h"
#include "server/storage/migrations.h"
#include "server/storage/player_store.h"
#include "server/storage/question_store.h"

namespace server {

std::string bundledQuestions() { return (base::sharedDataDir() / "questions.json").string(); }

namespace {

// A pause between rounds, not a fixed rate: the wait starts after the previous round has finished.
constexpr auto kHousekeepingEvery = std::chrono::milliseconds(200);
constexpr std::int64_t kVacuumDeltasAfter = 100'000;

// answer picks the entry by worker index. Nothing here is locked, so an index must not be in use
// by two threads at once.
struct WorkerState {
    std::unique_ptr<sql::Connection> db;
    std::mt19937_64 random;
};

// The line is put together before the lock is taken and written with one fwrite, so lines from
// several threads do not mix and the lock covers only the output.
void logToStderr(std::string_view line) {
    static std::mutex mutex;
    std::string stamped = formatUtc(SystemClock().nowMillis()) + " " + std::string(line) + "\n";
    std::lock_guard lock(mutex);
    std::fwrite(stamped.data(), 1, stamped.size(), stderr);
    std::fflush(stderr);
}

struct Address {
    std::string host;
    std::uint16_t port = 0;
};

// Splits at the last colon, so an IPv6 address keeps its own: "[::1]:8080" gives host "::1" and
// port 8080. ":8080" is refused for its empty host. Port 0 passes the range check.
Result<Address> parseListen(std::string_view listen) {
    std::size_t colon = listen.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return failure("--listen wants HOST:PORT, not " + std::string(listen));
    std::string host(listen.substr(0, colon));
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    std::optional<std::int32_t> port = parseInt32(listen.substr(colon + 1));
    if (!port || *port < 0 || *port > 65535) return failure("--listen: bad port in " + std::string(listen));
    return Address{host, static_cast<std::uint16_t>(*port)};
}

// Called at each start, but a store that already has questions is left alone and the bank file is
// not even read. If the bank cannot be loaded, the start fails with all its errors, one to a line.
Result<void> loadBankIntoEmptyStore(sql::Connection& db, const std::string& file, const Clock& clock,
                                    const std::function<void(std::string_view)>& log) {
    TRY_ASSIGN(bool empty, questions::isEmpty(db));
    if (!empty) return {};
    bank::LoadResult loaded = bank::loadBankFile(file);
    if (!loaded.ok()) {
        std::string message = "the store has no questions and the bank " + file + " cannot be loaded:";
        for (const std::string& e : loaded.errors) message += "\n  " + e;
        return failure(message);
    }
    // The import is one write transaction. A failure halfway must not leave some questions behind,
    // because the next start would find the store not empty and skip the bank.
    auto import = [&] { return questions::importBank(db, loaded.bank, clock.nowMillis()); };
    TRY_ASSIGN(questions::ImportReport report, sql::transact(db, sql::TxMode::Write, import));
    log("loaded " + std::to_string(report.added) + " questions from " + file + " into the empty store");
    return {};
}

}  // namespace

// The order of the members matters, since C++ destroys them in reverse: http goes before the
// dispatcher it calls, the dispatcher before the services, and the workers' connections before the
// database they came from.
struct GameServer::Parts {
    ServerConfig config;
    const Clock& clock;
    std::unique_ptr<sql::Database> database;
    QuestionCache cache;
    Services services;
    std::vector<WorkerState> workers;
    std::optional<Dispatcher> dispatcher;
    std::unique_ptr<HttpServer> http;
    std::thread housekeeping;
    std::mutex housekeepingMutex;
    std::condition_variable housekeepingStop;
    bool stopping = false;

    // PostgreSQL only: folds the ranking deltas into the buckets, so rank reads stay short, and
    // vacuums the deltas' table after every kVacuumDeltasAfter rows folded: a rank read walks
    // the dead rows of its index until then (autovacuum may wait a minute between visits).
    void startHousekeeping(std::unique_ptr<sql::Connection> db) {
        // The connection moves into the thread, so no worker shares it.
        housekeeping = std::thread([this, db = std::move(db)] {
            std::unique_lock lock(housekeepingMutex);
            bool reported = false;
            std::int64_t folded = 0;
            // wait_for returns true once stopping is set, which ends the loop, and false after the
            // pause, which starts a round. The mutex is released during the store work so that
            // stopHousekeeping need not wait to set the flag. It is taken again before the next
            // check, so a stop set meanwhile is seen without another pause.
            while (!housekeepingStop.wait_for(lock, kHousekeepingEvery, [this] { return stopping; })) {
                lock.unlock();
                Result<std::int64_t> r = ranking::compact(*db);
                if (r) folded += *r;
                Result<void> v;
                // Folds of 60,000 and 50,000 rows add up to 110,000, so the second round vacuums.
                // The count restarts whether or not the statement succeeds. PostgreSQL does not
                // allow VACUUM inside a transaction block, so it is sent on its own.
                if (folded >= kVacuumDeltasAfter) {
                    v = db->execute("VACUUM rank_deltas");
                    folded = 0;
                }
                // Logs only the first of a run of failures; a round without one clears reported,
                // so later trouble is logged again. At a 200 ms pause, a lost store could
                // otherwise add up to five lines a second.
                if ((!r || !v) && !reported) services.log("housekeeping: " + (r ? v.error() : r.error()).message);
                reported = !r || !v;
                lock.lock();
            }
        });
    }
    // The flag is set under the mutex so that the notification cannot fall between the thread's
    // check and its wait. joinable() is false if the thread was never started or was joined
    // before, so a second call does nothing more.
    void stopHousekeeping() {
        {
            std::lock_guard lock(housekeepingMutex);
            stopping = true;
        }
        housekeepingStop.notify_all();
        if (housekeeping.joinable()) housekeeping.join();
    }

    // services takes the log from the member config, because c has already been moved from. That
    // relies on config being declared before services.
    Parts(ServerConfig c, const Clock& k)
        : config(std::move(c)), clock(k), cache(k), services{k, cache, config.log, recentOpponents} {}
    // Also cleans up after a start that failed partway, when no GameServer exists to call stop.
    // After a normal stop it runs the same steps again, so they must bear being repeated.
    ~Parts() {
        stopServing();
        stopHousekeeping();
    }

    // No new requests; the writes handed to the store are finished and answered (their units
    // use the dispatcher and the services, which go before the store).
    void stopServing() {
        // Either pointer may still be unset after a failed start. HTTP stops first so that no new
        // writes arrive while the database drains.
        if (http) http->stop();
        if (database) database->drain();
    }

    // Each path gives respond away once: it is called here, or moved to the dispatcher, which then
    // owes the answer.
    void answer(const HttpRequest& request, std::size_t worker, Respond respond) {
        WorkerState& w = workers[worker];
        // Without a '?' find returns npos and substr keeps the whole target. "/healthz?x=1" is
        // matched as "/healthz".
        std::string_view path = request.target.substr(0, request.target.find('?'));
        if (path == "/healthz") {
            if (request.method != "GET") return respond(makeResponse(405, "use GET\n", "text/plain; charset=utf-8"));
            // The ping uses this worker's own connection, so a 200 means the store answered too.
            // The reason for a failure goes to the log and not to the client.
            if (Result<void> ping = w.db->ping(); !ping) {
                services.log("healthz 503 " + ping.error().message);
                return respond(makeResponse(503, "store unavailable\n", "text/plain; charset=utf-8"));
            }
            return respond(makeResponse(200, "ok\n", "text/plain; charset=utf-8"));
        }
        if (path.starts_with(kScriptPrefix)) return dispatcher->handle(request, *w.db, w.random, std::move(respond));
        respond(makeResponse(404, "{\"list\":[],\"error\":\"not found\"}"));
    }
};

GameServer::GameServer(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
GameServer::~GameServer() { stop(); }

// Settings are checked before the store is opened, the schema is migrated before its tables are
// read, and the listener opens last. An error returns early, and once Parts exists its destructor
// stops whatever had been started.
Result<std::unique_ptr<GameServer>> GameServer::start(ServerConfig config, const Clock& clock) {
    if (!config.log) config.log = logToStderr;
    // Every line, whoever wrote it, stays one line of bounded length.
    config.log = [sink = std::move(config.log)](std::string_view line) { sink(logLine(line)); };
    if (config.questions.empty()) config.questions = bundledQuestions();
    TRY_ASSIGN(Address address, parseListen(config.listen));
    // Zero or less means choose here: 8 cores give 8 threads on SQLite and 32 on PostgreSQL.
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of one.
    if (config.threads <= 0) {
        // SQLite work is CPU work (its writes are one thread's anyway); on PostgreSQL a handler
        // mostly waits for the database, so more threads than cores keep the cores busy.
        int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        bool postgres = !std::string_view(config.database).starts_with("sqlite:");
        config.threads = postgres ? 4 * cores : cores;
    }
    // True when exactly one of the two is given.
    if (config.tlsCertificate.empty() != config.tlsKey.empty()) return failure("--tls-cert and --tls-key go together");

    bool sqlite = std::string_view(config.database).starts_with("sqlite:");
    // sync has a value only if one was set, so PostgreSQL with no setting passes. SQLite without
    // one is opened with Normal below.
    if (config.sync && !sqlite)
        return failure("--sync is for SQLite; PostgreSQL keeps a commit as its own synchronous_commit says");

    auto parts = std::make_unique<Parts>(std::move(config), clock);
    // config has been moved into parts, so the settings are read through c from here on.
    const ServerConfig& c = parts->config;
    TRY_ASSIGN(std::unique_ptr<sql::Database> database,
               sql::openDatabase(c.database, sql::StoreOptions{.sync = c.sync.value_or(sql::Sync::Normal),
                                                               .exclusive = true,
                                                               .pageCacheMiB = c.pageCacheMiB,
                                                               .readers = c.threads}));
    parts->database = std::move(database);

    // Each generator is seeded with 64 bits joined from two 32-bit draws, so the workers get
    // separate sequences.
    std::random_device seed;
    for (int i = 0; i < c.threads; ++i) {
        TRY_ASSIGN(std::unique_ptr<sql::Connection> db, parts->database->connect());
        parts->workers.push_back(WorkerState{std::move(db), std::mt19937_64((std::uint64_t{seed()} << 32) | seed())});
    }
    // No requests are served yet, so the preparation can borrow the first worker's connection.
    // There is one, as threads is at least 1 by now.
    sql::Connection& first = *parts->workers.front().db;
    TRY(sql::migrate(first, sql::schemaSteps()));
    TRY(loadBankIntoEmptyStore(first, c.questions, clock, c.log));
    // Builds the first snapshot now, so that an unreadable store fails the start instead of the
    // first request. It has to follow the bank load to include those questions.
    TRY(parts->cache.current(first));
    TRY(ranking::prepare(first));
    TRY(players::prepareSecrets(first));

    // answer uses the dispatcher without checking it, so it must exist before the listener opens.
    parts->dispatcher.emplace(allEndpoints(), parts->services);
    // Housekeeping gets a connection beyond those of the workers, since it runs alongside them.
    if (parts->database->dialect() == sql::Dialect::Postgres) {
        TRY_ASSIGN(std::unique_ptr<sql::Connection> db, parts->database->connect());
        parts->startHousekeeping(std::move(db));
    }

    HttpOptions options;
    options.host = address.host;
    options.port = address.port;
    options.threads = c.threads;
    options.maxConnections = c.maxConnections;
    options.log = c.log;
    if (!c.tlsCertificate.empty()) options.tls = TlsFiles{c.tlsCertificate, c.tlsKey};
    // A plain pointer is enough: Parts stays at the same heap address when its unique_ptr moves
    // into the GameServer, and its destructor stops HTTP before any member goes.
    Parts* p = parts.get();
    auto answer = [p](const HttpRequest& r, std::size_t w, Respond respond) { p->answer(r, w, std::move(respond)); };
    // Requests may arrive on other threads from here on, even before start returns.
    TRY_ASSIGN(parts->http, HttpServer::start(std::move(options), answer));
    return std::unique_ptr<GameServer>(new GameServer(std::move(parts)));
}

std::string GameServer::host() const { return parts_->http->host(); }
std::uint16_t GameServer::port() const { return parts_->http->port(); }

// May be called more than once; the destructor calls it again. The workers are cleared only after
// requests and writes have ended, because answer uses their connections. parts_ itself stays, so
// the accessors remain usable.
void GameServer::stop() {
    if (!parts_) return;
    parts_->stopServing();
    parts_->stopHousekeeping();
    parts_->workers.clear();  // closes the store's connections
}

Services& GameServer::services() { return parts_->services; }
sql::Database& GameServer::database() { return *parts_->database; }

// ---- command line ----

namespace {

// Goes to standard output for --help and to standard error after a usage problem. The defaults are
// written out by hand, so they must be kept in step with ServerConfig.
constexpr std::string_view kUsage = R"(usage:
  sondeo-server [--listen HOST:PORT] [--db sqlite:PATH | --db postgresql://...] [--questions FILE]
                [--threads N] [--max-connections N] [--page-cache MIB] [--sync normal|full]
                [--tls-cert FILE --tls-key FILE]
  sondeo-server --version
  sondeo-server [--db ...] questions import FILE | export FILE | pending | approve ID --level TAG | reject ID
defaults: --listen 127.0.0.1:8080, --db sqlite:sondeo.db (in the current folder), the bundled bank,
          one thread per core on SQLite, four per core on PostgreSQL, --max-connections 10000,
          --page-cache 12 (SQLite),
          --sync normal (SQLite: a killed process loses nothing, a power cut may lose the last
          commits; full: a power cut loses nothing either, and every commit waits for the disk)
)";

// Descriptors the server needs besides its connections: the store's files, the listener, the
// standard streams.
constexpr rlim_t kSpareDescriptors = 64;

// Every connection is a descriptor: the soft open-file limit is raised to the hard one, and an
// operator is told when even that is below what --max-connections allows.
void raiseOpenFileLimit(std::size_t maxConnections) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        // Copied back only on success, so the check below sees the limit really in force.
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    // With 10000 connections the warning appears for any limit under 10064.
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < maxConnections + kSpareDescriptors)
        logToStderr("the open-file limit is " + std::to_string(limit.rlim_cur) + ", below --max-connections " +
                    std::to_string(maxConnections) + " and the store's files: connections past it wait until others close");
}

// Exit code 2 marks a wrong command line; failures while doing the work return 1.
int usage(std::string_view problem) {
    std::cerr << "sondeo-server: " << problem << "\n" << kUsage;
    return 2;
}

int serve(ServerConfig config) {
    // Signals are taken by this thread alone (sigwait), so every other thread blocks them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // New threads inherit the mask of the thread that creates them, so this must come before
    // GameServer::start creates any.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the client has closed would otherwise end the process; with the
    // signal ignored, the write returns an error.
    std::signal(SIGPIPE, SIG_IGN);
    raiseOpenFileLimit(config.maxConnections);

    // Declared before server and so destroyed after it, because Parts keeps a reference to the
    // clock.
    SystemClock clock;
    Result<std::unique_ptr<GameServer>> server = GameServer::start(std::move(config), clock);
    if (!server) {
        std::cerr << "sondeo-server: " << server.error().message << "\n";
        return 1;
    }
    std::string host = (*server)->host();
    // Puts back the brackets that parseListen removed, so "::1" is printed as [::1]:8080.
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    // endl flushes, so a program reading this line through a pipe sees it at once.
    std::cout << "listening on " << host << ":" << (*server)->port() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    std::cerr << "sondeo-server: " << (received == SIGINT ? "SIGINT" : "SIGTERM") << ", stopping\n";
    (*server)->stop();
    return 0;
}

// The verb, the number of words and --level are checked before the store is opened, so a mistake
// in them leaves it untouched. A question id is parsed only after the store has been opened and
// migrated.
int questionsCommand(const ServerConfig& config, const std::vector<std::string>& words, const std::string& level) {
    if (words.size() < 2) return usage("questions wants import, export, pending, approve or reject");
    const std::string& verb = words[1];
    // The count includes the word "questions" itself; every verb but pending takes one more
    // argument, a file or an id.
    std::size_t wanted = (verb == "pending") ? 2 : 3;
    if (verb != "import" && verb != "export" && verb != "pending" && verb != "approve" && verb != "reject")
        return usage("unknown questions command: " + verb);
    if (words.size() != wanted) return usage("wrong number of arguments for questions " + verb);
    if (!level.empty() && verb != "approve") return usage("--level goes with approve");
    if (level.empty() && verb == "approve") return usage("questions approve wants --level TAG (a level tag such as 1 or 37)");

    Result<std::unique_ptr<sql::Database>> database =
        sql::openDatabase(config.database, {.sync = config.sync.value_or(sql::Sync::Normal)});
    if (!database) {
        std::cerr << "sondeo-server: " << database.error().message << "\n";
        return 1;
    }
    Result<std::unique_ptr<sql::Connection>> db = (*database)->connect();
    if (!db) {
        std::cerr << "sondeo-server: " << db.error().message << "\n";
        return 1;
    }
    if (Result<int> v = sql::migrate(**db, sql::schemaSteps()); !v) {
        std::cerr << "sondeo-server: " << v.error().message << "\n";
        return 1;
    }
    // Result has no empty state, so it starts as a failure. The verb was checked above, so one of
    // the branches below replaces it.
    Result<std::string> out = failure("");
    if (verb == "import") out = admin::importQuestions(**db, words[2], SystemClock().nowMillis());
    if (verb == "export") out = admin::exportQuestions(**db, words[2]);
    if (verb == "pending") out = admin::listPending(**db);
    if (verb == "approve" || verb == "reject") {
        std::optional<std::int32_t> id = parseInt32(words[2]);
        if (!id) return usage("not a question id: " + words[2]);
        out = verb == "approve" ? admin::approveQuestion(**db, *id, level) : admin::rejectQuestion(**db, *id);
    }
    if (!out) {
        std::cerr << "sondeo-server: " << out.error().message << "\n";
        return 1;
    }
    std::cout << *out << "\n";
    return 0;
}

}  // namespace

// Options and words may be mixed in any order, and a repeated option keeps its last value. --help
// and --version return at once, before later arguments are looked at.
int runCommandLine(int argc, char** argv) {
    ServerConfig config;
    std::vector<std::string> words;
    std::string level;
    bool levelGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option. False means the option came last.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--version") {
            std::cout << "sondeo-server " SONDEO_VERSION " (store schema " << sql::schemaSteps().back().version << ")\n";
            return 0;
        } else if (arg == "--listen") ok = value(config.listen);
        else if (arg == "--db") ok = value(config.database);
        else if (arg == "--questions") ok = value(config.questions);
        else if (arg == "--tls-cert") ok = value(config.tlsCertificate);
        else if (arg == "--tls-key") ok = value(config.tlsKey);
        else if (arg == "--level") ok = levelGiven = value(level);
        else if (arg == "--threads") {
            std::string n;
            ok = value(n);
            // A missing value leaves count empty, so it gets the range message here and not the
            // general one at the end of the loop. The other numeric options work the same way.
            std::optional<std::int32_t> count = ok ? parseInt32(n) : std::nullopt;
            if (!count || *count < 1 || *count > 1024) return usage("--threads wants a number from 1 to 1024");
            config.threads = *count;
        } else if (arg == "--sync") {
            std::string mode;
            ok = value(mode);
            if (ok && mode != "normal" && mode != "full") return usage("--sync wants normal or full");
            if (ok) config.sync = mode == "full" ? sql::Sync::Full : sql::Sync::Normal;
        } else if (arg == "--max-connections") {
            std::string n;
            ok = value(n);
            std::optional<std::int32_t> count = ok ? parseInt32(n) : std::nullopt;
            if (!count || *count < 1 || *count > 1'000'000) return usage("--max-connections wants a number from 1 to 1000000");
            config.maxConnections = static_cast<std::size_t>(*count);
        } else if (arg == "--page-cache") {
            std::string n;
            ok = value(n);
            std::optional<std::int32_t> mib = ok ? parseInt32(n) : std::nullopt;
            if (!mib || *mib < 1 || *mib > 1024 * 1024) return usage("--page-cache wants a number of MiB from 1 to 1048576");
            config.pageCacheMiB = *mib;
        } else if (arg.starts_with("--")) return usage("unknown option " + arg);
        else words.push_back(arg);
        if (!ok) return usage(arg + " wants a value");
    }
    // levelGiven tells an empty --level value from no --level at all; level is empty in both
    // cases.
    if (levelGiven && level.empty()) return usage("--level wants a tag");
    if (words.empty()) {
        if (levelGiven) return usage("--level goes with questions approve");
        return serve(std::move(config));
    }
    if (words[0] == "questions") return questionsCommand(config, words, level);
    return usage("unknown command " + words[0]);
}

}  // namespace server
