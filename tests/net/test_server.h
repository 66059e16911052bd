// A small HTTP/1.1 server on 127.0.0.1 with a free port, for the loopback tests: it records
// each request and answers it through a handler, or holds the answer until released.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include <chrono>
#include <csignal>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

class TestServer {
public:
    struct Seen {
        std::string method;
        std::string target;
        std::map<std::string, std::string> headers;  // names lowercased
        std::string body;
    };
    struct Answer {
        int status = 200;
        std::string body = R"({"list":[]})";
        bool hold = false;      // wait for release() (or the server's end) before answering
        bool noLength = false;  // no Content-Length: the body ends when the connection closes
    };
    using Handler = std::function<Answer(const Seen&)>;

    // Plain http, or https when `tls` holds the server's certificate and key.
    explicit TestServer(Handler handler, SSL_CTX* tls = nullptr) : handler_(std::move(handler)), tls_(tls) {
        // This changes the signal for the whole process and is not undone. Without it, a client
        // that hangs up during a TLS write could kill the test program.
        if (tls_) std::signal(SIGPIPE, SIG_IGN);  // OpenSSL writes with plain send()
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port, which getsockname reads back below. Test
        // programs that run at the same time therefore don't compete for a fixed number.
        addr.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 16) != 0)
            throw std::runtime_error("test server cannot listen");
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // The thread starts last, when the socket listens and port_ is set. Members declared after
        // acceptor_, such as mutex_ and stopping_, are already initialised too, because the
        // constructor body runs after all member initialisers.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    // The order matters. stopping_ wakes held answers and ends the accept loop; the acceptor is
    // joined before the listener closes, so it can't poll a closed descriptor, and before
    // connections_ is walked, because it is the thread that adds to that vector.
    ~TestServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        acceptor_.join();
        ::close(listener_);
        // Each connection thread uses members of this object, so all of them must end before it
        // goes. Held ones were woken above, and a silent client is cut off by the receive timeout
        // set in serve().
        for (std::thread& t : connections_) t.join();
    }

    std::string url() const { return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_); }
    int port() const { return port_; }

    // Returns a copy made under the lock, so a caller may index or change it while connection
    // threads go on recording.
    std::vector<Seen> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    // Waits (up to maxSeconds) until n requests have arrived; false if they did not.
    bool waitSeen(std::size_t n, double maxSeconds = 5) {
        std::unique_lock lock(mutex_);
        // The predicate is tested under the lock before the first wait and after each wake-up, so
        // requests that came before the call count too. serve() notifies after each one it
        // records.
        return changed_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return seen_.size() >= n; });
    }
    // Lets every held answer go, and the ones still to come.
    void release() {
        {
            std::lock_guard lock(mutex_);
            // The flag stays set, so this opens the server for good: a later answer with hold set
            // finds its wait condition already true.
            released_ = true;
        }
        changed_.notify_all();
    }

    // A port on this machine where nothing listens.
    static int closedPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        // The port was free a moment ago and its socket is closed again, so a connection to it
        // should be refused. Nothing reserves it, so ask for it shortly before use.
        return ntohs(addr.sin_port);
    }

