/*
 * Queues the game's requests and hands them to a transport, one send at a time, with reads held
 * back behind the sends queued before them. schedule() starts whatever may run, the transport's
 * callback drops each reply into the mailbox under its mutex, and drain() matches replies to
 * entries by id and fills the state that handles share. The queues and handles have no lock, so
 * they belong to the calling thread; the mailbox is where the two sides meet. Waiting code must
 * alternate waitForAny() with poll(), because sleeping alone completes nothing.
 */
#include "net/client.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "base/verify.h"

namespace net {
namespace {

// The one whole-state save: a newer one makes a queued older one pointless.
constexpr std::string_view kWholeStateSave = "actualizarDatosUsuario.php";

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A secret that would break the header line (or smuggle another one in) is not sent.
bool isToken(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f;
    });
}

}  // namespace

// ---- Request ------------------------------------------------------------------------------

struct Request::State {
    // A view, not a copy: the characters of the script's name must outlive every handle.
    std::string_view script;
    bool done = false;
    std::string error;
    std::string text;
    long status = 0;
};

Request::Request() : state_(std::make_shared<State>()) {
    state_->done = true;
    state_->error = "no request";
}
Request::Request(std::shared_ptr<State> state) : state_(std::move(state)) {}
bool Request::done() const { return state_->done; }
const std::string& Request::error() const { return state_->error; }
const std::string& Request::text() const { return state_->text; }
long Request::status() const { return state_->status; }
std::string_view Request::script() const { return state_->script; }

// ---- Client -------------------------------------------------------------------------------

struct Client::Entry {
    std::uint64_t id = 0;
    // Points at the caller's Script, which has to live until the entry leaves its queue.
    const Script* script = nullptr;
    std::string body;
    std::shared_ptr<Request::State> state;
    bool started = false;
    // Sends: their place in the queue, and the oldest place they stand for (a replacing
    // save stands for the one it replaced, so reads behind that one keep waiting).
    std::uint64_t seq = 0;
    std::uint64_t covers = 0;
    // Reads: the last send queued before them, and when they stop waiting for it.
    std::uint64_t after = 0;
    double deadline = 0;
};

struct Client::Mailbox {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::pair<std::uint64_t, HttpReply>> replies;
};

Client::Client(Settings settings, std::unique_ptr<Transport> transport)
    : settings_(std::move(settings)),
      transport_(transport ? std::move(transport) : makeCurlTransport(settings_.caFile)),
      mailbox_(std::make_shared<Mailbox>()),
      clock_(&steadySeconds) {
    std::string base = settings_.baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    root_ = base + "/sondeomax/";
    // Without "://" the whole base counts as the scheme, so "myhost:80" is not https and could get
    // the secret only through the loopback test.
    const std::string scheme = lower(base.substr(0, base.find("://")));
    secretAllowed_ = scheme == "https" || isLoopbackHost(hostOf(base));
}

Client::~Client() {
    flush(settings_.exitFlushSeconds);
    transport_.reset();  // stops the transfers left; their replies land in the mailbox unread
    // Handles outlive the client; a routine waiting on one must not wait for ever.
    auto close = [](Entry& e) {
        e.state->done = true;
        e.state->error = "client closed";
    };
    std::for_each(sends_.begin(), sends_.end(), close);
    std::for_each(reads_.begin(), reads_.end(), close);
}

void Client::setSecretProvider(std::function<std::string()> provider) { secret_ = std::move(provider); }
void Client::setLogSink(std::function<void(std::string_view)> sink) { logSink_ = std::move(sink); }
void Client::setClock(std::function<double()> seconds) { clock_ = std::move(seconds); }

double Client::now() const { return clock_(); }

void Client::log(std::string_view line) const {
    if (logSink_) logSink_(line);
}

