// The game server client: the three request styles over one transport, with the ordering
// rules that keep saves and reads from overtaking each other.
//
//   1. settings
//   2. Request: the handle of one request (done, error, text)
//   3. Client: send-only, awaited and blocking requests; poll/inFlight/waitForAny for the
//      frame loop; the flush before exit
//
// Everything here is called on the main thread. Only the transport works on its own thread,
// and its results reach handles in poll().
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/form.h"
#include "net/transport.h"
#include "net/wire.h"

namespace net {

// ---- 1. settings --------------------------------------------------------------------------

struct Settings {
    std::string baseUrl = "http://127.0.0.1:8080";  // requests go to <baseUrl>/sondeomax/<script>
    std::string caFile;                              // extra CA bundle for an operator's own certificate
    double timeoutSeconds = 15.0;                    // per request; a blocking one cannot freeze the game for ever
    std::size_t maxReplyBytes = std::size_t{64} << 20;  // a broken server cannot exhaust memory
    double exitFlushSeconds = 2.0;                   // what pending send-only requests get at exit
};

// ---- 2. Request ---------------------------------------------------------------------------

// Shared handle of one request; copies see the same request. A default handle refers to no
// request and is done, with an error, so nothing can wait on it for ever.
class Request {
public:
    Request();
    // True once the request has completed, successfully or not (set in Client::poll).
    bool done() const;
    // Empty on success; the reason for connection errors, time-outs and HTTP status >= 400.
    const std::string& error() const;
    // The reply body (also of an HTTP error reply); empty until done.
    const std::string& text() const;
    // The HTTP status, 0 when none arrived.
    long status() const;
    // The script's name, e.g. "leerNivel.php".
    std::string_view script() const;

private:
    friend class Client;
    struct State;
    explicit Request(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

// ---- 3. Client ----------------------------------------------------------------------------

class Client {
public:
    // Over libcurl when `transport` is null (the tests hand in a fake).
    explicit Client(Settings settings = {}, std::unique_ptr<Transport> transport = nullptr);
    // Gives pending send-only requests up to exitFlushSeconds, then drops the rest.
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Where the bearer secret ("clave") comes from; read for every request, empty means none.
    void setSecretProvider(std::function<std::string()> provider);
    // Where debug-log lines go (a failed send-only request, the plain-http warning).
    void setLogSink(std::function<void(std::string_view)> sink);
    // Seconds of a steady clock, for how long a read waits for earlier sends (tests drive it).
    void setClock(std::function<double()> seconds);

    // Send-only: queued and forgotten. One leaves at a time, in order; a whole-state save
    // still waiting in the queue is replaced by a newer one.
    void sendOnly(const Script& script, Form form);
    // Awaited: starts once the sends queued before it are done (at most one time-out), and
    // returns at once; a routine waits on done().
    Request startAwaited(const Script& script, Form form);
    // Blocking: like startAwaited, but returns only when the request has completed.
    Request runBlocking(const Script& script, Form form);

    // Marks finished requests done and starts the ones whose turn has come. Call every frame.
    void poll();
    // True while any request is queued, running, or finished but not yet marked by poll().
    bool inFlight() const;
    // Sleeps until a request finishes (then poll()) or maxSeconds pass; at once when none is
    // in flight.
    void waitForAny(double maxSeconds);
    // Waits up to maxSeconds (wall clock) for every pending send-only request.
    void flush(double maxSeconds);

    const Settings& settings() const { return settings_; }

private:
    struct Entry;
    struct Mailbox;

    Entry newEntry(const Script& script, const Form& form);
    Request enqueueRead(const Script& script, Form form);
    void start(Entry& entry);
    void schedule();
    bool drain();
    void complete(Entry& entry, HttpReply reply);
    std::vector<std::string> headersFor(Method method);
    void log(std::string_view line) const;
    double now() const;

    Settings settings_;
    std::string root_;  // <baseUrl>/sondeomax/
    bool secretAllowed_ = true;
    bool warnedSecret_ = false;  // the log says once why the secret stays home
    std::unique_ptr<Transport> transport_;
    std::shared_ptr<Mailbox> mailbox_;
    std::function<std::string()> secret_;
    std::function<void(std::string_view)> logSink_;
    std::function<double()> clock_;
    std::deque<Entry> sends_;   // the send-only queue; only the front is ever started
    std::vector<Entry> reads_;  // blocking and awaited, waiting for their turn or running
    std::uint64_t nextId_ = 1;
    std::uint64_t lastSendSeq_ = 0;
};

// True for "localhost", 127.x.x.x and ::1: hosts a plain-http secret may go to.
bool isLoopbackHost(std::string_view host);

// The host of a URL ("https://user@Host:8080/x" gives "host"), lowercased, brackets dropped.
std::string hostOf(std::string_view url);

}  // namespace net
