// Players: their state, their secret's hash, and the ranking index kept in step with score and
// name. Every change of a player goes through save(), so the index never drifts.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "server/storage/database.h"

namespace server::players {

// A new player starts as the client starts one: 3 stars, 3 scissors, 3 bombs, no name, face "0".
struct Player {
    std::int64_t num = 0;  // the row's own number (DatoPlayer "id")
    std::string usuario;
    std::string nombre;
    std::int32_t estrellas = 3;
    std::int32_t puntaje = 0;
    std::string avatar = "0";
    std::int32_t level = 0;
    std::int32_t tijeras = 3;
    std::int32_t bombas = 3;
    std::string secretHash;
};

// The player with that id, if any.
Result<std::optional<Player>> find(sql::Connection& db, std::string_view usuario);
// The player with that row number (inside a write transaction, locking the row on PostgreSQL).
Result<std::optional<Player>> findByNum(sql::Connection& db, std::int64_t num);
// The same inside a write transaction, locking the row until the transaction ends.
Result<std::optional<Player>> findForUpdate(sql::Connection& db, std::string_view usuario);
// Creates a player with the starting state and that secret: the new row, or nothing when the
// id exists already.
Result<std::optional<Player>> create(sql::Connection& db, std::string_view usuario, std::string_view secretHash,
                                    std::int64_t nowMillis);
// The id of the player whose secret has that hash.
Result<std::optional<std::string>> findBySecret(sql::Connection& db, std::string_view secretHash);
// SQLite finds players by secret in memory (a 64-bit prefix of the hash and the row number, 12
// bytes a player): filled here at start, about half a second per million players.
Result<void> prepareSecrets(sql::Connection& db);
// Stores the state of after (before is the row as read in this transaction; its number, when
// set, finds the row) and moves the player in the ranking index when score or name changed.
Result<void> save(sql::Connection& db, const Player& before, const Player& after);

// Up to limit named players other than those in exclude, starting at a random point of the
// registration order and wrapping round.
Result<std::vector<Player>> randomNamed(sql::Connection& db, std::mt19937_64& random, int limit,
                                        const std::vector<std::string>& exclude);

}  // namespace server::players

namespace server::ranking {

// The ranking order: higher score first, ties by id. On PostgreSQL the index counts named
// players by a 40-bit key (rankKey, stored with each player: the score, then the inverted first 8
// bits of the id) in buckets of 5 levels, 8 bits each, so a rank is a sum over at most 5 x 255 bucket rows plus a count of the players who share
// the key (the same score and the same first two id digits: 1 in 256 of a tie), whatever the
// number of players.
inline constexpr int kLevels = 5;
std::int64_t rankKey(std::int32_t puntaje, std::string_view usuario);

// On SQLite the index is not a table: every named player has an entry in memory
// (sql::KeyCounts) whose key orders as the lists do (orderKey: the score, then the id's first 8
// digits inverted) beside the player's row number, filled from the players table at the first
// read (prepare() does it at start: about a second per million players) and moved when a write
// commits, so a save writes no index page. Ranks, the best and the neighbours are walked there
// and their few rows read by number. (One process per SQLite file, as its writes go through one
// writer anyway.)
std::int64_t orderKey(std::int32_t puntaje, std::string_view usuario);
// Moves one player's entry (row number num) in that index: from and to are its orderKey before
// and after, nothing when unnamed.
Result<void> moveEntry(sql::Connection& db, std::int64_t num, std::optional<std::int64_t> from, std::optional<std::int64_t> to);
//
// On PostgreSQL one player's key moves in the bucket rows: save() adds the change as one delta
// row (the key before and after) instead of updating them, since the coarse buckets are shared
// by most players, and a row updated by every save would make the saves wait for one another's
// commits. compact() folds the deltas in; ranks count both.
// Folds the delta rows into the buckets (PostgreSQL; one process at a time, others skip); the
// rows it changed (the deltas folded and the bucket rows they moved).
Result<std::int64_t> compact(sql::Connection& db);
// Builds the index again from the players table (after a bulk load).
Result<void> rebuild(sql::Connection& db);
// Reads the index into memory now (SQLite), so the first read does not wait for it.
Result<void> prepare(sql::Connection& db);

struct Position {
    std::int64_t rank = 0;  // 1-based among the named players; an unnamed one is placed where it would be
    std::string nombre;
    std::int32_t puntaje = 0;
    std::string avatar;
};
// The player's rank with its row (on PostgreSQL in one statement); nothing for an unknown id.
Result<std::optional<Position>> positionOf(sql::Connection& db, std::string_view usuario);

struct Ranked {
    std::string usuario;
    std::string nombre;
    std::int32_t puntaje = 0;
    std::string avatar;
};

// The first limit named players in ranking order.
Result<std::vector<Ranked>> top(sql::Connection& db, int limit);
// Up to limit named players ranked just above (or below) a score, nearest first. With a sender,
// players on that same score are placed by the tie order around the sender, who is never listed;
// without one only strictly higher (lower) scores count.
Result<std::vector<Ranked>> above(sql::Connection& db, std::int32_t puntaje, const std::optional<std::string>& sender, int limit);
Result<std::vector<Ranked>> below(sql::Connection& db, std::int32_t puntaje, const std::optional<std::string>& sender, int limit);

}  // namespace server::ranking