std::vector<std::string> Client::headersFor(Method method) {
    std::vector<std::string> headers;
    if (method == Method::Post) headers.push_back("Content-Type: application/x-www-form-urlencoded");
    const std::string secret = secret_ ? secret_() : std::string();
    if (secret.empty()) return headers;
    if (!isToken(secret)) {
        if (!warnedSecret_) log("clave not sent: it holds characters a header cannot carry");
        // One flag serves both refusals: after either reason is logged, the other stays silent
        // too.
        warnedSecret_ = true;
        return headers;
    }
    if (!secretAllowed_) {
        if (!warnedSecret_)
            log("clave not sent: the server address is plain http to a host other than this machine (" +
                hostOf(settings_.baseUrl) + "); use https");
        warnedSecret_ = true;
        return headers;
    }
    headers.push_back("Authorization: Bearer " + secret);
    return headers;
}

Client::Entry Client::newEntry(const Script& script, const Form& form) {
    Entry e;
    e.id = nextId_++;
    e.script = &script;
    e.body = encodeForm(form);
    e.state = std::make_shared<Request::State>();
    e.state->script = script.name;
    return e;
}

void Client::sendOnly(const Script& script, Form form) {
    VERIFY(script.style == Style::SendOnly, "sendOnly() of " + std::string(script.name) + ", a script of another style");
    Entry e = newEntry(script, form);
    // Numbers start at 1, so a read queued before any send has after == 0 and waits for nothing.
    e.seq = ++lastSendSeq_;
    e.covers = e.seq;
    if (script.name == kWholeStateSave) {
        // A started save is already with the transport and cannot be taken back. As each newer
        // save removes the waiting one, at most one waits at a time.
        auto old = std::find_if(sends_.begin(), sends_.end(),
                                [](const Entry& q) { return !q.started && q.script->name == kWholeStateSave; });
        if (old != sends_.end()) {
            // Say save 2 waits behind a running send 1, and a read is queued with after == 2. Save
            // 3 replaces save 2 and gets covers = min(3, 2) = 2, so the test 2 <= 2 in schedule()
            // still holds the read; with covers == 3 the read would overtake the save once send 1
            // was done.
            e.covers = std::min(e.covers, old->covers);
            sends_.erase(old);
        }
    }
    sends_.push_back(std::move(e));
    schedule();
}

Request Client::enqueueRead(const Script& script, Form form) {
    Entry e = newEntry(script, form);
    e.after = lastSendSeq_;
    // The wait for sends is bounded: with 15 seconds, a read queued at 100 starts at the first
    // schedule() from 115 on, whatever is still ahead of it. Its transfer then gets a time-out of
    // its own.
    e.deadline = now() + settings_.timeoutSeconds;
    Request handle(e.state);
    reads_.push_back(std::move(e));
    schedule();
    return handle;
}

Request Client::startAwaited(const Script& script, Form form) {
    VERIFY(script.style == Style::Awaited, "startAwaited() of " + std::string(script.name) + ", a script of another style");
    return enqueueRead(script, std::move(form));
}

Request Client::runBlocking(const Script& script, Form form) {
    VERIFY(script.style == Style::Blocking, "runBlocking() of " + std::string(script.name) + ", a script of another style");
    Request handle = enqueueRead(script, std::move(form));
    while (true) {
        poll();
        if (handle.done()) return handle;
        // Wakes for a reply to another request too, or when an unstarted read reaches its
        // deadline; hence the loop, with poll() acting on either.
        waitForAny(settings_.timeoutSeconds);
    }
}

void Client::start(Entry& entry) {
    entry.started = true;
    HttpRequest r;
    r.method = entry.script->method;
    r.url = root_ + std::string(entry.script->name);
    r.headers = headersFor(r.method);
    if (r.method == Method::Post) r.body = entry.body;
    r.timeoutSeconds = settings_.timeoutSeconds;
    r.maxReplyBytes = settings_.maxReplyBytes;
    // A callback that outlives the client finds the weak pointer expired and drops the reply. It
    // carries the id and not the entry, because entries can move as the queues change.
    std::weak_ptr<Mailbox> box = mailbox_;
    const std::uint64_t id = entry.id;
    transport_->start(std::move(r), [box, id](HttpReply reply) {
        auto mailbox = box.lock();
        if (!mailbox) return;
        {
            std::lock_guard lock(mailbox->mutex);
            mailbox->replies.emplace_back(id, std::move(reply));
        }
        mailbox->arrived.notify_all();
    });
}