private:
    void acceptLoop() {
        while (true) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
            }
            pollfd p{listener_, POLLIN, 0};
            // The loop waits at most 50 ms at a time, because the destructor sets a flag that poll
            // can't see. This bounds how long stopping waits for the acceptor.
            if (::poll(&p, 1, 50) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            // Each connection gets its own thread, so a held answer does not keep other requests
            // from being accepted and served.
            connections_.emplace_back([this, fd] { serve(fd); });
        }
    }

    // One connection's bytes, plain or through TLS.
    struct Io {
        std::function<long(char*, std::size_t)> read;
        std::function<long(const char*, std::size_t)> write;
    };

    // Reads one request; false when the peer went away first.
    static bool readRequest(Io& io, Seen& out) {
        std::string data;
        char buf[8192];
        std::size_t headerEnd;
        // One read may bring part of the headers or the headers and some of the body, so bytes are
        // gathered until the blank line appears. What lies beyond it is kept for the body.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            long n = io.read(buf, sizeof buf);
            if (n <= 0) return false;
            data.append(buf, static_cast<std::size_t>(n));
        }
        std::string head = data.substr(0, headerEnd);
        std::size_t lineEnd = head.find("\r\n");
        std::string requestLine = head.substr(0, lineEnd);
        std::size_t sp1 = requestLine.find(' ');
        std::size_t sp2 = requestLine.find(' ', sp1 + 1);
        out.method = requestLine.substr(0, sp1);
        out.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        std::size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (at < head.size()) {
            std::size_t end = head.find("\r\n", at);
            // head was cut before the blank line, so its last header has no line end and runs to
            // the end of the text. at then moves past head.size() and the loop stops.
            if (end == std::string::npos) end = head.size();
            std::string line = head.substr(at, end - at);
            std::size_t colon = line.find(':');
            std::string name = line.substr(0, colon);
            // Header names are case-insensitive, so tests look them up in lower case, such as
            // "authorization". The unsigned char step is needed because tolower is undefined for
            // negative values. A repeated name keeps its last value.
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::size_t v = line.find_first_not_of(' ', colon + 1);
            out.headers[name] = v == std::string::npos ? "" : line.substr(v);
            at = end + 2;
        }
        // Only Content-Length tells how much body to wait for; without it the length counts as 0.
        // A chunked body is not decoded here.
        std::size_t length = out.headers.count("content-length") ? std::stoul(out.headers["content-length"]) : 0;
        out.body = data.substr(headerEnd + 4);
        while (out.body.size() < length) {
            long n = io.read(buf, sizeof buf);
            if (n <= 0) return false;
            out.body.append(buf, static_cast<std::size_t>(n));
        }
        return true;
    }

    void serve(int fd) {
        // Reads give up after 5 seconds, including those of the TLS handshake on this socket.
        // Otherwise a client that connects and sends nothing would block the join in the
        // destructor.
        timeval tv{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        SSL* ssl = nullptr;
        Io io;
        if (tls_) {
            ssl = SSL_new(tls_);
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) <= 0) {  // the client refused our certificate
                // SSL_set_fd does not make the SSL object the owner of the descriptor, so it is
                // closed separately, here and at the end. No request was read, so seen_ stays as
                // it was, which the HTTPS tests rely on.
                SSL_free(ssl);
                ::close(fd);
                return;
            }
            io.read = [ssl](char* b, std::size_t n) { return static_cast<long>(SSL_read(ssl, b, static_cast<int>(n))); };
            io.write = [ssl](const char* b, std::size_t n) {
                return static_cast<long>(SSL_write(ssl, b, static_cast<int>(n)));
            };
        } else {
            io.read = [fd](char* b, std::size_t n) { return static_cast<long>(::recv(fd, b, n, 0)); };
            io.write = [fd](const char* b, std::size_t n) { return static_cast<long>(::send(fd, b, n, MSG_NOSIGNAL)); };
        }
        Seen req;
        if (readRequest(io, req)) {
            // The handler runs on the connection's thread without the lock, so it may call seen(),
            // but two requests can be in it at once. A handler that changes shared data needs its
            // own lock. The current request is not in seen_ yet.
            Answer a = handler_(req);
            {
                std::unique_lock lock(mutex_);
                // The request is recorded before any byte of the answer goes out, so a client that
                // has its answer finds the request in seen(). Held requests are recorded too,
                // which lets waitSeen() report them before release().
                seen_.push_back(req);
                changed_.notify_all();
                if (a.hold) changed_.wait(lock, [&] { return released_ || stopping_; });
            }
            std::string out = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nContent-Type: application/json\r\n";
            if (!a.noLength) out += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
            out += "Connection: close\r\n\r\n" + a.body;
            std::size_t sent = 0;
            // One write may take only part of the data, so sending goes on from where it stopped.
            // A peer that has gone ends the loop quietly, which is normal when a client cancels.
            while (sent < out.size()) {
                long n = io.write(out.data() + sent, out.size() - sent);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
        }
        if (ssl) {
            // This sends the TLS closing message. For an answer without Content-Length it is how
            // the client tells a finished body from a connection cut short.
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        ::close(fd);
    }

    Handler handler_;
    SSL_CTX* tls_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // touched by the acceptor only, joined after it
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Seen> seen_;
    bool released_ = false;
    bool stopping_ = false;
};

}  // namespace nettest
