// Online matches over real HTTP, on both stores: the life of a match with the rows each step
// answers, holds (release, lapse, renewal, one per searcher), withdrawal, the end of a match, the
// two time windows moved by the test clock, the pending-match family, refusals that change
// nothing, and races between searchers and between confirmations (on two server processes where
// the store allows it).
#include <latch>
#include <map>
#include <set>
#include <thread>

#include "server/storage/match_store.h"
#include "support.h"
#include "tests/support/process.h"

namespace servertest {
namespace {

using Members = std::map<std::string, std::string>;
using Rows = std::vector<Members>;

// Milliseconds, the unit clock_.advance() takes throughout these tests, so 2 * kMinute is 120,000.
// The 64-bit type leaves room for sums of many days, which would pass the range of a 32-bit
// integer after about 24 days.
constexpr std::int64_t kMinute = 60 * 1000;
constexpr std::int64_t kDay = 24 * 60 * kMinute;

// A sondeo-server of its own (a separate process on the system clock) on the test's store,
// stopped with SIGTERM when the object goes.
class ServerProcess {
public:
    // Port 0 lets the system pick a free port, so several servers can run side by side without
    // clashing. The number is known only once the process listens, which is why the body waits for
    // it before the object can be used.
    ServerProcess(const std::string& database, int threads)
        : process_({.argv = {SONDEO_SERVER_BIN, "--db", database, "--listen", "127.0.0.1:0", "--threads", std::to_string(threads)}}) {
        port_ = process_.waitForListening();
    }
    std::uint16_t port() const { return port_; }

private:
    testsupport::ChildProcess process_;
    // Declared after process_, so the child has already been started when this gets its 0. The
    // constructor body then puts the real port in, and raceServers() treats a remaining 0 as a
    // failed start.
    std::uint16_t port_ = 0;
};

// The fixture speaks to the server as numbered players: playerId(n) goes into the form and
// secretOf(n) goes with the request. as() hands back the raw reply for tests of refusals, send()
// insists on success, ask() reads without a secret, and the other helpers are built on these
// three. A few look into the store directly, for facts no reply shows.
class Matches : public ServerTest {
protected:
    // The servers a race runs on. On PostgreSQL two processes share the store. One process serves
    // an SQLite file, so there the race runs on one program with eight threads, in place of the
    // test's own server (the helpers then talk to it).
    std::vector<std::uint16_t> raceServers() {
        // The test's own server must stop before the new one opens the SQLite file, since one
        // process serves it. client_ is replaced last, once the new port is known; otherwise later
        // helper calls would go to the stopped server.
        if (GetParam() == Backend::Sqlite) {
            stopServer();
            racers_.push_back(std::make_unique<ServerProcess>(store_->url(), 8));
            client_ = std::make_unique<Client>("127.0.0.1", racers_.back()->port());
        } else {
            // The test's own server is not stopped in this branch, so the helpers go on talking to
            // it while the two racers work on the same store. What a helper reads after a race has
            // therefore passed through a third process.
            for (int i = 0; i < 2; ++i) racers_.push_back(std::make_unique<ServerProcess>(store_->url(), 4));
        }
        std::vector<std::uint16_t> ports;
        for (const auto& r : racers_) {
            // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value
            // and cannot be used in a function that returns one.
            EXPECT_NE(r->port(), 0);
            ports.push_back(r->port());
        }
        return ports;
    }

    // The secret follows the player number and not the form, so a test can send one player's id
    // with another's secret by naming a different player in the form.
    Reply as(int player, std::string_view script, const FormFields& form) {
        return client().post(script, form, secretOf(player));
    }
    // A send-only script that must be taken (200, empty list).
    void send(int player, std::string_view script, const FormFields& form) {
        Reply r = as(player, script, form);
        EXPECT_EQ(r.status, 200) << script << ": " << r.body;
        EXPECT_EQ(r.body, R"({"list":[]})") << script;
    }
    // A read (no secret): its rows.
    Rows ask(std::string_view script, const FormFields& form) {
        Reply r = client().post(script, form);
        EXPECT_EQ(r.status, 200) << script << ": " << r.body;
        return r.maps();
    }

