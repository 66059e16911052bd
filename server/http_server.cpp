// Boost.Beast front. One acceptor thread hands each connection to one of the worker threads, in
// turn; every worker runs its own io_context, so a connection lives on one thread from its
// accept to its close and needs no locks. Handlers run on the worker's thread.
#include "server/http.h"
#include "server/log_text.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <unordered_set>
#include <vector>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

constexpr auto kIdleTimeout = std::chrono::seconds(30);  // an idle keep-alive connection is closed
constexpr auto kWriteTimeout = std::chrono::seconds(30);
constexpr auto kHandshakeTimeout = std::chrono::seconds(10);
constexpr auto kTlsShutdownTimeout = std::chrono::seconds(2);
constexpr auto kStopGrace = std::chrono::seconds(10);
constexpr std::size_t kHeaderLimit = 16 * 1024;
constexpr std::size_t kTargetLimit = 8 * 1024;  // longer targets get 414
constexpr std::size_t kMethodLimit = 32;
constexpr std::size_t kReadChunk = 4096;
// A failed accept (out of descriptors, say) is tried again after this pause instead of at once:
// the connection that made it fail is still queued, so an immediate retry spins.
constexpr auto kAcceptBackoff = std::chrono::milliseconds(50);
constexpr auto kLogEvery = std::chrono::seconds(1);  // repeated accept troubles: one line per interval

// A response body that points at a shared string: prepared replies go out without a copy.
struct SharedBody {
    using value_type = std::shared_ptr<const std::string>;

    static std::uint64_t size(const value_type& body) { return body ? body->size() : 0; }

    class writer {
    public:
        using const_buffers_type = asio::const_buffer;
        template <bool isRequest, class Fields>
        writer(const http::header<isRequest, Fields>&, const value_type& body) : body_(body) {}
        void init(beast::error_code& ec) { ec = {}; }
        boost::optional<std::pair<const_buffers_type, bool>> get(beast::error_code& ec) {
            ec = {};
            if (!body_ || body_->empty()) return boost::none;
            return std::make_pair(const_buffers_type(body_->data(), body_->size()), false);
        }

    private:
        const value_type& body_;
    };
};

class SessionBase {
public:
    virtual ~SessionBase() = default;
    virtual void closeIfIdle() = 0;
};

// A line about a trouble that may repeat many times a second: written at most once per kLogEvery,
// with the number of times it was held back. Used on the acceptor's thread only.
struct QuietLog {
    std::chrono::steady_clock::time_point last{};
    int held = 0;

    template <class Log>
    void write(const Log& log, const std::string& line) {
        auto now = std::chrono::steady_clock::now();
        if (last != std::chrono::steady_clock::time_point{} && now - last < kLogEvery) {
            ++held;
            return;
        }
        log(held ? line + " (" + std::to_string(held) + " more since the last line)" : line);
        last = now;
        held = 0;
    }
};

// The io_context comes last so it is destroyed first: the sessions it still holds take
// themselves out of the set on the way. An answer on its way from another thread holds the
// worker (through self), so the worker's loop outlives it even when the server is gone.
struct Worker {
    std::weak_ptr<Worker> self;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard;
    std::unordered_set<SessionBase*> sessions;  // touched only on this worker's thread
    bool stopping = false;
    std::thread thread;
    std::promise<void> done;
    asio::io_context ioc{1};
};

std::string_view text(beast::string_view s) { return std::string_view(s.data(), s.size()); }

// What the bytes read so far say of the request line (method SP target SP HTTP/1.x CRLF).
struct StartLine {
    enum Verdict { Incomplete, Complete, Malformed, TargetTooLong } verdict;
    std::string_view target;  // as far as it came
};

bool isTokenChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Decides as soon as the bytes allow: a line that can no longer become valid is Malformed before
// its end, and a target is TargetTooLong once it passes kTargetLimit, whether or not more follows.
StartLine checkStartLine(std::string_view in) {
    std::size_t i = 0;
    while (i < in.size() && i <= kMethodLimit && isTokenChar(in[i])) ++i;
    if (i > kMethodLimit) return {StartLine::Malformed, {}};
    if (i == in.size()) return {StartLine::Incomplete, {}};
    if (i == 0 || in[i] != ' ') return {StartLine::Malformed, {}};
    std::size_t start = ++i;
    while (i < in.size() && static_cast<unsigned char>(in[i]) > ' ' && in[i] != 0x7f) ++i;
    std::string_view target = in.substr(start, i - start);
    if (target.size() > kTargetLimit) return {StartLine::TargetTooLong, target};
    if (i == in.size()) return {StartLine::Incomplete, target};
    if (target.empty() || in[i] != ' ') return {StartLine::Malformed, target};
    // The version and the line end, byte by byte: "HTTP/1." and a digit, then CR LF (a bare LF
    // is malformed).
    std::string_view rest = in.substr(i + 1);
    constexpr std::string_view kVersion = "HTTP/1.x\r\n";
    for (std::size_t k = 0; k < kVersion.size(); ++k) {
        if (k == rest.size()) return {StartLine::Incomplete, target};
        bool fits = kVersion[k] == 'x' ? (rest[k] == '0' || rest[k] == '1') : rest[k] == kVersion[k];
        if (!fits) return {StartLine::Malformed, target};
    }
    return {StartLine::Complete, target};
}

