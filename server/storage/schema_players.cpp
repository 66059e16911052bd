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
constexpr std::string_view kNothing = "SELECT 1;";  // a step that touches one of the stores only


// Step 6: on PostgreSQL a score change adds one row to rank_deltas, the key before and after
// (NULL for none), instead of one row per bucket that changes (about 7, each with an entry in
// the deltas' index, most of them on the few pages of the coarse buckets every save shares).
// The deltas pending are folded into the buckets first. SQLite keeps no deltas.
constexpr std::string_view kMovesPostgres = R"sql(
INSERT INTO rank_buckets (lvl, bucket, n) SELECT lvl, bucket, sum(n) FROM rank_deltas GROUP BY lvl, bucket
  ON CONFLICT (lvl, bucket) DO UPDATE SET n = rank_buckets.n + excluded.n;
DROP TABLE rank_deltas;
CREATE TABLE rank_deltas (
  from_key BIGINT,
  to_key BIGINT
) WITH (autovacuum_vacuum_scale_factor = 0, autovacuum_vacuum_threshold = 5000,
        autovacuum_vacuum_insert_scale_factor = 0, autovacuum_vacuum_insert_threshold = 5000);
-- A rank counts only the changes that touch the keys above it (the higher of the two keys
-- above its own), however many rows the table has held.
CREATE INDEX rank_deltas_higher ON rank_deltas ((greatest(from_key, to_key))) INCLUDE (from_key, to_key);
)sql";

// Step 7: SQLite finds a player by secret in memory (see players::findBySecret), so the secret
// index goes: a registration no longer adds an entry at a random place of it. PostgreSQL keeps it.
constexpr std::string_view kSecretsSqlite = "DROP INDEX players_secret;";

}  // namespace

std::vector<Migration> playersSchema() {
    return {{4, "players: the secret index on the first 16 digits of the hash", kPlayersSqlite, kPlayersPostgres},
            {5, "players: no score index on SQLite, whose lists come from the ranking index", kRankedSqlite, kNothing},
            {6, "rank_deltas: one row per score change on PostgreSQL", kNothing, kMovesPostgres},
            {7, "players: no secret index on SQLite, which finds secrets in memory", kSecretsSqlite, kNothing}};
}

}  // namespace server::sql
