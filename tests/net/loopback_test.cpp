// The real transport against a small HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "net/api.h"
#include "net/reply.h"
#include "test_server.h"

namespace {

using nettest::TestServer;

constexpr const char* kId = "9f1c0e7a2b3d4c5e6f708192a3b4c5d6";

// Runs the frame loop the way the game does (poll, then wait for the network) until the
// request is done; bounded so a fault cannot hang the suite.
void awaitDone(net::Client& client, const net::Request& r, double maxSeconds = 10) {
    // A steady clock keeps the limit right even if the system time is changed. Running out of time
    // is not reported here, so callers must check done() afterwards.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!r.done() && std::chrono::steady_clock::now() < end) {
        // The wait ends early when a reply arrives and sleeps at most half a second otherwise; the
        // poll after it is what marks the handle done.
        client.waitForAny(0.5);
        client.poll();
    }
}

struct Loopback {
    explicit Loopback(TestServer::Handler handler, net::Settings settings = {}) : server(std::move(handler)) {
        // A base URL still at its default is pointed at the test server. One set by the test
        // stays, which the refused-connection test needs to reach its closed port.
        if (settings.baseUrl == net::Settings{}.baseUrl) settings.baseUrl = server.url();
        client = std::make_unique<net::Client>(settings);
        client->setSecretProvider([] { return std::string("clave-7f3a"); });
        client->setLogSink([this](std::string_view line) { log.emplace_back(line); });
        api = std::make_unique<net::Api>(*client, [](int lo, int) { return lo; });
    }
    ~Loopback() {
        // The order matters. Held answers are released first so that the client's exit flush can
        // finish; then the Api goes before the client it refers to; and the client goes before the
        // log its sink writes to.
        server.release();
        api.reset();
        client.reset();
    }
    TestServer server;
    std::vector<std::string> log;
    std::unique_ptr<net::Client> client;
    std::unique_ptr<net::Api> api;
};

// The target must match exactly, so a read sent with a query string would not get its rows. Other
// targets, such as the save in the first test, get a default answer.
TestServer::Answer gameServer(const TestServer::Seen& req) {
    if (req.target == "/sondeomax/leerNivel.php") return {200, R"({"list":[{"level":"7"}]})"};
    if (req.target == "/sondeomax/traerTodasLasPreguntas0822.php")
        return {200, R"({"list":[{"id":"1","pregunta":"¿Qué comes en el desayuno?","levell":"0"},)"
                     R"({"id":"2","pregunta":"Algo que se lleva a la playa","levell":"1"}]})"};
    return {};
}

