// The server at its limits, as a separate program: at the open-file limit it waits instead of
// spinning and answers again as soon as descriptors are free; past --max-connections a new
// connection is closed at once.
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support.h"
#include "tests/support/process.h"

namespace servertest {
namespace {

using Clock = std::chrono::steady_clock;

// A plain connection to 127.0.0.1:port that the test holds open; closed when it goes.
class Connection {
public:
    explicit Connection(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval wait{2, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);  // bounds the connect too
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool connected() const { return connected_; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // GET /healthz on this connection: the status line, or "" when no answer came (within 2 s)
    // or the server closed the connection.
    std::string healthz() {
        std::string request = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
        if (::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) return "";
        std::string in;
        char chunk[256];
        while (in.find("ok\n") == std::string::npos) {
            ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return "";
            in.append(chunk, static_cast<std::size_t>(n));
        }
        return in.substr(0, in.find("\r\n"));
    }
    // True when the server closes the connection (within 2 s) without a word.
    bool closedByServer() {
        char c;
        return ::recv(fd_, &c, 1, 0) == 0;
    }

private:
    int fd_;
    bool connected_ = false;
};

// The program under `ulimit -n` when given, on a fresh SQLite store, its log in a file.
class LimitedServer {
public:
    LimitedServer(int openFiles, std::vector<std::string> flags)
        : store_(ScratchStore::make(Backend::Sqlite)), log_(store_->folder() / "server.log") {
        std::string bank = (store_->folder() / "bank.json").string();
        std::ofstream(bank) << fixtureBankJson();
        std::vector<std::string> argv{"/bin/bash", "-c", "ulimit -n " + std::to_string(openFiles) + " && exec \"$0\" \"$@\"",
                                      SONDEO_SERVER_BIN, "--db", store_->url(), "--questions", bank, "--listen",
                                      "127.0.0.1:0", "--threads", "2"};
        argv.insert(argv.end(), flags.begin(), flags.end());
        process_.emplace(testsupport::ChildProcess::Options{.argv = argv, .errorFile = log_});
        port_ = process_->waitForListening();
    }

    std::uint16_t port() const { return port_; }
    std::string log() const {
        std::ifstream in(log_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Processor time the program has used, user and system, in seconds.
    double cpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(process_->pid()) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string skip;
        for (int i = 3; i < 14; ++i) fields >> skip;  // state .. cmajflt
        long user = 0, system = 0;
        fields >> user >> system;
        return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    std::unique_ptr<ScratchStore> store_;
    std::filesystem::path log_;
    std::optional<testsupport::ChildProcess> process_;
    std::uint16_t port_ = 0;
};

int count(const std::string& text, std::string_view what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ConnectionLimits, AtTheOpenFileLimitTheServerWaitsQuietlyAndAnswersAgainWithinASecond) {
    // The connections past the descriptors wait in the kernel's accept queue, which must hold them.
    int queue = 0;
    std::ifstream("/proc/sys/net/core/somaxconn") >> queue;
    if (queue < 300) GTEST_SKIP() << "SKIP: net.core.somaxconn is " << queue << ", too short a queue for 400 connections";
    LimitedServer server(200, {});
    ASSERT_NE(server.port(), 0) << server.log();
    std::vector<std::unique_ptr<Connection>> held;
    for (int i = 0; i < 400; ++i) {
        held.push_back(std::make_unique<Connection>(server.port()));
        ASSERT_TRUE(held.back()->connected()) << i;
    }
    // The connections the kernel queued past the limit make every accept fail.
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (server.log().find("Too many open files") == std::string::npos && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(server.log().find("Too many open files"), std::string::npos) << server.log();

    int linesBefore = count(server.log(), "Too many open files");
    double cpuBefore = server.cpuSeconds();
    auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    double share = (server.cpuSeconds() - cpuBefore) / seconds;
    EXPECT_LT(share, 0.10) << "of one core, while the accepts fail";
    EXPECT_LE(count(server.log(), "Too many open files") - linesBefore, 3) << "at most one line a second";

    held.clear();
    auto closed = Clock::now();
    std::string status;
    while (status.empty() && Clock::now() - closed < std::chrono::seconds(5)) status = Connection(server.port()).healthz();
    EXPECT_EQ(status, "HTTP/1.1 200 OK");
    EXPECT_LT(Clock::now() - closed, std::chrono::seconds(1)) << "to answer /healthz after the connections closed";
}

TEST(ConnectionLimits, PastMaxConnectionsANewConnectionIsClosedAtOnce) {
    LimitedServer server(1024, {"--max-connections", "5"});
    ASSERT_NE(server.port(), 0) << server.log();
    std::vector<std::unique_ptr<Connection>> held;
    for (int i = 0; i < 5; ++i) {
        held.push_back(std::make_unique<Connection>(server.port()));
        ASSERT_EQ(held.back()->healthz(), "HTTP/1.1 200 OK") << i;
    }
    Connection sixth(server.port());
    auto start = Clock::now();
    EXPECT_TRUE(sixth.closedByServer());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    // The refusal's log line comes through a pipe and may trail the close a little.
    auto logged = Clock::now() + std::chrono::seconds(5);
    while (server.log().find("connection limit") == std::string::npos && Clock::now() < logged)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NE(server.log().find("connection limit"), std::string::npos) << server.log();

    // A connection that ends frees its place.
    held.front()->close();
    std::string status;
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (status.empty() && Clock::now() < deadline) status = Connection(server.port()).healthz();
    EXPECT_EQ(status, "HTTP/1.1 200 OK");
    for (std::size_t i = 1; i < held.size(); ++i) EXPECT_EQ(held[i]->healthz(), "HTTP/1.1 200 OK") << i;
}

}  // namespace
}  // namespace servertest
