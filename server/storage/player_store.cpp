#include "server/storage/player_store.h"

#include "server/storage/key_counts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace server::players {

namespace {

constexpr std::string_view kColumns = "num, usuario, nombre, estrellas, puntaje, avatar, level, tijeras, bombas, secret_hash";

Player playerAt(const sql::Rows& rows, std::size_t r) {
    Player p;
    p.num = rows.integer(r, 0);
    p.usuario = rows.text(r, 1);
    p.nombre = rows.text(r, 2);
    p.estrellas = static_cast<std::int32_t>(rows.integer(r, 3));
    p.puntaje = static_cast<std::int32_t>(rows.integer(r, 4));
    p.avatar = rows.text(r, 5);
    p.level = static_cast<std::int32_t>(rows.integer(r, 6));
    p.tijeras = static_cast<std::int32_t>(rows.integer(r, 7));
    p.bombas = static_cast<std::int32_t>(rows.integer(r, 8));
    p.secretHash = rows.text(r, 9);
    return p;
}

Result<std::optional<Player>> findWith(sql::Connection& db, std::string_view usuario, bool lock) {
    static const std::string kFind = "SELECT " + std::string(kColumns) + " FROM players WHERE usuario = $1";
    static const std::string kFindLocked = kFind + " FOR UPDATE";
    bool locking = lock && db.dialect() == sql::Dialect::Postgres;  // SQLite's write lock covers the file
    TRY_ASSIGN(sql::Rows rows, db.query(locking ? kFindLocked : kFind, {usuario}));
    if (rows.empty()) return std::optional<Player>{};
    return std::optional<Player>{playerAt(rows, 0)};
}

bool named(const Player& p) { return !p.nombre.empty(); }

// The hash's first 16 hexadecimal digits, the key of a player in the secrets in memory.
std::int64_t secretKey(std::string_view secretHash) {
    std::uint64_t v = 0;
    std::string_view head = secretHash.substr(0, 16);
    std::from_chars(head.data(), head.data() + head.size(), v, 16);
    return static_cast<std::int64_t>(v);
}

// The sets in memory hold 32-bit row numbers.
Result<std::uint32_t> rowInMemory(std::int64_t num) {
    if (num <= 0 || num > std::numeric_limits<std::uint32_t>::max())
        return failure("player row number " + std::to_string(num) + " is past what the indexes in memory hold (4294967295)");
    return static_cast<std::uint32_t>(num);
}

// The entries of a set in memory, a few thousand rows at a time in the table's order (a million
// players never sit in memory as rows of text): count counts the rows, page reads the row number
// and what keyOf makes the key of, past $1, and keyOf(rows, r) is the key of row r.
template <class KeyOf>
Result<std::vector<sql::KeyEntry>> pagedEntries(sql::Connection& db, std::string_view count, std::string_view page, KeyOf keyOf) {
    TRY_ASSIGN(sql::Rows total, db.query(count));
    std::vector<sql::KeyEntry> entries;
    entries.reserve(static_cast<std::size_t>(total.integer(0, 0)));
    for (std::int64_t after = 0;;) {
        TRY_ASSIGN(sql::Rows rows, db.query(page, {after}));
        if (rows.empty()) return entries;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            TRY_ASSIGN(std::uint32_t row, rowInMemory(rows.integer(r, 0)));
            entries.push_back({keyOf(rows, r), row});
        }
        after = rows.integer(rows.size() - 1, 0);
    }
}

// Every player's secret key.
Result<std::vector<sql::KeyEntry>> secretEntries(sql::Connection& db) {
    return pagedEntries(db, "SELECT count(*) FROM players",
                        "SELECT num, substr(secret_hash, 1, 16) FROM players WHERE num > $1 ORDER BY num LIMIT 4096",
                        [](const sql::Rows& rows, std::size_t r) { return secretKey(rows.text(r, 1)); });
}

}  // namespace

