// SQLite: one file in WAL mode. Every server thread reads on a handle of its own, so readers
// never wait. All writing goes through one writer handle, whose page cache stays warm (a
// handle's cache is dropped whenever another handle writes): write units queue for the writer
// thread, which runs those that came together in one commit. synchronous=NORMAL (the default)
// keeps every commit once the call returns, even when the process is killed; only a power cut can
// lose the last ones, which synchronous=FULL keeps too. A third thread copies the WAL back into
// the file. The serving process holds a lock file beside the database, so a second one stops at
// its start instead of sharing the file.
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <optional>
#include <thread>
#include <vector>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <sqlite3.h>

#include "server/storage/database.h"

namespace server::sql {

namespace {

constexpr int kBusyTimeoutMs = 10'000;
constexpr int kWriterCacheKiB = 64 * 1024;
// Small pages: a save touches a dozen scattered pages, and every one of them goes to the WAL
// and, at the checkpoint, to the disk; 1 KiB pages write a quarter of the bytes of 4 KiB ones.
// (Only a new file takes it.)
constexpr int kPageSize = 1024;
// The WAL is copied back into the file by a thread of its own, every kCheckpointEvery, while
// the writer goes on: the copy and its disk syncs never hold up a save. Once the WAL is past
// kRestartPages, that thread finishes a copy with the writer paused, so the WAL starts over
// instead of growing. A writer copies it back itself only if it ever reaches kWriterCheckpointPages.
constexpr auto kCheckpointEvery = std::chrono::milliseconds(100);
constexpr int kRestartPages = 32 * 1024;
constexpr int kWriterCheckpointPages = 128 * 1024;

Error sqliteError(sqlite3* db, int code, std::string_view what) {
    ErrorKind kind = ErrorKind::Failure;
    int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) kind = ErrorKind::Conflict;
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) kind = ErrorKind::Duplicate;
    std::string message = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    return Error{std::move(message), kind};
}

// One open sqlite3 handle with its prepared statements.
class Handle {
public:
    explicit Handle(sqlite3* db) : db_(db) {}
    ~Handle() {
        for (auto& [sql, p] : cache_) sqlite3_finalize(p.stmt);
        sqlite3_close_v2(db_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    sqlite3* raw() const { return db_; }

    Result<Rows> query(std::string_view sql, std::span<const Value> params) {
        TRY_ASSIGN(Prepared* prepared, prepare(sql));
        sqlite3_stmt* stmt = prepared->stmt;
        const std::vector<int>& paramOf = prepared->paramOf;
        for (std::size_t i = 0; i < paramOf.size(); ++i) {
            int which = paramOf[i];
            if (which < 0 || which >= static_cast<int>(params.size())) {
                sqlite3_reset(stmt);
                return failure("statement wants parameter $" + std::to_string(which + 1) + ", not given: " + std::string(sql));
            }
            const Value& v = params[which];
            int index = static_cast<int>(i) + 1;
            int rc = SQLITE_OK;
            if (std::holds_alternative<std::monostate>(v)) {
                rc = sqlite3_bind_null(stmt, index);
            } else if (auto* n = std::get_if<std::int64_t>(&v)) {
                rc = sqlite3_bind_int64(stmt, index, *n);
            } else {
                std::string_view t = std::get<std::string_view>(v);
                // An empty view may have no data pointer, which SQLite would take for NULL.
                rc = sqlite3_bind_text64(stmt, index, t.data() ? t.data() : "", t.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
            if (rc != SQLITE_OK) {
                sqlite3_reset(stmt);
                return sqliteError(db_, rc, "bind");
            }
        }
        int columns = sqlite3_column_count(stmt);
        Rows rows(columns);
        for (;;) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                Error e = sqliteError(db_, sqlite3_extended_errcode(db_), "step");
                sqlite3_reset(stmt);
                sqlite3_clear_bindings(stmt);
                return e;
            }
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                    rows.append({}, true);
                } else {
                    const unsigned char* text = sqlite3_column_text(stmt, c);
                    int bytes = sqlite3_column_bytes(stmt, c);
                    rows.append(std::string(reinterpret_cast<const char*>(text), bytes), false);
                }
            }
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rows;
    }

    Result<void> execute(std::string_view script) {
        std::string text(script);
        char* message = nullptr;
        int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            Error e = sqliteError(nullptr, rc, "execute");
            e.message = std::string("execute: ") + (message ? message : sqlite3_errstr(rc));
            sqlite3_free(message);
            return e;
        }
        return {};
    }

