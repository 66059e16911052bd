// The wire rules every script shares: the reply shape, the field checks, the secret check, the
// error statuses, and that a refused request stores nothing.
#include <chrono>
#include <set>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/buffers_iterator.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include "server/endpoint.h"
#include "server/log_text.h"
#include "support.h"

namespace servertest {
namespace {

// Sends sound and broken requests to a running server and checks status, reply shape, log lines
// and, after a refusal, the stored player. Table-driven loops walk the server's own endpoint list,
// so a new script is covered without a new test as long as the sample values suit its fields.
// Ordinary requests go through the test client; where the raw form, the Authorization header or
// the timing of the bytes matters, the tests build the request by hand or open their own socket.
// The log text functions are also tested directly, with no server involved.
class Protocol : public ServerTest {};

// A valid value for every field of every script, so each one can be called once.
std::string sampleValue(const server::Endpoint& e, std::size_t i) {
    std::string_view name = e.script->fields[i];
    // The kind is tried before the name: an integer field gets the larger of 1 and its minimum, so
    // a minimum of 0 gives "1" and one of 3 gives "3".
    if (e.kinds[i] == server::Field::Int) return std::to_string(std::max(1, e.minimum[i]));
    // The names are checked as well as the kind, so a field that takes an id as plain text still
    // gets player 1, whom the callers register and whose secret they send.
    if (e.kinds[i] == server::Field::PlayerId || name == "usuario" || name == "idplayer" || name == "idplayer1")
        return playerId(1);
    if (name == "nombre") return "Ana";
    if (name == "incorrecta") return "PERA";
    if (name == "levell") return "3";
    if (name == "pregunta") return "¿Qué llevas a un día de campo?";
    if (name == "pala") return "MANTEL";
    // Text fields with no case of their own get "0"; a new field whose check refuses that needs a
    // line above.
    return "0";
}

TEST_P(Protocol, EveryScriptAnswersItsRecordWithStringValues) {
    registerPlayer(1, "Ana", 10);
    registerPlayer(2, "Beto", 20);
    std::vector<server::Endpoint> endpoints = server::allEndpoints();
    // Both tables must have the same length, so a script added to the shared list without an
    // endpoint fails here.
    EXPECT_EQ(endpoints.size(), net::kScripts.size());
    for (const server::Endpoint& e : endpoints) {
        SCOPED_TRACE(std::string(e.script->name));
        Reply r;
        if (e.script->method == net::Method::Get) {
            r = client().get(e.script->name, secretOf(1));
        } else {
            FormFields form;
            for (std::size_t i = 0; i < e.script->fieldCount; ++i) form.emplace_back(e.script->fields[i], sampleValue(e, i));
            r = client().post(e.script->name, form, secretOf(1));
        }
        // A script that changes one match refuses the sample id, which names none (the match tests
        // call each of them on real matches).
        if (r.status == 404 && r.body == R"({"list":[],"error":"no such match"})") continue;
        ASSERT_EQ(r.status, 200) << r.body;
        // Sets ignore the order of members but catch one missing or extra compared with what the
        // endpoint declares.
        std::set<std::string> members(e.members.begin(), e.members.end());
        for (const auto& row : r.rows()) {
            std::set<std::string> got;
            for (const auto& [k, v] : row) got.insert(k);
            EXPECT_EQ(got, members);
        }
        if (e.members.empty()) {
            EXPECT_EQ(r.body, R"({"list":[]})");
        }
    }
}

// Whatever a client sends is its own error at worst: every script, each field in turn at the ends
// of its kind, each request twice (a value may be taken once and refused the second time).
TEST_P(Protocol, NoValueAClientSendsGetsA5xx) {
    registerPlayer(1, "Ana", 10);
    // The first two are the ends of a signed 32-bit integer; 0 and -1 try lower limits.
    const std::vector<std::string> integers{"2147483647", "-2147483648", "0", "-1"};
    const std::vector<std::string> texts{"", std::string(1000, 'x'), "\xc3\xb1\t"};
    for (const server::Endpoint& e : server::allEndpoints()) {
        if (e.script->method == net::Method::Get) continue;
        for (std::size_t i = 0; i < e.script->fieldCount; ++i) {
            const std::vector<std::string>& values = e.kinds[i] == server::Field::Int ? integers : texts;
            for (const std::string& value : values) {
                FormFields form;
                // Only field i gets the extreme value; with the others valid, the request is not
                // refused early on another field's account.
                for (std::size_t k = 0; k < e.script->fieldCount; ++k)
                    form.emplace_back(e.script->fields[k], k == i ? value : sampleValue(e, k));
                for (int attempt = 0; attempt < 2; ++attempt) {
                    Reply r = client().post(e.script->name, form, secretOf(1));
                    EXPECT_LT(r.status, 500) << e.script->name << " " << e.script->fields[i] << "=" << value.substr(0, 20) << ": "
                                             << r.body;
                }
            }
        }
    }
}

TEST_P(Protocol, UnknownScriptIs404AndWrongMethodIs405) {
    Reply r = client().post("noExiste.php", {{"usuario", playerId(1)}}, secretOf(1));
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, R"({"list":[],"error":"unknown script"})");
    EXPECT_EQ(client().get("leerNivel.php").status, 405);
    EXPECT_EQ(client().post("traerTodasLasPreguntas0822.php", {}).status, 405);
    EXPECT_EQ(client().send("GET", "/otra/cosa", "", "", "").status, 404);
}

// A refused save must leave the player exactly as it was.
TEST_P(Protocol, BadFormsAre400AndStoreNothing) {
    registerPlayer(1, "Ana", 10);
    // Name, stars and score differ from the stored player's, so a refused save that was stored
    // anyway would show in the read further down. A change whose name matches no field is ignored.
    auto save = [](std::initializer_list<std::pair<const char*, std::string>> changes) {
        FormFields f{{"usuario", playerId(1)}, {"nombre", "Otra"}, {"estrellas", "9"}, {"puntaje", "99"},
                     {"avatar", "1"},          {"level", "5"},      {"tijeras", "1"},   {"bombas", "1"}};
        for (const auto& [name, value] : changes) {
            for (auto& field : f) {
                if (field.first == name) field.second = value;
            }
        }
        return f;
    };
    struct Case {
        const char* what;
        FormFields form;
    };
    std::string longName(41, 'a');
    // 41 two-byte letters make 82 bytes, yet what refuses them is being one character over 40.
    std::string fortyAccents;
    for (int i = 0; i < 41; ++i) fortyAccents += "ñ";
    FormFields missing = save({});
    missing.pop_back();
    // The integer cases step one past each end of the 32-bit range. Two string literals need care:
    // the NUL case gives its length, or the string would end before the NUL, and \xff is split
    // from the "a" after it, which would otherwise be read as another hex digit.
    std::vector<Case> cases{
        {"missing field", missing},
        {"letters in an integer", save({{"estrellas", "12a"}})},
        {"empty integer", save({{"puntaje", ""}})},
        {"integer over 32 bits", save({{"puntaje", "2147483648"}})},
        {"integer under 32 bits", save({{"puntaje", "-2147483649"}})},
        {"decimal point", save({{"level", "1.5"}})},
        {"plus sign", save({{"level", "+1"}})},
        {"leading space", save({{"level", " 1"}})},
        {"name of 41 characters", save({{"nombre", longName}})},
        {"name of 41 accented characters", save({{"nombre", fortyAccents}})},
        {"control character in the name", save({{"nombre", "An\na"}})},
        {"invalid UTF-8", save({{"nombre", std::string("A\xff" "a")}})},
        {"NUL in the avatar", save({{"avatar", std::string("1\0", 2)}})},
        {"avatar of 41 characters", save({{"avatar", std::string(41, '1')}})},
        {"control character in the avatar", save({{"avatar", "1\n"}})},
        {"tab in the avatar", save({{"avatar", "1\t2"}})},
    };
    for (const Case& c : cases) {
        Reply r = client().post("actualizarDatosUsuario.php", c.form, secretOf(1));
        EXPECT_EQ(r.status, 400) << c.what << ": " << r.body;
        // Stops before indexing a reply that is not an object. A refusal keeps the usual list
        // member, empty, beside the error text.
        ASSERT_TRUE(r.json.is_object()) << c.what;
        EXPECT_EQ(r.json["list"], nlohmann::ordered_json::array()) << c.what;
        EXPECT_TRUE(r.json["error"].is_string()) << c.what;
    }
    // Raw bodies the form reader refuses.
    for (std::string body : {std::string("usuario=%zz"), "usuario=" + playerId(1) + "&usuario=" + playerId(1)}) {
        // %zz is not a percent escape, and the other body names usuario twice; both go out raw
        // because encoding a form would not produce the first.
        Reply r = client().send("POST", "/sondeomax/actualizarEstrellas.php", body + "&estrellas=1",
                                "application/x-www-form-urlencoded", "Bearer " + secretOf(1));
        EXPECT_EQ(r.status, 400) << body;
    }
    Reply r = client().post("leerDatosUsuario.php", {{"usuario", playerId(1)}});
    ASSERT_EQ(r.maps().size(), 1u);
    EXPECT_EQ(r.maps()[0]["nombre"], "Ana");
    EXPECT_EQ(r.maps()[0]["puntaje"], "10");
    EXPECT_EQ(r.maps()[0]["estrellas"], "3");

    // A name of exactly 40 characters, accents counted as one, is fine.
    std::string forty;
    // 40 letters of two bytes each, 80 bytes, pass because the limit counts characters.
    for (int i = 0; i < 40; ++i) forty += "é";
    EXPECT_EQ(client().post("actualizarDatosUsuario.php", save({{"nombre", forty}}), secretOf(1)).status, 200);
    EXPECT_EQ(client().post("actualizarDatosUsuario.php", save({{"avatar", forty}}), secretOf(1)).status, 200);
    EXPECT_EQ(client().post("leerDatosUsuario.php", {{"usuario", playerId(1)}}).maps()[0]["avatar"], forty);
}

TEST_P(Protocol, BodiesOver64KiBAre413AndStoreNothing) {
    registerPlayer(1, "Ana", 10);
    // 70 KiB is 71680 bytes, over the limit of 65536. The avatar is also longer than 40
    // characters, but the answer is 413 and not 400, since the size is judged before the fields.
    std::string huge(70 * 1024, 'a');
    Reply r = client().post("actualizarDatosUsuario.php",
                            {{"usuario", playerId(1)}, {"nombre", "Beto"}, {"estrellas", "1"}, {"puntaje", "5"}, {"avatar", huge},
                             {"level", "1"}, {"tijeras", "1"}, {"bombas", "1"}},
                            secretOf(1));
    EXPECT_EQ(r.status, 413);
    EXPECT_EQ(r.json["list"], nlohmann::ordered_json::array());
    EXPECT_EQ(client().post("leerDatosUsuario.php", {{"usuario", playerId(1)}}).maps()[0]["nombre"], "Ana");
}

TEST_P(Protocol, WritesNeedTheSecretOfThePlayerTheyName) {
    registerPlayer(1, "Ana", 10);
    FormFields stars{{"usuario", playerId(1)}, {"estrellas", "50"}};
    struct Case {
        const char* what;
        std::string authorization;
    };
    // Dropping the first digit leaves 31 of 32; the last case carries the right secret under the
    // wrong scheme.
    std::vector<Case> cases{
        {"no secret", ""},
        {"another player's secret", "Bearer " + secretOf(2)},
        {"a secret that is not 32 hex digits", "Bearer " + secretOf(1).substr(1)},
        {"another scheme", "Basic " + secretOf(1)},
    };
    for (const Case& c : cases) {
        Reply r = client().send("POST", "/sondeomax/actualizarEstrellas.php", encodeForm(stars),
                                "application/x-www-form-urlencoded", c.authorization);
        EXPECT_EQ(r.status, 403) << c.what;
        EXPECT_EQ(r.json["list"], nlohmann::ordered_json::array()) << c.what;
    }
    // Registering a taken id with another secret is refused too.
    EXPECT_EQ(client().post("grabarUsuarioNuevo.php", {{"usuario", playerId(1)}}, secretOf(2)).status, 403);
    EXPECT_EQ(client().post("leerDatosUsuario.php", {{"usuario", playerId(1)}}).maps()[0]["estrellas"], "3");
    // The same form with the right secret is taken, which shows that the refusals were about the
    // secret.
    EXPECT_EQ(client().post("actualizarEstrellas.php", stars, secretOf(1)).status, 200);
    EXPECT_EQ(client().post("leerDatosUsuario.php", {{"usuario", playerId(1)}}).maps()[0]["estrellas"], "50");
}

TEST_P(Protocol, TheLogHasOneLinePerRefusalAndNeverASecret) {
    registerPlayer(1, "Ana", 10);
    // Three requests, three refusals: a bad integer (400), another player's secret (403) and an
    // unknown script (404).
    client().post("actualizarEstrellas.php", {{"usuario", playerId(1)}, {"estrellas", "x"}}, secretOf(1));
    client().post("actualizarEstrellas.php", {{"usuario", playerId(1)}, {"estrellas", "4"}}, secretOf(2));
    client().post("noExiste.php", {}, secretOf(1));
    std::vector<std::string> lines = logLines();
    int refused = 0;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(secretOf(1)), std::string::npos) << line;
        EXPECT_EQ(line.find(secretOf(2)), std::string::npos) << line;
        if (line.starts_with("refused ")) ++refused;
    }
    EXPECT_EQ(refused, 3);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "refused actualizarEstrellas.php 403 the secret is not this player's"),
              lines.end());
}