void Client::schedule() {
    // The front stays in the queue until drain() pops it, and that is what keeps the next send
    // from starting.
    if (!sends_.empty() && !sends_.front().started) start(sends_.front());
    const double t = now();
    // start() leaves reads_ alone even if the transport answers inside the call, since its
    // callback only fills the mailbox.
    for (Entry& r : reads_) {
        if (r.started) continue;
        const bool behindSend = std::any_of(sends_.begin(), sends_.end(),
                                            [&](const Entry& s) { return s.covers <= r.after; });
        if (!behindSend || t >= r.deadline) start(r);
    }
}

void Client::complete(Entry& entry, HttpReply reply) {
    entry.state->done = true;
    entry.state->error = std::move(reply.error);
    entry.state->text = std::move(reply.body);
    entry.state->status = reply.status;
}

bool Client::drain() {
    std::deque<std::pair<std::uint64_t, HttpReply>> replies;
    {
        std::lock_guard lock(mailbox_->mutex);
        replies.swap(mailbox_->replies);
    }
    for (auto& [id, reply] : replies) {
        if (!sends_.empty() && sends_.front().id == id) {
            Entry& e = sends_.front();
            // Logged before complete() moves the error out. A failed send is dropped, not retried.
            if (!reply.error.empty())
                log("send-only request failed: " + std::string(e.script->name) + ": " + reply.error);
            complete(e, std::move(reply));
            sends_.pop_front();
            continue;
        }
        auto it = std::find_if(reads_.begin(), reads_.end(), [id = id](const Entry& r) { return r.id == id; });
        if (it != reads_.end()) {
            complete(*it, std::move(reply));
            reads_.erase(it);
        }
    }
    // The swapped-out deque keeps its size after its replies are moved from, so this tells poll()
    // whether another round is due.
    return !replies.empty();
}

void Client::poll() {
    // A transport that answers at once (the tests' fake) fills the mailbox again as the next
    // request starts; go on until it stays empty.
    do schedule();
    while (drain());
}

bool Client::inFlight() const { return !sends_.empty() || !reads_.empty(); }

void Client::waitForAny(double maxSeconds) {
    if (!inFlight()) return;
    double bound = maxSeconds;
    const double t = now();
    // A read held back has to be started on time: with maxSeconds 15 and a deadline 3 seconds off,
    // sleep at most 3. One overdue gives a negative bound, raised to 0 below.
    for (const Entry& r : reads_)
        if (!r.started) bound = std::min(bound, r.deadline - t);
    bound = std::max(bound, 0.0);
    std::unique_lock lock(mailbox_->mutex);
    mailbox_->arrived.wait_for(lock, std::chrono::duration<double>(bound),
                               [&] { return !mailbox_->replies.empty(); });
}

void Client::flush(double maxSeconds) {
    // Reads the real clock even after setClock(), as a driven clock that stands still would keep
    // the loop from ending.
    const double end = steadySeconds() + maxSeconds;
    poll();
    while (!sends_.empty()) {
        const double left = end - steadySeconds();
        if (left <= 0) break;
        waitForAny(left);
        poll();
    }
}

// ---- hosts --------------------------------------------------------------------------------

std::string hostOf(std::string_view url) {
    std::size_t p = url.find("://");
    std::string_view rest = p == std::string_view::npos ? url : url.substr(p + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    // An IPv6 address has colons of its own: "[::1]:8080" gives "::1", where cutting at the first
    // colon would leave "[".
    if (!rest.empty() && rest.front() == '[') {
        std::size_t close = rest.find(']');
        return lower(rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    }
    return lower(rest.substr(0, rest.find(':')));
}

bool isLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1") return true;
    // 127.0.0.0/8 written as four dotted numbers
    if (host.substr(0, 4) != "127.") return false;
    // Three dots and otherwise digits are required, so "127.example.com" fails at its first letter
    // and "127.1" on its dot count.
    int dots = 0;
    for (char c : host) {
        if (c == '.') ++dots;
        else if (c < '0' || c > '9') return false;
    }
    return dots == 3;
}

}  // namespace net
