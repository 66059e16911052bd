// SQLite: one file in WAL mode. Each server thread reads through a connection of its own; the
// write transactions of one process share one writer connection, taken in turn under a mutex.
// Readers never wait for the writer. Writers of one process queue on the mutex (SQLite's own busy
// wait sleeps in steps of milliseconds and lets a writer starve), and the one writer connection
// keeps its page cache, which a write on another connection would make every connection read
// again. Between processes the file lock still decides (busy timeout). synchronous=NORMAL keeps
// every commit once the call returns, even when the process is killed; only a power cut can lose
// the last ones. Checkpoints (copying the log into the file, with its fsync) run on a thread of
// their own once a second, so no request waits for a disk flush.
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include <sqlite3.h>

#include "server/storage/database.h"

namespace server::sql {

namespace {

constexpr int kBusyTimeoutMs = 10'000;

Error sqliteError(sqlite3* db, int code, std::string_view what) {
    ErrorKind kind = ErrorKind::Failure;
    int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) kind = ErrorKind::Conflict;
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) kind = ErrorKind::Duplicate;
    std::string message = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    return Error{std::move(message), kind};
}

struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    std::vector<int> paramOf;  // SQLite parameter index - 1 -> our parameter index ($N - 1)
};

// One open sqlite3 handle with the statements prepared on it.
struct Handle {
    sqlite3* db = nullptr;
    std::unordered_map<std::string, Prepared> cache;

    explicit Handle(sqlite3* d) : db(d) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        for (auto& [sql, p] : cache) sqlite3_finalize(p.stmt);
        sqlite3_close_v2(db);
    }
};

// The write side of one database in this process: one handle, one at a time.
struct Writer {
    std::mutex turn;
    std::unique_ptr<Handle> handle;
};

Result<std::unique_ptr<Handle>> openHandle(const std::string& path, bool autoCheckpoint) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        Error e = sqliteError(db, rc, "open " + path);
        sqlite3_close_v2(db);
        return e;
    }
    auto handle = std::make_unique<Handle>(db);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    // WAL: readers run beside the writer; NORMAL: a commit survives the process being killed.
    std::string pragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;";
    if (!autoCheckpoint) pragmas += " PRAGMA wal_autocheckpoint=0;";
    char* message = nullptr;
    rc = sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        Error e = sqliteError(nullptr, rc, "open " + path);
        if (message) e.message += std::string(": ") + message;
        sqlite3_free(message);
        return e;
    }
    return handle;
}

class SqliteConnection final : public Connection {
public:
    SqliteConnection(std::unique_ptr<Handle> own, std::shared_ptr<Writer> writer)
        : own_(std::move(own)), writer_(std::move(writer)), current_(own_.get()) {}
    ~SqliteConnection() override {
        if (writing_) {
            if (!sqlite3_get_autocommit(current_->db)) sqlite3_exec(current_->db, "ROLLBACK", nullptr, nullptr, nullptr);
            endWrite();
        }
    }

    Dialect dialect() const override { return Dialect::Sqlite; }

