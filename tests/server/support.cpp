#include "support.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>

#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

namespace servertest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// ---- forms and replies ----

std::string encodeForm(const FormFields& fields) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out.push_back('&');
        for (const std::string* part : {&name, &value}) {
            for (unsigned char c : *part) {
                if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out.push_back(static_cast<char>(c));
                else {
                    out.push_back('%');
                    out.push_back(kDigits[c >> 4]);
                    out.push_back(kDigits[c & 15]);
                }
            }
            if (part == &name) out.push_back('=');
        }
    }
    return out;
}

std::vector<std::vector<std::pair<std::string, std::string>>> Reply::rows() const {
    std::vector<std::vector<std::pair<std::string, std::string>>> out;
    EXPECT_TRUE(json.is_object() && json.contains("list") && json["list"].is_array()) << "not a list reply: " << body;
    if (!json.is_object() || !json.contains("list") || !json["list"].is_array()) return out;
    for (const auto& row : json["list"]) {
        EXPECT_TRUE(row.is_object()) << body;
        std::vector<std::pair<std::string, std::string>> members;
        for (const auto& [k, v] : row.items()) {
            EXPECT_TRUE(v.is_string()) << "member " << k << " is not a string in " << body;
            members.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
        }
        out.push_back(std::move(members));
    }
    return out;
}

std::vector<std::map<std::string, std::string>> Reply::maps() const {
    std::vector<std::map<std::string, std::string>> out;
    for (const auto& row : rows()) out.emplace_back(row.begin(), row.end());
    return out;
}

// ---- client ----

struct Client::Impl {
    std::string host;
    std::uint16_t port;
    std::string caFile;
    asio::io_context ioc;
    std::optional<ssl::context> tls;
    std::optional<beast::tcp_stream> plain;
    std::optional<beast::ssl_stream<beast::tcp_stream>> secure;
    beast::flat_buffer buffer;

    void connect() {
        plain.reset();
        secure.reset();
        buffer.clear();
        tcp::resolver resolver(ioc);
        auto endpoints = resolver.resolve(host, std::to_string(port));
        if (tls) {
            secure.emplace(ioc, *tls);
            beast::get_lowest_layer(*secure).connect(endpoints);
            secure->set_verify_callback(ssl::host_name_verification(host));
            secure->handshake(ssl::stream_base::client);
        } else {
            plain.emplace(ioc);
            plain->connect(endpoints);
        }
    }

    template <class Stream>
    Reply exchange(Stream& stream, http::request<http::string_body>& req) {
        http::write(stream, req);
        http::response_parser<http::string_body> parser;
        parser.body_limit(64 * 1024 * 1024);
        http::read(stream, buffer, parser);
        auto& res = parser.get();
        Reply reply;
        reply.status = static_cast<int>(res.result_int());
        reply.body = res.body();
        reply.json = nlohmann::ordered_json::parse(reply.body, nullptr, false);
        if (reply.json.is_discarded()) reply.json = nullptr;
        if (!res.keep_alive()) {
            plain.reset();
            secure.reset();
        }
        return reply;
    }
};

Client::Client(std::string host, std::uint16_t port, std::string caFile) : impl_(std::make_unique<Impl>()) {
    impl_->host = std::move(host);
    impl_->port = port;
    impl_->caFile = std::move(caFile);
    if (!impl_->caFile.empty()) {
        impl_->tls.emplace(ssl::context::tls_client);
        impl_->tls->set_verify_mode(ssl::verify_peer);
        impl_->tls->load_verify_file(impl_->caFile);
    }
}

Client::~Client() = default;

Reply Client::send(std::string_view method, std::string_view target, std::string_view body, std::string_view contentType,
                   std::string_view authorization) {
    http::request<http::string_body> req;
    req.method_string(beast::string_view(method.data(), method.size()));
    req.target(beast::string_view(target.data(), target.size()));
    req.version(11);
    req.set(http::field::host, impl_->host);
    if (!contentType.empty()) req.set(http::field::content_type, beast::string_view(contentType.data(), contentType.size()));
    if (!authorization.empty()) req.set(http::field::authorization, beast::string_view(authorization.data(), authorization.size()));
    req.body() = std::string(body);
    req.keep_alive(true);
    req.prepare_payload();
    // A kept connection may have been closed by the server meanwhile: one fresh try then.
    for (int attempt = 0;; ++attempt) {
        try {
            if (!impl_->plain && !impl_->secure) impl_->connect();
            if (impl_->secure) return impl_->exchange(*impl_->secure, req);
            return impl_->exchange(*impl_->plain, req);
        } catch (const boost::system::system_error& e) {
            impl_->plain.reset();
            impl_->secure.reset();
            if (attempt >= 1) {
                if (!tolerate_) ADD_FAILURE() << "request " << target << " failed: " << e.what();
                return Reply{};
            }
        }
    }
}

Reply Client::post(std::string_view script, const FormFields& form, std::string_view secret) {
    std::string auth = secret.empty() ? std::string() : "Bearer " + std::string(secret);
    return send("POST", "/sondeomax/" + std::string(script), encodeForm(form), "application/x-www-form-urlencoded", auth);
}

Reply Client::get(std::string_view script, std::string_view secret) {
    std::string auth = secret.empty() ? std::string() : "Bearer " + std::string(secret);
    return send("GET", "/sondeomax/" + std::string(script), "", "", auth);
}

// ---- stores ----

std::string backendName(Backend b) { return b == Backend::Sqlite ? "Sqlite" : "Postgres"; }

namespace {

std::string uniqueName() {
    static std::atomic<int> counter{0};
    std::random_device seed;
    return std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + std::to_string(seed() % 100000);
}

}  // namespace