std::string errorBody(std::string_view what) {
    std::string out = "{\"list\":[],\"error\":\"";
    out += what;  // fixed texts without quotes
    out += "\"}";
    return out;
}

}  // namespace

HttpResponse makeResponse(int status, std::string body, std::string_view contentType) {
    HttpResponse r;
    r.status = status;
    r.contentType = contentType;
    r.body = std::make_shared<const std::string>(std::move(body));
    return r;
}

struct HttpServer::Impl {
    HttpOptions options;
    RequestHandler handler;
    std::optional<ssl::context> tls;
    asio::io_context acceptIoc{1};
    tcp::acceptor acceptor{acceptIoc};
    std::thread acceptThread;
    std::vector<std::shared_ptr<Worker>> workers;
    std::size_t nextWorker = 0;
    asio::steady_timer acceptPause{acceptIoc};
    QuietLog acceptTrouble;
    QuietLog limitReached;
    std::atomic<std::size_t> connections{0};  // open now, on every worker
    std::string boundHost;
    std::uint16_t boundPort = 0;
    std::atomic<bool> stopped{false};

    void log(std::string_view line) const {
        if (options.log) options.log(line);
    }
    void accept();
    void acceptLater();
    template <class Stream>
    void startSession(Stream stream, std::size_t worker);
};

namespace {

template <class Stream>
class Session final : public SessionBase, public std::enable_shared_from_this<Session<Stream>> {
public:
    Session(Stream stream, HttpServer::Impl& server, Worker& worker, std::size_t index)
        : stream_(std::move(stream)), server_(server), worker_(worker), index_(index) {
        worker_.sessions.insert(this);
    }
    ~Session() override {
        worker_.sessions.erase(this);
        --server_.connections;
    }

    void run() {
        if constexpr (kTls) {
            beast::get_lowest_layer(stream_).expires_after(kHandshakeTimeout);
            busy_ = true;
            stream_.async_handshake(ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code ec) {
                                        self->busy_ = false;
                                        if (ec || self->worker_.stopping) return self->close();
                                        self->read();
                                    });
        } else {
            read();
        }
    }

    void closeIfIdle() override {
        if (!busy_) beast::get_lowest_layer(stream_).cancel();
    }

private:
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

    void read() {
        parser_.emplace();
        parser_->body_limit(server_.options.bodyLimit);
        parser_->header_limit(kHeaderLimit);
        beast::get_lowest_layer(stream_).expires_after(kIdleTimeout);
        readStartLine();
    }

    // Beast would wait for the CRLF of a request line as long as its header limit allows, so a
    // line ended by a bare LF hung until the idle time-out: the line is checked first, as it comes.
    void readStartLine() {
        // An empty line before a request is allowed (some clients send one after a body).
        while (buffer_.size() >= 2 && std::string_view(static_cast<const char*>(buffer_.cdata().data()), 2) == "\r\n")
            buffer_.consume(2);
        std::string_view in(static_cast<const char*>(buffer_.cdata().data()), buffer_.size());
        StartLine line = checkStartLine(in);
        switch (line.verdict) {
            case StartLine::Complete: return readHeader();
            case StartLine::Malformed: return refuse(400, "malformed HTTP request", line.target);
            case StartLine::TargetTooLong: return refuse(414, "request target over 8 KiB", line.target);
            case StartLine::Incomplete: break;
        }
        stream_.async_read_some(buffer_.prepare(kReadChunk), [self = this->shared_from_this()](beast::error_code ec, std::size_t n) {
            self->buffer_.commit(n);
            if (ec) return self->close();
            self->readStartLine();
        });
    }

