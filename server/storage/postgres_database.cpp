// PostgreSQL through libpq: one connection per server thread, statements prepared by name on
// first use, parameters and results as text. Several server processes may share one database;
// everything that must not interleave is serialised by the database itself, never in a process.
#include <string>
#include <unordered_map>
#include <vector>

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
        TRY_ASSIGN(Statement statement, prepared(sql, params));
        ResultGuard res{beginPending_ || !queued_.empty() ? pipeline(&statement) : run(statement)};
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

    // Inside a transaction the statement waits for the next one (or the commit) and travels with
    // it; outside one it runs now, as nothing may follow.
    Result<void> queue(std::string_view sql, std::span<const Value> params) override {
        if (!beginPending_ && PQtransactionStatus(conn_) != PQTRANS_INTRANS) return Connection::queue(sql, params);
        TRY(reconnectIfLost());
        TRY_ASSIGN(Statement statement, prepared(sql, params));
        queued_.push_back(std::move(statement));
        return {};
    }

    Result<void> execute(std::string_view script) override {
        TRY(reconnectIfLost());
        if (!queued_.empty()) {  // a script goes alone (several statements): what waits goes first
            ResultGuard res{pipeline(nullptr)};
            if (PQresultStatus(res.res) != PGRES_COMMAND_OK) return pgError(conn_, res.res, "execute");
        }
        std::string text = beginPending_ ? "BEGIN; " + std::string(script) : std::string(script);
        beginPending_ = false;
        ResultGuard res{PQexec(conn_, text.c_str())};
        ExecStatusType status = PQresultStatus(res.res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) return pgError(conn_, res.res, "execute");
        return {};
    }

    // BEGIN goes with the transaction's first statement (one round trip for both).
    Result<void> begin(TxMode) override {
        open_ = false;
        TRY(reconnectIfLost());
        beginPending_ = true;
        open_ = true;
        queued_.clear();
        return {};
    }
    // COMMIT goes with the statements still waiting: a save's writes and its commit are one
    // round trip.
    Result<void> commit() override {
        if (beginPending_ && queued_.empty()) {  // nothing ran: nothing to commit
            beginPending_ = false;
            open_ = false;
            return {};
        }
        Result<void> done = queued_.empty() ? commitAlone() : commitWithQueued();
        open_ = false;
        return done;
    }
    Result<void> rollback() override {
        open_ = false;
        beginPending_ = false;
        queued_.clear();
        if (PQstatus(conn_) != CONNECTION_OK || PQtransactionStatus(conn_) == PQTRANS_IDLE) return {};
        return execute("ROLLBACK");
    }
    Result<void> ping() override {
        TRY(query("SELECT 1", {}));
        return {};
    }