// Request text in the log: a field name sent twice is quoted in the refusal, so a newline in it
// could forge a line of its own, and a long one could flood the log.
TEST_P(Protocol, AForgedLineStaysOneEscapedLineAndNoLineOutgrowsOneKiB) {
    registerPlayer(1, "Ana", 10);
    // Takes the name already percent-encoded, sends it twice, and returns only the log lines this
    // request added, found from the line count before it.
    auto twice = [&](const std::string& name) {
        std::string body = "usuario=" + playerId(1) + "&estrellas=1&" + name + "=1&" + name + "=1";
        std::size_t before = logLines().size();
        Reply r = client().send("POST", "/sondeomax/actualizarEstrellas.php", body, "application/x-www-form-urlencoded",
                                "Bearer " + secretOf(1));
        EXPECT_EQ(r.status, 400) << r.body;
        std::vector<std::string> lines = logLines();
        return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
    };
    // %0a, %0d and %1b become a newline, a carriage return and an escape character once decoded;
    // the log must show them as text, on one line.
    std::vector<std::string> forged = twice("a%0a2026-12-25 08:00:00 refused forged.php 200 ok%0d%1b");
    ASSERT_EQ(forged.size(), 1u);
    EXPECT_EQ(forged[0],
              "refused actualizarEstrellas.php 400 field \"a\\n2026-12-25 08:00:00 refused forged.php 200 ok\\r\\x1b\" given twice");

    // Two names of 30000 make a body of a little over 60000 bytes, still under the 64 KiB limit,
    // so the refusal comes from the form reader and quotes the name.
    std::vector<std::string> flood = twice(std::string(30000, 'x'));
    ASSERT_EQ(flood.size(), 1u);
    EXPECT_LE(flood[0].size(), server::kLogLineLimit);
    EXPECT_NE(flood[0].find("\"" + std::string(100, 'x') + "...\" given twice"), std::string::npos) << flood[0].substr(0, 300);

}

