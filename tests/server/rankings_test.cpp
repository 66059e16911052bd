// Rankings: higher score first, ties by id, nameless players left out; the neighbour lists
// place ties around the sender. Expected answers come from sorting the fixture here.
#include <algorithm>
#include <random>
#include <set>

#include "server/storage/player_store.h"
#include "support.h"

namespace servertest {
namespace {

// n is the number handed to playerId, which gives the id the server knows the player by.
struct Fixture {
    int n;
    std::string nombre;
    int puntaje;
};

// Three players tie on 300; player 6 has the best score but no name.
const std::vector<Fixture> kPlayers{{1, "Ana", 500},  {2, "Beto", 300}, {3, "Carla", 300}, {4, "Dani", 300}, {5, "Eva", 200},
                                    {6, "", 1000},    {7, "Fede", 100}, {8, "Gabi", 50},   {9, "Hugo", 0},   {10, "Inés", -10}};

// Registers the fixture through the server and keeps its own sorted copy in ranked_, from which
// the tests derive what the lists should say.
class Rankings : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so without
        // this check the registrations would go on without a working server.
        if (IsSkipped() || HasFailure()) return;
        // The nameless player is registered too, so that the tests can see it being left out.
        for (const Fixture& p : kPlayers) registerPlayer(p.n, p.nombre, p.puntaje);
        for (const Fixture& p : kPlayers)
            if (!p.nombre.empty()) ranked_.push_back(p);
        std::sort(ranked_.begin(), ranked_.end(), [](const Fixture& a, const Fixture& b) {
            // Ties compare the ids as text, as the server sees them, and not n, so the expected
            // order doesn't depend on ids sorting like their numbers. The comparison gives a
            // strict order because ids differ.
            return a.puntaje != b.puntaje ? a.puntaje > b.puntaje : playerId(a.n) < playerId(b.n);
        });
    }
    std::vector<std::string> names(const Reply& r) {
        std::vector<std::string> out;
        for (auto& row : r.maps()) out.push_back(row["nombre"]);
        return out;
    }
    // Names ranked from index `from` going `step` (+1 down, -1 up), at most `count`.
    std::vector<std::string> walk(int from, int step, int count) {
        // Starts one step away from `from`, so the player itself is not in its own list. The walk
        // ends at either edge: from index 0 going up it is empty, and from index 4 going up with a
        // count of 5 it yields the four names at 3, 2, 1 and 0.
        std::vector<std::string> out;
        for (int i = from + step; i >= 0 && i < static_cast<int>(ranked_.size()) && static_cast<int>(out.size()) < count; i += step)
            out.push_back(ranked_[i].nombre);
        return out;
    }
    // Named players in rank order, so the entry at index i has rank i + 1.
    std::vector<Fixture> ranked_;
};

TEST_P(Rankings, EveryPlayersRankAndNeighboursFollowTheOrderWithTies) {
    for (int i = 0; i < static_cast<int>(ranked_.size()); ++i) {
        const Fixture& me = ranked_[i];
        SCOPED_TRACE(me.nombre);
        auto pos = read("posicionPersonaje.php", {{"usuario", playerId(me.n)}}).rows();
        ASSERT_EQ(pos.size(), 1u);
        // Ana at index 0 must get position 1 although the nameless player has 1000 points: players
        // without a name don't push others down.
        EXPECT_EQ(pos[0], (std::vector<std::pair<std::string, std::string>>{
                              {"posicion", std::to_string(i + 1)}, {"nombre", me.nombre}, {"puntaje", std::to_string(me.puntaje)}, {"avatar", "1"}}));
        // The score is the player's own, and the secret tells the server who is asking. Both are
        // needed to split a tie: the score alone can't say which of the three players on 300 is
        // the sender.
        FormFields score{{"puntaje", std::to_string(me.puntaje)}};
        // These two lists hold up to three names, nearest neighbour first in both directions.
        EXPECT_EQ(names(read("posicionesPersonajesDeArriba.php", score, secretOf(me.n))), walk(i, -1, 3));
        EXPECT_EQ(names(read("posicionesPersonajeDeAbajo.php", score, secretOf(me.n))), walk(i, +1, 3));
        std::vector<std::string> up = walk(i, -1, 5);
        std::reverse(up.begin(), up.end());  // rank order: the nearest comes last
        EXPECT_EQ(names(read("buscarPosicionesArriba11042022.php", score, secretOf(me.n))), up);
        EXPECT_EQ(names(read("buscarPosicionesAbajo11042022.php", score, secretOf(me.n))), walk(i, +1, 5));
    }
}

