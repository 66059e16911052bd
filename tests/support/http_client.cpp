/*
 * A blocking HTTP/1.1 client that keeps one connection open between requests. The post and get
 * helpers build the path and the bearer header and hand over to send(), which connects if no
 * stream is open and lets exchange() write the request and read the reply. A CA file given at
 * construction selects TLS. A connection that fails twice ends in an empty Reply, not an
 * exception. Nothing here is locked, so a client belongs to one thread at a time.
 */
#include "tests/support/http_client.h"

#include <optional>

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

namespace testsupport {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// ---- replies ----

std::vector<std::vector<std::pair<std::string, std::string>>> Reply::rows() const {
    std::vector<std::vector<std::pair<std::string, std::string>>> out;
    EXPECT_TRUE(json.is_object() && json.contains("list") && json["list"].is_array()) << "not a list reply: " << body;
    // EXPECT_TRUE records the failure but carries on, so the shape is tested again before the list
    // is used.
    if (!json.is_object() || !json.contains("list") || !json["list"].is_array()) return out;
    for (const auto& row : json["list"]) {
        EXPECT_TRUE(row.is_object()) << body;
        std::vector<std::pair<std::string, std::string>> members;
        for (const auto& [k, v] : row.items()) {
            EXPECT_TRUE(v.is_string()) << "member " << k << " is not a string in " << body;
            // A member that is not a string has already failed the test; its JSON text stands in
            // so the remaining rows can still be read.
            members.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
        }
        out.push_back(std::move(members));
    }
    return out;
}

// For lookup by member name; use rows() where the order of members matters.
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
    // Declared before the streams because members are destroyed in reverse order, and the streams
    // need their io_context until they are gone.
    asio::io_context ioc;
    std::optional<ssl::context> tls;
    // At most one of plain and secure is set; both empty means that there is no connection.
    std::optional<beast::tcp_stream> plain;
    std::optional<beast::ssl_stream<beast::tcp_stream>> secure;
    beast::flat_buffer buffer;

    void connect() {
        plain.reset();
        secure.reset();
        // Bytes left over from the old connection must not be read as the start of the next reply.
        buffer.clear();
        tcp::resolver resolver(ioc);
        auto endpoints = resolver.resolve(host, std::to_string(port));
        if (tls) {
            secure.emplace(ioc, *tls);
            beast::get_lowest_layer(*secure).connect(endpoints);
            // Set before the handshake, which runs it: the certificate must match the host as well
            // as chain to the CA file.
            secure->set_verify_callback(ssl::host_name_verification(host));
            secure->handshake(ssl::stream_base::client);
        } else {
            plain.emplace(ioc);
            plain->connect(endpoints);
        }
    }

    // A template because the plain and TLS streams are unrelated types.
    template <class Stream>
    Reply exchange(Stream& stream, http::request<http::string_body>& req) {
        http::write(stream, req);
        http::response_parser<http::string_body> parser;
        // Raises Beast's default body limit to 64 MiB so that large replies are read whole.
        parser.body_limit(64 * 1024 * 1024);
        http::read(stream, buffer, parser);
        auto& res = parser.get();
        Reply reply;
        reply.status = static_cast<int>(res.result_int());
        reply.body = res.body();
        // The false turns off parse exceptions: a body that is not JSON comes back discarded and
        // becomes null, leaving status and body for the test to check.
        reply.json = nlohmann::ordered_json::parse(reply.body, nullptr, false);
        if (reply.json.is_discarded()) reply.json = nullptr;
        // The server will close this connection, so it is dropped and the next send() opens
        // another. The stream parameter refers to one of these two and must not be used
        // afterwards.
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
    // Without a CA file tls stays empty, and connect() then speaks plain HTTP.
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
    // Set as text, so a test can also send a method Beast has no constant for.
    req.method_string(beast::string_view(method.data(), method.size()));
    req.target(beast::string_view(target.data(), target.size()));
    req.version(11);
    req.set(http::field::host, impl_->host);
    if (!contentType.empty()) req.set(http::field::content_type, beast::string_view(contentType.data(), contentType.size()));
    if (!authorization.empty()) req.set(http::field::authorization, beast::string_view(authorization.data(), authorization.size()));
    req.body() = std::string(body);
    req.keep_alive(true);
    // Derives Content-Length from the body, so it has to follow the body assignment.
    req.prepare_payload();
    // A kept connection may have been closed by the server meanwhile: one fresh try then.
    for (int attempt = 0;; ++attempt) {
        try {
            if (!impl_->plain && !impl_->secure) impl_->connect();
            if (impl_->secure) return impl_->exchange(*impl_->secure, req);
            return impl_->exchange(*impl_->plain, req);
        } catch (const boost::system::system_error& e) {
            // Dropping both streams makes the next pass reconnect. Attempt 0 may fail quietly; a
            // failure in attempt 1 is reported, unless tolerate_ is set, and gives the empty
            // Reply.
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
    // An empty secret gives an empty string, for which send() leaves the Authorization header out.
    std::string auth = secret.empty() ? std::string() : "Bearer " + std::string(secret);
    return send("POST", "/sondeomax/" + std::string(script), encodeForm(form), "application/x-www-form-urlencoded", auth);
}

Reply Client::get(std::string_view script, std::string_view secret) {
    std::string auth = secret.empty() ? std::string() : "Bearer " + std::string(secret);
    // The empty content type keeps send() from setting a Content-Type header.
    return send("GET", "/sondeomax/" + std::string(script), "", "", auth);
}

}  // namespace testsupport