    // The reply is an empty list, so the id of the new challenge is not known here; a test gets it
    // from searchAs(). The defaults serve tests that do not look at the host's avatar or name.
    void offer(int host, int slot, const std::string& avatar = "3", const std::string& nombre = "Ana") {
        send(host, "RedGrabarRegistro.php",
             {{"jugador1solicita", playerId(host)}, {"posicion1", std::to_string(slot)}, {"avatar1", avatar}, {"nombre1", nombre}});
    }
    // The id of the challenge the search answered, "" when none.
    std::string searchAs(int searcher) {
        // A search is not a plain read: the challenge it answers is held for the searcher from
        // then on, and an earlier hold of the same searcher is released first. Calling this just
        // to look therefore changes who may confirm what.
        Reply r = as(searcher, "RedBuscarContrincante.php", {{"jugador1solicita", playerId(searcher)}});
        EXPECT_EQ(r.status, 200) << r.body;
        Rows rows = r.maps();
        return rows.empty() ? "" : rows[0]["id"];
    }
    // The guest must hold the challenge at this moment, or the 200 that send() expects does not
    // come. The slot is the guest's own and need not equal the host's: in the first test the host
    // has slot 2 and the guest slot 4.
    void confirm(int guest, const std::string& id, int slot, const std::string& avatar = "7", const std::string& nombre = "Beto") {
        send(guest, "RedConfirmarPartida.php",
             {{"idDesafio", id}, {"jugador2recibe", playerId(guest)}, {"avatar2", avatar}, {"nombre2", nombre},
              {"posicion2", std::to_string(slot)}});
    }
    // Host offers at hostSlot, guest finds, holds and plays it at guestSlot; the match id.
    std::string matchInPlay(int host, int hostSlot, int guest, int guestSlot) {
        // The search gives the oldest free challenge of another player, not necessarily the one
        // offered here. Callers must leave no older free offer behind, or the id returned belongs
        // to a different match. Offering first at the same slot is harmless, because a second
        // offer at an open slot adds nothing.
        offer(host, hostSlot);
        std::string id = searchAs(guest);
        EXPECT_FALSE(id.empty());
        // Confirms the hold the search has just taken and restarts its time, the step that comes
        // between finding a challenge and playing it.
        send(guest, "RedBloquearTorneo.php", {{"id", id}});
        confirm(guest, id, guestSlot);
        return id;
    }
    // Finds a record whatever its stage: offered, in play, closed or won. It answers no rows once
    // the offer was withdrawn or the old match deleted, so an empty result here means the record
    // is gone, while an empty slot query may just mean it is not in play.
    Rows byId(const std::string& id) { return ask("RedObtenerDatosTorneo.php", {{"idDesafio", id}}); }
    // Answers only for a match in play at that slot. An offer nobody has confirmed and a match
    // that has ended both give no rows, though byId() still finds them.
    Rows hostSlot(int host, int slot) {
        return ask("RedObtenerDatosJugador1.php", {{"jugador1solicita", playerId(host)}, {"posicion1", std::to_string(slot)}});
    }
    Rows guestSlot(int guest, int slot) {
        return ask("RedObtenerDatosJugador2.php", {{"jugador2recibe", playerId(guest)}, {"posicion2", std::to_string(slot)}});
    }
    // The script takes the player in jugador1solicita whichever side he is on, so the guest is
    // asked for in the same way as the host.
    Rows playing(int player) { return ask("redMisPartidasMenos3DiasJugando.php", {{"jugador1solicita", playerId(player)}}); }
    // Reads the yes or no of the scripts that answer one row with a member existe, "1" or "0".
    // With no row it returns "", which equals neither, so the comparison in the test fails too.
    std::string existe(std::string_view script, const FormFields& form) {
        Rows rows = ask(script, form);
        EXPECT_EQ(rows.size(), 1u) << script;
        return rows.empty() ? "" : rows[0]["existe"];
    }
    // "1" as long as nobody has confirmed the challenge, held or not; "0" after a confirmation, a
    // withdrawal or the end of the match.
    std::string open(const std::string& id) { return existe("RedVerificarABIERTO.php", {{"id", id}}); }
    std::string sent(int host, int slot) {
        return existe("RedObtenerSolicitudEnviada.php", {{"jugador1solicita", playerId(host)}, {"posicion1", std::to_string(slot)}});
    }
    // Whether this player made the last roll. In a new match it is "0" for both sides, so a "0"
    // for one side does not mean that the other has played.
    std::string lastToPlay(int player, const std::string& id) {
        return existe("RedDevolverSiYaJugo.php", {{"quienjugo", playerId(player)}, {"id", id}});
    }
    std::string storedText(const std::string& sql, const std::string& id) {
        auto rows = db().query(sql, {std::int64_t{std::stoll(id)}});
        EXPECT_TRUE(rows.ok());
        return rows.ok() && !rows->empty() ? rows->text(0, 0) : "<none>";
    }
    std::string holderOf(const std::string& id) { return storedText("SELECT holder FROM matches WHERE id = $1", id); }