TEST_P(Rankings, WithoutASecretOnlyStrictlyHigherOrLowerScoresCount) {
    // Without a sender there is no place inside the tie, so Beto, Carla and Dani appear neither
    // above nor below 300. Above remains Ana alone, since the player with 1000 has no name.
    FormFields tie{{"puntaje", "300"}};
    EXPECT_EQ(names(read("buscarPosicionesArriba11042022.php", tie)), (std::vector<std::string>{"Ana"}));
    EXPECT_EQ(names(read("buscarPosicionesAbajo11042022.php", tie)), (std::vector<std::string>{"Eva", "Fede", "Gabi", "Hugo", "Inés"}));
    // The same question as the line before, cut to three names by this endpoint.
    EXPECT_EQ(names(read("posicionesPersonajeDeAbajo.php", tie)), (std::vector<std::string>{"Eva", "Fede", "Gabi"}));
    EXPECT_EQ(names(read("posicionesPersonajesDeArriba.php", {{"puntaje", "9999"}})), std::vector<std::string>{});
    // No player has 150 points; a score need not exist to be placed. Eva with 200 is the nearest
    // above, followed by two of the three players on 300.
    auto rows = read("posicionesPersonajesDeArriba.php", {{"puntaje", "150"}}).rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::pair<std::string, std::string>>{{"nombre", "Eva"}, {"puntaje", "200"}, {"avatar", "1"}}));
    EXPECT_EQ(read("posicionesPersonajesDeArriba.php", {{"puntaje", "alto"}}).status, 400);
}

TEST_P(Rankings, TheBestListsLeaveOutPlayersWithoutAName) {
    auto best3 = client().get("posicionesLasMejores.php");
    auto rows = best3.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::pair<std::string, std::string>>{{"nombre", "Ana"}, {"puntaje", "500"}}));
    auto best4 = client().get("buscarMejoresPosiciones.php").maps();
    // The four best are Ana and the whole tie on 300, so the order by id within a tie is tested as
    // well.
    ASSERT_EQ(best4.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(best4[i]["nombre"], ranked_[i].nombre);
        // This list also gives the player's id, which the list of three does not.
        EXPECT_EQ(best4[i]["usuario"], playerId(ranked_[i].n));
    }
}

TEST_P(Rankings, ANamelessPlayerIsPlacedButNeverListedAndAnUnknownOneHasNoRank) {
    auto pos = read("posicionPersonaje.php", {{"usuario", playerId(6)}}).maps();
    ASSERT_EQ(pos.size(), 1u);
    // Nobody with a name has more than 1000 points, so the nameless player is placed first without
    // being shown in a list.
    EXPECT_EQ(pos[0]["posicion"], "1");
    // An id that was not registered gives an empty list, not an error status.
    EXPECT_EQ(read("posicionPersonaje.php", {{"usuario", playerId(77)}}).body, R"({"list":[]})");
    // Naming the player puts it in the lists; a new score moves it.
    savePlayer(6, "Zoe", 1000);
    EXPECT_EQ(client().get("posicionesLasMejores.php").maps()[0]["nombre"], "Zoe");
    // Ana passes Zoe, 2000 against 1000, so both ranks must change although just one player was
    // saved.
    savePlayer(1, "Ana", 2000);
    EXPECT_EQ(read("posicionPersonaje.php", {{"usuario", playerId(6)}}).maps()[0]["posicion"], "2");
    EXPECT_EQ(read("posicionPersonaje.php", {{"usuario", playerId(1)}}).maps()[0]["posicion"], "1");
}

