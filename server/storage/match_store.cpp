/*
 * Reads and writes the rows of the matches table, one SQL statement or a few per call, and turns
 * what comes back into Match or the wire records. A row goes from offered to playing, or from
 * pending through preplaying to playing, and from there to closed or won. The changes by id name
 * no state in their WHERE and do not report whether a row matched, so the caller reads the row
 * with lock() in the same transaction and decides before it calls them. The reads that return
 * records share one select list and differ only in the condition put after it.
 */
#include "server/storage/match_store.h"

#include <string>

#include "server/storage/wire_rows.h"

namespace server::matches {

namespace {

using sql::Dialect;
using sql::Rows;

bool postgres(const sql::Connection& db) { return db.dialect() == Dialect::Postgres; }

// For statements whose rows nobody needs: only success or failure goes back, so a change that
// matched no row looks the same as one that did.
Result<void> run(sql::Connection& db, std::string_view statement, std::initializer_list<sql::Value> params) {
    TRY(db.query(statement, params));
    return {};
}

// The sixteen members in the order of Partida's table; Desafioo takes the same values by name.
constexpr std::string_view kRecord =
    "SELECT m.id, m.jugador1solicita, m.jugador2recibe, coalesce(p1.puntaje, 0), coalesce(p2.puntaje, 0), "
    "m.jugador1nivel, m.jugador2nivel, m.quienjugo, m.cantidadjugadas1, m.cantidadjugadas2, m.posicion1, m.posicion2, "
    "m.avatar1, m.avatar2, m.nombre1, m.nombre2 "
    "FROM matches m LEFT JOIN players p1 ON p1.usuario = m.jugador1solicita "
    "LEFT JOIN players p2 ON p2.usuario = m.jugador2recibe ";

// The rest is glued straight onto kRecord, which ends in a space, and has to use its aliases m, p1
// and p2. The joins are LEFT JOINs so that a match without a guest still yields a row, with 0 as
// the missing player's score.
std::string recordQuery(std::string_view rest) { return std::string(kRecord) + std::string(rest); }

Result<std::vector<net::Partida>> partidas(sql::Connection& db, const std::string& statement,
                                           std::initializer_list<sql::Value> params) {
    TRY_ASSIGN(Rows rows, db.query(statement, params));
    return sql::recordsOf<net::Partida>(rows);
}

// Only the first row is used, so the statement itself must pick the match wanted, by id or by
// ORDER BY with LIMIT 1. No row is a success with an empty optional, not an error.
Result<std::optional<net::Desafioo>> oneDesafio(sql::Connection& db, const std::string& statement,
                                                std::initializer_list<sql::Value> params) {
    TRY_ASSIGN(std::vector<net::Partida> list, partidas(db, statement, params));
    if (list.empty()) return std::optional<net::Desafioo>{};
    return std::optional<net::Desafioo>{net::recordAs<net::Desafioo>(list.front())};
}

// ---- 1 ----

Result<std::optional<Match>> findWith(sql::Connection& db, std::int64_t id, bool locking) {
    static constexpr std::string_view kFind =
        "SELECT id, state, jugador1solicita, jugador2recibe, quienjugo, holder, held_ms, moved_ms, roll1, roll2 "
        "FROM matches WHERE id = $1";
    // Static because the query below takes it as a string_view: the text has to outlive that
    // expression, and it is built once.
    static const std::string kFindLocked = std::string(kFind) + " FOR UPDATE";
    // SQLite's write transaction holds the whole file already.
    TRY_ASSIGN(Rows rows, db.query(locking && postgres(db) ? std::string_view(kFindLocked) : kFind, {id}));
    if (rows.empty()) return std::optional<Match>{};
    Match m;
    // The column numbers below follow the select list of kFind; a column added in the middle
    // shifts all those after it.
    m.id = rows.integer(0, 0);
    m.state = rows.text(0, 1);
    m.host = rows.text(0, 2);
    m.guest = rows.text(0, 3);
    m.quienjugo = rows.text(0, 4);
    m.holder = rows.text(0, 5);
    m.heldMs = rows.integer(0, 6);
    m.movedMs = rows.integer(0, 7);
    m.roll1 = rows.text(0, 8);
    m.roll2 = rows.text(0, 9);
    return std::optional<Match>{std::move(m)};
}

}  // namespace

Result<std::optional<Match>> find(sql::Connection& db, std::int64_t id) { return findWith(db, id, false); }
Result<std::optional<Match>> lock(sql::Connection& db, std::int64_t id) { return findWith(db, id, true); }

Result<std::optional<net::Desafioo>> record(sql::Connection& db, std::int64_t id) {
    static const std::string kById = recordQuery("WHERE m.id = $1");
    return oneDesafio(db, kById, {id});
}

// ---- 2 ----

Result<void> offer(sql::Connection& db, std::string_view host, std::int32_t slot, std::string_view avatar,
                   std::string_view nombre, std::int64_t now) {
    // The unique index on open offers turns a second offer at the same slot into nothing.
    return run(db,
               "INSERT INTO matches (state, jugador1solicita, posicion1, avatar1, nombre1, created_ms, moved_ms) "
               "VALUES ('offered', $1, $2, $3, $4, $5, $5) ON CONFLICT DO NOTHING",
               {host, std::int64_t{slot}, avatar, nombre, now});
}

// Held challenges count too, since a hold sets holder and held_ms and leaves the state at offered.
Result<std::int64_t> openOffers(sql::Connection& db, std::string_view host, std::int32_t slot) {
    TRY_ASSIGN(Rows rows, db.query(
        "SELECT count(*) FROM matches WHERE jugador1solicita = $1 AND posicion1 = $2 AND state = 'offered'",
        {host, std::int64_t{slot}}));
    // A count(*) without GROUP BY gives exactly one row even when nothing matches, so there is no
    // check for an empty result.
    return rows.integer(0, 0);
}

Result<void> withdraw(sql::Connection& db, std::string_view host, std::int32_t slot) {
    return run(db, "DELETE FROM matches WHERE jugador1solicita = $1 AND posicion1 = $2 AND state = 'offered'",
               {host, std::int64_t{slot}});
}

// Two steps in a fixed order: first the searcher's own and the lapsed holds are cleared, then the
// lowest id that is free is taken, so a challenge freed by the first step can be handed out by the
// second. With 5 and 8 on offer and 5 held by this searcher, 5 is freed and, being the lowest,
// taken again. The lapse limit agrees with Match::heldBy: at now = 200000 the limit is 20000, and
// a hold from 20000 has lapsed for both, while one from 20001 still stands.
Result<std::optional<net::Oponente>> searchAndHold(sql::Connection& db, std::string_view searcher, std::int64_t now) {
    // A searcher holds at most one challenge: the screens search again without releasing first,
    // so the search releases the searcher's hold. It also frees the holds that have lapsed.
    std::int64_t lapsed = now - kHoldLapseMs;  // held at or before this: lapsed
    Rows held;
    if (postgres(db)) {
        // A hold is a reservation that lapses by itself: the commit need not wait for the disk.
        // After a crash of the database the last holds may be gone (the panel's confirmation is
        // then refused); what is committed stays consistent.
        TRY(run(db, "SET LOCAL synchronous_commit = off", {}));
        // Rows another search is busy with are skipped, not waited for: searches go on side by
        // side and none can take a row another one took.
        TRY(run(db,
                "UPDATE matches SET holder = NULL, held_ms = NULL WHERE holder = $1 OR id = ANY(ARRAY("
                "SELECT id FROM matches WHERE held_ms IS NOT NULL AND held_ms <= $2 ORDER BY held_ms LIMIT 64 "
                "FOR UPDATE SKIP LOCKED))",
                {searcher, lapsed}));
        // The inner select locks the row it picks and passes over rows locked by others, so two
        // searches at once get different challenges. An empty result can therefore also mean that
        // the remaining offers were busy at that moment.
        TRY_ASSIGN(held, db.query(
            "UPDATE matches SET holder = $1, held_ms = $2 WHERE id = (SELECT id FROM matches "
            "WHERE state = 'offered' AND holder IS NULL AND jugador1solicita <> $1 ORDER BY id LIMIT 1 "
            "FOR UPDATE SKIP LOCKED) AND holder IS NULL RETURNING id, jugador1solicita, avatar1, nombre1",
            {searcher, now}));
    } else {
        // Writes to the file run one at a time (one writer in this process, the file lock between
        // processes): nobody else searches meanwhile.
        TRY(run(db,
                "UPDATE matches SET holder = NULL, held_ms = NULL "
                "WHERE holder = $1 OR (held_ms IS NOT NULL AND held_ms <= $2)",
                {searcher, lapsed}));
        TRY_ASSIGN(held, db.query(
            "UPDATE matches SET holder = $1, held_ms = $2 WHERE id = (SELECT id FROM matches "
            "WHERE state = 'offered' AND holder IS NULL AND jugador1solicita <> $1 ORDER BY id LIMIT 1) "
            "RETURNING id, jugador1solicita, avatar1, nombre1",
            {searcher, now}));
    }
    if (held.empty()) return std::optional<net::Oponente>{};
    return std::optional<net::Oponente>{sql::recordAt<net::Oponente>(held, 0)};
}

// Neither the holder nor the state is looked at here; that the hold is still the player's must be
// settled beforehand.
Result<void> renewHold(sql::Connection& db, std::int64_t id, std::int64_t now) {
    return run(db, "UPDATE matches SET held_ms = $2 WHERE id = $1", {id, now});
}

// Both columns are cleared together: the search looks for a NULL holder, while the sweep of lapsed
// holds goes by held_ms.
Result<void> release(sql::Connection& db, std::int64_t id) {
    return run(db, "UPDATE matches SET holder = NULL, held_ms = NULL WHERE id = $1", {id});
}

Result<void> start(sql::Connection& db, std::int64_t id, std::string_view guest, std::string_view avatar,
                   std::string_view nombre, std::int32_t slot, std::int64_t now) {
    // The host's slot, avatar and name stay as the offer wrote them. The literals 'NADIE' and
    // 'none' repeat kNobody and roll::kNone, so they have to change together with those.
    return run(db,
               "UPDATE matches SET state = 'playing', jugador2recibe = $2, avatar2 = $3, nombre2 = $4, posicion2 = $5, "
               "holder = NULL, held_ms = NULL, jugador1nivel = $6, jugador2nivel = $6, cantidadjugadas1 = 0, "
               "cantidadjugadas2 = 0, quienjugo = 'NADIE', roll1 = 'none', roll2 = 'none', moved_ms = $7 WHERE id = $1",
               {id, guest, avatar, nombre, std::int64_t{slot}, std::int64_t{kFirstSquare}, now});
}

// ---- 3 ----

Result<void> recordRoll(sql::Connection& db, std::int64_t id, int side, std::int32_t rolls, std::string_view player,
                        std::int64_t now) {
    // Two whole statements, because a column name cannot be a bound parameter.
    static constexpr std::string_view kRoll[2] = {
        "UPDATE matches SET cantidadjugadas1 = $2, quienjugo = $3, roll1 = 'open', moved_ms = $4 WHERE id = $1",
        "UPDATE matches SET cantidadjugadas2 = $2, quienjugo = $3, roll2 = 'open', moved_ms = $4 WHERE id = $1"};
    // Side 1 picks the first statement and every other value the second. The count is stored as
    // given, not added to, so the caller works out the new total.
    return run(db, kRoll[side == 1 ? 0 : 1], {id, std::int64_t{rolls}, player, now});
}

Result<void> recordSquare(sql::Connection& db, std::int64_t id, int side, std::int32_t rolls, std::int32_t square,
                          std::int64_t now) {
    // The last player stays: the other side may have rolled while this one played its question.
    static constexpr std::string_view kSquare[2] = {
        "UPDATE matches SET cantidadjugadas1 = $2, jugador1nivel = $3, roll1 = 'won', moved_ms = $4 WHERE id = $1",
        "UPDATE matches SET cantidadjugadas2 = $2, jugador2nivel = $3, roll2 = 'won', moved_ms = $4 WHERE id = $1"};
    // Here $3 is the square and $4 the time, unlike in recordRoll, where $3 is the player.
    return run(db, kSquare[side == 1 ? 0 : 1], {id, std::int64_t{rolls}, std::int64_t{square}, now});
}

// The time of the last move is left alone, so deleteIdle still measures a closed match from its
// last move. The lists ask for 'playing' and drop it at once.
Result<void> close(sql::Connection& db, std::int64_t id) {
    return run(db, "UPDATE matches SET state = 'closed' WHERE id = $1", {id});
}

Result<void> win(sql::Connection& db, std::int64_t id, std::string_view winner) {
    return run(db, "UPDATE matches SET state = 'won', ganador = $2 WHERE id = $1", {id, winner});
}

// The limit is inclusive where playingSince asks for strictly later: with 1000 given to both, a
// match last moved at 1000 is deleted and not listed, and one moved at 1001 is listed and kept.
// Offers and pending matches are not touched.
Result<void> deleteIdle(sql::Connection& db, std::string_view player, std::int64_t cutoff) {
    // Won matches stay: they keep the winner for later statistics.
    if (Result<void> r = run(db,
                             "DELETE FROM matches WHERE jugador1solicita = $1 AND state IN ('playing', 'closed') "
                             "AND moved_ms <= $2",
                             {player, cutoff});
        !r)
        return r;
    // The same for the matches where the player is the guest; reached only when the first delete
    // succeeded.
    return run(db,
               "DELETE FROM matches WHERE jugador2recibe = $1 AND state IN ('playing', 'closed') AND moved_ms <= $2",
               {player, cutoff});
}

// ---- 4 ----

Result<std::optional<net::Desafioo>> inSlot(sql::Connection& db, int side, std::string_view player, std::int32_t slot) {
    // Each side files the match under its own slot number, posicion1 for the host and posicion2
    // for the guest, so the side decides both columns of the condition. If matches 7 and 12 are
    // both in play in the slot, 12 is returned.
    static const std::string kHost =
        recordQuery("WHERE m.jugador1solicita = $1 AND m.posicion1 = $2 AND m.state = 'playing' ORDER BY m.id DESC LIMIT 1");
    static const std::string kGuest =
        recordQuery("WHERE m.jugador2recibe = $1 AND m.posicion2 = $2 AND m.state = 'playing' ORDER BY m.id DESC LIMIT 1");
    return oneDesafio(db, side == 1 ? kHost : kGuest, {player, std::int64_t{slot}});
}

Result<std::vector<net::Partida>> playingSince(sql::Connection& db, std::string_view player, std::int64_t after) {
    static const std::string kPlaying = recordQuery(
        "WHERE m.state = 'playing' AND (m.jugador1solicita = $1 OR m.jugador2recibe = $1) AND m.moved_ms > $2 "
        "ORDER BY m.id");
    return partidas(db, kPlaying, {player, after});
}

// Each match gives the player on the other side, whichever side this player had, and the grouping
// keeps each opponent's highest match id. Having met A in matches 3 and 9 and B in match 7, the
// result is A, then B. Rows with no guest yet are left out, and opponents from deleted matches are
// no longer known.
Result<std::vector<std::string>> recentOpponents(sql::Connection& db, std::string_view player, int limit) {
    TRY_ASSIGN(Rows rows, db.query(
        "SELECT other FROM ("
        " SELECT jugador2recibe AS other, id FROM matches WHERE jugador1solicita = $1 AND jugador2recibe <> ''"
        " UNION ALL"
        " SELECT jugador1solicita AS other, id FROM matches WHERE jugador2recibe = $1"
        ") met GROUP BY other ORDER BY max(id) DESC LIMIT $2",
        {player, std::int64_t{limit}}));
    std::vector<std::string> ids;
    for (std::size_t r = 0; r < rows.size(); ++r) ids.push_back(rows.text(r, 0));
    return ids;
}

// ---- 5 ----

Result<void> createPending(sql::Connection& db, std::string_view host, std::int32_t slot, std::string_view nombre,
                           std::int64_t now) {
    // A lapsed one (its players went away) is made afresh instead of piling up.
    TRY_ASSIGN(Rows renewed, db.query(
        "UPDATE matches SET state = 'pending', posicion1 = $2, nombre1 = $3, jugador2recibe = '', nombre2 = '', "
        "created_ms = $4, moved_ms = $4 WHERE jugador1solicita = $1 AND state IN ('pending', 'preplaying') "
        "AND moved_ms <= $5 RETURNING id",
        {host, std::int64_t{slot}, nombre, now, now - kPendingWindowMs}));
    // The lapsed row was reused under its old id, so no insert is needed. With the window of
    // 120000 ms and now = 500000, a row last renewed at 380000 is reused; one from 380001 is still
    // live, and the insert below then leaves it as it is. Both cases return success.
    if (!renewed.empty()) return {};
    // The unique index on a host's pending matches turns a second live one into nothing.
    return run(db,
               "INSERT INTO matches (state, jugador1solicita, posicion1, nombre1, created_ms, moved_ms) "
               "VALUES ('pending', $1, $2, $3, $4, $4) ON CONFLICT DO NOTHING",
               {host, std::int64_t{slot}, nombre, now});
}

// For a pending match moved_ms is the time of its last renewal, the value that the window and the
// lists are measured by.
Result<void> renewPending(sql::Connection& db, std::int64_t id, std::int64_t now) {
    return run(db, "UPDATE matches SET moved_ms = $2 WHERE id = $1", {id, now});
}

Result<void> take(sql::Connection& db, std::int64_t id, std::string_view guest, std::string_view nombre, std::int64_t now) {
    return run(db, "UPDATE matches SET state = 'preplaying', jugador2recibe = $2, nombre2 = $3, moved_ms = $4 WHERE id = $1",
               {id, guest, nombre, now});
}

// The guest goes back to the empty string, which Match::participant treats as nobody. Setting
// moved_ms gives the match a fresh window, so it can be listed for others again.
Result<void> untake(sql::Connection& db, std::int64_t id, std::int64_t now) {
    return run(db, "UPDATE matches SET state = 'pending', jugador2recibe = '', nombre2 = '', moved_ms = $2 WHERE id = $1",
               {id, now});
}

// The guest and the names were written by take() and createPending() and stay; $2 puts both pieces
// on the same first square.
Result<void> play(sql::Connection& db, std::int64_t id, std::int64_t now) {
    return run(db,
               "UPDATE matches SET state = 'playing', jugador1nivel = $2, jugador2nivel = $2, cantidadjugadas1 = 0, "
               "cantidadjugadas2 = 0, quienjugo = 'NADIE', roll1 = 'none', roll2 = 'none', moved_ms = $3 WHERE id = $1",
               {id, std::int64_t{kFirstSquare}, now});
}

// A match that somebody has taken is 'preplaying' and so drops out of this list until untake()
// puts it back. Equal renewal times are ordered by the higher id, which keeps the order the same
// from call to call.
Result<std::vector<net::Partida>> pendingOfOthers(sql::Connection& db, std::string_view player, std::int64_t after, int limit) {
    static const std::string kOthers = recordQuery(
        "WHERE m.state = 'pending' AND m.moved_ms > $2 AND m.jugador1solicita <> $1 ORDER BY m.moved_ms DESC, m.id DESC "
        "LIMIT $3");
    return partidas(db, kOthers, {player, after, std::int64_t{limit}});
}

// Pre-playing is included, so the host still finds the match after a guest has taken it.
Result<std::vector<net::Partida>> ownPending(sql::Connection& db, std::string_view player, std::int64_t after) {
    static const std::string kOwn = recordQuery(
        "WHERE m.jugador1solicita = $1 AND m.state IN ('pending', 'preplaying') AND m.moved_ms > $2");
    return partidas(db, kOwn, {player, after});
}

}  // namespace server::matches
