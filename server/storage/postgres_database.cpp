// PostgreSQL through libpq: one connection per server thread, statements prepared by name on
// first use, parameters and results as text. Several server processes may share one database;
// everything that must not interleave is serialised by the database itself, never in a process.
#include <string>
#include <unordered_map>

#include <libpq-fe.h>

#include "server/storage/database.h"

namespace server::sql {

namespace {

Error pgError(PGconn* conn, const PGresult* res, std::string_view what) {
    ErrorKind kind = ErrorKind::Failure;
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    std::string_view s = state ? state : "";
    if (s == "40001" || s == "40P01" || s == "55P03") kind = ErrorKind::Conflict;
    if (s == "23505") kind = ErrorKind::Duplicate;
    if (PQstatus(conn) == CONNECTION_BAD) kind = ErrorKind::ConnectionLost;
    std::string message = std::string(what) + ": ";
    message += res ? PQresultErrorMessage(res) : PQerrorMessage(conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return Error{std::move(message), kind};
}

struct ResultGuard {
    PGresult* res;
    ~ResultGuard() { PQclear(res); }
};

class PostgresConnection final : public Connection {
public:
    explicit PostgresConnection(PGconn* conn) : conn_(conn) {}
    ~PostgresConnection() override { PQfinish(conn_); }

    Dialect dialect() const override { return Dialect::Postgres; }

    Result<Rows> query(std::string_view sql, std::span<const Value> params) override {
        TRY(reconnectIfLost());
        TRY_ASSIGN(std::string* name, prepare(sql, static_cast<int>(params.size())));

        // Every parameter goes as text; libpq wants each one ending in a zero, so they are copied.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (auto* n = std::get_if<std::int64_t>(&params[i])) {
                texts[i] = std::to_string(*n);
                values[i] = texts[i].c_str();
            } else if (auto* t = std::get_if<std::string_view>(&params[i])) {
                texts[i].assign(t->data(), t->size());
                values[i] = texts[i].c_str();
            }
        }
        ResultGuard res{beginPending_ ? beginAndRun(*name, values) : PQexecPrepared(conn_, name->c_str(), static_cast<int>(params.size()),
                                                                                 values.data(), nullptr, nullptr, 0)};
        ExecStatusType status = PQresultStatus(res.res);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) return pgError(conn_, res.res, "query");
        int columns = PQnfields(res.res);
        int count = PQntuples(res.res);
        Rows rows(columns);
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(res.res, r, c)) rows.append({}, true);
                else rows.append(std::string(PQgetvalue(res.res, r, c), PQgetlength(res.res, r, c)), false);
            }
        return rows;
    }

    Result<void> execute(std::string_view script) override {
        TRY(reconnectIfLost());
        std::string text = beginPending_ ? "BEGIN; " + std::string(script) : std::string(script);
        beginPending_ = false;
        ResultGuard res{PQexec(conn_, text.c_str())};
        ExecStatusType status = PQresultStatus(res.res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) return pgError(conn_, res.res, "execute");
        return {};
    }

    // BEGIN goes with the transaction's first statement (one round trip for both).
    Result<void> begin(TxMode) override {
        TRY(reconnectIfLost());
        beginPending_ = true;
        return {};
    }
    Result<void> commit() override {
        if (beginPending_) {  // nothing ran: nothing to commit
            beginPending_ = false;
            return {};
        }
        return execute("COMMIT");
    }
    Result<void> rollback() override {
        beginPending_ = false;
        if (PQstatus(conn_) != CONNECTION_OK || PQtransactionStatus(conn_) == PQTRANS_IDLE) return {};
        return execute("ROLLBACK");
    }
    Result<void> ping() override {
        TRY(query("SELECT 1", {}));
        return {};
    }

