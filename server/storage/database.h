// The storage interface: a database of connections that run prepared statements with bound
// parameters. Two implementations, SQLite (one file, WAL) and PostgreSQL (libpq); the stores above
// write their SQL once, with $1, $2, ... placeholders, and branch on the dialect only where the two
// differ.
//
//   1. values, rows and the connection
//   2. transactions, with the retry that conflicts ask for
//   3. opening a database from its URL
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/result.h"
#include "server/storage/key_counts.h"

namespace server {
// The server's errors are the shared ones.
using base::Error;
using base::ErrorKind;
using base::failure;
using base::Result;
}  // namespace server

namespace server::sql {

// ---- 1. values, rows and the connection ---------------------------------------------------

enum class Dialect { Sqlite, Postgres };

// A bound parameter: NULL, an integer or a text (the text must outlive the call).
using Value = std::variant<std::monostate, std::int64_t, std::string_view>;

// The rows of one statement, every cell as text (integers as decimal text), NULL kept apart.
class Rows {
public:
    explicit Rows(int columns = 0) : columns_(columns) {}

    std::size_t size() const { return columns_ == 0 ? 0 : cells_.size() / columns_; }
    bool empty() const { return size() == 0; }
    int columns() const { return columns_; }
    const std::string& text(std::size_t row, int column) const { return cells_[row * columns_ + column]; }
    bool isNull(std::size_t row, int column) const { return nulls_[row * columns_ + column] != 0; }
    // The cell as an integer; 0 for NULL or text that is not a whole number.
    std::int64_t integer(std::size_t row, int column) const;

    void append(std::string cell, bool null) {
        cells_.push_back(std::move(cell));
        nulls_.push_back(null ? 1 : 0);
    }

private:
    int columns_;
    std::vector<std::string> cells_;
    std::vector<char> nulls_;
};

enum class TxMode { Read, Write };

class Connection;

// Whether one unit of writing is kept (committed) or undone (rolled back, nothing stored).
enum class Keep { Yes, No };
// One unit of writing: everything it does goes through the connection it is handed.
using WriteUnit = std::function<Result<Keep>(Connection&)>;
// Told the outcome of a write unit once it is durable (on whichever thread finished it).
using WriteDone = std::function<void(Result<Keep>)>;

// Reads every entry of a set of counts from the store (see Connection::keyCounts).
using KeyLoader = std::function<Result<std::vector<KeyEntry>>(Connection&)>;

// The sets of keys SQLite keeps in memory: the ranking index, and the players by a prefix of their
// secret's hash.
enum class KeySet { Ranking, Secrets };
inline constexpr std::size_t kKeySets = 2;

// One connection, used by one thread at a time. Statements are prepared on first use and kept.
class Connection {
public:
    virtual ~Connection() = default;
    virtual Dialect dialect() const = 0;

    // Runs one statement with its parameters bound in order to $1, $2, ...
    virtual Result<Rows> query(std::string_view sql, std::span<const Value> params) = 0;
    Result<Rows> query(std::string_view sql, std::initializer_list<Value> params = {}) {
        return query(sql, std::span<const Value>(params.begin(), params.size()));
    }
    // Runs a statement whose rows are not needed. PostgreSQL sends it with the next statement or
    // the commit, in one round trip with them, and a failure shows there; elsewhere it runs now.
    virtual Result<void> queue(std::string_view sql, std::span<const Value> params) {
        TRY(query(sql, params));
        return {};
    }
    // Runs a script of statements without parameters (schema steps); nothing is kept prepared.
    virtual Result<void> execute(std::string_view script) = 0;

    // Runs unit as one write transaction: committed when it answers Keep::Yes, rolled back when
    // it answers Keep::No or fails, run again when the store reports a conflict. Returns once the
    // outcome is durable. SQLite runs the units of callers that come at once one after another in
    // a single commit (one disk sync for them all), on a thread of its own, and runs them again,
    // each in a savepoint, when one of them is undone or fails: a unit must touch the store only
    // through the connection it is handed, and may run more than once before its outcome is told
    // (the last run counts).
    virtual Result<Keep> write(const WriteUnit& unit);
    // The same without waiting: done is told the outcome, possibly on another thread and
    // possibly before this returns. SQLite hands the unit to its writer thread and returns at
    // once; elsewhere the unit runs here, as write() does.
    virtual void writeAsync(WriteUnit unit, WriteDone done);

