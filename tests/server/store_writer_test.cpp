// SQLite's one writer runs the units that come together in one transaction; units undone or
// failing among them must leave nothing, and the others everything.
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "server/security.h"
#include "server/storage/database.h"
#include "server/storage/migrations.h"
#include "server/storage/player_store.h"
#include "tests/server/support.h"

namespace {

using server::sql::Connection;
using server::sql::Keep;

TEST(SqliteWriter, UnitsUndoneOrFailingAmongManyTakeNothingOfTheOthersWithThem) {
    auto store = servertest::ScratchStore::make(servertest::Backend::Sqlite);
    auto db = server::sql::openDatabase(store->url());
    ASSERT_TRUE(db) << db.error().message;
    auto connection = (*db)->connect();
    ASSERT_TRUE(connection) << connection.error().message;
    Connection& c = **connection;
    auto made = c.write([](Connection& tx) -> server::Result<Keep> {
        TRY(tx.execute("CREATE TABLE marks (n INTEGER NOT NULL)"));
        return Keep::Yes;
    });
    ASSERT_TRUE(made && *made == Keep::Yes);

    // Every unit writes its mark first; some are then undone, some fail, the rest are kept. The
    // units come in waves of kWave at once (so they share batches), with waves where all are
    // kept, waves with units undone and waves with a unit failing.
    enum class Fate { Kept, Undone, Failed };
    constexpr int kWave = 30;
    constexpr int kUnits = 40 * kWave;
    auto fateOf = [](int n) {
        int wave = n / kWave, i = n % kWave;
        if (wave % 3 == 1 && (i == 4 || i == 17)) return Fate::Undone;
        if (wave % 3 == 2 && i == 9) return Fate::Failed;
        return Fate::Kept;
    };
    std::mutex mutex;
    std::map<int, std::string> told;
    for (int n = 0; n < kUnits; ++n) {
        c.writeAsync(
            [n, fateOf](Connection& tx) -> server::Result<Keep> {
                TRY(tx.query("INSERT INTO marks (n) VALUES ($1)", {std::int64_t{n}}));
                if (fateOf(n) == Fate::Failed) return server::failure("planned failure");
                return fateOf(n) == Fate::Undone ? Keep::No : Keep::Yes;
            },
            [n, &mutex, &told](server::Result<Keep> r) {
                std::lock_guard lock(mutex);
                told[n] = !r ? r.error().message : *r == Keep::Yes ? "kept" : "undone";
            });
        if (n % kWave == kWave - 1) (*db)->drain();
    }

    auto rows = c.query("SELECT n FROM marks ORDER BY n");
    ASSERT_TRUE(rows) << rows.error().message;
    std::set<int> stored;
    for (std::size_t r = 0; r < rows->size(); ++r) EXPECT_TRUE(stored.insert(static_cast<int>(rows->integer(r, 0))).second) << "twice: " << rows->integer(r, 0);
    ASSERT_EQ(told.size(), static_cast<std::size_t>(kUnits));
    for (int n = 0; n < kUnits; ++n) {
        Fate fate = fateOf(n);
        EXPECT_EQ(stored.count(n), fate == Fate::Kept ? 1u : 0u) << n;
        EXPECT_EQ(told[n], fate == Fate::Kept ? "kept" : fate == Fate::Undone ? "undone" : "planned failure") << n;
    }
}

}  // namespace

