// The request styles and the ordering rules, over the recording fake with a driven clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "fake_transport.h"
#include "net/api.h"

namespace {

using nettest::FakeNet;

constexpr const char* kId = "9f1c0e7a2b3d4c5e6f708192a3b4c5d6";

// Lists the scripts in the order they were started. Comparing the whole list also shows that
// nothing else has gone out yet.
std::vector<std::string> scripts(const nettest::FakeWire& w) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < w.sent.size(); ++i) out.push_back(w.script(i));
    return out;
}

// Holds every reply until the test answers it.
struct HeldNet : FakeNet {
    // The base constructor has already made the wire, and the flag is set before a test can make a
    // call. Requests a test leaves open are answered by FakeNet's destructor, so the client's exit
    // flush does not wait for them.
    HeldNet() { wire->answerAtOnce = false; }
};

TEST(SendQueue, SendOnlyRequestsLeaveOneAtATimeInTheOrderTheyWereMade) {
    HeldNet n;
    n.api.actualizarEstrellas(kId, 4);
    n.api.RedBloquearTorneo("88");
    n.api.RedCerrarPartida("88");
    // A poll without a reply must not release the next send; what moves the queue on is the
    // completion of the one in flight.
    n.client.poll();
    EXPECT_EQ(scripts(*n.wire), std::vector<std::string>{"actualizarEstrellas.php"});

    n.wire->answer(0, {"HTTP 500", 500, "boom"});  // a failure does not stall the queue
    n.client.poll();
    EXPECT_EQ(scripts(*n.wire), (std::vector<std::string>{"actualizarEstrellas.php", "RedBloquearTorneo.php"}));
    n.wire->answer(1);
    n.client.poll();
    EXPECT_EQ(n.wire->sent.size(), 3u);
    EXPECT_EQ(n.wire->script(2), "RedCerrarPartida.php");
    EXPECT_TRUE(n.client.inFlight());
    n.wire->answer(2);
    n.client.poll();
    EXPECT_FALSE(n.client.inFlight());
}

// Four calls give three requests. The save with puntaje=100 is already on the wire and cannot be
// taken back, while the waiting one with 150 gives way to 190, which carries the whole state
// anyway.
TEST(SendQueue, AQueuedWholeStateSaveIsReplacedByANewerOneButTheOneInFlightIsNot) {
    HeldNet n;
    n.api.actualizarDatosUsuario(kId, "Ana", 3, 100, "1", 1, 3, 3);  // leaves at once
    n.api.actualizarDatosUsuario(kId, "Ana", 3, 150, "1", 2, 3, 3);  // waits ...
    n.api.actualizarEstrellas(kId, 2);
    n.api.actualizarDatosUsuario(kId, "Ana", 2, 190, "1", 3, 3, 3);  // ... and is replaced by this one
    n.wire->answer(0);
    n.client.poll();
    n.wire->answer(1);
    n.client.poll();
    n.wire->answer(2);
    n.client.poll();

    ASSERT_EQ(n.wire->sent.size(), 3u);
    EXPECT_NE(n.wire->sent[0].request.body.find("puntaje=100"), std::string::npos);
    // the replacing save goes after the sends made before it, so nothing older follows it
    EXPECT_EQ(n.wire->script(1), "actualizarEstrellas.php");
    // Matching three neighbouring fields shows that the body is entirely that of the newer save.
    // Together with the count of three it proves that puntaje=150 was not sent.
    EXPECT_NE(n.wire->sent[2].request.body.find("puntaje=190&avatar=1&level=3"), std::string::npos);
    EXPECT_FALSE(n.client.inFlight());
}

// The three calls share script, question and player and differ just in the word, so they are the
// nearest thing to a mergeable send. Merging them would lose words.
TEST(SendQueue, OtherSendsAreNeverMerged) {
    HeldNet n;
    n.api.guardarPalabraIncorrecta("1", "uno", kId);
    n.api.guardarPalabraIncorrecta("1", "dos", kId);
    n.api.guardarPalabraIncorrecta("1", "tres", kId);
    for (std::size_t i = 0; i < 3; ++i) {
        // The poll must come before the answer: request i is started by the poll that follows
        // reply i-1, and answering a request not yet started would throw from at(). In the first
        // round the poll changes nothing.
        n.client.poll();
        n.wire->answer(i);
    }
    // One more poll would let out anything still queued, so the count below is final.
    n.client.poll();
    EXPECT_EQ(n.wire->sent.size(), 3u);
}

