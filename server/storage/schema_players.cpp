// Schema step 4: the index that finds a player by secret holds the first 16 digits of the hash
// (64 bits, the whole hash is compared after) instead of all 64: a quarter of the entry, so a
// million players' index has a quarter of the pages, and a registration writes into an index
// that mostly stays in the page cache. The ranking index of SQLite is kept in memory, so its
// table is emptied there.
#include "server/storage/migrations.h"

namespace server::sql {

namespace {

constexpr std::string_view kPlayersSqlite = R"sql(
DROP INDEX players_secret;
CREATE INDEX players_secret ON players (substr(secret_hash, 1, 16));
DELETE FROM rank_buckets;
DELETE FROM rank_deltas;
)sql";

constexpr std::string_view kPlayersPostgres = R"sql(
DROP INDEX players_secret;
CREATE INDEX players_secret ON players ((substr(secret_hash, 1, 16)));
)sql";

// Step 5: SQLite walks its lists (the best, the neighbours) in the ranking index in memory, which
// orders as they do and holds each player's row number, so the score index is dropped there: a
// save no longer moves the player's entry in it. PostgreSQL keeps it.
constexpr std::string_view kRankedSqlite = "DROP INDEX players_ranked;";
constexpr std::string_view kRankedPostgres = "SELECT 1;";

}  // namespace

std::vector<Migration> playersSchema() {
    return {{4, "players: the secret index on the first 16 digits of the hash", kPlayersSqlite, kPlayersPostgres},
            {5, "players: no score index on SQLite, whose lists come from the ranking index", kRankedSqlite, kRankedPostgres}};
}

}  // namespace server::sql
