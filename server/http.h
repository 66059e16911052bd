// The HTTP front: keep-alive HTTP/1.1 (and HTTPS when given a certificate) on Boost.Beast, one
// event loop per thread. It knows nothing of scripts: it hands each request to one handler, on
// the thread that read it, and writes back what the handler answers, at once or later (a thread
// never waits for an answer: it serves its other connections meanwhile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace server {

// The server's errors are the shared ones.
using base::Error;
using base::ErrorKind;
using base::failure;
using base::Result;

struct HttpRequest {
    std::string_view method;  // "GET", "POST", ...
    std::string_view target;  // path and query as sent
    std::string_view contentType;
    std::string_view authorization;
    std::string_view body;
};

struct HttpResponse {
    int status = 200;
    std::string_view contentType = "application/json; charset=utf-8";
    std::shared_ptr<const std::string> body;  // shared, so a prepared reply is sent without a copy
};

HttpResponse makeResponse(int status, std::string body, std::string_view contentType = "application/json; charset=utf-8");

// Sends the answer to one request; called once, from any thread (the answer goes out on the
// thread of the connection). The request's views stay valid until then.
using Respond = std::function<void(HttpResponse)>;
// Answers one request, at once or later through respond; worker is the index (0 .. threads-1)
// of the thread that read it. The connection reads its next request only after the answer.
using RequestHandler = std::function<void(const HttpRequest&, std::size_t worker, Respond respond)>;

struct TlsFiles {
    std::string certificateChain;  // PEM
    std::string privateKey;        // PEM
};

struct HttpOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8080;  // 0: any free port (see HttpServer::port)
    int threads = 1;
    std::optional<TlsFiles> tls;
    std::size_t bodyLimit = 64 * 1024;  // larger bodies get 413
    std::size_t maxConnections = 10'000;  // past this many open connections a new one is closed at once
    std::function<void(std::string_view)> log;  // a line per request refused before any handler, and accept troubles
};

class HttpServer {
public:
    // Binds, listens and starts the threads; connections are accepted once this returns.
    static Result<std::unique_ptr<HttpServer>> start(HttpOptions options, RequestHandler handler);
    ~HttpServer();

    std::string host() const;
    std::uint16_t port() const;

    // Stops accepting, lets the requests in flight finish and be answered, closes idle
    // connections and joins the threads (requests still running after 10 s are cut off).
    void stop();

    struct Impl;

private:
    explicit HttpServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace server
