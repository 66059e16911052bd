// SQLite: one file in WAL mode, one connection per server thread. Readers never wait for the
// writer; writers queue on the file lock (busy timeout). synchronous=NORMAL keeps every commit
// once the call returns, even when the process is killed; only a power cut can lose the last ones.
#include <charconv>
#include <string>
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

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    ~SqliteConnection() override {
        for (auto& [sql, p] : cache_) sqlite3_finalize(p.stmt);
        sqlite3_close_v2(db_);
    }

    Dialect dialect() const override { return Dialect::Sqlite; }

    Result<Rows> query(std::string_view sql, std::span<const Value> params) override {
        Result<Prepared*> prepared = prepare(sql);
        if (!prepared) return prepared.error();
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

    Result<void> execute(std::string_view script) override {
        std::string text(script);
        char* message = nullptr;
        int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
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
        return simple(mode == TxMode::Write ? "BEGIN IMMEDIATE" : "BEGIN");
    }
    Result<void> commit() override { return simple("COMMIT"); }
    Result<void> rollback() override {
        if (sqlite3_get_autocommit(db_)) return {};  // nothing open (SQLite may have rolled back itself)
        return simple("ROLLBACK");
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

class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(std::string path) : path_(std::move(path)) {}
    Dialect dialect() const override { return Dialect::Sqlite; }
    std::string describe() const override { return "sqlite:" + path_; }

    Result<std::unique_ptr<Connection>> connect() override {
        sqlite3* db = nullptr;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(path_.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            Error e = sqliteError(db, rc, "open " + path_);
            sqlite3_close_v2(db);
            return e;
        }
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        sqlite3_extended_result_codes(db, 1);
        auto connection = std::make_unique<SqliteConnection>(db);
        // WAL: readers run beside the writer; NORMAL: a commit survives the process being killed.
        if (Result<void> r = connection->execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;"); !r)
            return r.error();
        return std::unique_ptr<Connection>(std::move(connection));
    }

private:
    std::string path_;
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