TEST(LogText, ValuesAreEscapedAndCutByCharacterAndLinesByByte) {
    struct Case {
        std::string in, quoted;
    };
    // Exactly 100 characters but 200 bytes: quoted whole, while one more ñ brings the cut.
    std::string hundredEnye;
    for (int i = 0; i < 100; ++i) hundredEnye += "ñ";
    // Bytes that are not valid UTF-8 are escaped one by one, \xc0\x80 included, an overlong form
    // of NUL, while the é next to them stays as it is.
    std::vector<Case> cases{
        {"plain", "\"plain\""},
        {"a\nb\r\tc", "\"a\\nb\\r\\tc\""},
        {"\x1b[2J\x7f", "\"\\x1b[2J\\x7f\""},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {std::string("A\xff\xc0\x80") + "é", "\"A\\xff\\xc0\\x80é\""},
        {"\xc2\x85next", "\"\\xc2\\x85next\""},  // U+0085, a C1 line break
        {hundredEnye, "\"" + hundredEnye + "\""},
        {hundredEnye + "ñ", "\"" + hundredEnye + "...\""},
    };
    for (const Case& c : cases) EXPECT_EQ(server::logQuoted(c.in), c.quoted) << c.in;

    EXPECT_EQ(server::logLine("one\ntwo"), "one\\ntwo");
    // A line of exactly the limit is kept; two bytes more and it is cut so that the dots fit too,
    // ending at the limit again.
    std::string exact(server::kLogLineLimit, 'z');
    EXPECT_EQ(server::logLine(exact), exact);
    std::string longer = server::logLine(exact + "zz");
    EXPECT_EQ(longer.size(), server::kLogLineLimit);
    EXPECT_TRUE(longer.ends_with("zzz...")) << longer.substr(longer.size() - 10);
    // A cut never splits a character.
    std::string accents;
    while (accents.size() < 2 * server::kLogLineLimit) accents += "é";
    // The result may fall short of the limit: with 1024 bytes, 1021 remain before the dots, which
    // hold 510 two-byte letters, so the line has 1023.
    std::string cut = server::logLine(accents);
    EXPECT_LE(cut.size(), server::kLogLineLimit);
    EXPECT_TRUE(cut.ends_with("é...")) << cut.substr(cut.size() - 10);
}

