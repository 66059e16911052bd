// Schema step 1: the core tables. Player ids and other ids compare byte by byte in both stores
// (COLLATE "C" on PostgreSQL, SQLite's default), so rankings tie the same way on both.
#include "server/storage/migrations.h"

namespace server::sql {

namespace {

// num, as SQLite's INTEGER PRIMARY KEY, is the row id itself, so an insert that leaves it out gets
// one above the highest; answers and wrong_words add AUTOINCREMENT, so the id of a deleted row is
// not given out again. Deleting a question takes its answers along only on a handle with
// foreign_keys=ON, which openHandle sets; wrong_words has no such reference, so its rows stay.
// players_ranked leaves out players with an empty nombre, and a query must carry that same
// condition to use it. It ties equal scores by usuario: b with 50, a with 50 and c with 70 come
// out as c, a, b.
constexpr std::string_view kCoreSqlite = R"sql(
CREATE TABLE meta (
  key TEXT PRIMARY KEY,
  value BIGINT NOT NULL
);
INSERT INTO meta (key, value) VALUES ('questions_version', 1);

CREATE TABLE players (
  num INTEGER PRIMARY KEY,
  usuario TEXT NOT NULL UNIQUE,
  nombre TEXT NOT NULL DEFAULT '',
  estrellas INTEGER NOT NULL DEFAULT 3,
  puntaje INTEGER NOT NULL DEFAULT 0,
  avatar TEXT NOT NULL DEFAULT '0',
  level INTEGER NOT NULL DEFAULT 0,
  tijeras INTEGER NOT NULL DEFAULT 3,
  bombas INTEGER NOT NULL DEFAULT 3,
  secret_hash TEXT NOT NULL,
  rank_key BIGINT,
  created_ms BIGINT NOT NULL
);
CREATE INDEX players_secret ON players (secret_hash);
CREATE INDEX players_ranked ON players (puntaje DESC, usuario) WHERE nombre <> '';
CREATE INDEX players_named ON players (num) WHERE nombre <> '';

CREATE TABLE rank_buckets (
  lvl INTEGER NOT NULL,
  bucket BIGINT NOT NULL,
  n BIGINT NOT NULL,
  PRIMARY KEY (lvl, bucket)
) WITHOUT ROWID;
CREATE TABLE rank_deltas (
  lvl INTEGER NOT NULL,
  bucket BIGINT NOT NULL,
  n BIGINT NOT NULL
);
CREATE INDEX rank_deltas_bucket ON rank_deltas (lvl, bucket);

CREATE TABLE avatars (
  usuario TEXT PRIMARY KEY,
  ojos TEXT NOT NULL, boca TEXT NOT NULL, cabello TEXT NOT NULL, nariz TEXT NOT NULL,
  oreja TEXT NOT NULL, colorbody TEXT NOT NULL, fondo TEXT NOT NULL, sombrero TEXT NOT NULL,
  amuleto TEXT NOT NULL
);

CREATE TABLE questions (
  id INTEGER PRIMARY KEY,
  pregunta TEXT NOT NULL,
  levell TEXT NOT NULL,
  status TEXT NOT NULL CHECK (status IN ('approved', 'pending')),
  creator TEXT,
  proposed_id INTEGER,
  created_ms BIGINT NOT NULL
);
CREATE INDEX questions_proposal ON questions (creator, proposed_id);
CREATE INDEX questions_status ON questions (status, id);

CREATE TABLE answers (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  question_id INTEGER NOT NULL REFERENCES questions (id) ON DELETE CASCADE,
  ord INTEGER NOT NULL,
  palabra TEXT NOT NULL,
  palabra1 TEXT NOT NULL DEFAULT '', palabra2 TEXT NOT NULL DEFAULT '', palabra3 TEXT NOT NULL DEFAULT '',
  palabra4 TEXT NOT NULL DEFAULT '', palabra5 TEXT NOT NULL DEFAULT '', palabra6 TEXT NOT NULL DEFAULT '',
  palabra7 TEXT NOT NULL DEFAULT '', palabra8 TEXT NOT NULL DEFAULT '', palabra9 TEXT NOT NULL DEFAULT '',
  palabra10 TEXT NOT NULL DEFAULT '',
  valor INTEGER NOT NULL,
  UNIQUE (question_id, ord)
);

CREATE TABLE wrong_words (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  question_id INTEGER NOT NULL,
  incorrecta TEXT NOT NULL,
  usuario TEXT NOT NULL,
  created_ms BIGINT NOT NULL
);
CREATE INDEX wrong_words_newest ON wrong_words (question_id, created_ms DESC, id DESC);
)sql";

// The tables and columns match the SQLite text, so a change to one text usually needs its twin in
// the other. GENERATED ALWAYS refuses an insert that names its own num or id unless it says
// OVERRIDING SYSTEM VALUE, and a rolled-back insert leaves a gap in the numbers. questions.id has
// no generator here, so each insert must give it. INTEGER is 32 bits in this store: a puntaje of
// 2147483648 is an error, while SQLite would keep it. With a scale factor of 0 the vacuum
// threshold stays at 5000 dead rows however large the table grows.
constexpr std::string_view kCorePostgres = R"sql(
CREATE TABLE meta (
  key TEXT COLLATE "C" PRIMARY KEY,
  value BIGINT NOT NULL
);
INSERT INTO meta (key, value) VALUES ('questions_version', 1);

CREATE TABLE players (
  num BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  usuario TEXT COLLATE "C" NOT NULL UNIQUE,
  nombre TEXT NOT NULL DEFAULT '',
  estrellas INTEGER NOT NULL DEFAULT 3,
  puntaje INTEGER NOT NULL DEFAULT 0,
  avatar TEXT NOT NULL DEFAULT '0',
  level INTEGER NOT NULL DEFAULT 0,
  tijeras INTEGER NOT NULL DEFAULT 3,
  bombas INTEGER NOT NULL DEFAULT 3,
  secret_hash TEXT COLLATE "C" NOT NULL,
  rank_key BIGINT,
  created_ms BIGINT NOT NULL
);
CREATE INDEX players_secret ON players (secret_hash);
CREATE INDEX players_ranked ON players (puntaje DESC, usuario) WHERE nombre <> '';
CREATE INDEX players_named ON players (num) WHERE nombre <> '';

-- The counts ride in the key index (INCLUDE), so a rank sums index entries without visiting
-- the table; frequent vacuums keep the index pages marked all-visible for that.
CREATE TABLE rank_buckets (
  lvl INTEGER NOT NULL,
  bucket BIGINT NOT NULL,
  n BIGINT NOT NULL,
  PRIMARY KEY (lvl, bucket) INCLUDE (n)
) WITH (autovacuum_vacuum_scale_factor = 0, autovacuum_vacuum_threshold = 5000,
        autovacuum_vacuum_insert_scale_factor = 0, autovacuum_vacuum_insert_threshold = 5000);
-- Score changes add rows here (an insert never waits for another writer); a housekeeping job
-- folds them into rank_buckets.
CREATE TABLE rank_deltas (
  lvl INTEGER NOT NULL,
  bucket BIGINT NOT NULL,
  n BIGINT NOT NULL
) WITH (autovacuum_vacuum_scale_factor = 0, autovacuum_vacuum_threshold = 5000,
        autovacuum_vacuum_insert_scale_factor = 0, autovacuum_vacuum_insert_threshold = 5000);
CREATE INDEX rank_deltas_bucket ON rank_deltas (lvl, bucket) INCLUDE (n);

CREATE TABLE avatars (
  usuario TEXT COLLATE "C" PRIMARY KEY,
  ojos TEXT NOT NULL, boca TEXT NOT NULL, cabello TEXT NOT NULL, nariz TEXT NOT NULL,
  oreja TEXT NOT NULL, colorbody TEXT NOT NULL, fondo TEXT NOT NULL, sombrero TEXT NOT NULL,
  amuleto TEXT NOT NULL
);

CREATE TABLE questions (
  id INTEGER PRIMARY KEY,
  pregunta TEXT NOT NULL,
  levell TEXT NOT NULL,
  status TEXT NOT NULL CHECK (status IN ('approved', 'pending')),
  creator TEXT COLLATE "C",
  proposed_id INTEGER,
  created_ms BIGINT NOT NULL
);
CREATE INDEX questions_proposal ON questions (creator, proposed_id);
CREATE INDEX questions_status ON questions (status, id);

CREATE TABLE answers (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  question_id INTEGER NOT NULL REFERENCES questions (id) ON DELETE CASCADE,
  ord INTEGER NOT NULL,
  palabra TEXT NOT NULL,
  palabra1 TEXT NOT NULL DEFAULT '', palabra2 TEXT NOT NULL DEFAULT '', palabra3 TEXT NOT NULL DEFAULT '',
  palabra4 TEXT NOT NULL DEFAULT '', palabra5 TEXT NOT NULL DEFAULT '', palabra6 TEXT NOT NULL DEFAULT '',
  palabra7 TEXT NOT NULL DEFAULT '', palabra8 TEXT NOT NULL DEFAULT '', palabra9 TEXT NOT NULL DEFAULT '',
  palabra10 TEXT NOT NULL DEFAULT '',
  valor INTEGER NOT NULL,
  UNIQUE (question_id, ord)
);

CREATE TABLE wrong_words (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  question_id INTEGER NOT NULL,
  incorrecta TEXT NOT NULL,
  usuario TEXT COLLATE "C" NOT NULL,
  created_ms BIGINT NOT NULL
);
CREATE INDEX wrong_words_newest ON wrong_words (question_id, created_ms DESC, id DESC);
)sql";

}  // namespace

// The SQLite text comes before the PostgreSQL one; both have the same type, so swapping them would
// still compile. This step has to run before the others on players and rankings, which build on
// its names: step 4 drops players_secret, step 5 drops players_ranked on SQLite, and step 6 reads
// lvl, bucket and n from rank_deltas on PostgreSQL. Those drops have no IF EXISTS, so renaming an
// index here makes a later step fail on a new database. The CREATE statements have no IF NOT
// EXISTS either, so running this step on a store that already has the tables fails at meta.
std::vector<Migration> coreSchema() {
    return {{1, "players, avatars, rankings, questions, answers, wrong words", kCoreSqlite, kCorePostgres}};
}

}  // namespace server::sql