std::unique_ptr<ScratchStore> ScratchStore::make(Backend backend) {
    auto s = std::unique_ptr<ScratchStore>(new ScratchStore());
    s->folder_ = std::filesystem::temp_directory_path() / ("sondeo_test_" + uniqueName());
    std::filesystem::create_directories(s->folder_);
    if (backend == Backend::Sqlite) {
        s->url_ = "sqlite:" + (s->folder_ / "test.db").string();
        return s;
    }
    const char* base = std::getenv("SONDEO_TEST_PG");
    if (!base || !*base) return nullptr;
    s->adminUrl_ = base;
    s->schema_ = "t_" + uniqueName();
    auto admin = server::sql::openPostgres(s->adminUrl_);
    if (!admin) {
        ADD_FAILURE() << admin.error().message;
        return nullptr;
    }
    auto c = (*admin)->connect();
    if (!c) return nullptr;
    if (auto r = (*c)->execute("CREATE SCHEMA " + s->schema_); !r) {
        ADD_FAILURE() << r.error().message;
        return nullptr;
    }
    s->url_ = s->adminUrl_ + (s->adminUrl_.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + s->schema_;
    return s;
}

ScratchStore::~ScratchStore() {
    if (!schema_.empty()) {
        if (auto admin = server::sql::openPostgres(adminUrl_))
            if (auto c = (*admin)->connect()) (void)(*c)->execute("DROP SCHEMA " + schema_ + " CASCADE");
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string fixtureBankJson() {
    return R"({"questions":[
{"id":1,"level":"1","text":"Nombra una fruta amarilla","answers":[
  {"word":"PLÁTANO","points":40,"forms":["PLATANO","BANANA"]},
  {"word":"PIÑA","points":30,"forms":["PINA"]},
  {"word":"LIMÓN","points":20,"forms":[]}]},
{"id":2,"level":"3","text":"Algo que llevas a la playa","answers":[
  {"word":"TOALLA","points":50,"forms":["TOALLAS"]},
  {"word":"SOMBRILLA","points":30,"forms":["PARASOL"]}]},
{"id":3,"level":"3","text":"Un animal de granja","answers":[
  {"word":"VACA","points":60,"forms":[]},
  {"word":"CERDO","points":25,"forms":["CHANCHO","PUERCO"]}]},
{"id":7,"level":"7","text":"Algo que hay en una cocina","answers":[
  {"word":"ESTUFA","points":45,"forms":["COCINA","HORNILLA"]},
  {"word":"NEVERA","points":35,"forms":["REFRIGERADOR","HELADERA"]},
  {"word":"HORNO","points":20,"forms":[]}]}
]})";
}

std::string playerId(int n) {
    char text[33];
    // Spread the first digits so ids do not all share the prefix the ranking index keys on.
    std::snprintf(text, sizeof text, "%08x%08x%016x", static_cast<unsigned>(n * 2654435761u), 0xabcdefu, n);
    return text;
}

std::string secretOf(int n) {
    char text[33];
    std::snprintf(text, sizeof text, "%016x%016x", 0x5ec2e7u, n * 7919 + 13);
    return text;
}

// ---- fixture ----

void ServerTest::SetUp() {
    store_ = ScratchStore::make(GetParam());
    if (!store_) {
        if (!HasFailure())
            GTEST_SKIP() << "SKIP: PostgreSQL tests need SONDEO_TEST_PG (bash scripts/test.sh starts a throw-away cluster)";
        return;
    }
    bankFile_ = store_->folder() / "bank.json";
    std::ofstream(bankFile_) << fixtureBankJson();
    startServer();
}

void ServerTest::TearDown() {
    stopServer();
    connection_.reset();
    database_.reset();
    store_.reset();
}

void ServerTest::startServer() {
    server::ServerConfig config;
    config.listen = "127.0.0.1:0";
    config.database = store_->url();
    config.questions = bankFile_.string();
    config.threads = 2;
    config.log = [this](std::string_view line) {
        std::lock_guard lock(logMutex_);
        log_.emplace_back(line);
    };
    auto started = server::GameServer::start(config, clock_);
    ASSERT_TRUE(started.ok()) << started.error().message;
    server_ = std::move(*started);
    client_ = std::make_unique<Client>("127.0.0.1", server_->port());
}

void ServerTest::stopServer() {
    client_.reset();
    if (server_) server_->stop();
    server_.reset();
}

server::sql::Connection& ServerTest::db() {
    if (!connection_) {
        auto d = server::sql::openDatabase(store_->url());
        EXPECT_TRUE(d.ok());
        database_ = std::move(*d);
        auto c = database_->connect();
        EXPECT_TRUE(c.ok());
        connection_ = std::move(*c);
    }
    return *connection_;
}

std::vector<std::string> ServerTest::logLines() {
    std::lock_guard lock(logMutex_);
    return log_;
}

void ServerTest::registerPlayer(int n, const std::string& nombre, int puntaje) {
    Reply r = client().post("grabarUsuarioNuevo.php", {{"usuario", playerId(n)}}, secretOf(n));
    ASSERT_EQ(r.status, 200) << r.body;
    if (!nombre.empty() || puntaje != 0) savePlayer(n, nombre, puntaje);
}

void ServerTest::savePlayer(int n, const std::string& nombre, int puntaje, int estrellas, int level) {
    Reply r = client().post("actualizarDatosUsuario.php",
                            {{"usuario", playerId(n)},
                             {"nombre", nombre},
                             {"estrellas", std::to_string(estrellas)},
                             {"puntaje", std::to_string(puntaje)},
                             {"avatar", "1"},
                             {"level", std::to_string(level)},
                             {"tijeras", "3"},
                             {"bombas", "3"}},
                            secretOf(n));
    ASSERT_EQ(r.status, 200) << r.body;
}

}  // namespace servertest