    // Keeps the processes alive after raceServers() returns, since it hands out bare port numbers.
    // As members of the derived class they are destroyed before the members of the base fixture.
    std::vector<std::unique_ptr<ServerProcess>> racers_;
};

// ---- the life of a match ----

TEST_P(Matches, WholeLifeAnswersTheExactRowsAtEveryStep) {
    // The scores differ on purpose: 10 must turn up as jugador1puntaje and 20 as jugador2puntaje,
    // so swapped sides would show.
    registerPlayer(1, "Ana", 10);
    registerPlayer(2, "Beto", 20);
    const std::string ana = playerId(1), beto = playerId(2);

    offer(1, 2, "3", "Ana");
    EXPECT_EQ(sent(1, 2), "1");
    EXPECT_EQ(sent(1, 1), "0");

    // Sent through as() and not searchAs(), because the whole row is compared. In the request
    // jugador1solicita is the searcher, in the answer it is the host.
    Reply found = as(2, "RedBuscarContrincante.php", {{"jugador1solicita", beto}});
    ASSERT_EQ(found.status, 200);
    ASSERT_EQ(found.maps().size(), 1u);
    const std::string id = found.maps()[0]["id"];
    EXPECT_EQ(found.maps()[0], (Members{{"id", id}, {"jugador1solicita", ana}, {"avatar1", "3"}, {"nombre1", "Ana"}}));
    send(2, "RedBloquearTorneo.php", {{"id", id}});
    EXPECT_EQ(open(id), "1");

    // Before the confirmation the record already answers by id, with the start values.
    Members m{{"id", id},           {"jugador1solicita", ana}, {"jugador2recibe", ""},  {"jugador1puntaje", "10"},
              {"jugador2puntaje", "0"}, {"jugador1nivel", "1"},   {"jugador2nivel", "1"}, {"quienjugo", "NADIE"},
              {"cantidadjugadas1", "0"}, {"cantidadjugadas2", "0"}, {"posicion1", "2"},     {"posicion2", ""},
              {"avatar1", "3"},          {"avatar2", ""},           {"nombre1", "Ana"},     {"nombre2", ""}};
    EXPECT_EQ(byId(id), Rows{m});
    // An unconfirmed offer is not in play, so the slot query stays empty although the query by id
    // answers.
    EXPECT_EQ(hostSlot(1, 2), Rows{});

    confirm(2, id, 4, "7", "Beto");
    // m is the expected record for the rest of the test. Each step changes just the members it
    // should touch and then compares the full row, so an unwanted change in another member fails
    // as well.
    m["jugador2recibe"] = beto;
    m["jugador2puntaje"] = "20";
    m["posicion2"] = "4";
    m["avatar2"] = "7";
    m["nombre2"] = "Beto";
    EXPECT_EQ(open(id), "0");
    EXPECT_EQ(sent(1, 2), "0");
    // Wrong slot or wrong side finds nothing: the host's slot is 2 and not 1, the guest's is 4 and
    // not 2, and Ana is not the guest of slot 4.
    EXPECT_EQ(hostSlot(1, 1), Rows{});
    EXPECT_EQ(guestSlot(2, 2), Rows{});
    EXPECT_EQ(guestSlot(1, 4), Rows{});

    struct Step {
        const char* what;
        int sender;
        std::string script;
        FormFields form;
        Members shows;  // members of the record that change
        std::string anaIsLast, betoIsLast;
    };
    // The steps build on each other and cannot be reordered. A square carries the count of the
    // roll it belongs to, not one more: roll 1, then square 5 with count 1. The score step names
    // no match at all, yet the match shows 35 from then on, so the host's score in the record
    // follows the player's own.
    std::vector<Step> steps{
        {"the new match", 0, "", {}, {}, "0", "0"},
        {"the guest rolls", 2, "RedActualizarJugada2SinLevel.php",
         {{"M_cantidadJugadas2", "1"}, {"M_quienjugo", beto}, {"M_idTorneo", id}},
         {{"cantidadjugadas2", "1"}, {"quienjugo", beto}}, "0", "1"},
        {"the guest wins the question on square 5", 2, "RedActualizarJugada2.php",
         {{"M_nivel2", "5"}, {"M_cantidadJugadas2", "1"}, {"M_quienjugo", beto}, {"M_idTorneo", id}},
         {{"jugador2nivel", "5"}}, "0", "1"},
        {"the guest rolls again and loses: the square stays", 2, "RedActualizarJugada2SinLevel.php",
         {{"M_cantidadJugadas2", "2"}, {"M_quienjugo", beto}, {"M_idTorneo", id}},
         {{"cantidadjugadas2", "2"}}, "0", "1"},
        {"the host rolls", 1, "RedActualizarJugada1SinLevel.php",
         {{"M_cantidadJugadas1", "1"}, {"M_quienjugo", ana}, {"M_idTorneo", id}},
         {{"cantidadjugadas1", "1"}, {"quienjugo", ana}}, "1", "0"},
        {"the host's score changes", 1, "RedActualizarNormal.php",
         {{"usuario", ana}, {"estrellas", "4"}, {"puntaje", "35"}},
         {{"jugador1puntaje", "35"}}, "1", "0"},
        {"the host wins the question on square 74", 1, "RedactualizarJugada1.php",
         {{"M_nivel1", "74"}, {"M_cantidadJugadas1", "1"}, {"M_quienjugo", ana}, {"M_idTorneo", id}},
         {{"jugador1nivel", "74"}}, "1", "0"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The first step has sender 0 and sends nothing; it checks the freshly confirmed match
        // through the same queries as the later ones.
        if (s.sender) send(s.sender, s.script, s.form);
        for (const auto& [k, v] : s.shows) m[k] = v;
        // Five ways to the same match, by id, by either slot and by either player's list, must
        // give an identical row after each step.
        EXPECT_EQ(byId(id), Rows{m});
        EXPECT_EQ(hostSlot(1, 2), Rows{m});
        EXPECT_EQ(guestSlot(2, 4), Rows{m});
        EXPECT_EQ(playing(1), Rows{m});
        EXPECT_EQ(playing(2), Rows{m});
        EXPECT_EQ(ask("RedObtenerAnfitrion.php", {{"idDesafio", id}}),
                  (Rows{{{"jugador1solicita", ana}, {"jugador2recibe", beto}, {"jugador1nivel", m["jugador1nivel"]},
                         {"jugador2nivel", m["jugador2nivel"]}}}));
        EXPECT_EQ(lastToPlay(1, id), s.anaIsLast);
        EXPECT_EQ(lastToPlay(2, id), s.betoIsLast);
    }

    send(1, "RedCerrarTorneoYPonerGanador.php", {{"M_idTorneo", id}, {"idganador", ana}});
    EXPECT_EQ(hostSlot(1, 2), Rows{});
    EXPECT_EQ(guestSlot(2, 4), Rows{});
    EXPECT_EQ(playing(1), Rows{});
    EXPECT_EQ(playing(2), Rows{});
    EXPECT_EQ(byId(id), Rows{m});  // asked by id, a won match still answers
    // No row of the read scripts carries the state or the winner, so both are read from the table,
    // joined into one text of the form "won <player id>".
    EXPECT_EQ(storedText("SELECT state || ' ' || ganador FROM matches WHERE id = $1", id), "won " + ana);
    // The opponents list of the rankings knows whom Ana met.
    Rows friends = ask("obtenerAmigosyContrincantes.php", {{"idplayer", ana}});
    // Stops the test here when the list is empty, because indexing an empty vector is undefined
    // behaviour.
    ASSERT_FALSE(friends.empty());
    EXPECT_EQ(friends[0], (Members{{"usuario", beto}, {"nombre", "Beto"}}));
}

// ---- holds ----

TEST_P(Matches, SearchAnswersTheOldestChallengeOfAnotherPlayerNobodyHolds) {
    // With this as the sole offer, the empty answer to player 1 can come only from the rule
    // against finding one's own. The second offer is added afterwards, so the order of age is
    // certain when player 2 searches.
    offer(1, 1);
    EXPECT_EQ(searchAs(1), "") << "a host never finds his own challenge";
    offer(3, 1, "5", "Caro");
    std::string first = searchAs(2);
    EXPECT_EQ(holderOf(first), playerId(2));
    EXPECT_EQ(byId(first)[0]["jugador1solicita"], playerId(1)) << "oldest first";
    std::string second = searchAs(4);
    EXPECT_NE(second, first);
    EXPECT_EQ(searchAs(5), "") << "both are held";
    EXPECT_EQ(open(first), "1") << "a held challenge is still open";
}

TEST_P(Matches, ASearcherHoldsAtMostOneChallenge) {
    offer(1, 1);
    offer(3, 1);
    offer(5, 1);
    std::string a = searchAs(2);
    // Searching again releases the hold first: the searcher gets the same oldest one back, and
    // the two others stay free for other players.
    EXPECT_EQ(searchAs(2), a);
    EXPECT_EQ(searchAs(2), a);
    std::string b = searchAs(4), c = searchAs(6);
    EXPECT_EQ((std::set<std::string>{a, b, c}).size(), 3u);
    // Counted in the store, because the replies would not show a hold left behind on another
    // challenge after the repeated searches.
    auto n = db().query("SELECT count(*) FROM matches WHERE holder = $1", {playerId(2)});
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(n->integer(0, 0), 1);
}

TEST_P(Matches, ReleasedHoldIsOfferedAgain) {
    offer(1, 1);
    std::string id = searchAs(2);
    EXPECT_EQ(searchAs(3), "");
    send(2, "RedLiberarTorneo.php", {{"M_idTorneo", id}});
    EXPECT_EQ(holderOf(id), "");
    EXPECT_EQ(searchAs(3), id);
    // By now player 3 holds the challenge, and the former holder is refused as a stranger would
    // be, although the challenge itself is still open.
    EXPECT_EQ(as(2, "RedConfirmarPartida.php",
                 {{"idDesafio", id}, {"jugador2recibe", playerId(2)}, {"avatar2", "1"}, {"nombre2", "Beto"}, {"posicion2", "1"}})
                  .status,
              403)
        << "released: no longer his";
}

TEST_P(Matches, HoldLapsesAfterItsBoundUnlessRenewed) {
    offer(1, 1);
    std::string id = searchAs(2);
    // Both sides of the bound are tried: one millisecond short of kHoldLapseMs the hold still
    // stands, and at exactly kHoldLapseMs it has lapsed. Changing the server's comparison by one
    // millisecond breaks one of the two searches.
    clock_.advance(server::matches::kHoldLapseMs - 1);
    EXPECT_EQ(searchAs(3), "");
    clock_.advance(1);
    EXPECT_EQ(searchAs(3), id) << "lapsed: offered again";
    EXPECT_EQ(as(2, "RedBloquearTorneo.php", {{"id", id}}).status, 403);

    // Confirming the hold starts its time again.
    clock_.advance(2 * kMinute);
    send(3, "RedBloquearTorneo.php", {{"id", id}});
    // Four minutes have passed since player 3 found the challenge, but two since he renewed. The
    // empty answer to player 4 needs a hold bound longer than two minutes, so shortening
    // kHoldLapseMs below that breaks this test.
    clock_.advance(2 * kMinute);
    EXPECT_EQ(searchAs(4), "") << "renewed two minutes ago";
    clock_.advance(server::matches::kHoldLapseMs);
    // Nobody has taken over the lapsed hold, so the late holder gets 409 with a reason. Player 2
    // further up got 403, because his lapsed hold had already passed to someone else.
    Reply late = as(3, "RedConfirmarPartida.php",
                    {{"idDesafio", id}, {"jugador2recibe", playerId(3)}, {"avatar2", "1"}, {"nombre2", "Caro"}, {"posicion2", "1"}});
    EXPECT_EQ(late.status, 409) << late.body;
    EXPECT_EQ(late.body, R"({"list":[],"error":"the hold has lapsed"})");
    EXPECT_EQ(open(id), "1");
}

// ---- withdrawal ----

TEST_P(Matches, HostWithdrawsAnOfferNobodyConfirmed) {
    offer(1, 1, "3", "Ana");
    offer(1, 1, "9", "Otra");  // open already: nothing new
    EXPECT_EQ(sent(1, 1), "1");
    std::string id = searchAs(2);
    // The first offer's name is still there, so the second one at the same slot was accepted with
    // 200 but overwrote nothing.
    EXPECT_EQ(byId(id)[0]["nombre1"], "Ana");
    // Player 2 holds the challenge at this point, and the host can withdraw it all the same. The
    // record goes with it, which is why the holder's confirmation below gets 404 and not 403 or
    // 409.
    send(1, "RedCancelarMiSolicitud.php", {{"jugador1solicita", playerId(1)}, {"posicion1", "1"}});
    EXPECT_EQ(sent(1, 1), "0");
    EXPECT_EQ(open(id), "0");
    EXPECT_EQ(byId(id), Rows{});
    EXPECT_EQ(searchAs(3), "");
    EXPECT_EQ(as(2, "RedConfirmarPartida.php",
                 {{"idDesafio", id}, {"jugador2recibe", playerId(2)}, {"avatar2", "1"}, {"nombre2", "Beto"}, {"posicion2", "1"}})
                  .status,
              404);

    // A match in play is not an offer: withdrawing at its slot leaves it alone.
    std::string inPlay = matchInPlay(1, 1, 2, 1);
    send(1, "RedCancelarMiSolicitud.php", {{"jugador1solicita", playerId(1)}, {"posicion1", "1"}});
    EXPECT_EQ(hostSlot(1, 1).size(), 1u);
    // Slot 1 now has a match in play and an open offer side by side; a slot is taken for new
    // offers just by an open one.
    offer(1, 1);
    EXPECT_EQ(sent(1, 1), "1") << "the slot can be offered again";
}

// ---- turns ----

// The server keeps the turn rule that RedDevolverSiYaJugo.php reports: a roll only from a side that
// did not play last, unless the won square of its last roll came (the player goes on); a square
// only for a roll of that side that still waits for it, once. Anything else is 409 and changes
// nothing, whatever a modified client sends.
TEST_P(Matches, TheServerHoldsTheTurnRuleAndARefusedMoveChangesNothing) {
    const std::string id = matchInPlay(1, 1, 2, 1);
    const std::string ana = playerId(1), beto = playerId(2);
    // Builds the request of a roll for either side. The side is used as the player number too,
    // which works because the host here is player 1 and the guest player 2. For side 2 the count
    // goes into M_cantidadJugadas2 and the script is the one for the guest.
    auto roll = [&](int side, int count) {
        std::string n = std::to_string(side);
        return std::make_pair(side == 1 ? "RedActualizarJugada1SinLevel.php" : "RedActualizarJugada2SinLevel.php",
                              FormFields{{"M_cantidadJugadas" + n, std::to_string(count)}, {"M_quienjugo", playerId(side)},
                                         {"M_idTorneo", id}});
    };
    // The count repeats that of the roll being answered. The script names differ in the case of
    // one letter between the two sides, so they are spelled out and not put together from the
    // number.
    auto square = [&](int side, int level, int count) {
        std::string n = std::to_string(side);
        return std::make_pair(side == 1 ? "RedactualizarJugada1.php" : "RedActualizarJugada2.php",
                              FormFields{{"M_nivel" + n, std::to_string(level)}, {"M_cantidadJugadas" + n, std::to_string(count)},
                                         {"M_quienjugo", playerId(side)}, {"M_idTorneo", id}});
    };
    struct Step {
        const char* what;
        int side;
        std::pair<const char*, FormFields> request;
        int status;
        std::string anaIsLast;  // RedDevolverSiYaJugo.php for the host afterwards
    };
    // Order matters, since every step starts from what the accepted ones before it left. The host
    // rolls 1, wins square 4, rolls 2 and loses, and must wait until the guest has rolled. The
    // guest's late square 5 is taken after the host's third roll and does not make the guest the
    // last to play; his next roll does.
    std::vector<Step> steps{
        {"the guest records a square he never rolled for", 2, square(2, 9, 0), 409, "0"},
        {"the host rolls first", 1, roll(1, 1), 200, "1"},
        {"and again, his question not won", 1, roll(1, 2), 409, "1"},
        {"the guest records a square for the host's roll", 2, square(2, 6, 0), 409, "1"},
        {"the host wins the question on square 4", 1, square(1, 4, 1), 200, "1"},
        {"once per roll", 1, square(1, 40, 1), 409, "1"},
        {"having won, the host rolls on", 1, roll(1, 2), 200, "1"},
        {"he lost that one: no third roll", 1, roll(1, 3), 409, "1"},
        {"the guest rolls", 2, roll(2, 1), 200, "0"},
        {"the guest loses: no second roll", 2, roll(2, 2), 409, "0"},
        {"the host, who did not play last, rolls", 1, roll(1, 3), 200, "1"},
        {"the guest wins the square of his roll late, after the host's roll", 2, square(2, 5, 1), 200, "1"},
        {"and rolls on", 2, roll(2, 2), 200, "0"},
    };
    auto row = [&] { return byId(id); };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The whole record is read before and after, so a refused move that had written even one
        // member would be noticed.
        Rows before = row();
        Reply r = as(s.side, s.request.first, s.request.second);
        EXPECT_EQ(r.status, s.status) << r.body;
        if (s.status != 200) {
            EXPECT_EQ(row(), before);
        }
        EXPECT_EQ(lastToPlay(1, id), s.anaIsLast);
    }
    // What the accepted moves add up to: three rolls and square 4 for the host, two rolls and
    // square 5 for the guest. The squares 9, 6 and 40 of the refused requests appear nowhere.
    Members end = row().at(0);
    EXPECT_EQ(end["jugador1nivel"], "4");
    EXPECT_EQ(end["jugador2nivel"], "5");
    EXPECT_EQ(end["cantidadjugadas1"], "3");
    EXPECT_EQ(end["cantidadjugadas2"], "2");
    EXPECT_EQ(end["quienjugo"], beto);
}

// ---- the end of a match ----

TEST_P(Matches, ClosedAndWonMatchesAreGoneFromTheSlotQueries) {
    struct Case {
        const char* what;
        int sender;
        std::string script;
        bool winner;
    };
    std::vector<Case> cases{
        {"the host deletes it", 1, "RedCerrarPartida.php", false},
        {"the guest deletes it", 2, "RedCerrarPartida.php", false},
        {"the guest wins it", 2, "RedCerrarTorneoYPonerGanador.php", true},
    };
    // Each case plays a new match at a slot of its own, 1 to 3, so a match left over from one case
    // cannot satisfy the slot queries of the next.
    int slot = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string id = matchInPlay(1, slot, 2, slot);
        ASSERT_EQ(hostSlot(1, slot).size(), 1u);
        FormFields form{{"M_idTorneo", id}};
        // Only the script that names a winner takes idganador; the one that closes a match gets
        // the id alone.
        if (c.winner) form.emplace_back("idganador", playerId(c.sender));
        send(c.sender, c.script, form);
        EXPECT_EQ(hostSlot(1, slot), Rows{});
        EXPECT_EQ(guestSlot(2, slot), Rows{});
        EXPECT_EQ(playing(1), Rows{});
        EXPECT_EQ(playing(2), Rows{});
        EXPECT_EQ(open(id), "0");
        // Ended is ended: nothing moves it again.
        EXPECT_EQ(as(1, "RedCerrarPartida.php", {{"M_idTorneo", id}}).status, 409);
        EXPECT_EQ(as(2, "RedActualizarJugada2SinLevel.php",
                     {{"M_cantidadJugadas2", "9"}, {"M_quienjugo", playerId(2)}, {"M_idTorneo", id}})
                      .status,
                  409);
        // A closed match keeps its record, unlike a withdrawn offer, so it can still be read by
        // id. The count is still 0, which shows that the refused 9 was not written.
        EXPECT_EQ(byId(id).at(0)["cantidadjugadas2"], "0");
        ++slot;
    }
}

// ---- refusals ----

TEST_P(Matches, RefusedRequestsChangeNothing) {
    registerPlayer(3, "Caro");
    // The first offer has to be held by player 2 before player 4's match is made, or player 5's
    // search would find the older one. The check that the two ids differ guards that. The later
    // offer for player 4 is repeated inside matchInPlay() and adds nothing.
    offer(1, 1);
    std::string held = searchAs(2);  // offered, held by 2
    offer(4, 1);
    std::string inPlay = matchInPlay(4, 1, 5, 1);  // in play between 4 and 5
    ASSERT_NE(held, inPlay);
    const std::string p1 = playerId(1), p2 = playerId(2), p3 = playerId(3), p4 = playerId(4), p5 = playerId(5);

    struct Case {
        const char* what;
        int secretOf;  // 0: no secret
        std::string script;
        FormFields form;
        int status;
    };
    // The statuses follow one scheme: 403 for someone without the right, 409 for the right player
    // at the wrong stage, 404 for no such match, 400 for malformed fields. A second confirmation
    // shows the difference: the guest himself gets 409, a stranger 403. The 400 cases are sent by
    // the player entitled to act, so the field is the one thing wrong with them.
    std::vector<Case> cases{
        {"a stranger confirms the hold", 3, "RedBloquearTorneo.php", {{"id", held}}, 403},
        {"no secret at all", 0, "RedBloquearTorneo.php", {{"id", held}}, 403},
        {"the host releases the searcher's hold", 1, "RedLiberarTorneo.php", {{"M_idTorneo", held}}, 403},
        {"a stranger releases it", 3, "RedLiberarTorneo.php", {{"M_idTorneo", held}}, 403},
        {"a stranger plays the held challenge", 3, "RedConfirmarPartida.php",
         {{"idDesafio", held}, {"jugador2recibe", p3}, {"avatar2", "1"}, {"nombre2", "Caro"}, {"posicion2", "1"}}, 403},
        {"the holder's id with another secret", 3, "RedConfirmarPartida.php",
         {{"idDesafio", held}, {"jugador2recibe", p2}, {"avatar2", "1"}, {"nombre2", "Caro"}, {"posicion2", "1"}}, 403},
        {"an offer in another player's name", 2, "RedGrabarRegistro.php",
         {{"jugador1solicita", p1}, {"posicion1", "5"}, {"avatar1", "1"}, {"nombre1", "X"}}, 403},
        {"a withdrawal in another player's name", 3, "RedCancelarMiSolicitud.php", {{"jugador1solicita", p1}, {"posicion1", "1"}}, 403},
        {"a stranger rolls for the host", 3, "RedActualizarJugada1SinLevel.php",
         {{"M_cantidadJugadas1", "1"}, {"M_quienjugo", p3}, {"M_idTorneo", inPlay}}, 403},
        {"the guest writes the host's side", 5, "RedactualizarJugada1.php",
         {{"M_nivel1", "60"}, {"M_cantidadJugadas1", "1"}, {"M_quienjugo", p5}, {"M_idTorneo", inPlay}}, 403},
        {"the host writes the guest's side", 4, "RedActualizarJugada2.php",
         {{"M_nivel2", "60"}, {"M_cantidadJugadas2", "1"}, {"M_quienjugo", p4}, {"M_idTorneo", inPlay}}, 403},
        {"the host's id with the guest's secret", 5, "RedActualizarJugada1SinLevel.php",
         {{"M_cantidadJugadas1", "1"}, {"M_quienjugo", p4}, {"M_idTorneo", inPlay}}, 403},
        {"a stranger closes it", 3, "RedCerrarPartida.php", {{"M_idTorneo", inPlay}}, 403},
        {"a stranger wins it", 3, "RedCerrarTorneoYPonerGanador.php", {{"M_idTorneo", inPlay}, {"idganador", p3}}, 403},
        {"a winner in another player's name", 3, "RedCerrarTorneoYPonerGanador.php", {{"M_idTorneo", inPlay}, {"idganador", p4}}, 403},
        {"a second confirmation: one guest", 5, "RedConfirmarPartida.php",
         {{"idDesafio", inPlay}, {"jugador2recibe", p5}, {"avatar2", "2"}, {"nombre2", "Otro"}, {"posicion2", "3"}}, 409},
        {"a stranger confirms a match in play", 3, "RedConfirmarPartida.php",
         {{"idDesafio", inPlay}, {"jugador2recibe", p3}, {"avatar2", "2"}, {"nombre2", "Caro"}, {"posicion2", "3"}}, 403},
        {"a lock of a match in play by a stranger", 3, "RedBloquearTorneo.php", {{"id", inPlay}}, 403},
        {"no such match", 3, "RedCerrarPartida.php", {{"M_idTorneo", "999"}}, 404},
        {"a slot that is not a number", 1, "RedGrabarRegistro.php",
         {{"jugador1solicita", p1}, {"posicion1", "dos"}, {"avatar1", "1"}, {"nombre1", "Ana"}}, 400},
        {"a name too long", 1, "RedGrabarRegistro.php",
         {{"jugador1solicita", p1}, {"posicion1", "6"}, {"avatar1", "1"}, {"nombre1", std::string(41, 'a')}}, 400},
        {"an avatar too long", 1, "RedGrabarRegistro.php",
         {{"jugador1solicita", p1}, {"posicion1", "7"}, {"avatar1", std::string(41, '7')}, {"nombre1", "Ana"}}, 400},
        {"a control character in the guest's avatar", 2, "RedConfirmarPartida.php",
         {{"idDesafio", held}, {"jugador2recibe", p2}, {"avatar2", "1\x1b[2J"}, {"nombre2", "Beto"}, {"posicion2", "1"}}, 400},
        {"a control character in the guest's name", 2, "RedConfirmarPartida.php",
         {{"idDesafio", held}, {"jugador2recibe", p2}, {"avatar2", "1"}, {"nombre2", "Be\nto"}, {"posicion2", "1"}}, 400},
        {"a match id that is not a number", 4, "RedCerrarPartida.php", {{"M_idTorneo", "1.5"}}, 400},
        {"a roll count missing", 4, "RedActualizarJugada1SinLevel.php", {{"M_quienjugo", p4}, {"M_idTorneo", inPlay}}, 400},
    };
    // Takes the columns as they are stored, so a change that no reply shows, such as a new holder,
    // is seen too. The order by id makes two snapshots comparable. A null is written as "~|" and
    // empty text as "|", which keeps the two apart.
    auto snapshot = [&] {
        auto rows = db().query("SELECT * FROM matches ORDER BY id");
        EXPECT_TRUE(rows.ok());
        std::string all;
        for (std::size_t r = 0; rows.ok() && r < rows->size(); ++r)
            for (int c = 0; c < rows->columns(); ++c) all += rows->text(r, c) + (rows->isNull(r, c) ? "~|" : "|");
        return all;
    };
    // One snapshot serves the whole list, because no case may change anything. If one does, the
    // cases after it fail as well, so the first failure is the one to look at.
    const std::string before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reply r = c.secretOf ? as(c.secretOf, c.script, c.form) : client().post(c.script, c.form);
        EXPECT_EQ(r.status, c.status) << r.body;
        EXPECT_TRUE(r.json.is_object() && r.json.contains("error")) << r.body;
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(holderOf(held), p2);
}

// ---- time windows ----

TEST_P(Matches, ThreeDayWindowListsAndDeletesByTheLastMove) {
    std::string a = matchInPlay(1, 1, 2, 1);
    std::string b = matchInPlay(1, 2, 3, 1);
    std::string won = matchInPlay(4, 1, 1, 3);
    // A won match is made part of the setup to show that the deletion below spares it, though its
    // last move lies just as far back as b's.
    send(1, "RedCerrarTorneoYPonerGanador.php", {{"M_idTorneo", won}, {"idganador", playerId(1)}});
    std::string others = matchInPlay(5, 1, 6, 1);
    ASSERT_EQ(playing(1).size(), 2u);

    clock_.advance(2 * kDay);
    // This roll restarts the window of a alone. When b reaches three days, a is one day old, which
    // separates age since the last move from age since the start.
    send(2, "RedActualizarJugada2SinLevel.php", {{"M_cantidadJugadas2", "1"}, {"M_quienjugo", playerId(2)}, {"M_idTorneo", a}});
    clock_.advance(kDay - 1);  // b: three days less a millisecond since its start
    EXPECT_EQ(playing(1).size(), 2u);
    send(1, "redEliminarMisPartidasViejas092022.php", {{"jugador1solicita", playerId(1)}});
    EXPECT_EQ(byId(b).size(), 1u) << "not old yet";

    // Now b is exactly three days old and counts as old: the window is open at its far end, as one
    // millisecond earlier the match was still listed and survived a deletion.
    clock_.advance(1);
    Rows left = playing(1);
    ASSERT_EQ(left.size(), 1u) << "b has had no move for three days";
    EXPECT_EQ(left[0]["id"], a);
    EXPECT_EQ(playing(3), Rows{});
    EXPECT_EQ(hostSlot(1, 2).size(), 1u) << "the slot still shows it until it is deleted";
    send(1, "redEliminarMisPartidasViejas092022.php", {{"jugador1solicita", playerId(1)}});
    EXPECT_EQ(byId(b), Rows{});
    EXPECT_EQ(hostSlot(1, 2), Rows{});
    EXPECT_EQ(byId(a).size(), 1u);
    EXPECT_EQ(byId(won).size(), 1u) << "won matches keep their winner";
    EXPECT_EQ(byId(others).size(), 1u) << "other players' old matches are theirs to delete";

    clock_.advance(2 * kDay);  // a: three days since the guest's roll
    send(2, "redEliminarMisPartidasViejas092022.php", {{"jugador1solicita", playerId(2)}});
    EXPECT_EQ(byId(a), Rows{}) << "the guest deletes it as well";
}

TEST_P(Matches, PendingMatchesLiveTwoMinutesFromTheirLastRenewal) {
    registerPlayer(1, "Ana", 40);
    const std::string ana = playerId(1);
    // When a pending match is created, idpartida carries the host's slot, which comes back as
    // posicion1 "3". In the scripts that take, renew or start a pending match the same field is
    // the match id.
    send(1, "redCrearPartidaPendiente.php", {{"idpartida", "3"}, {"jugador1solicita", ana}, {"nombre1", "Ana"}});
    // Accepted with 200 but without effect while the first one is alive: the row checked below
    // still has slot 3 and the name Ana.
    send(1, "redCrearPartidaPendiente.php", {{"idpartida", "4"}, {"jugador1solicita", ana}, {"nombre1", "Otra"}});
    Rows others = ask("redConsultarContrincantePendienteMenos2Min.php", {{"jugador1solicita", playerId(2)}});
    ASSERT_EQ(others.size(), 1u) << "one pending match per host";
    const std::string id = others[0]["id"];
    Members pending{{"id", id},           {"jugador1solicita", ana}, {"jugador2recibe", ""},  {"jugador1puntaje", "40"},
                    {"jugador2puntaje", "0"}, {"jugador1nivel", "1"},   {"jugador2nivel", "1"}, {"quienjugo", "NADIE"},
                    {"cantidadjugadas1", "0"}, {"cantidadjugadas2", "0"}, {"posicion1", "3"},     {"posicion2", ""},
                    {"avatar1", ""},           {"avatar2", ""},           {"nombre1", "Ana"},     {"nombre2", ""}};
    EXPECT_EQ(others, Rows{pending});
    EXPECT_EQ(ask("redConsultarMiRegistroPendiente.php", {{"jugador1solicita", ana}}), Rows{pending});
    EXPECT_EQ(ask("redConsultarContrincantePendienteMenos2Min.php", {{"jugador1solicita", ana}}), Rows{})
        << "not his own";

    // The bound is tried from both sides: at 119,999 ms the match is still offered, and at 120,000
    // ms it is gone from the other players' query and from the host's own.
    clock_.advance(2 * kMinute - 1);
    EXPECT_EQ(ask("redConsultarContrincantePendienteMenos2Min.php", {{"jugador1solicita", playerId(2)}}).size(), 1u);
    clock_.advance(1);
    EXPECT_EQ(ask("redConsultarContrincantePendienteMenos2Min.php", {{"jugador1solicita", playerId(2)}}), Rows{});
    EXPECT_EQ(ask("redConsultarMiRegistroPendiente.php", {{"jugador1solicita", ana}}), Rows{});
    EXPECT_EQ(as(2, "redActualizarPartidaPrejugando092022.php",
                 {{"idpartida", id}, {"jugador1solicita", playerId(2)}, {"nombre1", "Beto"}})
                  .status,
              409)
        << "a lapsed pending match cannot be taken";

    EXPECT_EQ(as(2, "redActualizarFechaDePendiente.php", {{"idpartida", id}}).status, 403) << "only its players renew it";
    // Lapsing hides the record without ending it. The host's renewal brings back the same row, id
    // included.
    send(1, "redActualizarFechaDePendiente.php", {{"idpartida", id}});
    EXPECT_EQ(ask("redConsultarContrincantePendienteMenos2Min.php", {{"jugador1solicita", playerId(2)}}), Rows{pending});
}

TEST_P(Matches, PendingMatchMovesToPrePlayingAndPlayingAndBack) {
    const std::string ana = playerId(1), beto = playerId(2), caro = playerId(3);
    send(1, "redCrearPartidaPendiente.php", {{"idpartida", "2"}, {"jugador1solicita", ana}, {"nombre1", "Ana"}});
    std::string id = ask("redConsultarMiRegistroPendiente.php", {{"jugador1solicita", ana}}).at(0)["id"];
    // Lambdas and not stored rows, because the answers change with each step and have to be asked
    // for again.
    auto mine = [&] { return ask("redConsultarMiRegistroPendiente.php", {{"jugador1solicita", ana}}); };
    auto offeredTo = [&](int n) { return ask("redConsultarContrincantePendienteMenos2Min.php", {{"jugador1solicita", playerId(n)}}); };
    // The taker is sent in the fields jugador1solicita and nombre1 but becomes the second player
    // of the match. The reply is returned unchecked, since several of the attempts are meant to be
    // refused.
    auto take = [&](int n, const std::string& nombre) {
        return as(n, "redActualizarPartidaPrejugando092022.php", {{"idpartida", id}, {"jugador1solicita", playerId(n)}, {"nombre1", nombre}});
    };

    EXPECT_EQ(take(1, "Ana").status, 409) << "not his own";
    EXPECT_EQ(take(2, "Beto").status, 200);
    EXPECT_EQ(mine().at(0)["jugador2recibe"], beto);
    EXPECT_EQ(mine().at(0)["nombre2"], "Beto");
    EXPECT_EQ(offeredTo(3), Rows{}) << "taken: no longer offered";
    EXPECT_EQ(take(3, "Caro").status, 409);
    EXPECT_EQ(as(3, "redActualizarPartidaAPendiente.php", {{"idpartida", id}, {"jugador1solicita", caro}}).status, 403);

    send(2, "redActualizarPartidaAPendiente.php", {{"idpartida", id}, {"jugador1solicita", beto}});
    EXPECT_EQ(mine().at(0)["jugador2recibe"], "");
    EXPECT_EQ(offeredTo(3).size(), 1u);

    EXPECT_EQ(take(3, "Caro").status, 200);
    // The host moves the match on after a guest has taken it. From here it leaves the pending
    // queries and is found by the scripts for matches in play; the way back to pending is closed,
    // hence the 409 below.
    send(1, "redActualizarPartidaPrejugandoAJugando.php", {{"idpartida", id}, {"jugador1solicita", ana}});
    EXPECT_EQ(mine(), Rows{});
    Rows anas = playing(1), caros = playing(3);
    ASSERT_EQ(anas.size(), 1u);
    EXPECT_EQ(anas, caros);
    EXPECT_EQ(anas[0]["jugador2recibe"], caro);
    EXPECT_EQ(anas[0]["quienjugo"], "NADIE");
    EXPECT_EQ(hostSlot(1, 2), anas) << "in the slot the host gave it";
    EXPECT_EQ(as(3, "redActualizarPartidaAPendiente.php", {{"idpartida", id}, {"jugador1solicita", caro}}).status, 409);
    send(3, "RedActualizarJugada2SinLevel.php", {{"M_cantidadJugadas2", "1"}, {"M_quienjugo", caro}, {"M_idTorneo", id}});
    EXPECT_EQ(lastToPlay(3, id), "1");

    // In play, it no longer stops the host from announcing a new one; a lapsed one is made afresh.
    send(1, "redCrearPartidaPendiente.php", {{"idpartida", "3"}, {"jugador1solicita", ana}, {"nombre1", "Ana"}});
    std::string next = mine().at(0)["id"];
    EXPECT_NE(next, id);
    clock_.advance(10 * kMinute);
    send(1, "redCrearPartidaPendiente.php", {{"idpartida", "4"}, {"jugador1solicita", ana}, {"nombre1", "Ana B"}});
    Rows again = mine();
    ASSERT_EQ(again.size(), 1u);
    // The lapsed record is used again under its old id, with the slot and name of the new request
    // in place of the old ones. A match in play is left alone, which is why next differed from id.
    EXPECT_EQ(again[0]["id"], next);
    EXPECT_EQ(again[0]["posicion1"], "4");
    EXPECT_EQ(again[0]["nombre1"], "Ana B");
}

// ---- races: on two server processes sharing a PostgreSQL store, on one with eight threads for SQLite ----

// Runs one request per player at the same moment, half on each server; the replies in order.
std::vector<Reply> atOnce(const std::vector<std::uint16_t>& ports, int count,
                          const std::function<Reply(Client&, int)>& request) {
    // Clients are made before any thread starts, one per request, so no connection is shared
    // between threads. With two ports the even requests go to the first and the odd ones to the
    // second. The list of ports must not be empty, because its size is the divisor.
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < count; ++i) clients.push_back(std::make_unique<Client>("127.0.0.1", ports[i % ports.size()]));
    // Sized in advance, so each thread writes to an element of its own and no lock or reallocation
    // comes into it. The replies are read after the joins.
    std::vector<Reply> replies(count);
    std::latch ready(count);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&, i] {
            // Holds each thread back until all count have arrived. Without it the early threads
            // could be finished before the last ones start, and nothing would race.
            ready.arrive_and_wait();
            replies[i] = request(*clients[i], i);
        });
    // The threads use the locals of this function by reference, so they must have ended before it
    // returns.
    for (std::thread& t : threads) t.join();
    return replies;
}