Result<std::optional<Player>> findByNum(sql::Connection& db, std::int64_t num) {
    static const std::string kFind = "SELECT " + std::string(kColumns) + " FROM players WHERE num = $1";
    static const std::string kFindLocked = kFind + " FOR UPDATE";
    TRY_ASSIGN(sql::Rows rows, db.query(db.dialect() == sql::Dialect::Postgres ? kFindLocked : kFind, {num}));
    if (rows.empty()) return std::optional<Player>{};
    return std::optional<Player>{playerAt(rows, 0)};
}

Result<std::optional<Player>> find(sql::Connection& db, std::string_view usuario) { return findWith(db, usuario, false); }

Result<std::optional<Player>> findForUpdate(sql::Connection& db, std::string_view usuario) {
    return findWith(db, usuario, true);
}

Result<std::optional<Player>> create(sql::Connection& db, std::string_view usuario, std::string_view secretHash,
                                    std::int64_t nowMillis) {
    static const std::string kInsert = "INSERT INTO players (usuario, secret_hash, created_ms) VALUES ($1, $2, $3) "
                                       "ON CONFLICT (usuario) DO NOTHING";
    static const std::string kCreate = kInsert + " RETURNING " + std::string(kColumns);
    // SQLite runs RETURNING through a temporary table opened and closed each time, a seventh of the
    // insert: the new row is read back by its number instead (changes() is 0 when the id was taken).
    static const std::string kMade =
        "SELECT " + std::string(kColumns) + " FROM players WHERE num = last_insert_rowid() AND changes() = 1";
    bool sqlite = db.dialect() == sql::Dialect::Sqlite;
    sql::Rows rows;
    if (sqlite) {
        TRY(db.query(kInsert, {usuario, secretHash, nowMillis}));
        TRY_ASSIGN(rows, db.query(kMade, {}));
    } else {
        TRY_ASSIGN(rows, db.query(kCreate, {usuario, secretHash, nowMillis}));
    }
    if (rows.empty()) return std::optional<Player>{};
    Player made = playerAt(rows, 0);
    if (sqlite) {
        TRY_ASSIGN(std::uint32_t row, rowInMemory(made.num));
        db.moveKey(sql::KeySet::Secrets, std::nullopt, sql::KeyEntry{secretKey(secretHash), row});
    }
    return std::optional<Player>{std::move(made)};
}

Result<std::optional<std::string>> findBySecret(sql::Connection& db, std::string_view secretHash) {
    // SQLite: the rows on the hash's first 16 digits from memory (with those the running write
    // made), each read by number and its whole hash compared.
    if (const sql::KeyCounts* secrets = db.dialect() == sql::Dialect::Sqlite ? db.keyCounts(sql::KeySet::Secrets, secretEntries) : nullptr) {
        std::int64_t key = secretKey(secretHash);
        std::vector<sql::KeyEntry> on = secrets->walk(key, sql::KeyCounts::Way::Up, true, 0).value_or(std::vector<sql::KeyEntry>{});
        for (const sql::KeyEntry& e : db.pendingKeys(sql::KeySet::Secrets, key)) on.push_back(e);
        for (const sql::KeyEntry& e : on) {
            TRY_ASSIGN(sql::Rows rows, db.query("SELECT usuario, secret_hash FROM players WHERE num = $1", {std::int64_t{e.row}}));
            if (!rows.empty() && rows.text(0, 1) == secretHash) return std::optional<std::string>{rows.text(0, 0)};
        }
        return std::optional<std::string>{};
    }
    // PostgreSQL's index holds the hash's first 16 digits; the whole hash is compared here (in SQL,
    // an equality on the column would be folded into the indexed expression, and the index lost).
    TRY_ASSIGN(sql::Rows rows, db.query("SELECT usuario, secret_hash FROM players WHERE substr(secret_hash, 1, 16) = substr($1, 1, 16)",
                                        {secretHash}));
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows.text(r, 1) == secretHash) return std::optional<std::string>{rows.text(r, 0)};
    return std::optional<std::string>{};
}