TEST_P(Rankings, FriendsAndRivalsAreOpponentsFirstThenRandomNamedPlayers) {
    // Holds the ids that may be drawn at random; the nameless player is not among them.
    std::set<std::string> named;
    for (const Fixture& p : ranked_) named.insert(playerId(p.n));
    // The choice is random, so it is repeated: a rule that is broken now and then would slip
    // through a single draw.
    for (int round = 0; round < 10; ++round) {
        auto rows = read("obtenerAmigosyContrincantes.php", {{"idplayer", playerId(1)}}).maps();
        ASSERT_EQ(rows.size(), 5u);
        std::set<std::string> ids;
        for (auto& row : rows) {
            ids.insert(row["usuario"]);
            EXPECT_TRUE(named.count(row["usuario"])) << row["usuario"];
            EXPECT_NE(row["usuario"], playerId(1));
        }
        // A set drops repeats, so five ids mean that the five rows are different players.
        EXPECT_EQ(ids.size(), 5u);
    }
    // Puts a fixed list in place of the real opponents: Gabi, the nameless player 6, and 99, who
    // is not registered.
    server_->services().recentOpponents = [](server::sql::Connection&, std::string_view, int) {
        return server::Result<std::vector<std::string>>(std::vector<std::string>{playerId(8), playerId(6), playerId(99)});
    };
    auto rows = read("obtenerAmigosyContrincantes.php", {{"idplayer", playerId(1)}}).maps();
    // Three opponents are too few and one of them is unknown, yet the list still has five rows.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]["usuario"], playerId(8));
    EXPECT_EQ(rows[0]["nombre"], "Gabi");
    EXPECT_EQ(rows[1]["usuario"], playerId(6));  // an opponent is listed even before choosing a name
}

SERVER_TEST_ON_BOTH_STORES(Rankings);

// The index against a plain count and the lists against a plain ordering, over ids that share
// their first digits, extreme and tied scores, renames and score changes (on a store of its own,
// without the fixture's players).
class RankingIndex : public ServerTest {};