    void readHeader() {
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->onHeader(ec); });
    }

    // A client that asks first ("Expect: 100-continue", as libcurl does for larger forms) is
    // told to go on; otherwise it would wait a second before sending its body.
    void onHeader(beast::error_code ec) {
        if (ec || parser_->is_done()) return onRead(ec);
        auto expect = parser_->get()[http::field::expect];
        if (beast::iequals(expect, "100-continue")) {
            continue_ = {};
            continue_.version(11);
            continue_.result(http::status::continue_);
            http::async_write(stream_, continue_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                if (ec) return self->close();
                self->readBody();
            });
            return;
        }
        readBody();
    }

    void readBody() {
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
    }

    void onRead(beast::error_code ec) {
        if (ec == http::error::body_limit) return refuse(413, "request body over the limit");
        if (ec == http::error::header_limit) return refuse(431, "request headers too large");
        if (ec) {
            beast::error_code parse = http::error::end_of_stream;
            bool malformed = ec.category() == parse.category() && ec != http::error::end_of_stream &&
                             ec != http::error::partial_message;
            if (malformed) return refuse(400, "malformed HTTP request");
            return close();
        }
        busy_ = true;
        const auto& req = parser_->get();
        HttpRequest in;
        in.method = text(req.method_string());
        in.target = text(req.target());
        in.contentType = text(req[http::field::content_type]);
        in.authorization = text(req[http::field::authorization]);
        in.body = req.body();
        // The answer may come from another thread: it comes back to this one (at once when it
        // is already here), and until then the worker's loop keeps running for it. The session
        // travels with the answer, so it is let go on this thread, never on the answering one.
        // Members go in reverse order: the session, the count of work, the worker that has both.
        struct Back {
            std::shared_ptr<Worker> lifeline;
            decltype(asio::prefer(worker_.ioc.get_executor(), asio::execution::outstanding_work.tracked)) loop;
            std::shared_ptr<Session> self;
        };
        auto back = std::make_shared<Back>(Back{worker_.self.lock(),
                                                asio::prefer(worker_.ioc.get_executor(), asio::execution::outstanding_work.tracked),
                                                this->shared_from_this()});
        server_.handler(in, index_, [back](HttpResponse out) {
            asio::dispatch(back->loop, [self = std::move(back->self), out = std::move(out)] {
                const auto& req = self->parser_->get();
                self->write(out, req.keep_alive() && !self->worker_.stopping, req.version());
            });
        });
    }

    // The start line is read before the fields, so the target is known even when they were not.
    void refuse(int status, std::string_view reason) { refuse(status, reason, text(parser_->get().target())); }
    void refuse(int status, std::string_view reason, std::string_view target) {
        std::string line = "refused " + (target.empty() ? std::string("-") : logEscaped(target));
        line += " " + std::to_string(status) + " ";
        line += reason;
        server_.log(line);
        busy_ = true;
        write(makeResponse(status, errorBody(reason)), false, 11);
    }

    void write(const HttpResponse& out, bool keepAlive, unsigned version) {
        response_ = {};
        response_.version(version);
        response_.result(static_cast<http::status>(out.status));
        response_.set(http::field::server, "sondeo-server");
        response_.set(http::field::content_type, beast::string_view(out.contentType.data(), out.contentType.size()));
        response_.body() = out.body;
        response_.keep_alive(keepAlive);
        response_.prepare_payload();
        beast::get_lowest_layer(stream_).expires_after(kWriteTimeout);
        http::async_write(stream_, response_, [self = this->shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
            self->busy_ = false;
            if (ec || !keepAlive || self->worker_.stopping) return self->close();
            self->read();
        });
    }

    void close() {
        busy_ = true;  // closing: nothing more to cancel
        if constexpr (kTls) {
            if (worker_.stopping) {
                // Stopping: no waiting for the peer's goodbye.
                beast::error_code ignored;
                beast::get_lowest_layer(stream_).socket().close(ignored);
                return;
            }
            beast::get_lowest_layer(stream_).expires_after(kTlsShutdownTimeout);
            stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {
                beast::error_code ignored;
                beast::get_lowest_layer(self->stream_).socket().close(ignored);
            });
        } else {
            beast::error_code ignored;
            stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
            stream_.socket().close(ignored);
        }
    }

    Stream stream_;
    HttpServer::Impl& server_;
    Worker& worker_;
    std::size_t index_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<SharedBody> response_;
    http::response<http::empty_body> continue_;
    bool busy_ = false;
};

}  // namespace

template <class Stream>
void HttpServer::Impl::startSession(Stream stream, std::size_t worker) {
    std::make_shared<Session<Stream>>(std::move(stream), *this, *workers[worker], worker)->run();
}

