// The PostgreSQL connection below the stores: statements that wait for the commit, a connection
// lost inside a transaction, and the ranking deltas carried over when their table changed shape.
#include <algorithm>
#include <random>

#include "server/storage/migrations.h"
#include "server/storage/player_store.h"
#include "support.h"

namespace servertest {
namespace {

using server::sql::Connection;
using server::sql::Keep;

class PostgresStore : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = ScratchStore::make(Backend::Postgres);
        if (!store_) GTEST_SKIP() << "SKIP: PostgreSQL tests need SONDEO_TEST_PG (bash scripts/test.sh starts a throw-away cluster)";
        database_ = open();
    }
    std::unique_ptr<server::sql::Database> open() {
        auto d = server::sql::openDatabase(store_->url());
        EXPECT_TRUE(d.ok()) << d.error().message;
        return d ? std::move(*d) : nullptr;
    }
    std::unique_ptr<Connection> connect() {
        auto c = database_->connect();
        EXPECT_TRUE(c.ok()) << c.error().message;
        return c ? std::move(*c) : nullptr;
    }
    std::int64_t count(Connection& c, std::string_view sql) {
        auto rows = c.query(sql);
        EXPECT_TRUE(rows.ok()) << rows.error().message;
        return rows ? rows->integer(0, 0) : -1;
    }
    std::unique_ptr<ScratchStore> store_;
    std::unique_ptr<server::sql::Database> database_;
};

TEST_F(PostgresStore, QueuedStatementsRunInOrderWithTheNextOneAndAFailureAmongThemUndoesTheWhole) {
    auto c = connect();
    ASSERT_TRUE(c->execute("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT NOT NULL)").ok());
    auto queue = [&](std::string_view sql, std::initializer_list<server::sql::Value> params) {
        return c->queue(sql, std::span<const server::sql::Value>(params.begin(), params.size()));
    };

    // Seen by the statement they travel with, kept by the commit.
    auto kept = c->write([&](Connection& tx) -> server::Result<Keep> {
        TRY(queue("INSERT INTO t (k, v) VALUES ($1, $2)", {std::int64_t{1}, std::string_view("uno")}));
        TRY(queue("UPDATE t SET v = $2 WHERE k = $1", {std::int64_t{1}, std::string_view("one")}));
        TRY_ASSIGN(auto rows, tx.query("SELECT v FROM t WHERE k = 1"));
        if (rows.empty() || rows.text(0, 0) != "one") return server::failure("the queued statements had not run");
        TRY(queue("INSERT INTO t (k, v) VALUES ($1, $2)", {std::int64_t{2}, std::string_view("two")}));
        return Keep::Yes;
    });
    ASSERT_TRUE(kept.ok()) << kept.error().message;
    EXPECT_EQ(count(*c, "SELECT count(*) FROM t"), 2);

    // A queued statement that fails shows at the commit, and nothing of its transaction stays;
    // a unit undone (Keep::No) sends nothing of what waited.
    auto failed = c->write([&](Connection& tx) -> server::Result<Keep> {
        TRY(tx.query("INSERT INTO t (k, v) VALUES (3, 'three')"));
        TRY(queue("INSERT INTO t (k, v) VALUES ($1, $2)", {std::int64_t{1}, std::string_view("again")}));
        TRY(queue("INSERT INTO t (k, v) VALUES ($1, $2)", {std::int64_t{4}, std::string_view("four")}));
        return Keep::Yes;
    });
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().kind, server::ErrorKind::Duplicate) << failed.error().message;
    auto undone = c->write([&](Connection&) -> server::Result<Keep> {
        TRY(queue("INSERT INTO t (k, v) VALUES ($1, $2)", {std::int64_t{5}, std::string_view("five")}));
        return Keep::No;
    });
    ASSERT_TRUE(undone.ok());
    EXPECT_EQ(count(*c, "SELECT count(*) FROM t"), 2);

    // Outside a transaction a queued statement runs at once: nothing may come after it.
    ASSERT_TRUE(queue("INSERT INTO t (k, v) VALUES ($1, $2)", {std::int64_t{6}, std::string_view("six")}).ok());
    auto other = connect();
    EXPECT_EQ(count(*other, "SELECT count(*) FROM t WHERE k = 6"), 1);
}

TEST_F(PostgresStore, AConnectionLostInsideATransactionFailsItRatherThanRunningTheRestOutside) {
    auto c = connect();
    auto admin = connect();
    ASSERT_TRUE(c->execute("CREATE TABLE t (k INTEGER PRIMARY KEY)").ok());
    auto result = c->write([&](Connection& tx) -> server::Result<Keep> {
        TRY_ASSIGN(auto me, tx.query("SELECT pg_backend_pid()"));
        TRY(tx.query("INSERT INTO t (k) VALUES (1)"));
        TRY(admin->query("SELECT pg_terminate_backend(CAST($1 AS INTEGER), 5000)", {me.integer(0, 0)}));
        (void)tx.query("INSERT INTO t (k) VALUES (2)");  // fails; a unit that goes on regardless
        TRY(tx.query("INSERT INTO t (k) VALUES (4)"));   // must not land outside the transaction
        return Keep::Yes;
    });
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(count(*admin, "SELECT count(*) FROM t"), 0);  // not the second row alone
    // Nor does a commit after the loss report the transaction kept.
    auto committed = c->write([&](Connection& tx) -> server::Result<Keep> {
        TRY_ASSIGN(auto me, tx.query("SELECT pg_backend_pid()"));
        TRY(tx.query("INSERT INTO t (k) VALUES (5)"));
        TRY(admin->query("SELECT pg_terminate_backend(CAST($1 AS INTEGER), 5000)", {me.integer(0, 0)}));
        (void)tx.query("INSERT INTO t (k) VALUES (6)");
        return Keep::Yes;
    });
    EXPECT_FALSE(committed.ok());
    EXPECT_EQ(count(*admin, "SELECT count(*) FROM t"), 0);
    // The connection serves the next transaction.
    auto next = c->write([](Connection& tx) -> server::Result<Keep> {
        TRY(tx.query("INSERT INTO t (k) VALUES (3)"));
        return Keep::Yes;
    });
    ASSERT_TRUE(next.ok()) << next.error().message;
    EXPECT_EQ(count(*admin, "SELECT count(*) FROM t"), 1);
}