TEST(Loopback, TheThreeStylesReachTheServerInOrderWithTheirExactBytes) {
    Loopback l(gameServer);
    l.api->actualizarDatosUsuario(kId, "Ñandú", 0, -2, "7", 7, 3, 3);
    // The save was made first, so this call must let it complete before its own request goes out.
    // The order of seen[0] and seen[1] below checks that on the server's side.
    net::Request nivel = l.api->leerNivel(kId);  // blocking: returns done, after the save
    ASSERT_TRUE(nivel.done());
    EXPECT_EQ(nivel.error(), "");
    EXPECT_EQ(nivel.status(), 200);
    auto n = net::firstRow<net::ListadoNiveles>(nivel.text());
    ASSERT_TRUE(n) << n.error();
    EXPECT_EQ(n->level, "7");

    net::Request preguntas = l.api->traerTodasLasPreguntas0822();  // awaited
    // Holds even if the server has already replied, because no poll has run since the call.
    EXPECT_FALSE(preguntas.done());
    awaitDone(*l.client, preguntas);
    ASSERT_TRUE(preguntas.done());
    EXPECT_EQ(preguntas.error(), "");
    auto p = net::read<net::ListadoDePreguntas>(preguntas.text());
    ASSERT_TRUE(p) << p.error();
    ASSERT_EQ(p->list.size(), 2u);
    EXPECT_EQ(p->list[0].pregunta, "¿Qué comes en el desayuno?");

    std::vector<TestServer::Seen> seen = l.server.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/sondeomax/actualizarDatosUsuario.php");
    EXPECT_EQ(seen[0].body, "usuario=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&nombre=%C3%91and%C3%BA&estrellas=0"
                            "&puntaje=-2&avatar=7&level=7&tijeras=3&bombas=3");
    EXPECT_EQ(seen[0].headers["content-type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].headers["authorization"], "Bearer clave-7f3a");
    // An Expect header would ask the server for an interim reply before the body is sent, which
    // can delay each POST.
    EXPECT_EQ(seen[0].headers.count("expect"), 0u);
    EXPECT_EQ(seen[1].target, "/sondeomax/leerNivel.php");
    EXPECT_EQ(seen[1].body, "usuario=9f1c0e7a2b3d4c5e6f708192a3b4c5d6");
    EXPECT_EQ(seen[2].method, "GET");
    EXPECT_EQ(seen[2].target, "/sondeomax/traerTodasLasPreguntas0822.php") << "no query string";
    EXPECT_EQ(seen[2].body, "");
    EXPECT_EQ(seen[2].headers.count("content-type"), 0u);
    EXPECT_EQ(seen[2].headers["authorization"], "Bearer clave-7f3a");
    EXPECT_TRUE(l.log.empty());
}

TEST(Loopback, ARequestThatOutlivesTheTimeOutFails) {
    net::Settings s;
    s.timeoutSeconds = 0.3;
    // The third member makes the server hold its answer, so the 0.3 second time-out is what ends
    // the blocking call. Status 0 then means that no HTTP reply arrived.
    Loopback l([](const TestServer::Seen&) { return TestServer::Answer{200, "{}", true}; }, s);
    net::Request r = l.api->leerNivel(kId);
    ASSERT_TRUE(r.done());
    EXPECT_NE(r.error().find("timed out"), std::string::npos) << r.error();
    EXPECT_EQ(r.status(), 0);
}

TEST(Loopback, ARefusedConnectionFailsAndAFailedSendIsLoggedWithoutItsBody) {
    net::Settings s;
    s.baseUrl = "http://127.0.0.1:" + std::to_string(TestServer::closedPort());
    Loopback l(gameServer, s);
    net::Request r = l.api->leerNivel(kId);
    ASSERT_TRUE(r.done());
    EXPECT_FALSE(r.error().empty());
    EXPECT_EQ(r.status(), 0);
    // A failed request's text must not read as a valid listing, so code that skips error() still
    // gets no rows.
    EXPECT_FALSE(net::read<net::ListadoNiveles>(r.text()));

    l.api->actualizarEstrellas(kId, 3);
    // A send-only call gives no handle to wait on, so flush drives it to its end, for at most 5
    // seconds.
    l.client->flush(5);
    ASSERT_EQ(l.log.size(), 1u);
    // Only the start of the line is fixed, since the reason after the script name comes from the
    // transport.
    EXPECT_EQ(l.log[0].rfind("send-only request failed: actualizarEstrellas.php: ", 0), 0u) << l.log[0];
    EXPECT_EQ(l.log[0].find("estrellas=3"), std::string::npos);
    EXPECT_EQ(l.log[0].find("clave-7f3a"), std::string::npos);
}

TEST(Loopback, AServerErrorIsAFailedRequestWhoseBodyDoesNotRead) {
    Loopback l([](const TestServer::Seen&) {
        return TestServer::Answer{500, "<html><body>Internal Server Error</body></html>"};
    });
    net::Request r = l.api->leerNivel(kId);
    ASSERT_TRUE(r.done());
    EXPECT_EQ(r.error(), "HTTP 500");
    EXPECT_EQ(r.status(), 500);
    EXPECT_EQ(r.text(), "<html><body>Internal Server Error</body></html>");
    EXPECT_FALSE(net::read<net::ListadoNiveles>(r.text()));
}

TEST(Loopback, AReplyOverTheCapFailsWithOrWithoutALength) {
    // With a declared length the excess is known before the body; without one it shows only as the
    // bytes come in. Both ways 4096 bytes against a limit of 1024 must give the same error and no
    // partial text.
    for (bool noLength : {false, true}) {
        net::Settings s;
        s.maxReplyBytes = 1024;
        Loopback l([noLength](const TestServer::Seen&) {
            return TestServer::Answer{200, std::string(4096, 'x'), false, noLength};
        }, s);
        net::Request r = l.api->leerNivel(kId);
        ASSERT_TRUE(r.done());
        EXPECT_EQ(r.error(), "reply larger than 1024 bytes") << "noLength=" << noLength;
        EXPECT_EQ(r.text(), "");
    }
}

TEST(Loopback, SendsStillPendingAtExitAreDelivered) {
    // Declared outside the block so that it outlives the client and can still receive what the
    // client sends while closing. The held answer keeps the first send open.
    TestServer server([](const TestServer::Seen&) { return TestServer::Answer{200, "", true}; });
    {
        net::Settings s;
        s.baseUrl = server.url();
        net::Client client(s);
        net::Api api(client);
        api.actualizarDatosUsuario(kId, "Ana", 1, 2, "0", 3, 4, 5);  // in flight, answer held
        api.guardarPalabraIncorrecta("417", "sandía", kId);      // queued behind it
        // Makes sure the first send has really reached the server before its answer is released,
        // so the second one is still behind it when the client closes.
        ASSERT_TRUE(server.waitSeen(1));
        server.release();
        // the client goes with one send unanswered and one not yet sent
    }
    // No extra waiting time: the client's destructor must have delivered both sends before it
    // returned.
    ASSERT_TRUE(server.waitSeen(2, 0));
    std::vector<TestServer::Seen> seen = server.seen();
    EXPECT_EQ(seen[1].target, "/sondeomax/guardarPalabraIncorrecta.php");
    EXPECT_EQ(seen[1].body, "idpregunta=417&incorrecta=sand%C3%ADa&idplayer=9f1c0e7a2b3d4c5e6f708192a3b4c5d6");
}

}  // namespace