void HttpServer::Impl::accept() {
    std::size_t index = nextWorker;
    nextWorker = (nextWorker + 1) % workers.size();
    acceptor.async_accept(workers[index]->ioc, [this, index](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
        if (ec) {
            // A client that gave up while queued costs nothing; anything else (no descriptors,
            // no memory) is tried again after a pause.
            if (ec == asio::error::connection_aborted) return accept();
            acceptTrouble.write([this](const std::string& l) { log(l); },
                                "accept: " + ec.message() + "; new connections wait in the queue, tried every " +
                                    std::to_string(kAcceptBackoff.count()) + " ms");
            return acceptLater();
        }
        if (connections.load() >= options.maxConnections) {
            beast::error_code ignored;
            socket.close(ignored);
            limitReached.write([this](const std::string& l) { log(l); },
                               "connection limit " + std::to_string(options.maxConnections) +
                                   " reached: new connections are closed at once");
            return accept();
        }
        ++connections;
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        // The session is made and lives on its worker's thread.
        asio::post(workers[index]->ioc, [this, index, s = std::make_shared<tcp::socket>(std::move(socket))]() mutable {
            if (workers[index]->stopping) {
                --connections;
                return;
            }
            beast::tcp_stream stream(std::move(*s));
            if (tls) startSession(beast::ssl_stream<beast::tcp_stream>(std::move(stream), *tls), index);
            else startSession(std::move(stream), index);
        });
        accept();
    });
}

void HttpServer::Impl::acceptLater() {
    acceptPause.expires_after(kAcceptBackoff);
    acceptPause.async_wait([this](beast::error_code ec) {
        if (ec || !acceptor.is_open()) return;
        accept();
    });
}

HttpServer::HttpServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

HttpServer::~HttpServer() { stop(); }

std::string HttpServer::host() const { return impl_->boundHost; }
std::uint16_t HttpServer::port() const { return impl_->boundPort; }

Result<std::unique_ptr<HttpServer>> HttpServer::start(HttpOptions options, RequestHandler handler) {
    auto impl = std::make_unique<Impl>();
    impl->options = std::move(options);
    impl->handler = std::move(handler);
    if (impl->options.threads < 1) impl->options.threads = 1;

    if (impl->options.tls) {
        try {
            impl->tls.emplace(ssl::context::tls_server);
            impl->tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                                   ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
            impl->tls->use_certificate_chain_file(impl->options.tls->certificateChain);
            impl->tls->use_private_key_file(impl->options.tls->privateKey, ssl::context::pem);
        } catch (const boost::system::system_error& e) {
            return failure("TLS certificate or key: " + std::string(e.what()));
        }
    }

    beast::error_code ec;
    tcp::resolver resolver(impl->acceptIoc);
    auto endpoints = resolver.resolve(impl->options.host, std::to_string(impl->options.port),
                                      tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || endpoints.empty()) return failure("cannot resolve " + impl->options.host + ": " + ec.message());
    tcp::endpoint endpoint = endpoints.begin()->endpoint();
    impl->acceptor.open(endpoint.protocol(), ec);
    if (!ec) impl->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) impl->acceptor.bind(endpoint, ec);
    if (!ec) impl->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec)
        return failure("cannot listen on " + impl->options.host + ":" + std::to_string(impl->options.port) + ": " + ec.message());
    tcp::endpoint bound = impl->acceptor.local_endpoint(ec);
    impl->boundHost = bound.address().to_string();
    impl->boundPort = bound.port();

    for (int i = 0; i < impl->options.threads; ++i) {
        auto worker = std::make_shared<Worker>();
        worker->self = worker;
        worker->guard.emplace(worker->ioc.get_executor());
        impl->workers.push_back(std::move(worker));
    }
    for (auto& worker : impl->workers) {
        Worker* w = worker.get();
        w->thread = std::thread([w] {
            w->ioc.run();
            w->done.set_value();
        });
    }
    impl->accept();
    impl->acceptThread = std::thread([i = impl.get()] { i->acceptIoc.run(); });
    return std::unique_ptr<HttpServer>(new HttpServer(std::move(impl)));
}

void HttpServer::stop() {
    if (!impl_ || impl_->stopped.exchange(true)) return;
    asio::post(impl_->acceptIoc, [i = impl_.get()] {
        beast::error_code ignored;
        i->acceptor.close(ignored);
        i->acceptPause.cancel();
    });
    impl_->acceptThread.join();
    std::vector<std::future<void>> finished;
    for (auto& worker : impl_->workers) {
        finished.push_back(worker->done.get_future());
        asio::post(worker->ioc, [w = worker.get()] {
            w->stopping = true;
            // Copy first: closing a session may end it and take it out of the set.
            std::vector<SessionBase*> open(w->sessions.begin(), w->sessions.end());
            for (SessionBase* s : open) s->closeIfIdle();
            w->guard.reset();
        });
    }
    auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    for (std::size_t i = 0; i < impl_->workers.size(); ++i) {
        if (finished[i].wait_until(deadline) != std::future_status::ready) impl_->workers[i]->ioc.stop();
        impl_->workers[i]->thread.join();
        impl_->workers[i]->guard.reset();
    }
}

}  // namespace server