    Result<Rows> query(std::string_view sql, std::span<const Value> params) override {
        Result<Prepared*> prepared = prepare(sql);
        if (!prepared) return prepared.error();
        sqlite3* db = current_->db;
        sqlite3_stmt* stmt = (*prepared)->stmt;
        const std::vector<int>& paramOf = (*prepared)->paramOf;
        for (std::size_t i = 0; i < paramOf.size(); ++i) {
            int which = paramOf[i];
            int rc = SQLITE_OK;
            if (which < 0 || which >= static_cast<int>(params.size())) {
                sqlite3_reset(stmt);
                return failure("statement wants parameter $" + std::to_string(which + 1) + ", not given: " + std::string(sql));
            }
            const Value& v = params[which];
            int index = static_cast<int>(i) + 1;
            if (std::holds_alternative<std::monostate>(v)) {
                rc = sqlite3_bind_null(stmt, index);
            } else if (auto* n = std::get_if<std::int64_t>(&v)) {
                rc = sqlite3_bind_int64(stmt, index, *n);
            } else {
                std::string_view t = std::get<std::string_view>(v);
                rc = sqlite3_bind_text64(stmt, index, t.data(), t.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
            if (rc != SQLITE_OK) {
                sqlite3_reset(stmt);
                return sqliteError(db, rc, "bind");
            }
        }
        int columns = sqlite3_column_count(stmt);
        Rows rows(columns);
        for (;;) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                Error e = sqliteError(db, sqlite3_extended_errcode(db), "step");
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

    Result<void> execute(std::string_view script) override {
        std::string text(script);
        char* message = nullptr;
        int rc = sqlite3_exec(current_->db, text.c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            std::string m = message ? message : sqlite3_errstr(rc);
            sqlite3_free(message);
            Error e = sqliteError(nullptr, rc, "execute");
            e.message = "execute: " + m;
            return e;
        }
        return {};
    }

    Result<void> begin(TxMode mode) override {
        if (mode == TxMode::Read) return simple("BEGIN");
        writer_->turn.lock();
        writing_ = true;
        current_ = writer_->handle.get();
        Result<void> r = simple("BEGIN IMMEDIATE");
        if (!r) endWrite();
        return r;
    }
    Result<void> commit() override {
        Result<void> r = simple("COMMIT");
        if (r) endWrite();  // a failed commit is rolled back by the caller, which ends it
        return r;
    }
    Result<void> rollback() override {
        Result<void> r;
        if (!sqlite3_get_autocommit(current_->db)) r = simple("ROLLBACK");  // else nothing open (SQLite may have rolled back itself)
        endWrite();
        return r;
    }
    Result<void> ping() override {
        Result<Rows> r = query("SELECT 1", {});
        if (!r) return r.error();
        return {};
    }

private:
    Result<void> simple(std::string_view sql) {
        Result<Rows> r = query(sql, {});
        if (!r) return r.error();
        return {};
    }

    Result<Prepared*> prepare(std::string_view sql) {
        auto& cache = current_->cache;
        auto it = cache.find(std::string(sql));
        if (it != cache.end()) return &it->second;
        Prepared p;
        sqlite3* db = current_->db;
        int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &p.stmt, nullptr);
        if (rc != SQLITE_OK) return sqliteError(db, rc, "prepare " + std::string(sql));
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
        auto [pos, inserted] = cache.emplace(std::string(sql), p);
        return &pos->second;
    }

    void endWrite() {
        if (!writing_) return;
        writing_ = false;
        current_ = own_.get();
        writer_->turn.unlock();
    }

    std::unique_ptr<Handle> own_;     // reads, and statements outside a write transaction
    std::shared_ptr<Writer> writer_;  // shared by the connections of one database
    Handle* current_;
    bool writing_ = false;
};

class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(std::string path) : path_(std::move(path)) {}
    ~SqliteDatabase() override {
        {
            std::lock_guard lock(stopMutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        if (checkpointer_.joinable()) checkpointer_.join();
    }
    Dialect dialect() const override { return Dialect::Sqlite; }
    std::string describe() const override { return "sqlite:" + path_; }

    Result<std::unique_ptr<Connection>> connect() override {
        if (Result<void> w = openWriter(); !w) return w.error();
        Result<std::unique_ptr<Handle>> own = openHandle(path_, false);
        if (!own) return own.error();
        return std::unique_ptr<Connection>(std::make_unique<SqliteConnection>(std::move(*own), writer_));
    }

private:
    Result<void> openWriter() {
        std::lock_guard lock(openMutex_);
        if (writer_) return {};
        Result<std::unique_ptr<Handle>> handle = openHandle(path_, false);
        if (!handle) return handle.error();
        Result<std::unique_ptr<Handle>> checkpoints = openHandle(path_, false);
        if (!checkpoints) return checkpoints.error();
        auto writer = std::make_shared<Writer>();
        writer->handle = std::move(*handle);
        writer_ = std::move(writer);
        checkpointer_ = std::thread([this, h = std::shared_ptr<Handle>(std::move(*checkpoints))] { checkpointLoop(*h); });
        return {};
    }

    // A passive checkpoint never waits for the writer; the log starts over from its beginning
    // once a checkpoint has copied all of it.
    void checkpointLoop(Handle& h) {
        std::unique_lock lock(stopMutex_);
        while (!stopped_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) {
            lock.unlock();
            sqlite3_wal_checkpoint_v2(h.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
        lock.unlock();
        sqlite3_wal_checkpoint_v2(h.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }

    std::string path_;
    std::mutex openMutex_;
    std::shared_ptr<Writer> writer_;
    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace

Result<std::unique_ptr<Database>> openSqlite(std::string path) {
    if (path.empty()) return failure("sqlite: needs a file path (sqlite:PATH)");
    std::unique_ptr<Database> db = std::make_unique<SqliteDatabase>(std::move(path));
    // Open once now so a wrong path is reported at start, not at the first request.
    Result<std::unique_ptr<Connection>> c = db->connect();
    if (!c) return c.error();
    return db;
}

}  // namespace server::sql