private:
    Result<void> commitAlone() {
        TRY(reconnectIfLost());
        ResultGuard res{PQexec(conn_, "COMMIT")};
        return committed(res.res);
    }
    Result<void> commitWithQueued() {
        TRY(reconnectIfLost());
        Statement commit{"COMMIT", {}, {}, false};
        ResultGuard res{pipeline(&commit)};
        return committed(res.res);
    }
    // A transaction in which a statement failed ends in a rollback even when COMMIT is sent, and
    // PostgreSQL answers that COMMIT without an error: it is a failure all the same.
    Result<void> committed(PGresult* res) {
        if (PQresultStatus(res) != PGRES_COMMAND_OK) return pgError(conn_, res, "commit");
        if (std::string_view(PQcmdStatus(res)) == "ROLLBACK")
            return failure("commit: a statement of the transaction had failed, and it was rolled back");
        return {};
    }

    // A statement ready to send: a prepared one by name with its parameters as text (libpq wants
    // each ending in a zero, so they are copied), or a text without parameters.
    struct Statement {
        std::string name;  // the prepared statement's name, or the text itself
        std::vector<std::string> texts;
        std::vector<char> nulls;
        bool isPrepared = true;
    };

    Result<Statement> prepared(std::string_view sql, std::span<const Value> params) {
        TRY_ASSIGN(std::string* name, prepare(sql, static_cast<int>(params.size())));
        Statement s{*name, std::vector<std::string>(params.size()), std::vector<char>(params.size(), 1), true};
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (auto* n = std::get_if<std::int64_t>(&params[i])) {
                s.texts[i] = std::to_string(*n);
                s.nulls[i] = 0;
            } else if (auto* t = std::get_if<std::string_view>(&params[i])) {
                s.texts[i].assign(t->data(), t->size());
                s.nulls[i] = 0;
            }
        }
        return s;
    }

    static std::vector<const char*> valuesOf(const Statement& s) {
        std::vector<const char*> values(s.texts.size(), nullptr);
        for (std::size_t i = 0; i < s.texts.size(); ++i)
            if (!s.nulls[i]) values[i] = s.texts[i].c_str();
        return values;
    }

    PGresult* run(const Statement& s) {
        if (!s.isPrepared) return PQexec(conn_, s.name.c_str());
        std::vector<const char*> values = valuesOf(s);
        return PQexecPrepared(conn_, s.name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
    }

    int send(const Statement& s) {
        if (!s.isPrepared) return PQsendQueryParams(conn_, s.name.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        std::vector<const char*> values = valuesOf(s);
        return PQsendQueryPrepared(conn_, s.name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
    }

    // BEGIN when it is pending, the statements waiting and then last (if any), in one pipeline:
    // last's result, or the first failure (the statements after a failure do not run).
    PGresult* pipeline(const Statement* last) {
        std::vector<Statement> batch;
        if (beginPending_) batch.push_back(Statement{"BEGIN", {}, {}, false});
        beginPending_ = false;
        for (Statement& s : queued_) batch.push_back(std::move(s));
        queued_.clear();
        if (last) batch.push_back(*last);
        if (PQenterPipelineMode(conn_) != 1) {  // one by one, stopping at the first failure
            for (std::size_t i = 0; i < batch.size(); ++i) {
                PGresult* r = run(batch[i]);
                ExecStatusType status = PQresultStatus(r);
                bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
                if (!ok || i + 1 == batch.size()) return r;
                PQclear(r);
            }
            return PQmakeEmptyPGresult(conn_, PGRES_COMMAND_OK);
        }
        for (const Statement& s : batch) send(s);
        PQpipelineSync(conn_);
        PGresult* answer = nullptr;  // the first failure, else last's result
        bool failed = false;
        std::size_t command = 0;  // the statement whose results come now
        for (int nulls = 0; nulls < 2;) {
            PGresult* r = PQgetResult(conn_);
            if (!r) {  // the end of one statement's results (twice in a row: nothing more comes)
                ++nulls;
                ++command;
                continue;
            }
            nulls = 0;
            ExecStatusType status = PQresultStatus(r);
            if (status == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
            if (!failed && !ok) {
                PQclear(answer);
                answer = r;
                failed = true;
            } else if (!failed && last && command + 1 == batch.size()) {
                answer = r;
            } else {
                PQclear(r);
            }
        }
        PQexitPipelineMode(conn_);
        if (answer) return answer;
        bool lost = PQstatus(conn_) != CONNECTION_OK;  // nothing came back at all
        return PQmakeEmptyPGresult(conn_, last || lost ? PGRES_FATAL_ERROR : PGRES_COMMAND_OK);
    }

    // A connection lost between requests is opened again; its prepared statements went with it.
    // One lost inside a transaction took the transaction with it: that is a failure, so nothing
    // after it runs outside the transaction.
    Result<void> reconnectIfLost() {
        if (PQstatus(conn_) == CONNECTION_OK) return {};
        bool inside = open_;
        PQreset(conn_);
        cache_.clear();
        queued_.clear();
        beginPending_ = false;
        if (PQstatus(conn_) != CONNECTION_OK) return pgError(conn_, nullptr, "reconnect");
        if (inside) return Error{"the connection to the database was lost inside a transaction", ErrorKind::ConnectionLost};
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
    bool open_ = false;  // between begin() and commit() or rollback()
    std::vector<Statement> queued_;  // sent with the next statement or the commit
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