    Result<void> simple(std::string_view sql) {
        TRY(query(sql, {}));
        return {};
    }

private:
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        std::vector<int> paramOf;  // SQLite parameter index - 1 -> our parameter index ($N - 1)
    };

    Result<Prepared*> prepare(std::string_view sql) {
        auto it = cache_.find(std::string(sql));
        if (it != cache_.end()) return &it->second;
        Prepared p;
        int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &p.stmt, nullptr);
        if (rc != SQLITE_OK) return sqliteError(db_, rc, "prepare " + std::string(sql));
        int count = sqlite3_bind_parameter_count(p.stmt);
        for (int i = 1; i <= count; ++i) {
            const char* name = sqlite3_bind_parameter_name(p.stmt, i);
            int number = 0;
            if (name && name[0] == '$') {
                std::string_view digits(name + 1);
                std::from_chars(digits.data(), digits.data() + digits.size(), number);
            }
            if (number <= 0) {
                sqlite3_finalize(p.stmt);
                return failure("placeholders must be $1, $2, ...: " + std::string(sql));
            }
            p.paramOf.push_back(number - 1);
        }
        auto [pos, inserted] = cache_.emplace(std::string(sql), p);
        return &pos->second;
    }

    sqlite3* db_;
    std::unordered_map<std::string, Prepared> cache_;
};

Result<std::unique_ptr<Handle>> openHandle(const std::string& path, int cacheKiB, Sync sync) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        Error e = sqliteError(db, rc, "open " + path);
        sqlite3_close_v2(db);
        return e;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    auto handle = std::make_unique<Handle>(db);
    std::string pragmas = "PRAGMA page_size=" + std::to_string(kPageSize) +
                          "; PRAGMA journal_mode=WAL; PRAGMA synchronous=" + (sync == Sync::Full ? "FULL" : "NORMAL") +
                          "; PRAGMA foreign_keys=ON; PRAGMA wal_autocheckpoint=" +
                          std::to_string(kWriterCheckpointPages) + ";";
    if (cacheKiB > 0) pragmas += " PRAGMA cache_size=-" + std::to_string(cacheKiB) + ";";
    TRY(handle->execute(pragmas));
    return handle;
}

// Hands the units of a batch the writer handle; transactions are the batch's business.
class UnitConnection final : public Connection {
public:
    explicit UnitConnection(Handle& handle) : handle_(handle) {}
    Dialect dialect() const override { return Dialect::Sqlite; }
    Result<Rows> query(std::string_view sql, std::span<const Value> params) override { return handle_.query(sql, params); }
    Result<void> execute(std::string_view script) override { return handle_.execute(script); }
    Result<Keep> write(const WriteUnit&) override { return failure("a write unit cannot start another"); }
    Result<void> begin(TxMode) override { return failure("a write unit is a transaction already"); }
    Result<void> commit() override { return failure("a write unit is committed with its batch"); }
    Result<void> rollback() override { return failure("a write unit is undone by answering Keep::No"); }
    Result<void> ping() override { return handle_.simple("SELECT 1"); }

private:
    Handle& handle_;
};

// The writer: one handle for every write of the database, and the thread that runs the write
// units in batches. A batch is one transaction and one commit; each unit runs in a savepoint, so
// a unit that is undone or fails takes nothing of the others with it.
struct Writer {
    std::mutex turn;  // held by the batch thread, or by a begin(Write) caller (schema steps, commands)
    std::unique_ptr<Handle> handle;

    struct Job {
        const WriteUnit* unit;
        std::optional<Result<Keep>> result;
        bool done = false;
    };
    std::mutex queueMutex;
    std::condition_variable queued;
    std::condition_variable finished;
    std::deque<Job*> queue;
    bool stopping = false;
    std::thread thread;

    static constexpr std::size_t kMaxBatch = 256;

    ~Writer() {
        {
            std::lock_guard lock(queueMutex);
            stopping = true;
        }
        queued.notify_all();
        if (thread.joinable()) thread.join();
    }

    void start() {
        thread = std::thread([this] { loop(); });
    }