// libcurl asks before sending a larger form; the server must say go on at once.
TEST_P(Protocol, AClientThatAsksBeforeSendingTheBodyIsToldToGoOn) {
    registerPlayer(1, "Ana", 10);
    std::string body = encodeForm({{"usuario", playerId(1)}, {"estrellas", "42"}});
    // A plain socket lets the test send the head, with its Content-Length, and hold back the body
    // until the interim answer has come.
    boost::asio::io_context ioc;
    boost::asio::ip::tcp::socket socket(ioc);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), server_->port()});
    std::string head = "POST /sondeomax/actualizarEstrellas.php HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + secretOf(1) +
                       "\r\nContent-Type: application/x-www-form-urlencoded\r\nExpect: 100-continue\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n\r\n";
    boost::asio::write(socket, boost::asio::buffer(head));
    boost::asio::streambuf in;
    boost::asio::read_until(socket, in, "\r\n\r\n");
    std::string interim(boost::asio::buffers_begin(in.data()), boost::asio::buffers_end(in.data()));
    EXPECT_TRUE(interim.starts_with("HTTP/1.1 100 Continue")) << interim;
    // Drops the interim answer, or the buffer would still begin with it and the check for 200
    // would fail.
    in.consume(in.size());
    boost::asio::write(socket, boost::asio::buffer(body));
    boost::asio::read_until(socket, in, "{\"list\":[]}");
    std::string final(boost::asio::buffers_begin(in.data()), boost::asio::buffers_end(in.data()));
    EXPECT_TRUE(final.starts_with("HTTP/1.1 200 OK")) << final;
    EXPECT_EQ(read("leerDatosUsuario.php", {{"usuario", playerId(1)}}).maps()[0]["estrellas"], "42");
}