namespace {

// The UPDATE for each set of changed columns (a bit each, in kSaveColumns order), by row number or
// by id, as it is, returning the row number (SQLite), or adding the ranking's delta row in the
// same statement (PostgreSQL: the key before and after, the two parameters past the columns):
// made once, so a save builds no text.
constexpr std::array<std::string_view, 8> kSaveColumns = {"nombre", "estrellas", "puntaje", "avatar", "level", "tijeras", "bombas", "rank_key"};
enum class SaveForm { Plain, ReturningNum, WithDelta };
constexpr unsigned kSaveForms = 3;

const std::string& saveStatement(unsigned changed, bool byNum, SaveForm form) {
    static const auto kStatements = [] {
        std::vector<std::string> all((1u << kSaveColumns.size()) * 2 * kSaveForms);
        for (unsigned mask = 1; mask < (1u << kSaveColumns.size()); ++mask)
            for (unsigned way = 0; way < 2 * kSaveForms; ++way) {
                std::string text = "UPDATE players SET ";
                int n = 1;
                for (std::size_t c = 0; c < kSaveColumns.size(); ++c) {
                    if (!(mask & (1u << c))) continue;
                    if (n > 1) text += ", ";
                    text += std::string(kSaveColumns[c]) + " = $" + std::to_string(++n);
                }
                text += (way & 1) ? " WHERE num = $1" : " WHERE usuario = $1";
                auto form = static_cast<SaveForm>(way >> 1);
                if (form == SaveForm::ReturningNum) text += " RETURNING num";
                if (form == SaveForm::WithDelta)
                    text = "WITH changed AS (" + text + " RETURNING 1) INSERT INTO rank_deltas (from_key, to_key) SELECT CAST($" +
                           std::to_string(n + 1) + " AS BIGINT), CAST($" + std::to_string(n + 2) + " AS BIGINT) FROM changed";
                all[mask * 2 * kSaveForms + way] = std::move(text);
            }
        return all;
    }();
    return kStatements[changed * 2 * kSaveForms + static_cast<unsigned>(form) * 2 + (byNum ? 1u : 0u)];
}

}  // namespace

Result<void> prepareSecrets(sql::Connection& db) {
    if (db.dialect() != sql::Dialect::Sqlite || db.keyCounts(sql::KeySet::Secrets, secretEntries)) return {};
    TRY(secretEntries(db));  // read again for the reason
    return failure("the players' secrets could not be read");
}

Result<void> save(sql::Connection& db, const Player& before, const Player& after) {
    std::optional<std::int64_t> from, to;
    if (named(before)) from = ranking::rankKey(before.puntaje, before.usuario);
    if (named(after)) to = ranking::rankKey(after.puntaje, after.usuario);
    // Only the columns that change are set: an index is rewritten whenever a column it covers is
    // named in the SET list, changed or not, and a save mostly moves the score alone.
    std::array<sql::Value, kSaveColumns.size() + 3> values;  // the id or number, the columns, a delta's two keys
    std::size_t count = 0;
    unsigned changed = 0;
    // By the row's number (the table's own key) when the read gave it: no walk of the id index.
    bool byNum = before.num > 0;
    values[count++] = byNum ? sql::Value{before.num} : sql::Value{std::string_view(after.usuario)};
    auto set = [&](unsigned column, bool differs, sql::Value value) {
        if (!differs) return;
        changed |= 1u << column;
        values[count++] = value;
    };
    set(0, after.nombre != before.nombre, std::string_view(after.nombre));
    set(1, after.estrellas != before.estrellas, std::int64_t{after.estrellas});
    set(2, after.puntaje != before.puntaje, std::int64_t{after.puntaje});
    set(3, after.avatar != before.avatar, std::string_view(after.avatar));
    set(4, after.level != before.level, std::int64_t{after.level});
    set(5, after.tijeras != before.tijeras, std::int64_t{after.tijeras});
    set(6, after.bombas != before.bombas, std::int64_t{after.bombas});
    set(7, from != to, to ? sql::Value{*to} : sql::Value{});
    if (changed == 0) return {};
    // The key changes exactly when the entry in memory does (named or not, or a new score).
    bool sqlite = db.dialect() == sql::Dialect::Sqlite;
    std::span<const sql::Value> bound(values.data(), count);
    if (!sqlite) {
        // The ranking's delta row (see compact) in the same statement, added only when the
        // update finds the row; no rows come back, so it goes with the commit.
        if (from == to) return db.queue(saveStatement(changed, byNum, SaveForm::Plain), bound);
        values[count++] = from ? sql::Value{*from} : sql::Value{};
        values[count++] = to ? sql::Value{*to} : sql::Value{};
        return db.queue(saveStatement(changed, byNum, SaveForm::WithDelta), std::span<const sql::Value>(values.data(), count));
    }
    SaveForm form = from != to && !byNum ? SaveForm::ReturningNum : SaveForm::Plain;
    TRY_ASSIGN(sql::Rows updated, db.query(saveStatement(changed, byNum, form), bound));
    if (from == to) return {};
    std::int64_t num = before.num;
    if (num <= 0) {
        if (updated.empty()) return {};  // no such player: nothing stored, nothing to move
        num = updated.integer(0, 0);
    }
    auto entryKey = [](const Player& p) { return named(p) ? std::optional<std::int64_t>{ranking::orderKey(p.puntaje, p.usuario)} : std::nullopt; };
    return ranking::moveEntry(db, num, entryKey(before), entryKey(after));
}