TEST_P(Matches, TwentySearchersAtOnceShareFiveOffersOneEach) {
    constexpr int kSearchers = 20, kOffers = 5, kRounds = 6;
    // The hosts are players 101 to 105 and the searchers 1 to 20, so no searcher is shut out from
    // an offer for being its own host. All this is set up before raceServers(), which may replace
    // the server the helpers talk to.
    for (int h = 0; h < kOffers; ++h) offer(101 + h, 1);
    for (int s = 1; s <= kSearchers; ++s) registerPlayer(s);
    std::vector<std::uint16_t> ports = raceServers();

    // Lives outside the loop because the holds of the last round are needed afterwards, for the
    // race between confirmations.
    std::map<std::string, int> heldBy;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<Reply> replies = atOnce(ports, kSearchers, [](Client& c, int i) {
            return c.post("RedBuscarContrincante.php", {{"jugador1solicita", playerId(i + 1)}}, secretOf(i + 1));
        });
        heldBy.clear();
        int empty = 0;
        for (int i = 0; i < kSearchers; ++i) {
            ASSERT_EQ(replies[i].status, 200) << replies[i].body;
            Rows rows = replies[i].maps();
            if (rows.empty()) {
                ++empty;
                continue;
            }
            std::string id = rows[0]["id"];
            // emplace() reports false when the id is already in the map, that is, when two
            // searchers were given the same offer in this round.
            EXPECT_TRUE(heldBy.emplace(id, i + 1).second) << "offer " << id << " answered to two searchers";
            EXPECT_EQ(holderOf(id), playerId(i + 1));
        }
        // Both counts together demand that no offer is wasted: five searchers get one each and
        // fifteen go empty. Distinct answers alone would also be met by a server that turned too
        // many away.
        EXPECT_EQ(heldBy.size(), static_cast<std::size_t>(kOffers));
        EXPECT_EQ(empty, kSearchers - kOffers);
        // Frees the offers for the next round but keeps the holds of the last one, which the
        // confirmations below depend on.
        if (round + 1 < kRounds)
            for (const auto& [id, searcher] : heldBy) send(searcher, "RedLiberarTorneo.php", {{"M_idTorneo", id}});
    }

    // Two confirmations of one hold at once, on the two servers: one guest, in one slot.
    for (const auto& [id, searcher] : heldBy) {
        SCOPED_TRACE("offer " + id);
        // Both requests come from the same holder and differ in their slot, 7 or 8, so the record
        // shows which one was written. The copies in the capture list are there because structured
        // bindings could not be captured directly before C++20.
        std::vector<Reply> replies = atOnce(ports, 2, [&, searcher = searcher, id = id](Client& c, int i) {
            return c.post("RedConfirmarPartida.php",
                          {{"idDesafio", id}, {"jugador2recibe", playerId(searcher)}, {"avatar2", "1"}, {"nombre2", "G"},
                           {"posicion2", std::to_string(7 + i)}},
                          secretOf(searcher));
        });
        // Which of the two wins is a matter of timing, so the statuses are compared without regard
        // to order. The slot in the record must then match the request that got 200, which rules
        // out a refused one having written its slot.
        std::multiset<int> statuses{replies[0].status, replies[1].status};
        EXPECT_EQ(statuses, (std::multiset<int>{200, 409})) << replies[0].body << replies[1].body;
        int winner = replies[0].status == 200 ? 0 : 1;
        Rows record = byId(id);
        ASSERT_EQ(record.size(), 1u);
        EXPECT_EQ(record[0]["jugador2recibe"], playerId(searcher));
        EXPECT_EQ(record[0]["posicion2"], std::to_string(7 + winner));
    }
}

TEST_P(Matches, SimultaneousOffersAtOneSlotMakeOneChallenge) {
    registerPlayer(1);
    // Ten identical offers from one host, so nothing but timing tells them apart. The servers are
    // up before atOnce() begins, as its arguments are evaluated first.
    std::vector<Reply> replies = atOnce(raceServers(), 10, [](Client& c, int) {
        return c.post("RedGrabarRegistro.php", {{"jugador1solicita", playerId(1)}, {"posicion1", "1"}, {"avatar1", "1"}, {"nombre1", "Ana"}},
                      secretOf(1));
    });
    // The offers that come too late are no error for their sender: they get the same 200 as a
    // repeated offer at an open slot does without a race.
    for (const Reply& r : replies) EXPECT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(sent(1, 1), "1");
}

// The TEST_P bodies above run only once they are instantiated with a parameter, the Backend that
// raceServers() asks for through GetParam().
SERVER_TEST_ON_BOTH_STORES(Matches);

}  // namespace
}  // namespace servertest
