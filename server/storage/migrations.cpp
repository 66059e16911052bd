/*
 * Brings a database's schema up to the end of a step list and reports the version reached. migrate
 * opens a write transaction around applySteps, which reads the highest recorded version, then runs
 * and records each later step. schemaSteps supplies the full list by plain concatenation, without
 * sorting.
 */
#include "server/storage/migrations.h"

#include <chrono>
#include <string>

namespace server::sql {

std::vector<Migration> schemaSteps() {
    std::vector<Migration> steps = coreSchema();
    // Further groups append their steps here (version 2 on), each from its own file.
    for (Migration& m : matchesSchema()) steps.push_back(m);
    // Order matters: these versions must follow on from the matches' steps, or applySteps stops.
    for (Migration& m : playersSchema()) steps.push_back(m);
    return steps;
}

namespace {

constexpr std::string_view kVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_migrations ("
    " version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_ms BIGINT NOT NULL)";

std::int64_t wallMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Result<int> applySteps(Connection& db, const std::vector<Migration>& steps) {
    // Taken before the version is read, so a process that waited sees the steps the other one
    // recorded.
    if (db.dialect() == Dialect::Postgres) {
        // One process at a time migrates; the lock goes with the transaction.
        TRY(db.query("SELECT pg_advisory_xact_lock(7406104561)"));
    }
    TRY(db.execute(kVersionTable));
    // A fresh database has no rows here and counts as version 0.
    TRY_ASSIGN(Rows current, db.query("SELECT coalesce(max(version), 0) FROM schema_migrations"));
    int version = static_cast<int>(current.integer(0, 0));
    // Takes the last step as the highest, which holds only for an ascending list.
    int known = steps.empty() ? 0 : steps.back().version;
    if (version > known)
        return failure("the database is at schema version " + std::to_string(version) +
                       ", newer than this server knows (" + std::to_string(known) + "); use a newer sondeo-server");
    for (const Migration& step : steps) {
        if (step.version <= version) continue;
        // At version 2, steps 1 and 2 are skipped and 3 runs; a list going 1, 2, 4 fails at 4. A
        // repeated number is skipped above, not reported.
        if (step.version != version + 1)
            return failure("schema steps out of order at version " + std::to_string(step.version));
        std::string_view script = db.dialect() == Dialect::Sqlite ? step.sqlite : step.postgres;
        if (Result<void> r = db.execute(script); !r)
            return failure("schema step " + std::to_string(step.version) + " (" + std::string(step.name) + "): " + r.error().message);
        TRY(db.query("INSERT INTO schema_migrations (version, name, applied_ms) VALUES ($1, $2, $3)",
                     {std::int64_t{step.version}, step.name, wallMillis()}));
        version = step.version;
    }
    return version;
}

}  // namespace

Result<int> migrate(Connection& db, const std::vector<Migration>& steps) {
    return transact(db, TxMode::Write, [&] { return applySteps(db, steps); });
}

}  // namespace server::sql