    // SQLite keeps sets of keys in memory beside the store, each once per database (with one
    // writer per file, no table has to be written for them). The first call that needs a set
    // fills it with the entries load reads on this connection, while writes wait. Nothing on
    // PostgreSQL, inside a write before it is filled, or when load fails.
    virtual const KeyCounts* keyCounts(KeySet, const KeyLoader&) { return nullptr; }
    // Moves one entry in a set: inside a write (transaction or unit) once it commits (a write
    // undone takes its moves with it), else at once.
    virtual void moveKey(KeySet, std::optional<KeyEntry>, std::optional<KeyEntry>) {}
    // The entries on key that the running write has put in so far, not in the set until it commits.
    virtual std::vector<KeyEntry> pendingKeys(KeySet, std::int64_t) { return {}; }
    // The keys changed wholesale (a bulk load): every set is filled again when next needed.
    virtual void forgetKeyCounts() {}

    // Write transactions take the write lock at once (SQLite) so they never fail half-way on it.
    virtual Result<void> begin(TxMode mode) = 0;
    virtual Result<void> commit() = 0;
    virtual Result<void> rollback() = 0;
    // Answers when the store answers.
    virtual Result<void> ping() = 0;
};

// ---- 2. transactions ----------------------------------------------------------------------

// How often a transaction is run again when the store reports a conflict (busy, deadlock).
inline constexpr int kTransactionAttempts = 8;

// Runs fn (returning a Result) in one transaction: committed when fn succeeds, rolled back when it
// fails; run again from the start when the store reports a conflict.
template <class F>
auto transact(Connection& db, TxMode mode, F&& fn) -> decltype(fn()) {
    for (int attempt = 1;; ++attempt) {
        if (Result<void> b = db.begin(mode); !b) {
            if (b.error().kind == ErrorKind::Conflict && attempt < kTransactionAttempts) continue;
            return b.error();
        }
        auto result = fn();
        if (!result) {
            (void)db.rollback();
            if (result.error().kind == ErrorKind::Conflict && attempt < kTransactionAttempts) continue;
            return result;
        }
        Result<void> c = db.commit();
        if (c) return result;
        (void)db.rollback();
        if (c.error().kind != ErrorKind::Conflict || attempt >= kTransactionAttempts) return c.error();
    }
}

// ---- 3. opening -----------------------------------------------------------------------------

// Makes connections to one database.
class Database {
public:
    virtual ~Database() = default;
    virtual Dialect dialect() const = 0;
    virtual Result<std::unique_ptr<Connection>> connect() = 0;
    // The database for messages: the file, or host, port and name (never a password).
    virtual std::string describe() const = 0;
    // Returns once every write handed to writeAsync so far has finished and been told.
    virtual void drain() {}
};

// How an SQLite store waits for the disk at a commit. Normal (WAL, synchronous=NORMAL) keeps every
// commit through a killed process and may lose the last ones on a power cut; Full
// (synchronous=FULL) syncs the WAL at every commit and keeps them through a power cut too.
enum class Sync { Normal, Full };

// How an embedded store may use the machine (PostgreSQL sizes itself and ignores these).
struct StoreOptions {
    Sync sync = Sync::Normal;
    // The process that serves the file takes the lock file beside it (PATH.lock), so a second one
    // refuses to start; the operator's commands open the file without it.
    bool exclusive = false;
    // The page cache of all the process's connections together, in MiB: three quarters for the
    // writer, the rest shared by the readers.
    int pageCacheMiB = 12;
    int readers = 1;  // the connections that will read (one per server thread)
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); anything else is an error.
Result<std::unique_ptr<Database>> openDatabase(std::string_view url, const StoreOptions& options = {});

// A file that does not exist yet is created readable by its owner only, and so are its companions.
Result<std::unique_ptr<Database>> openSqlite(std::string path, const StoreOptions& options = {});
Result<std::unique_ptr<Database>> openPostgres(std::string url);

}  // namespace server::sql