TEST(ReadOrder, AReadStartsOnlyAfterTheSendsQueuedBeforeItHaveCompleted) {
    HeldNet n;
    n.api.RedactualizarJugada1("12", "3", kId, "88");
    // This send concerns match 77 while the others concern 88. The read waits for it all the same,
    // since the order does not look at what a send is about.
    n.api.RedCerrarPartida("77");
    net::Request board = n.api.RedObtenerDatosJugador1(kId, "2");
    n.client.poll();
    EXPECT_EQ(n.wire->sent.size(), 1u) << "the read waits behind two sends";
    n.wire->answer(0);
    n.client.poll();
    EXPECT_EQ(n.wire->sent.size(), 2u);
    EXPECT_EQ(n.wire->script(1), "RedCerrarPartida.php");
    n.wire->answer(1);
    n.client.poll();
    ASSERT_EQ(n.wire->sent.size(), 3u);
    EXPECT_EQ(n.wire->script(2), "RedObtenerDatosJugador1.php");
    // The read has now been started but not answered, so the handle must still be open.
    EXPECT_FALSE(board.done());
    n.wire->answer(2, {"", 200, R"({"list":[{"id":"88"}]})"});
    n.client.poll();
    EXPECT_TRUE(board.done());
    EXPECT_EQ(board.text(), R"({"list":[{"id":"88"}]})");
}

// The read has nothing ahead of it and leaves at once. The later send does not wait for the read's
// reply either, so both are open together.
TEST(ReadOrder, SendsMadeAfterAReadDoNotHoldItBack) {
    HeldNet n;
    net::Request r = n.api.leerAvatares2(kId);
    n.api.actualizarEstrellas(kId, 1);
    n.client.poll();
    EXPECT_EQ(scripts(*n.wire), (std::vector<std::string>{"leerAvatares2.php", "actualizarEstrellas.php"}));
}

// Normally a later send does not hold back a read, but here the later save takes the place of one
// the read was waiting for. The read's wait has to move to the newcomer; if it stayed with the
// dropped save, the read could overtake the data it must see.
TEST(ReadOrder, AReadBehindAReplacedSaveWaitsForTheSaveThatReplacedIt) {
    HeldNet n;
    n.api.actualizarEstrellas(kId, 1);                           // in flight
    n.api.actualizarDatosUsuario(kId, "Ana", 1, 10, "1", 1, 3, 3);   // queued
    net::Request r = n.api.leerAvatares2(kId);                   // must see that save
    n.api.actualizarDatosUsuario(kId, "Ana", 1, 20, "1", 2, 3, 3);   // replaces it
    n.wire->answer(0);
    n.client.poll();
    ASSERT_EQ(n.wire->sent.size(), 2u) << "only the replacing save may go now";
    EXPECT_NE(n.wire->sent[1].request.body.find("puntaje=20"), std::string::npos);
    n.wire->answer(1);
    n.client.poll();
    ASSERT_EQ(n.wire->sent.size(), 3u);
    EXPECT_EQ(n.wire->script(2), "leerAvatares2.php");
}

TEST(ReadOrder, ReadsWithNoEarlierSendsRunSideBySide) {
    HeldNet n;
    net::Request preguntas = n.api.traerTodasLasPreguntas0822();
    net::Request respuestas = n.api.traerTodasLasRespuestas0822();
    // There was no poll so far: a read with no sends ahead of it starts inside the call.
    EXPECT_EQ(n.wire->sent.size(), 2u);
    // Answers the second request first, to show that a reply reaches the handle of its own request
    // whatever the order of arrival.
    n.wire->answer(1);
    n.client.poll();
    EXPECT_TRUE(respuestas.done());
    EXPECT_FALSE(preguntas.done());
    EXPECT_TRUE(n.client.inFlight());
}

