// Versioned schema: a list of numbered steps, each written for both dialects, applied in order at
// start inside one transaction. A database records the steps it has; a server never runs against
// a database newer than itself.
//
// Each group of tables brings its own steps from its own file (schema_core.cpp: step 1); the list
// of all steps is put together in schemaSteps().
#pragma once

#include <string_view>
#include <vector>

#include "server/storage/database.h"

namespace server::sql {

struct Migration {
    int version;                // 1, 2, 3, ... without gaps, never renumbered once released
    std::string_view name;      // one line for the log
    std::string_view sqlite;    // the step as a script of statements, SQLite dialect
    std::string_view postgres;  // the same step, PostgreSQL dialect
};

// Steps of the core tables: players, avatars, ranking index, questions, answers, wrong words.
std::vector<Migration> coreSchema();
// Steps of the match table (schema_matches.cpp).
std::vector<Migration> matchesSchema();
// Steps that reshape the players' indexes (schema_players.cpp).
std::vector<Migration> playersSchema();

// Every step of every group, in version order.
std::vector<Migration> schemaSteps();

// Brings the database up to the last step; returns the version it is at afterwards. Several
// processes starting at once on one PostgreSQL apply each step once.
Result<int> migrate(Connection& db, const std::vector<Migration>& steps);

}  // namespace server::sql