Result<std::vector<Player>> randomNamed(sql::Connection& db, std::mt19937_64& random, int limit,
                                        const std::vector<std::string>& exclude) {
    std::vector<Player> out;
    if (limit <= 0) return out;
    TRY_ASSIGN(sql::Rows last, db.query("SELECT coalesce(max(num), 0) FROM players"));
    std::int64_t max = last.integer(0, 0);
    if (max <= 0) return out;
    std::int64_t start = std::uniform_int_distribution<std::int64_t>(1, max)(random);
    std::int64_t want = limit + static_cast<std::int64_t>(exclude.size());

    static const std::string kFrom = "SELECT " + std::string(kColumns) +
                                     " FROM players WHERE nombre <> '' AND num >= $1 ORDER BY num LIMIT $2";
    static const std::string kBefore = "SELECT " + std::string(kColumns) +
                                       " FROM players WHERE nombre <> '' AND num < $1 ORDER BY num LIMIT $2";
    for (const std::string* sql : {&kFrom, &kBefore}) {
        TRY_ASSIGN(sql::Rows rows, db.query(*sql, {start, want}));
        for (std::size_t r = 0; r < rows.size() && static_cast<int>(out.size()) < limit; ++r) {
            Player p = playerAt(rows, r);
            if (std::find(exclude.begin(), exclude.end(), p.usuario) == exclude.end()) out.push_back(std::move(p));
        }
        if (static_cast<int>(out.size()) >= limit) break;
    }
    return out;
}

}  // namespace server::players

