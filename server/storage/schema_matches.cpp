// Schema steps 2 and 3: the match table. One row per match, whatever its state; the wire record's members
// keep their wire names, the server's own columns are in English.
//
// The partial indexes carry the rules the store must hold under concurrency:
//   - matches_open_offer: one open offer per host and slot, so a repeated offer creates nothing;
//   - matches_one_hold: a searcher holds at most one challenge;
//   - matches_one_pending: a host has at most one pending (or pre-playing) match;
//   - matches_free_offers: the search queue, oldest first, without the held ones.
// Their WHERE clauses name the states as constants, and the statements that use them repeat the
// same constants, so both planners pick them.
#include "server/storage/migrations.h"

namespace server::sql {

namespace {

constexpr std::string_view kMatchesSqlite = R"sql(
CREATE TABLE matches (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  state TEXT NOT NULL CHECK (state IN ('offered', 'playing', 'closed', 'won', 'pending', 'preplaying')),
  jugador1solicita TEXT NOT NULL,
  jugador2recibe TEXT NOT NULL DEFAULT '',
  posicion1 INTEGER NOT NULL,
  posicion2 INTEGER,
  avatar1 TEXT NOT NULL DEFAULT '',
  avatar2 TEXT NOT NULL DEFAULT '',
  nombre1 TEXT NOT NULL DEFAULT '',
  nombre2 TEXT NOT NULL DEFAULT '',
  jugador1nivel INTEGER NOT NULL DEFAULT 1,
  jugador2nivel INTEGER NOT NULL DEFAULT 1,
  cantidadjugadas1 INTEGER NOT NULL DEFAULT 0,
  cantidadjugadas2 INTEGER NOT NULL DEFAULT 0,
  quienjugo TEXT NOT NULL DEFAULT 'NADIE',
  ganador TEXT,
  holder TEXT,
  held_ms BIGINT,
  created_ms BIGINT NOT NULL,
  moved_ms BIGINT NOT NULL
);
CREATE UNIQUE INDEX matches_open_offer ON matches (jugador1solicita, posicion1) WHERE state = 'offered';
CREATE INDEX matches_free_offers ON matches (id) WHERE state = 'offered' AND holder IS NULL;
CREATE UNIQUE INDEX matches_one_hold ON matches (holder) WHERE holder IS NOT NULL;
CREATE INDEX matches_hold_age ON matches (held_ms) WHERE held_ms IS NOT NULL;
CREATE UNIQUE INDEX matches_one_pending ON matches (jugador1solicita) WHERE state IN ('pending', 'preplaying');
CREATE INDEX matches_fresh_pending ON matches (moved_ms) WHERE state = 'pending';
CREATE INDEX matches_host ON matches (jugador1solicita, posicion1);
CREATE INDEX matches_guest ON matches (jugador2recibe, posicion2);
)sql";

constexpr std::string_view kMatchesPostgres = R"sql(
CREATE TABLE matches (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  state TEXT COLLATE "C" NOT NULL CHECK (state IN ('offered', 'playing', 'closed', 'won', 'pending', 'preplaying')),
  jugador1solicita TEXT COLLATE "C" NOT NULL,
  jugador2recibe TEXT COLLATE "C" NOT NULL DEFAULT '',
  posicion1 INTEGER NOT NULL,
  posicion2 INTEGER,
  avatar1 TEXT NOT NULL DEFAULT '',
  avatar2 TEXT NOT NULL DEFAULT '',
  nombre1 TEXT NOT NULL DEFAULT '',
  nombre2 TEXT NOT NULL DEFAULT '',
  jugador1nivel INTEGER NOT NULL DEFAULT 1,
  jugador2nivel INTEGER NOT NULL DEFAULT 1,
  cantidadjugadas1 INTEGER NOT NULL DEFAULT 0,
  cantidadjugadas2 INTEGER NOT NULL DEFAULT 0,
  quienjugo TEXT COLLATE "C" NOT NULL DEFAULT 'NADIE',
  ganador TEXT COLLATE "C",
  holder TEXT COLLATE "C",
  held_ms BIGINT,
  created_ms BIGINT NOT NULL,
  moved_ms BIGINT NOT NULL
);
CREATE UNIQUE INDEX matches_open_offer ON matches (jugador1solicita, posicion1) WHERE state = 'offered';
CREATE INDEX matches_free_offers ON matches (id) WHERE state = 'offered' AND holder IS NULL;
CREATE UNIQUE INDEX matches_one_hold ON matches (holder) WHERE holder IS NOT NULL;
CREATE INDEX matches_hold_age ON matches (held_ms) WHERE held_ms IS NOT NULL;
CREATE UNIQUE INDEX matches_one_pending ON matches (jugador1solicita) WHERE state IN ('pending', 'preplaying');
CREATE INDEX matches_fresh_pending ON matches (moved_ms) WHERE state = 'pending';
CREATE INDEX matches_host ON matches (jugador1solicita, posicion1);
CREATE INDEX matches_guest ON matches (jugador2recibe, posicion2);
)sql";

// Step 3: where each side's last roll stands, for the turn rule ('none', 'open': its square has
// not come, 'won': it came and the player goes on). A player who played last when the step runs
// may still send the square of that roll.
constexpr std::string_view kRollsBothDialects = R"sql(
ALTER TABLE matches ADD COLUMN roll1 TEXT NOT NULL DEFAULT 'none';
ALTER TABLE matches ADD COLUMN roll2 TEXT NOT NULL DEFAULT 'none';
UPDATE matches SET roll1 = 'open' WHERE state = 'playing' AND quienjugo = jugador1solicita;
UPDATE matches SET roll2 = 'open' WHERE state = 'playing' AND quienjugo = jugador2recibe;
)sql";

}  // namespace

std::vector<Migration> matchesSchema() {
    return {{2, "matches: offers, holds, matches in play and pending matches", kMatchesSqlite, kMatchesPostgres},
            {3, "matches: where each side's last roll stands", kRollsBothDialects, kRollsBothDialects}};
}

}  // namespace server::sql