TEST_P(RankingIndex, AgreesWithAPlainCount) {
    using server::players::Player;
    auto& conn = db();
    // The fixed seed gives the same ids, scores and changes on every run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    // Eight shared digits make many ids differ only further on. 7fffffff and 80000000 are
    // neighbours as text but get opposite signs if their first 32 bits are read as a signed
    // number.
    const std::vector<std::string> prefixes{"00000000", "ffffffff", "7fffffff", "80000000", "12345678"};
    // 0 and 7 stand twice to make ties more frequent. 255, 256 and 65536 lie around byte
    // boundaries, and the two limits are the ends of the 32-bit range.
    const std::vector<int> scores{INT32_MIN, -5, 0, 0, 1, 7, 7, 255, 256, 65536, INT32_MAX};
    // The test's own copy of what is stored; each save below must be repeated here, or the plain
    // count would be wrong.
    std::vector<Player> all;
    // The lists against a plain ordering of every named player: around each player (named or
    // not, at its own score and at another), without a sender, and the best, past the end too.
    auto ids = [](const server::Result<std::vector<server::ranking::Ranked>>& list) {
        // Each row becomes one line of id, score and name, and a failed call becomes its error
        // text, so a mismatch shows the reason in the output.
        std::vector<std::string> out;
        if (list.ok())
            for (const auto& r : *list) out.push_back(r.usuario + " " + std::to_string(r.puntaje) + " " + r.nombre);
        else
            out.push_back("error: " + list.error().message);
        return out;
    };
    auto checkLists = [&] {
        std::vector<Player> ranked;
        for (const Player& q : all)
            if (!q.nombre.empty()) ranked.push_back(q);
        // Takes a score and an id instead of a Player, because a sender may be placed at a score
        // other than the stored one.
        auto before = [](const Player& a, std::int64_t puntaje, const std::string& usuario) {
            return a.puntaje != puntaje ? a.puntaje > puntaje : a.usuario < usuario;
        };
        std::sort(ranked.begin(), ranked.end(), [&](const Player& a, const Player& b) { return before(a, b.puntaje, b.usuario); });
        auto line = [](const Player& q) { return q.usuario + " " + std::to_string(q.puntaje) + " " + q.nombre; };
        // 3 cuts the list, while 1000 is more than the 150 players and must return them all
        // without padding or error.
        for (int limit : {3, 1000}) {
            std::vector<std::string> best;
            for (const Player& q : ranked)
                if (static_cast<int>(best.size()) < limit) best.push_back(line(q));
            ASSERT_EQ(ids(server::ranking::top(conn, limit)), best) << limit;
        }
        auto expected = [&](bool up, std::int32_t puntaje, const std::optional<std::string>& sender, int limit) {
            std::vector<std::string> out;
            auto take = [&](const Player& q) {
                // The sender is skipped by id, not by place: asked about at another score, its
                // stored row would otherwise turn up among its own neighbours.
                if (static_cast<int>(out.size()) >= limit || (sender && q.usuario == *sender)) return;
                bool above = sender ? before(q, puntaje, *sender) : q.puntaje > puntaje;
                // With a sender, whoever is not before it comes after it, since the sender itself
                // was skipped above and ids are unique. Without one, an equal score is neither
                // above nor below.
                bool below = sender ? !before(q, puntaje, *sender) : q.puntaje < puntaje;
                if (up ? above : below) out.push_back(line(q));
            };
            // Going up, the order is walked backwards, so that the limit keeps the players nearest
            // to the score and not the best ones.
            if (up) std::for_each(ranked.rbegin(), ranked.rend(), take);
            else std::for_each(ranked.begin(), ranked.end(), take);
            return out;
        };
        for (const Player& p : all) {
            std::int32_t other = scores[random() % scores.size()];
            // Three questions for each player: as sender at its own score, as sender at a score
            // drawn from the list, and its own score with no sender, where ties drop out.
            for (auto [puntaje, sender] : {std::pair{p.puntaje, std::optional<std::string>(p.usuario)},
                                           std::pair{other, std::optional<std::string>(p.usuario)},
                                           std::pair{p.puntaje, std::optional<std::string>()}}) {
                SCOPED_TRACE(p.usuario + " at " + std::to_string(puntaje) + (sender ? " as sender" : " without a sender"));
                ASSERT_EQ(ids(server::ranking::above(conn, puntaje, sender, 5)), expected(true, puntaje, sender, 5));
                ASSERT_EQ(ids(server::ranking::below(conn, puntaje, sender, 5)), expected(false, puntaje, sender, 5));
            }
        }
    };
    auto check = [&] {
        for (const Player& p : all) {
            std::int64_t expected = 1;
            // Counts the named players ahead, starting from 1. The player asked about may be
            // nameless itself: it still gets a rank but adds nothing to the rank of others.
            for (const Player& q : all)
                if (!q.nombre.empty() && (q.puntaje > p.puntaje || (q.puntaje == p.puntaje && q.usuario < p.usuario))) ++expected;
            auto position = server::ranking::positionOf(conn, p.usuario);
            ASSERT_TRUE(position.ok()) << position.error().message;
            // The result holds an optional: the call can succeed and still find no player, so both
            // are checked before the rank is read.
            ASSERT_TRUE(*position);
            ASSERT_EQ((*position)->rank, expected) << p.usuario << " " << p.puntaje;
        }
        checkLists();
    };
    // All 150 players go in as one write transaction. Errors are returned, not asserted, because
    // GoogleTest's ASSERT macros need a function that returns void.
    auto result = server::sql::transact(conn, server::sql::TxMode::Write, [&]() -> server::Result<int> {
        for (int i = 0; i < 150; ++i) {
            // 8 and 16 hex digits and the closing zero make 25 characters.
            char tail[25];
            // The last 16 digits hold i, so ids are unique even when prefix and random digits
            // agree. With the prefix, an id is 32 digits long.
            std::snprintf(tail, sizeof tail, "%08x%016x", static_cast<unsigned>(random()), i);
            Player p;
            p.usuario = prefixes[random() % prefixes.size()] + tail;
            if (auto c = server::players::create(conn, p.usuario, "h", 0); !c) return c.error();
            Player after = p;
            // About one player in five stays nameless, so the index also meets rows that it must
            // leave out.
            after.nombre = random() % 5 ? "P" + std::to_string(i) : "";
            after.puntaje = scores[random() % scores.size()];
            // save is given the player before and after the change, so p must match what create
            // has just stored.
            if (auto s = server::players::save(conn, p, after); !s) return s.error();
            all.push_back(after);
        }
        return 0;
    });
    ASSERT_TRUE(result.ok()) << result.error().message;
    check();
    ASSERT_TRUE(server::ranking::compact(conn).ok());  // folding the deltas in changes no rank
    check();
    for (int i = 0; i < 200; ++i) {
        Player& p = all[random() % all.size()];
        Player after = p;
        // One change in three takes the name away or gives one, which moves the player out of the
        // ranking or into it at an unchanged score.
        if (random() % 3 == 0) after.nombre = after.nombre.empty() ? "N" : "";
        else {
            // Shifts a listed score by -1, 0 or +1 to land beside the boundaries. The sum is made
            // in 64 bits because INT32_MAX + 1 would overflow an int; the clamp then brings it
            // back into range.
            std::int64_t moved = std::int64_t{scores[random() % scores.size()]} + static_cast<std::int64_t>(random() % 3) - 1;
            after.puntaje = static_cast<int>(std::clamp<std::int64_t>(moved, INT32_MIN, INT32_MAX));
        }
        ASSERT_TRUE(server::players::save(conn, p, after).ok());
        // p refers to the entry in all, so this updates the plain copy and makes the next save of
        // this player start from the right state.
        p = after;
    }
    // Checks the 200 changes as they stand, with no compact call in between.
    check();
}