namespace {

// SQLite finds players by secret in memory: a player made by a write is found by the units after
// it in the same batch, by readers once it commits and after the store opens again; one made by
// a unit that is undone is found by nobody.
TEST(SqliteWriter, APlayerIsFoundBySecretFromTheUnitAfterItsCreationOnAndNeverWhenUndone) {
    using server::players::create;
    using server::players::findBySecret;
    auto store = servertest::ScratchStore::make(servertest::Backend::Sqlite);
    auto open = [&] {
        auto db = server::sql::openDatabase(store->url());
        EXPECT_TRUE(db) << db.error().message;
        auto c = (*db)->connect();
        EXPECT_TRUE(c) << c.error().message;
        EXPECT_TRUE(server::sql::migrate(**c, server::sql::schemaSteps()));
        EXPECT_TRUE(server::players::prepareSecrets(**c));
        return std::make_pair(std::move(*db), std::move(*c));
    };
    auto [db, c] = open();
    auto hashOf = [](int n) { return server::secretHash(servertest::secretOf(n)); };

    constexpr int kPlayers = 60;
    std::mutex mutex;
    std::map<int, std::string> foundInBatch;
    for (int n = 0; n < kPlayers; ++n) {
        c->writeAsync(
            [n, &hashOf, &mutex, &foundInBatch](Connection& tx) -> server::Result<Keep> {
                TRY(create(tx, servertest::playerId(n), hashOf(n), 0));
                if (n > 0) {  // the one made just before, maybe in this very batch
                    TRY_ASSIGN(std::optional<std::string> who, findBySecret(tx, hashOf(n - 1)));
                    std::lock_guard lock(mutex);
                    foundInBatch[n] = who.value_or("");
                }
                return n % 10 == 7 ? Keep::No : Keep::Yes;
            },
            [](server::Result<Keep>) {});
    }
    db->drain();

    auto expectFound = [&](Connection& reader) {
        for (int n = 0; n < kPlayers; ++n) {
            auto who = findBySecret(reader, hashOf(n));
            ASSERT_TRUE(who) << who.error().message;
            EXPECT_EQ(who->value_or(""), n % 10 == 7 ? "" : servertest::playerId(n)) << n;
        }
        auto nobody = findBySecret(reader, hashOf(kPlayers));
        ASSERT_TRUE(nobody);
        EXPECT_FALSE(*nobody);
    };
    for (int n = 1; n < kPlayers; ++n)
        EXPECT_EQ(foundInBatch[n], (n - 1) % 10 == 7 ? "" : servertest::playerId(n - 1)) << n;
    expectFound(*c);
    c.reset();
    db.reset();
    auto [again, reader] = open();
    expectFound(*reader);
}

// A registration answers the player as stored; one of an id already taken makes nothing and
// answers nothing, even right after another unit of the same batch made a player.
TEST(SqliteWriter, ACreateOfATakenIdAnswersNothingWhereverTheLastInsertWas) {
    using server::players::create;
    auto store = servertest::ScratchStore::make(servertest::Backend::Sqlite);
    auto db = server::sql::openDatabase(store->url());
    ASSERT_TRUE(db) << db.error().message;
    auto c = (*db)->connect();
    ASSERT_TRUE(c) << c.error().message;
    ASSERT_TRUE(server::sql::migrate(**c, server::sql::schemaSteps()));

    constexpr int kUnits = 40;
    std::mutex mutex;
    std::map<int, std::optional<server::players::Player>> made;
    for (int u = 0; u < kUnits; ++u) {
        // Even units make player u / 2; odd ones, right after, try again the one made three before.
        int n = u % 2 == 0 ? u / 2 : u / 2 - 1;
        (*c)->writeAsync(
            [u, n, &mutex, &made](Connection& tx) -> server::Result<Keep> {
                if (n < 0) return Keep::Yes;
                TRY_ASSIGN(auto p, create(tx, servertest::playerId(n), "hash" + std::to_string(u), 100 + u));
                std::lock_guard lock(mutex);
                made[u] = std::move(p);
                return Keep::Yes;
            },
            [](server::Result<Keep>) {});
    }
    (*db)->drain();
    for (int u = 0; u < kUnits; ++u) {
        if (u == 1) continue;
        if (u % 2 == 1) {
            EXPECT_FALSE(made[u]) << u << " made " << made[u]->usuario;
            continue;
        }
        ASSERT_TRUE(made[u]) << u;
        EXPECT_EQ(made[u]->usuario, servertest::playerId(u / 2));
        EXPECT_EQ(made[u]->secretHash, "hash" + std::to_string(u));
        // What create answers is the row as stored.
        auto stored = server::players::find(**c, servertest::playerId(u / 2));
        ASSERT_TRUE(stored && *stored) << u;
        const auto& s = **stored;
        const auto& m = *made[u];
        EXPECT_EQ(std::tie(m.num, m.usuario, m.nombre, m.estrellas, m.puntaje, m.avatar, m.level, m.tijeras, m.bombas, m.secretHash),
                  std::tie(s.num, s.usuario, s.nombre, s.estrellas, s.puntaje, s.avatar, s.level, s.tijeras, s.bombas, s.secretHash))
            << u;
    }
    auto kept = server::players::find(**c, servertest::playerId(3));
    ASSERT_TRUE(kept && *kept);
    EXPECT_EQ((*kept)->secretHash, "hash6");
}

}  // namespace