// Sends raw bytes on a connection of its own and reads the status line of the answer; "" when
// none comes within five seconds (the idle time-out is thirty).
std::string statusLineFor(std::uint16_t port, const std::string& bytes) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The limit applies to each receive; without it a server that keeps waiting would hold the
    // test until the idle time-out.
    timeval wait{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string in;
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of SIGPIPE, which
    // would end the test program; a failed or partial send skips the read.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
        char chunk[512];
        while (in.find("\r\n") == std::string::npos) {
            ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            // 0 means the server closed, below 0 an error or the time-out; either ends the wait
            // with what has arrived.
            if (n <= 0) break;
            in.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // Without a CRLF, find gives npos and the whole of what came is returned, which is empty if
    // nothing did.
    return in.substr(0, in.find("\r\n"));
}

// Beast waits for a CRLF that a bare LF never brings; the start line is checked first.
TEST_P(Protocol, MalformedRequestLinesAre400AtOnceAndLongTargetsAre414) {
    std::string longPath = "/sondeomax/" + std::string(1000, 'a');
    // "/sondeomax/" has 11 characters, so this target is exactly 8192 long and one more b passes
    // the limit.
    std::string limitPath = "/sondeomax/" + std::string(8192 - 11, 'b');
    struct Case {
        const char* what;
        std::string bytes;
        std::string status;
    };
    // The target at the limit gets past the line check and is 404 only because no script has that
    // name. The cases without a CRLF show that the server judges what it has so far: it answers
    // 400 or 414 without waiting for the rest.
    std::vector<Case> cases{
        {"a sound request", "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK"},
        {"a short line ending in a bare LF", "GET /healthz HTTP/1.1\nHost: x\n\n", "HTTP/1.1 400 Bad Request"},
        {"a long target and a bare LF", "GET " + longPath + " HTTP/1.1\nHost: x\n\n", "HTTP/1.1 400 Bad Request"},
        {"a bare LF and nothing after it", "POST " + longPath + " HTTP/1.1\n", "HTTP/1.1 400 Bad Request"},
        {"a method that is not a token", "G(T /healthz HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"two spaces", "GET  /healthz HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"a control character in the target", "GET /a\x01z HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"no version", "GET /healthz\r\nHost: x\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"a target of 8 KiB", "GET " + limitPath + " HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"a target over 8 KiB", "GET " + limitPath + "b HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 414 URI Too Long"},
        {"a target over 8 KiB, still coming", "GET " + limitPath + "bbbb", "HTTP/1.1 414 URI Too Long"},
        {"a target of 20 KiB", "GET /" + std::string(20000, 'c') + " HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 414 URI Too Long"},
    };
    for (const Case& c : cases) {
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(statusLineFor(server_->port(), c.bytes), c.status) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
    }
    // Targets of up to 20 KB must not be copied into the log whole.
    for (const std::string& line : logLines()) EXPECT_LE(line.size(), 200u) << line.substr(0, 300);
}

TEST_P(Protocol, HealthzAnswersWhenTheStoreAnswers) {
    // Asked without a secret and outside the script directory; the body is plain text, not the
    // JSON list.
    Reply r = client().send("GET", "/healthz", "", "", "");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "ok\n");
}

SERVER_TEST_ON_BOTH_STORES(Protocol);

}  // namespace
}  // namespace servertest