    Result<Keep> run(const WriteUnit& unit) {
        Job job{&unit, std::nullopt, false};
        std::unique_lock lock(queueMutex);
        queue.push_back(&job);
        queued.notify_one();
        finished.wait(lock, [&] { return job.done; });
        return std::move(*job.result);
    }

private:
    void loop() {
        for (;;) {
            std::vector<Job*> batch;
            {
                std::unique_lock lock(queueMutex);
                queued.wait(lock, [this] { return stopping || !queue.empty(); });
                if (queue.empty()) return;  // stopping, and nothing left to do
                while (!queue.empty() && batch.size() < kMaxBatch) {
                    batch.push_back(queue.front());
                    queue.pop_front();
                }
            }
            runBatch(batch);
            {
                std::lock_guard lock(queueMutex);
                for (Job* job : batch) job->done = true;
            }
            finished.notify_all();
        }
    }

    static Result<Keep> runUnit(const WriteUnit& unit, Connection& connection) {
        try {
            return unit(connection);
        } catch (const std::exception& e) {
            return failure(std::string("write unit threw: ") + e.what());
        }
    }

    void runBatch(const std::vector<Job*>& batch) {
        std::lock_guard turnLock(turn);
        UnitConnection connection(*handle);
        std::vector<Job*> kept;
        std::size_t next = 0;
        while (next < batch.size()) {
            if (Result<void> b = handle->simple("BEGIN IMMEDIATE"); !b) {
                for (; next < batch.size(); ++next) batch[next]->result = b.error();
                return;
            }
            bool lost = false;  // SQLite ended the transaction by itself (a full disk, say)
            for (; next < batch.size() && !lost; ++next) {
                Job* job = batch[next];
                Result<void> sp = handle->simple("SAVEPOINT unit");
                Result<Keep> r = sp ? runUnit(*job->unit, connection) : Result<Keep>(sp.error());
                if (sqlite3_get_autocommit(handle->raw())) {
                    lost = true;
                    job->result = r ? Result<Keep>(failure("the store ended the transaction")) : r;
                    break;
                }
                if (r && *r == Keep::Yes) {
                    (void)handle->simple("RELEASE unit");
                    kept.push_back(job);
                } else {
                    (void)handle->simple("ROLLBACK TO unit");
                    (void)handle->simple("RELEASE unit");
                }
                job->result = std::move(r);
            }
            Result<void> c = lost ? Result<void>(failure("the store ended the transaction")) : handle->simple("COMMIT");
            if (!c) {
                if (!sqlite3_get_autocommit(handle->raw())) (void)handle->simple("ROLLBACK");
                for (Job* job : kept) job->result = c.error();
            }
            if (lost) ++next;
            kept.clear();
        }
    }
};

class SqliteConnection final : public Connection {
public:
    SqliteConnection(std::unique_ptr<Handle> own, std::shared_ptr<Writer> writer)
        : own_(std::move(own)), writer_(std::move(writer)), active_(own_.get()) {}
    ~SqliteConnection() override {
        if (active_ != own_.get()) (void)rollback();
    }

    Dialect dialect() const override { return Dialect::Sqlite; }

    Result<Rows> query(std::string_view sql, std::span<const Value> params) override { return active_->query(sql, params); }
    Result<void> execute(std::string_view script) override { return active_->execute(script); }
    Result<Keep> write(const WriteUnit& unit) override {
        if (active_ != own_.get()) return failure("write() inside an open write transaction");
        // A conflict here means another process held the file's write lock past the busy timeout.
        for (int attempt = 1;; ++attempt) {
            Result<Keep> r = writer_->run(unit);
            if (r || r.error().kind != ErrorKind::Conflict || attempt >= kTransactionAttempts) return r;
        }
    }

    Result<void> begin(TxMode mode) override {
        if (mode == TxMode::Read) return active_->simple("BEGIN");
        // The file lock (BEGIN IMMEDIATE) still keeps out writers of other processes, such as
        // an operator's command.
        turn_ = std::unique_lock(writer_->turn);
        active_ = writer_->handle.get();
        Result<void> r = active_->simple("BEGIN IMMEDIATE");
        if (!r) release();
        return r;
    }
    Result<void> commit() override {
        Result<void> r = active_->simple("COMMIT");
        if (r || sqlite3_get_autocommit(active_->raw())) release();
        return r;
    }
    Result<void> rollback() override {
        Result<void> r;
        if (!sqlite3_get_autocommit(active_->raw())) r = active_->simple("ROLLBACK");  // else SQLite rolled back itself
        release();
        return r;
    }
    Result<void> ping() override { return own_->simple("SELECT 1"); }

private:
    void release() {
        active_ = own_.get();
        if (turn_.owns_lock()) turn_.unlock();
    }