// SQLite's index holds 32-bit row numbers: a row past them is refused with the reason, at a save
// that would put it in (nothing stored) and when the index is read.
TEST_P(RankingIndex, ARowNumberPastWhatTheIndexHoldsIsRefusedWithTheReason) {
    if (GetParam() != Backend::Sqlite) GTEST_SKIP() << "PostgreSQL counts keys in bucket rows";
    auto& conn = db();
    const std::string id = playerId(1);
    // 4294967296 is 2 to the 32nd, one more than an unsigned 32-bit number can hold. Plain SQL is
    // used to choose the row number, and the row goes in without a name, so it has no place in the
    // ranking yet.
    ASSERT_TRUE(conn.query("INSERT INTO players (num, usuario, secret_hash, created_ms) VALUES (4294967296, $1, 'h', 0)", {id}).ok());
    auto saved = server::sql::transact(conn, server::sql::TxMode::Write, [&]() -> server::Result<int> {
        TRY_ASSIGN(std::optional<server::players::Player> before, server::players::find(conn, id));
        server::players::Player after = *before;
        // Getting a name is what would bring the player into the index, so the refusal comes at
        // this save.
        after.nombre = "Grande";
        after.puntaje = 10;
        TRY(server::players::save(conn, *before, after));
        return 0;
    });
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().message.find("row number 4294967296"), std::string::npos) << saved.error().message;
    // The name is still empty: the failed save took the whole change back, not just the index
    // part.
    EXPECT_EQ((*server::players::find(conn, id))->nombre, "");

    // Naming the player by plain SQL goes around save and its check, which leaves a row that the
    // index can't hold.
    ASSERT_TRUE(conn.query("UPDATE players SET nombre = 'Grande' WHERE num = 4294967296").ok());
    // The rebuild itself succeeds; the row number is refused in prepare, with the same reason as
    // at the save.
    ASSERT_TRUE(server::ranking::rebuild(conn).ok());
    auto prepared = server::ranking::prepare(conn);
    ASSERT_FALSE(prepared.ok());
    EXPECT_NE(prepared.error().message.find("row number 4294967296"), std::string::npos) << prepared.error().message;
}

SERVER_TEST_ON_BOTH_STORES(RankingIndex);

}  // namespace
}  // namespace servertest
