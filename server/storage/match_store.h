// Matches: one row per match, from the offer to its end, and the pending matches of the quick
// match family. Every function that changes a row runs inside the write transaction that the
// dispatcher opened for the request; the row a handler decides on is read with lock(), so two
// requests on one match are put one after the other by the store itself (SQLite's write lock,
// PostgreSQL's row lock), never by anything inside one server process.
//
//   1. states, windows and the stored row
//   2. offers, the search with its hold, and the start of a match
//   3. the match in play: turns and its end
//   4. the reads of the match list
//   5. the pending-match family
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire.h"
#include "server/storage/database.h"

namespace server::matches {

// ---- 1. states, windows, the row ------------------------------------------------------------

// Held is an offered match with a holder; Free is no row at all.
namespace state {
inline constexpr std::string_view kOffered = "offered";
inline constexpr std::string_view kPlaying = "playing";
inline constexpr std::string_view kClosed = "closed";
inline constexpr std::string_view kWon = "won";
inline constexpr std::string_view kPending = "pending";
inline constexpr std::string_view kPreplaying = "preplaying";
}  // namespace state

// A hold neither released nor confirmed for this long lapses: the searcher's program may have
// closed, and the challenge would otherwise be lost to everyone.
inline constexpr std::int64_t kHoldLapseMs = 3 * 60 * 1000;
// A match in play with no move for this long is old: no longer listed, deleted on request.
inline constexpr std::int64_t kPlayWindowMs = 3LL * 24 * 60 * 60 * 1000;
// A pending match not renewed for this long is no longer offered to anyone.
inline constexpr std::int64_t kPendingWindowMs = 2 * 60 * 1000;
// A match starts with both pieces on the first square of the board.
inline constexpr std::int32_t kFirstSquare = 1;
inline constexpr std::string_view kNobody = "NADIE";

// Where a side's last roll stands. The square a won question reached comes after its roll, once;
// a lost question sends nothing, so its roll stays open.
namespace roll {
inline constexpr std::string_view kNone = "none";  // no roll yet
inline constexpr std::string_view kOpen = "open";  // rolled; its square has not come
inline constexpr std::string_view kWon = "won";    // its square came: the same player may roll on
}  // namespace roll

struct Match {
    std::int64_t id = 0;
    std::string state;
    std::string host;   // jugador1solicita
    std::string guest;  // jugador2recibe, "" until somebody plays it
    std::string quienjugo;
    std::string holder;  // "" when nobody holds it
    std::int64_t heldMs = 0;
    std::int64_t movedMs = 0;
    std::string roll1 = std::string(roll::kNone);  // the host's last roll
    std::string roll2 = std::string(roll::kNone);  // the guest's

    const std::string& player(int side) const { return side == 1 ? host : guest; }
    const std::string& lastRoll(int side) const { return side == 1 ? roll1 : roll2; }
    bool participant(std::string_view player) const { return player == host || (!guest.empty() && player == guest); }
    // Held by that player, and the hold has not lapsed at now.
    bool heldBy(std::string_view player, std::int64_t now) const {
        return state == state::kOffered && holder == player && now - heldMs < kHoldLapseMs;
    }
};

// The row of a match, for a read.
Result<std::optional<Match>> find(sql::Connection& db, std::int64_t id);
// The same inside a write transaction, locking the row until the transaction ends.
Result<std::optional<Match>> lock(sql::Connection& db, std::int64_t id);

// The sixteen members of the match record; the scores are the players' current ones.
Result<std::optional<net::Desafioo>> record(sql::Connection& db, std::int64_t id);

// ---- 2. offers, search and hold, start --------------------------------------------------------

// Offers a challenge from the host at that slot; nothing when one is open there already.
Result<void> offer(sql::Connection& db, std::string_view host, std::int32_t slot, std::string_view avatar,
                   std::string_view nombre, std::int64_t now);
// The host's open (offered or held) challenges at that slot.
Result<std::int64_t> openOffers(sql::Connection& db, std::string_view host, std::int32_t slot);
// Withdraws the host's open challenge at that slot, held or not.
Result<void> withdraw(sql::Connection& db, std::string_view host, std::int32_t slot);

// In one step: releases the hold the searcher has, frees lapsed holds, and holds the oldest
// offered challenge of another player that nobody holds for the searcher.
Result<std::optional<net::Oponente>> searchAndHold(sql::Connection& db, std::string_view searcher, std::int64_t now);
// Starts the hold's time again.
Result<void> renewHold(sql::Connection& db, std::int64_t id, std::int64_t now);
Result<void> release(sql::Connection& db, std::int64_t id);
// The held challenge becomes a match in play with that guest; squares, counts and turn start over.
Result<void> start(sql::Connection& db, std::int64_t id, std::string_view guest, std::string_view avatar,
                   std::string_view nombre, std::int32_t slot, std::int64_t now);

// ---- 3. in play -------------------------------------------------------------------------------

// A roll of a side (1 the host, 2 the guest): its roll count, the player as the last to play, and
// the roll open.
Result<void> recordRoll(sql::Connection& db, std::int64_t id, int side, std::int32_t rolls, std::string_view player,
                        std::int64_t now);
// The square a side's open roll reached with a won question, and its roll count; the roll is won.
Result<void> recordSquare(sql::Connection& db, std::int64_t id, int side, std::int32_t rolls, std::int32_t square,
                          std::int64_t now);
Result<void> close(sql::Connection& db, std::int64_t id);
Result<void> win(sql::Connection& db, std::int64_t id, std::string_view winner);
// Deletes the player's matches in play or closed whose last move was at cutoff or earlier.
Result<void> deleteIdle(sql::Connection& db, std::string_view player, std::int64_t cutoff);

// ---- 4. reads of the match list ---------------------------------------------------------------

// The newest match in play in that slot of the host's (side 1) or the guest's (side 2) list.
Result<std::optional<net::Desafioo>> inSlot(sql::Connection& db, int side, std::string_view player, std::int32_t slot);
// The player's matches in play, as host or guest, with a move later than after; oldest match first.
Result<std::vector<net::Partida>> playingSince(sql::Connection& db, std::string_view player, std::int64_t after);
// The players met in matches, the latest match first, each once, at most limit.
Result<std::vector<std::string>> recentOpponents(sql::Connection& db, std::string_view player, int limit);

// ---- 5. pending matches -------------------------------------------------------------------------

// A pending match of the host, to take the slot in the host's list once in play. Nothing when
// the host has a live pending or pre-playing match; a lapsed one is made afresh.
Result<void> createPending(sql::Connection& db, std::string_view host, std::int32_t slot, std::string_view nombre,
                           std::int64_t now);
Result<void> renewPending(sql::Connection& db, std::int64_t id, std::int64_t now);
// Pending to pre-playing with the player who takes it as guest, and back (the guest leaves).
Result<void> take(sql::Connection& db, std::int64_t id, std::string_view guest, std::string_view nombre, std::int64_t now);
Result<void> untake(sql::Connection& db, std::int64_t id, std::int64_t now);
// Pre-playing to in play: squares, counts and turn start over.
Result<void> play(sql::Connection& db, std::int64_t id, std::int64_t now);
// Other players' pending matches renewed later than after, the freshest first, at most limit.
Result<std::vector<net::Partida>> pendingOfOthers(sql::Connection& db, std::string_view player, std::int64_t after, int limit);
// The player's own pending or pre-playing match renewed later than after.
Result<std::vector<net::Partida>> ownPending(sql::Connection& db, std::string_view player, std::int64_t after);

}  // namespace server::matches