    std::unique_ptr<Handle> own_;
    std::shared_ptr<Writer> writer_;
    Handle* active_;
    std::unique_lock<std::mutex> turn_;
};

// SQLite gives the -wal and -shm files the mode of the database file; a file made here first is
// its owner's only, and so are they. An existing file keeps the mode its operator gave it.
void createOwnerOnly(const std::string& path) {
    if (path == ":memory:") return;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);  // else SQLite says why at its own open
}

// The lock file of the process that serves the database: held (flock) while it runs, with its
// process id inside for the message of a second one. The kernel lets go of it when the process
// ends, however it ends.
Result<int> takeServingLock(const std::string& path) {
    std::string lockPath = path + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return failure("cannot open the lock file " + lockPath + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int why = errno;
        char holder[32] = {};
        ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        if (why != EWOULDBLOCK) return failure("cannot lock " + lockPath + ": " + std::strerror(why));
        std::string pid = n > 0 ? std::string(holder, static_cast<std::size_t>(n)) : std::string();
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        return failure("another sondeo-server is serving " + path + (pid.empty() ? "" : " (process " + pid + ")") +
                       ": one process per SQLite file (" + lockPath +
                       " is its lock); stop that one first, or use PostgreSQL for several processes");
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds without the process id; only the message of a second process is poorer.
    }
    return fd;
}

class SqliteDatabase final : public Database {
public:
    SqliteDatabase(std::string path, OpenOptions options) : path_(std::move(path)), options_(options) {}
    ~SqliteDatabase() override {
        {
            std::lock_guard lock(stopMutex_);
            stopping_ = true;
        }
        stop_.notify_all();
        if (checkpointer_.joinable()) checkpointer_.join();
        writer_.reset();  // with no connection left, the writer's handle closes before the lock goes
        if (lock_ >= 0) ::close(lock_);
    }

    Dialect dialect() const override { return Dialect::Sqlite; }
    std::string describe() const override { return "sqlite:" + path_; }

    Result<void> open() {
        if (options_.exclusive) {
            TRY_ASSIGN(lock_, takeServingLock(path_));
        }
        createOwnerOnly(path_);
        TRY_ASSIGN(std::unique_ptr<Handle> w, openHandle(path_, kWriterCacheKiB, options_.sync));
        writer_->handle = std::move(w);
        writer_->start();
        startCheckpoints();
        return {};
    }

    Result<std::unique_ptr<Connection>> connect() override {
        TRY_ASSIGN(std::unique_ptr<Handle> own, openHandle(path_, 0, options_.sync));
        return std::unique_ptr<Connection>(std::make_unique<SqliteConnection>(std::move(own), writer_));
    }

private:
    void startCheckpoints() {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            return;  // the writer's own checkpoints still bound the WAL
        }
        // A handle opens the file at its first statement; until then it sees no WAL to copy.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        checkpointer_ = std::thread([this, db] {
            std::unique_lock lock(stopMutex_);
            while (!stop_.wait_for(lock, kCheckpointEvery, [this] { return stopping_; })) {
                lock.unlock();
                int pages = 0;
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &pages, nullptr);
                if (pages > kRestartPages) {
                    // Most of it is copied already; with the writer paused the copy completes.
                    std::lock_guard turn(writer_->turn);
                    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                }
                lock.lock();
            }
            sqlite3_close_v2(db);
        });
    }

    std::string path_;
    OpenOptions options_;
    int lock_ = -1;
    std::shared_ptr<Writer> writer_ = std::make_shared<Writer>();
    std::thread checkpointer_;
    std::mutex stopMutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
};

}  // namespace

Result<std::unique_ptr<Database>> openSqlite(std::string path, const OpenOptions& options) {
    if (path.empty()) return failure("sqlite: needs a file path (sqlite:PATH)");
    auto db = std::make_unique<SqliteDatabase>(std::move(path), options);
    // Opened now, so a wrong path is reported at start, not at the first request.
    TRY(db->open());
    return std::unique_ptr<Database>(std::move(db));
}

}  // namespace server::sql
