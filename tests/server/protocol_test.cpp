// The wire rules every script shares: the reply shape, the field checks, the secret check, the
// error statuses, and that a refused request stores nothing.
#include <set>

#include <boost/asio/buffers_iterator.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include "server/endpoint.h"
#include "support.h"

namespace servertest {
namespace {

class Protocol : public ServerTest {};

// A valid value for every field of every script, so each one can be called once.
std::string sampleValue(const server::Endpoint& e, std::size_t i) {
    std::string_view name = e.script->fields[i];
    if (e.kinds[i] == server::Field::Int) return std::to_string(std::max(1, e.minimum[i]));
    if (e.kinds[i] == server::Field::PlayerId || name == "usuario" || name == "idplayer" || name == "idplayer1")
        return playerId(1);
    if (name == "nombre") return "Ana";
    if (name == "incorrecta") return "PERA";
    if (name == "levell") return "3";
    if (name == "pregunta") return "¿Qué llevas a un día de campo?";
    if (name == "pala") return "MANTEL";
    return "0";
}

TEST_P(Protocol, EveryScriptAnswersItsRecordWithStringValues) {
    registerPlayer(1, "Ana", 10);
    registerPlayer(2, "Beto", 20);
    std::vector<server::Endpoint> endpoints = server::allEndpoints();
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
    std::string fortyAccents;
    for (int i = 0; i < 41; ++i) fortyAccents += "ñ";
    FormFields missing = save({});
    missing.pop_back();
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
        {"avatar of 41 characters", save({{"avatar", longName}})},
        {"control character in the avatar", save({{"avatar", "1\t2"}})},
    };
    for (const Case& c : cases) {
        Reply r = client().post("actualizarDatosUsuario.php", c.form, secretOf(1));
        EXPECT_EQ(r.status, 400) << c.what << ": " << r.body;
        ASSERT_TRUE(r.json.is_object()) << c.what;
        EXPECT_EQ(r.json["list"], nlohmann::ordered_json::array()) << c.what;
        EXPECT_TRUE(r.json["error"].is_string()) << c.what;
    }
    // Raw bodies the form reader refuses.
    for (std::string body : {std::string("usuario=%zz"), "usuario=" + playerId(1) + "&usuario=" + playerId(1)}) {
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
    for (int i = 0; i < 40; ++i) forty += "é";
    EXPECT_EQ(client().post("actualizarDatosUsuario.php", save({{"nombre", forty}}), secretOf(1)).status, 200);
    EXPECT_EQ(client().post("actualizarDatosUsuario.php", save({{"avatar", forty}}), secretOf(1)).status, 200);
    EXPECT_EQ(client().post("leerDatosUsuario.php", {{"usuario", playerId(1)}}).maps()[0]["avatar"], forty);
}

TEST_P(Protocol, BodiesOver64KiBAre413AndStoreNothing) {
    registerPlayer(1, "Ana", 10);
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
    EXPECT_EQ(client().post("actualizarEstrellas.php", stars, secretOf(1)).status, 200);
    EXPECT_EQ(client().post("leerDatosUsuario.php", {{"usuario", playerId(1)}}).maps()[0]["estrellas"], "50");
}

TEST_P(Protocol, TheLogHasOneLinePerRefusalAndNeverASecret) {
    registerPlayer(1, "Ana", 10);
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

// libcurl asks before sending a larger form; the server must say go on at once.
TEST_P(Protocol, AClientThatAsksBeforeSendingTheBodyIsToldToGoOn) {
    registerPlayer(1, "Ana", 10);
    std::string body = encodeForm({{"usuario", playerId(1)}, {"estrellas", "42"}});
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
    in.consume(in.size());
    boost::asio::write(socket, boost::asio::buffer(body));
    boost::asio::read_until(socket, in, "{\"list\":[]}");
    std::string final(boost::asio::buffers_begin(in.data()), boost::asio::buffers_end(in.data()));
    EXPECT_TRUE(final.starts_with("HTTP/1.1 200 OK")) << final;
    EXPECT_EQ(read("leerDatosUsuario.php", {{"usuario", playerId(1)}}).maps()[0]["estrellas"], "42");
}

TEST_P(Protocol, HealthzAnswersWhenTheStoreAnswers) {
    Reply r = client().send("GET", "/healthz", "", "", "");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "ok\n");
}

SERVER_TEST_ON_BOTH_STORES(Protocol);

}  // namespace
}  // namespace servertest