TEST_F(PostgresStore, AUnitThatGoesOnPastAFailedStatementIsNotReportedKept) {
    auto c = connect();
    ASSERT_TRUE(c->execute("CREATE TABLE t (k INTEGER PRIMARY KEY)").ok());
    for (bool queuedLast : {false, true}) {
        auto result = c->write([&](Connection& tx) -> server::Result<Keep> {
            TRY(tx.query("INSERT INTO t (k) VALUES (1)"));
            (void)tx.query("INSERT INTO t (k) VALUES (1)");  // fails; a unit that goes on regardless
            if (queuedLast) (void)tx.queue("INSERT INTO t (k) VALUES (2)", {});
            return Keep::Yes;
        });
        EXPECT_FALSE(result.ok()) << (queuedLast ? "with a statement queued" : "alone");
        EXPECT_EQ(count(*c, "SELECT count(*) FROM t"), 0);
    }
}

// A store with deltas of the old shape (one row per bucket that moved) not yet folded when the
// server that writes one row per change starts: every rank stays, through the fold after too.
TEST_F(PostgresStore, DeltasPendingWhenTheirTableChangesShapeKeepEveryRank) {
    auto c = connect();
    std::vector<server::sql::Migration> before;
    for (const auto& step : server::sql::schemaSteps())
        if (step.version < 6) before.push_back(step);
    ASSERT_TRUE(server::sql::migrate(*c, before).ok());

    struct P {
        std::string usuario;
        int puntaje;
    };
    std::vector<P> all;
    std::mt19937 random(11);
    for (int i = 0; i < 60; ++i) {
        P p{playerId(i), static_cast<int>(random() % 7) * 100};
        ASSERT_TRUE(c->query("INSERT INTO players (usuario, nombre, puntaje, secret_hash, rank_key, created_ms) VALUES ($1, 'N', $2, 'h', $3, 0)",
                             {std::string_view(p.usuario), std::int64_t{p.puntaje}, server::ranking::rankKey(p.puntaje, p.usuario)})
                        .ok());
        all.push_back(p);
    }
    ASSERT_TRUE(server::ranking::rebuild(*c).ok());
    // Score changes whose bucket moves are still deltas, as the old saves wrote them.
    for (int i = 0; i < 20; ++i) {
        P& p = all[random() % all.size()];
        int puntaje = static_cast<int>(random() % 70000);
        std::int64_t from = server::ranking::rankKey(p.puntaje, p.usuario), to = server::ranking::rankKey(puntaje, p.usuario);
        ASSERT_TRUE(c->query("UPDATE players SET puntaje = $2, rank_key = $3 WHERE usuario = $1",
                             {std::string_view(p.usuario), std::int64_t{puntaje}, to})
                        .ok());
        ASSERT_TRUE(c->query("INSERT INTO rank_deltas (lvl, bucket, n) SELECT l, CAST($1 AS BIGINT) >> (8 * (4 - l)), -1 FROM generate_series(0, 4) AS l "
                             "UNION ALL SELECT l, CAST($2 AS BIGINT) >> (8 * (4 - l)), 1 FROM generate_series(0, 4) AS l",
                             {from, to})
                        .ok());
        p.puntaje = puntaje;
    }
    ASSERT_TRUE(server::sql::migrate(*c, server::sql::schemaSteps()).ok());
    EXPECT_EQ(count(*c, "SELECT count(*) FROM rank_deltas"), 0);

    auto check = [&] {
        for (const P& p : all) {
            std::int64_t expected = 1 + std::count_if(all.begin(), all.end(), [&](const P& q) {
                                        return q.puntaje > p.puntaje || (q.puntaje == p.puntaje && q.usuario < p.usuario);
                                    });
            auto position = server::ranking::positionOf(*c, p.usuario);
            ASSERT_TRUE(position.ok()) << position.error().message;
            ASSERT_TRUE(*position);
            ASSERT_EQ((*position)->rank, expected) << p.usuario;
        }
    };
    check();
    // Saves of the new shape on top, pending and then folded.
    for (int i = 0; i < 20; ++i) {
        P& p = all[random() % all.size()];
        auto saved = c->write([&](Connection& tx) -> server::Result<Keep> {
            TRY_ASSIGN(std::optional<server::players::Player> row, server::players::findForUpdate(tx, p.usuario));
            if (!row) return server::failure("no player " + p.usuario);
            server::players::Player after = *row;
            after.puntaje = static_cast<int>(random() % 70000);
            TRY(server::players::save(tx, *row, after));
            p.puntaje = after.puntaje;
            return Keep::Yes;
        });
        ASSERT_TRUE(saved.ok()) << saved.error().message;
    }
    EXPECT_EQ(count(*c, "SELECT count(*) FROM rank_deltas"), 20);
    check();
    ASSERT_TRUE(server::ranking::compact(*c).ok());
    EXPECT_EQ(count(*c, "SELECT count(*) FROM rank_deltas"), 0);
    check();
}

}  // namespace
}  // namespace servertest