// The wait is measured on the client's clock from 0, when the read was made. At 14.9 it still
// holds; at 15.0 the limit counts as reached and the read goes out though the send is still open.
// Past that point the read may miss what the send was to store.
TEST(ReadOrder, AReadStopsWaitingForEarlierSendsAfterOneTimeOut) {
    HeldNet n;  // time-out 15 s
    n.api.actualizarEstrellas(kId, 1);  // never answered
    net::Request r = n.api.leerAvatares2(kId);
    n.clock = 14.9;
    n.client.poll();
    EXPECT_EQ(n.wire->sent.size(), 1u);
    n.clock = 15.0;
    n.client.poll();
    ASSERT_EQ(n.wire->sent.size(), 2u);
    EXPECT_EQ(n.wire->script(1), "leerAvatares2.php");
}

// A reply that has arrived but not been polled still counts as in flight. A loop that runs while
// inFlight() is true therefore does not stop before the last handle is marked.
TEST(Styles, DoneIsMarkedOnlyByPollAndInFlightCoversRepliesNotYetPolled) {
    HeldNet n;
    net::Request r = n.api.buscarMejoresPosiciones();
    EXPECT_TRUE(n.client.inFlight());
    n.wire->answer(0, {"", 200, "{}"});
    EXPECT_FALSE(r.done());
    EXPECT_TRUE(n.client.inFlight());
    n.client.waitForAny(10);  // returns at once: a reply is waiting
    n.client.poll();
    EXPECT_TRUE(r.done());
    EXPECT_FALSE(n.client.inFlight());
}

TEST(Styles, AHandleReportsHttpErrorsWithTheirBody) {
    FakeNet n;
    n.wire->responder = [](const net::HttpRequest&) { return net::HttpReply{"HTTP 503", 503, "<html>down</html>"}; };
    net::Request r = n.api.leerNivel(kId);
    EXPECT_TRUE(r.done());
    EXPECT_EQ(r.error(), "HTTP 503");
    EXPECT_EQ(r.status(), 503);
    // The body stays readable next to the error, so a caller has to look at error() and not take a
    // non-empty text for success.
    EXPECT_EQ(r.text(), "<html>down</html>");
}

TEST(Styles, ADefaultHandleIsDoneWithAnErrorSoNothingWaitsOnItForEver) {
    net::Request none;
    EXPECT_TRUE(none.done());
    EXPECT_FALSE(none.error().empty());
}

// The handle is declared outside the block and is read after the client is gone, so its state must
// not depend on the client's lifetime.
TEST(Styles, HandlesStillOpenWhenTheClientGoesAreClosedWithAnError) {
    net::Request r;
    {
        // Built by hand because FakeNet's destructor answers open requests, and the handle would
        // then end with a reply instead of being closed by the client.
        auto wire = std::make_shared<nettest::FakeWire>();
        wire->answerAtOnce = false;
        net::Settings s;
        // With no time for the exit flush, the client's destructor does not wait for a request
        // that will not be answered.
        s.exitFlushSeconds = 0;
        net::Client client(s, std::make_unique<nettest::FakeTransport>(wire));
        net::Api api(client);
        r = api.RedBuscarContrincante(kId);
        EXPECT_FALSE(r.done());
    }
    EXPECT_TRUE(r.done());
    EXPECT_EQ(r.error(), "client closed");
}

TEST(Log, AFailedSendWritesScriptAndErrorButNeverBodyOrSecret) {
    FakeNet n;
    n.wire->responder = [](const net::HttpRequest&) { return net::HttpReply{"HTTP 403", 403, "nope"}; };
    n.api.actualizarDatosUsuario(kId, "Ana", 1, 2, "1", 3, 4, 5);
    n.client.poll();
    ASSERT_EQ(n.log.size(), 1u);
    // Comparing the full line leaves no room for a body field or the secret.
    EXPECT_EQ(n.log[0], "send-only request failed: actualizarDatosUsuario.php: HTTP 403");

    // reads report through their handle, not the log
    n.api.leerNivel(kId);
    EXPECT_EQ(n.log.size(), 1u);
}

// The sent flag is true when the Authorization header is expected with this address and secret. It
// is false either because the address is unsuitable or because the secret cannot go into a header.
struct BearerCase {
    const char* baseUrl;
    const char* secret;
    bool sent;
};