namespace server::ranking {

namespace {

constexpr int kIdDigits = 2;  // the id digits in the key: 8 bits

int shiftOf(int level) { return 8 * (kLevels - 1 - level); }

std::uint32_t idPrefix(std::string_view usuario) {
    std::uint32_t v = 0;
    std::string_view head = usuario.substr(0, kIdDigits);
    std::from_chars(head.data(), head.data() + head.size(), v, 16);
    return v;
}

Ranked rankedAt(const sql::Rows& rows, std::size_t r) {
    return Ranked{rows.text(r, 0), rows.text(r, 1), static_cast<std::int32_t>(rows.integer(r, 2)), rows.text(r, 3)};
}

Result<std::vector<Ranked>> listOf(Result<sql::Rows> rows) {
    TRY(rows);
    std::vector<Ranked> out;
    for (std::size_t r = 0; r < rows->size(); ++r) out.push_back(rankedAt(*rows, r));
    return out;
}

constexpr std::string_view kRankedColumns = "SELECT usuario, nombre, puntaje, avatar FROM players WHERE nombre <> '' ";

}  // namespace

std::int64_t rankKey(std::int32_t puntaje, std::string_view usuario) {
    // Higher score first; on the same score a lower id ranks higher, hence the inverted prefix.
    return static_cast<std::int64_t>(puntaje) * 256 + static_cast<std::int64_t>(0xffu - idPrefix(usuario));
}

std::int64_t orderKey(std::int32_t puntaje, std::string_view usuario) {
    // Ids are 32 lowercase hexadecimal digits (the dispatcher checks), so the first 8 order as
    // the ids do; equal keys are told apart by the ids themselves.
    std::uint32_t head = 0;
    std::string_view digits = usuario.substr(0, 8);
    std::from_chars(digits.data(), digits.data() + digits.size(), head, 16);
    return static_cast<std::int64_t>(puntaje) * (std::int64_t{1} << 32) + static_cast<std::int64_t>(0xffffffffu - head);
}

Result<void> moveEntry(sql::Connection& db, std::int64_t num, std::optional<std::int64_t> from, std::optional<std::int64_t> to) {
    TRY_ASSIGN(std::uint32_t row, players::rowInMemory(num));
    auto entry = [row](std::optional<std::int64_t> key) {
        return key ? std::optional<sql::KeyEntry>{sql::KeyEntry{*key, row}} : std::nullopt;
    };
    db.moveKey(sql::KeySet::Ranking, entry(from), entry(to));
    return {};
}

Result<std::int64_t> compact(sql::Connection& db) {
    if (db.dialect() != sql::Dialect::Postgres) return 0;
    return sql::transact(db, sql::TxMode::Write, [&]() -> Result<std::int64_t> {
        TRY_ASSIGN(sql::Rows mine, db.query("SELECT pg_try_advisory_xact_lock(7406104562)"));
        if (mine.text(0, 0) != "t") return 0;  // another process is at it
        // One statement: a rank read sees the deltas either still there or already in the buckets.
        // Each change takes one away from the buckets of its old key at every level and adds one
        // to those of its new key; the coarse buckets mostly stay and are left alone. The rows
        // changed (the deltas and the buckets) are what the housekeeping counts to vacuum.
        static const std::string kFold =
            "WITH moved AS (DELETE FROM rank_deltas RETURNING from_key, to_key), "
            "changes AS (SELECT l.lvl, c.k >> (8 * (" + std::to_string(kLevels - 1) + " - l.lvl)) AS bucket, sum(c.n) AS n "
            "FROM moved CROSS JOIN LATERAL (VALUES (moved.from_key, -1), (moved.to_key, 1)) AS c(k, n) "
            "CROSS JOIN generate_series(0, " + std::to_string(kLevels - 1) + ") AS l(lvl) "
            "WHERE c.k IS NOT NULL GROUP BY 1, 2 HAVING sum(c.n) <> 0), "
            "folded AS (INSERT INTO rank_buckets (lvl, bucket, n) SELECT lvl, bucket, n FROM changes "
            "ON CONFLICT (lvl, bucket) DO UPDATE SET n = rank_buckets.n + excluded.n RETURNING 1) "
            "SELECT (SELECT count(*) FROM moved) + (SELECT count(*) FROM folded)";
        TRY_ASSIGN(sql::Rows moved, db.query(kFold));
        return moved.integer(0, 0);
    });
}

Result<void> rebuild(sql::Connection& db) {
    if (db.dialect() == sql::Dialect::Sqlite) {
        db.forgetKeyCounts();  // read again from the players' keys when next needed
        return {};
    }
    TRY(db.query("DELETE FROM rank_buckets"));
    TRY(db.query("DELETE FROM rank_deltas"));
    for (int level = 0; level < kLevels; ++level) {
        TRY(db.query(
            "INSERT INTO rank_buckets (lvl, bucket, n) SELECT CAST($1 AS INTEGER), rank_key >> CAST($2 AS INTEGER), count(*) "
            "FROM players WHERE rank_key IS NOT NULL GROUP BY 2",
            {std::int64_t{level}, std::int64_t{shiftOf(level)}}));
    }
    return {};
}

namespace {

// Every named player's ranking key.
Result<std::vector<sql::KeyEntry>> namedEntries(sql::Connection& db) {
    return players::pagedEntries(db, "SELECT count(*) FROM players WHERE nombre <> ''",
                                 "SELECT num, puntaje, substr(usuario, 1, 8) FROM players WHERE num > $1 AND nombre <> '' "
                                 "ORDER BY num LIMIT 4096",
                                 [](const sql::Rows& rows, std::size_t r) {
                                     return orderKey(static_cast<std::int32_t>(rows.integer(r, 1)), rows.text(r, 2));
                                 });
}

// The index in memory (SQLite), or nothing inside a write that began before it was filled.
const sql::KeyCounts* entriesOf(sql::Connection& db) {
    return db.dialect() == sql::Dialect::Sqlite ? db.keyCounts(sql::KeySet::Ranking, namedEntries) : nullptr;
}

// The rows of those entries, fetched by number a few at a time; a row renamed away since the
// walk is left out.
Result<std::vector<Ranked>> rowsOf(sql::Connection& db, const std::vector<sql::KeyEntry>& entries) {
    constexpr std::size_t kAtOnce = 8;
    static const std::string kRows = [] {
        std::string s = "SELECT usuario, nombre, puntaje, avatar FROM players WHERE nombre <> '' AND num IN (";
        for (std::size_t i = 0; i < kAtOnce; ++i) s += (i ? ", $" : "$") + std::to_string(i + 1);
        return s + ")";
    }();
    std::vector<Ranked> out;
    for (std::size_t from = 0; from < entries.size(); from += kAtOnce) {
        std::array<sql::Value, kAtOnce> nums;
        for (std::size_t i = 0; i < kAtOnce; ++i)  // the last few repeat the first: IN takes each row once
            nums[i] = std::int64_t{entries[from + i < entries.size() ? from + i : from].row};
        TRY_ASSIGN(sql::Rows rows, db.query(kRows, nums));
        for (std::size_t r = 0; r < rows.size(); ++r) out.push_back(rankedAt(rows, r));
    }
    return out;
}

bool ranksBefore(const Ranked& a, std::int32_t puntaje, std::string_view usuario) {
    return a.puntaje != puntaje ? a.puntaje > puntaje : a.usuario < usuario;
}

// In ranking order, or the other way round (the players above, nearest first).
void sortByRank(std::vector<Ranked>& list, bool reversed) {
    std::sort(list.begin(), list.end(), [reversed](const Ranked& a, const Ranked& b) {
        return reversed ? ranksBefore(b, a.puntaje, a.usuario) : ranksBefore(a, b.puntaje, b.usuario);
    });
}

// SQLite: the players above from the index in memory, those on the same key (the same score and
// first 8 digits) by their ids; without the index (inside a write that began before it was
// filled) the players above are counted in the table.
Result<std::optional<Position>> positionFromEntries(sql::Connection& db, std::string_view usuario) {
    TRY_ASSIGN(sql::Rows rows, db.query("SELECT num, usuario, nombre, puntaje, avatar FROM players WHERE usuario = $1", {usuario}));
    if (rows.empty()) return std::optional<Position>{};
    auto puntaje = static_cast<std::int32_t>(rows.integer(0, 3));
    std::string me = rows.text(0, 1);
    Position position{1, rows.text(0, 2), puntaje, rows.text(0, 4)};
    if (const sql::KeyCounts* entries = entriesOf(db)) {
        if (std::optional<sql::KeyCounts::Standing> standing = entries->standing(orderKey(puntaje, me))) {
            position.rank += standing->above;
            std::int64_t mine = rows.integer(0, 0);
            std::erase_if(standing->same, [mine](const sql::KeyEntry& e) { return e.row == mine; });
            TRY_ASSIGN(std::vector<Ranked> same, rowsOf(db, standing->same));
            position.rank += std::count_if(same.begin(), same.end(), [&](const Ranked& r) { return r.usuario < me; });
            return std::optional<Position>{std::move(position)};
        }
    }
    TRY_ASSIGN(sql::Rows above, db.query("SELECT count(*) FROM players WHERE nombre <> '' AND (puntaje > $1 OR (puntaje = $1 AND usuario < $2))",
                                         {std::int64_t{puntaje}, usuario}));
    position.rank += above.integer(0, 0);
    return std::optional<Position>{std::move(position)};
}

}  // namespace

Result<void> prepare(sql::Connection& db) {
    if (db.dialect() != sql::Dialect::Sqlite || db.keyCounts(sql::KeySet::Ranking, namedEntries)) return {};
    TRY(namedEntries(db));  // read again for the reason
    return failure("the ranking index could not be read");
}

Result<std::optional<Position>> positionOf(sql::Connection& db, std::string_view usuario) {
    // The key is worked out in SQL from the stored row, so the rank is one round trip.
    auto build = [](sql::Dialect dialect) {
        // The value of the id's i-th hexadecimal digit (the position of a text in a text is
        // strpos in PostgreSQL and instr in SQLite).
        auto digit = [dialect](int i) {
            return std::string("(") + (dialect == sql::Dialect::Postgres ? "strpos" : "instr") +
                   "('0123456789abcdef', substr(usuario, " + std::to_string(i) + ", 1)) - 1)";
        };
        static_assert(kIdDigits == 2, "the key below takes two digits of the id");
        std::string s = "WITH me AS (SELECT usuario, nombre, puntaje, avatar, CAST(puntaje AS BIGINT) * 256 + 255 - (" + digit(1) +
                        " * 16 + " + digit(2) + ") AS k FROM players WHERE usuario = $1) SELECT nombre, puntaje, avatar, 1";
        auto shift = [](int level) { return std::to_string(8 * (kLevels - 1 - level)); };
        s += " + (SELECT coalesce(sum(n), 0) FROM rank_buckets WHERE lvl = 0 AND bucket > (me.k >> " + shift(0) + "))";
        for (int level = 1; level < kLevels; ++level)
            s += " + (SELECT coalesce(sum(n), 0) FROM rank_buckets WHERE lvl = " + std::to_string(level) + " AND bucket > (me.k >> " +
                 shift(level) + ") AND bucket <= (me.k >> " + shift(level - 1) + ") * 256 + 255)";
        // The changes not folded yet: a key that moved above this one counts, one that left it not.
        s += " + (SELECT count(*) FILTER (WHERE to_key > me.k) - count(*) FILTER (WHERE from_key > me.k) FROM rank_deltas "
             "WHERE greatest(from_key, to_key) > me.k)";
        // Same key means same score and same first digits of the id: those with a lower id rank higher.
        s += " + (SELECT count(*) FROM players p WHERE p.nombre <> '' AND p.puntaje = me.puntaje AND p.usuario >= substr(me.usuario, 1, " +
             std::to_string(kIdDigits) + ") AND p.usuario < me.usuario) FROM me";
        return s;
    };
    if (db.dialect() == sql::Dialect::Sqlite) return positionFromEntries(db, usuario);
    static const std::string kPostgres = build(sql::Dialect::Postgres);
    TRY_ASSIGN(sql::Rows rows, db.query(kPostgres, {usuario}));
    if (rows.empty()) return std::optional<Position>{};
    return std::optional<Position>{Position{rows.integer(0, 3), rows.text(0, 0), static_cast<std::int32_t>(rows.integer(0, 1)), rows.text(0, 2)}};
}

Result<std::vector<Ranked>> top(sql::Connection& db, int limit) {
    if (const sql::KeyCounts* entries = entriesOf(db); entries && limit > 0) {
        if (auto walked = entries->walk(std::numeric_limits<std::int64_t>::max(), sql::KeyCounts::Way::Down, true,
                                        static_cast<std::size_t>(limit))) {
            TRY_ASSIGN(std::vector<Ranked> list, rowsOf(db, *walked));
            sortByRank(list, false);
            if (list.size() > static_cast<std::size_t>(limit)) list.resize(static_cast<std::size_t>(limit));
            return list;
        }
    }
    static const std::string kTop = std::string(kRankedColumns) + "ORDER BY puntaje DESC, usuario LIMIT $1";
    return listOf(db.query(kTop, {std::int64_t{limit}}));
}

namespace {
// SQLite: the nearest players on one side of a score, walked in the index from the sender's place
// (or from the edge of the score without one): the entries on that very key, which the ids sort
// out, then one more than asked for, as the sender may be among them. Nothing without the index.
Result<std::optional<std::vector<Ranked>>> neighboursFromEntries(sql::Connection& db, bool up, std::int32_t puntaje,
                                                                 const std::optional<std::string>& sender, int limit) {
    using Way = sql::KeyCounts::Way;
    const sql::KeyCounts* entries = entriesOf(db);
    if (!entries || limit <= 0) return std::optional<std::vector<Ranked>>{};
    std::int64_t scoreKey = static_cast<std::int64_t>(puntaje) * (std::int64_t{1} << 32);
    std::optional<std::vector<sql::KeyEntry>> walked =
        sender ? entries->walk(orderKey(puntaje, *sender), up ? Way::Up : Way::Down, true, static_cast<std::size_t>(limit) + 1)
               : entries->walk(up ? scoreKey + 0xffffffff : scoreKey, up ? Way::Up : Way::Down, false, static_cast<std::size_t>(limit));
    if (!walked) return std::optional<std::vector<Ranked>>{};
    TRY_ASSIGN(std::vector<Ranked> list, rowsOf(db, *walked));
    std::erase_if(list, [&](const Ranked& r) {
        if (!sender) return up ? r.puntaje <= puntaje : r.puntaje >= puntaje;
        return r.usuario == *sender || ranksBefore(r, puntaje, *sender) != up;
    });
    sortByRank(list, up);
    if (list.size() > static_cast<std::size_t>(limit)) list.resize(static_cast<std::size_t>(limit));
    return std::optional<std::vector<Ranked>>{std::move(list)};
}

// The nearest players on one side of a score: first the sender's ties on that side (by the tie
// order), then the strictly higher or lower scores, nearest first.
Result<std::vector<Ranked>> neighbours(sql::Connection& db, const std::string& ties, const std::string& beyond, std::int32_t puntaje,
                                       const std::optional<std::string>& sender, int limit) {
    std::vector<Ranked> out;
    std::string_view me = sender ? std::string_view(*sender) : std::string_view();
    if (sender) {
        Result<std::vector<Ranked>> tied = listOf(db.query(ties, {std::int64_t{puntaje}, me, std::int64_t{limit}}));
        if (!tied) return tied;
        out = std::move(*tied);
    }
    if (static_cast<int>(out.size()) < limit) {
        Result<std::vector<Ranked>> more =
            listOf(db.query(beyond, {std::int64_t{puntaje}, me, std::int64_t{limit - static_cast<int>(out.size())}}));
        if (!more) return more;
        out.insert(out.end(), more->begin(), more->end());
    }
    return out;
}
}  // namespace

Result<std::vector<Ranked>> above(sql::Connection& db, std::int32_t puntaje, const std::optional<std::string>& sender, int limit) {
    TRY_ASSIGN(std::optional<std::vector<Ranked>> walked, neighboursFromEntries(db, true, puntaje, sender, limit));
    if (walked) return std::move(*walked);
    static const std::string kTies = std::string(kRankedColumns) + "AND puntaje = $1 AND usuario < $2 ORDER BY usuario DESC LIMIT $3";
    static const std::string kHigher =
        std::string(kRankedColumns) + "AND puntaje > $1 AND usuario <> $2 ORDER BY puntaje, usuario DESC LIMIT $3";
    return neighbours(db, kTies, kHigher, puntaje, sender, limit);
}

Result<std::vector<Ranked>> below(sql::Connection& db, std::int32_t puntaje, const std::optional<std::string>& sender, int limit) {
    TRY_ASSIGN(std::optional<std::vector<Ranked>> walked, neighboursFromEntries(db, false, puntaje, sender, limit));
    if (walked) return std::move(*walked);
    static const std::string kTies = std::string(kRankedColumns) + "AND puntaje = $1 AND usuario > $2 ORDER BY usuario LIMIT $3";
    static const std::string kLower =
        std::string(kRankedColumns) + "AND puntaje < $1 AND usuario <> $2 ORDER BY puntaje DESC, usuario LIMIT $3";
    return neighbours(db, kTies, kLower, puntaje, sender, limit);
}

}  // namespace server::ranking
