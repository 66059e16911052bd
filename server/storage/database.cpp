// What both storage implementations share: reading rows and choosing one by URL.
#include "server/storage/database.h"

#include <charconv>

namespace server::sql {

// The whole cell must parse: "12" gives 12, while "12a", an empty cell or a number past 64 bits
// gives 0. A stored 0 looks the same, so ask isNull where NULL matters.
std::int64_t Rows::integer(std::size_t row, int column) const {
    const std::string& t = text(row, column);
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size()) return 0;
    return v;
}

// A conflict at begin, in the unit or at commit starts the next attempt from begin; another error,
// or a conflict on the last attempt, goes back to the caller.
Result<Keep> Connection::write(const WriteUnit& unit) {
    for (int attempt = 1;; ++attempt) {
        bool last = attempt >= kTransactionAttempts;
        if (Result<void> b = begin(TxMode::Write); !b) {
            if (b.error().kind == ErrorKind::Conflict && !last) continue;
            return b.error();
        }
        Result<Keep> kept = unit(*this);
        if (!kept || *kept == Keep::No) {
            (void)rollback();
            if (!kept && kept.error().kind == ErrorKind::Conflict && !last) continue;
            return kept;
        }
        Result<void> c = commit();
        if (c) return kept;
        (void)rollback();
        if (c.error().kind != ErrorKind::Conflict || last) return c.error();
    }
}

// write() has finished by the time done is called, so done runs on the calling thread before this
// returns.
void Connection::writeAsync(WriteUnit unit, WriteDone done) { done(write(unit)); }

Result<std::unique_ptr<Database>> openDatabase(std::string_view url, const StoreOptions& options) {
    // The prefix is 7 characters long, so sqlite:sondeo.db opens sondeo.db.
    if (url.starts_with("sqlite:")) return openSqlite(std::string(url.substr(7)), options);
    if (url.starts_with("postgresql://") || url.starts_with("postgres://")) return openPostgres(std::string(url));
    return failure("unknown database URL (use sqlite:PATH or postgresql://...)");
}

}  // namespace server::sql