private:
    // BEGIN and the prepared statement in one pipeline; the statement's result (or the first
    // failure).
    PGresult* beginAndRun(const std::string& name, const std::vector<const char*>& values) {
        beginPending_ = false;
        if (PQenterPipelineMode(conn_) != 1) {
            PQclear(PQexec(conn_, "BEGIN"));
            return PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
        }
        PQsendQueryParams(conn_, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
        PQpipelineSync(conn_);
        PGresult* answer = nullptr;  // the first failure, else the statement's result
        int seen = 0;                // results read: BEGIN's, then the statement's
        for (int nulls = 0; nulls < 2;) {
            PGresult* r = PQgetResult(conn_);
            if (!r) {  // the end of one statement's results (twice in a row: nothing more comes)
                ++nulls;
                continue;
            }
            nulls = 0;
            ExecStatusType status = PQresultStatus(r);
            if (status == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
            if (!answer && (!ok || seen == 1)) answer = r;
            else PQclear(r);
            ++seen;
        }
        PQexitPipelineMode(conn_);
        return answer ? answer : PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR);
    }

    // A connection lost between requests is opened again; its prepared statements went with it.
    Result<void> reconnectIfLost() {
        if (PQstatus(conn_) == CONNECTION_OK) return {};
        PQreset(conn_);
        cache_.clear();
        if (PQstatus(conn_) != CONNECTION_OK) return pgError(conn_, nullptr, "reconnect");
        return {};
    }

    Result<std::string*> prepare(std::string_view sql, int paramCount) {
        auto it = cache_.find(std::string(sql));
        if (it != cache_.end()) return &it->second;
        std::string name = "s" + std::to_string(cache_.size() + 1);
        std::string text(sql);
        ResultGuard res{PQprepare(conn_, name.c_str(), text.c_str(), paramCount, nullptr)};
        if (PQresultStatus(res.res) != PGRES_COMMAND_OK) return pgError(conn_, res.res, "prepare " + text);
        auto [pos, inserted] = cache_.emplace(std::move(text), std::move(name));
        return &pos->second;
    }

    PGconn* conn_;
    bool beginPending_ = false;
    std::unordered_map<std::string, std::string> cache_;  // SQL text -> prepared statement name
};

class PostgresDatabase final : public Database {
public:
    PostgresDatabase(std::string url, std::string description) : url_(std::move(url)), description_(std::move(description)) {}
    Dialect dialect() const override { return Dialect::Postgres; }
    std::string describe() const override { return description_; }

    Result<std::unique_ptr<Connection>> connect() override {
        PGconn* conn = PQconnectdb(url_.c_str());
        if (PQstatus(conn) != CONNECTION_OK) {
            Error e = failure("connect to " + description_ + ": " + PQerrorMessage(conn));
            while (!e.message.empty() && e.message.back() == '\n') e.message.pop_back();
            PQfinish(conn);
            return e;
        }
        auto connection = std::make_unique<PostgresConnection>(conn);
        // Every text goes in and out as UTF-8, whatever the database's default.
        TRY(connection->execute("SET client_encoding = 'UTF8'; SET client_min_messages = warning"));
        return std::unique_ptr<Connection>(std::move(connection));
    }

private:
    std::string url_;
    std::string description_;
};

// host:port/dbname of a connection URL, for messages: the URL itself may hold a password.
std::string describeUrl(const std::string& url) {
    char* err = nullptr;
    PQconninfoOption* options = PQconninfoParse(url.c_str(), &err);
    if (!options) {
        PQfreemem(err);
        return "postgresql (unreadable URL)";
    }
    std::string host = "localhost", port = "5432", db;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val) continue;
        std::string_view k = o->keyword;
        if (k == "host" || k == "hostaddr") host = o->val;
        else if (k == "port") port = o->val;
        else if (k == "dbname") db = o->val;
    }
    PQconninfoFree(options);
    return "postgresql://" + host + ":" + port + "/" + db;
}

}  // namespace

Result<std::unique_ptr<Database>> openPostgres(std::string url) {
    std::string description = describeUrl(url);
    std::unique_ptr<Database> db = std::make_unique<PostgresDatabase>(std::move(url), std::move(description));
    TRY(db->connect());
    return db;
}

}  // namespace server::sql