void PrintTo(const BearerCase& c, std::ostream* os) { *os << c.baseUrl << " with \"" << c.secret << '"'; }

class Bearer : public ::testing::TestWithParam<BearerCase> {};

TEST_P(Bearer, GoesOnlyWhereItCannotBeReadOnTheWay) {
    const BearerCase& c = GetParam();
    net::Settings s;
    s.baseUrl = c.baseUrl;
    FakeNet n(s, c.secret);
    // Two requests, so that the check below can tell one warning per client from one per request.
    n.api.leerNivel(kId);
    n.api.posicionesLasMejores();
    ASSERT_EQ(n.wire->sent.size(), 2u);
    const std::string bearer = std::string("Authorization: Bearer ") + c.secret;
    for (const auto& sent : n.wire->sent) {
        const auto& h = sent.request.headers;
        EXPECT_EQ(std::count(h.begin(), h.end(), bearer), c.sent ? 1 : 0) << c.baseUrl;
        // The count above looks for the exact header; this also rules out an Authorization line
        // with an altered or shortened secret.
        for (const std::string& line : h) EXPECT_TRUE(line.rfind("Authorization", 0) != 0 || c.sent) << line;
    }
    // A warning is due when there was a secret to withhold, even over https, as with the one
    // holding a line break: in a header it would end the line and start another one.
    const bool hasSecret = *c.secret != '\0';
    // one warning, however many requests, and only where a secret was withheld
    EXPECT_EQ(n.log.size(), (!c.sent && hasSecret) ? 1u : 0u);
    for (const std::string& line : n.log) EXPECT_EQ(line.find(c.secret), std::string::npos) << line;
}

// The header is expected with https, whatever the case of the scheme, and with plain http to a
// loopback host. Two rows merely look like loopback: in one the loopback digits begin a longer
// host name, in the other "localhost" stands before the @ and is user information, not the host.
INSTANTIATE_TEST_SUITE_P(
    Urls, Bearer,
    ::testing::Values(BearerCase{"https://juego.example.org", "abc123", true},
                      BearerCase{"HTTPS://juego.example.org:8443/", "abc123", true},
                      BearerCase{"http://127.0.0.1:8080", "abc123", true},
                      BearerCase{"http://127.8.9.10", "abc123", true},
                      BearerCase{"http://localhost:9000/", "abc123", true},
                      BearerCase{"http://[::1]:8080", "abc123", true},
                      BearerCase{"http://juego.example.org", "abc123", false},
                      BearerCase{"http://192.168.1.20:8080", "abc123", false},
                      BearerCase{"http://127.0.0.1.example.org", "abc123", false},
                      BearerCase{"http://localhost@juego.example.org", "abc123", false},
                      BearerCase{"https://juego.example.org", "", false},
                      BearerCase{"https://juego.example.org", "abc\r\nX-Evil: 1", false}),
    [](const ::testing::TestParamInfo<BearerCase>& info) {
        // Addresses contain characters a test name may not have, so the index makes the name and
        // the suffix tells the expectation: "0_sent", "6_withheld".
        return std::to_string(info.index) + (info.param.sent ? "_sent" : "_withheld");
    });

// A base path of "/base/" must give "/base/sondeomax/leerNivel.php" with a single slash at the
// join. The reply size limit is carried into the request in the same way as the time-out.
TEST(Settings, TheBaseUrlMayEndInASlashAndTheTimeOutGoesToEveryRequest) {
    net::Settings s;
    s.baseUrl = "https://juego.example.org/base/";
    s.timeoutSeconds = 4.5;
    s.maxReplyBytes = 1000;
    FakeNet n(s);
    n.api.leerNivel(kId);
    ASSERT_EQ(n.wire->sent.size(), 1u);
    EXPECT_EQ(n.wire->sent[0].request.url, "https://juego.example.org/base/sondeomax/leerNivel.php");
    EXPECT_EQ(n.wire->sent[0].request.timeoutSeconds, 4.5);
    EXPECT_EQ(n.wire->sent[0].request.maxReplyBytes, 1000u);
}

}  // namespace
