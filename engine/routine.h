// Timed sequences as C++20 coroutines.
//
//   Routine flight() {                 // a member function of a Behaviour
//       co_await wait(0.3);            // seconds of game time
//       co_await nextFrame();          // exactly one frame
//       co_await waitUntil([this] { return listo; });
//       co_await awaitRequest(req);    // anything with `bool done() const`
//       co_await otherRoutine();       // runs another sequence to its end
//   }
//   startRoutine(flight());
//
// A routine runs its first step at once (up to its first co_await) and then on later frames
// only: a wait never ends in the frame it began. It belongs to the behaviour that started it and
// is stopped when that object is destroyed or deactivated, or its scene is left. While the scene
// is paused (Runtime::pauseScene) the scene's routines wait; a timed wait counts only the time
// the scene ran, so it resumes where it was. An exception thrown by a step is caught and logged
// and ends that routine only.
//
// Write routines as member functions taking parameters by value: a reference parameter or a
// capturing lambda dies before the routine does.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class Scheduler;
struct Life;

// What a suspended routine waits for.
struct Wake {
    enum Kind { Running, Time, Frame, Until, Child } kind = Running;
    double at = 0;              // Time: game time to reach
    std::uint64_t frame = 0;    // frame in which the wait began (never ends in it)
    std::function<bool()> until;
    std::uint64_t child = 0;    // Child: id of the routine awaited
    bool sceneClock = false;    // Time: `at` is on the scene's clock, which stops while it is paused
};

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        Behaviour* owner = nullptr;
        Wake wake;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    // Hands the coroutine over (to the scheduler).
    Handle release() { return std::exchange(h_, {}); }

    // `co_await other()` inside a routine runs `other` to its end first.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// ---- awaitables ---------------------------------------------------------------------------

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (0 or less: until the next frame).
inline WaitSeconds wait(double seconds) { return WaitSeconds{seconds}; }
// Waits until the next frame.
inline NextFrame nextFrame() { return {}; }
// Goes on at once when the condition already holds, otherwise on the first later frame where
// it does (checked once per frame).
inline WaitUntil waitUntil(std::function<bool()> condition) { return WaitUntil{std::move(condition)}; }

template <class R>
concept Request = requires(const R& r) {
    { r.done() } -> std::convertible_to<bool>;
};
template <class R>
concept RequestPointer = requires(const R& r) {
    { r->done() } -> std::convertible_to<bool>;
};

// Waits until a request (or a pointer to one) reports done(). An lvalue is watched where it is
// (keep it alive, e.g. as a local of the routine); a temporary is kept by the wait.
template <class R>
    requires Request<std::remove_cvref_t<R>> || RequestPointer<std::remove_cvref_t<R>>
WaitUntil awaitRequest(R&& request) {
    using T = std::remove_cvref_t<R>;
    auto isDone = [](const T& r) -> bool {
        if constexpr (Request<T>) return r.done();
        else return r->done();
    };
    if constexpr (std::is_lvalue_reference_v<R>) {
        const T* p = &request;
        return WaitUntil{[p, isDone] { return isDone(*p); }};
    } else {
        auto kept = std::make_shared<T>(std::forward<R>(request));
        return WaitUntil{[kept, isDone] { return isDone(*kept); }};
    }
}

// ---- scheduler ----------------------------------------------------------------------------

// Runs the routines and delayed calls of one runtime. Scripts use it through Behaviour.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;

    double now = 0;            // game time
    double sceneNow = 0;       // the scene's time: game time less the time it spent paused
    std::uint64_t frame = 0;   // frames run so far
    // Whether a behaviour keeps the scene's clock (it belongs to the scene, not a survivor), and
    // whether it is held by the scene's pause: held routines and delayed calls wait, and their
    // timed waits, on the scene's clock, resume where they were. Set by the runtime.
    std::function<bool(const Behaviour&)> onSceneClock;
    std::function<bool(const Behaviour&)> held;

    // Starts a routine owned by `owner`, running its first step now. Returns its id.
    std::uint64_t start(Behaviour& owner, Routine r);
    // Resumes every routine whose wait is over (once per frame).
    void resumeReady();
    // Stops one routine (and what it awaits).
    void stop(std::uint64_t id);
    // Stops every routine of a behaviour.
    void stopOwnedBy(const Behaviour* owner);
    // True while the routine has not ended.
    bool running(std::uint64_t id) const;
    // Routines not yet ended.
    std::size_t count() const;

    // Delayed (and, with every > 0, repeated) call of an operation by name.
    void invoke(Behaviour& owner, std::string op, double delay, double every);
    void cancelInvoke(const Behaviour* owner, std::string_view op);  // op "" = all of them
    bool invoking(const Behaviour* owner, std::string_view op) const;
    // Runs the delayed calls that are due (once per frame).
    void fireInvokes();
    // Forgets a behaviour that is going away: its routines and delayed calls.
    void forget(const Behaviour* owner);
    // Frees ended routines.
    void compact();

private:
    friend struct Routine::ChildAwaiter;
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        Behaviour* owner;
        std::shared_ptr<Life> life;
        std::uint64_t parent = 0;
        bool running = false;
        bool ended = false;
    };
    struct Call {
        Behaviour* owner;
        std::shared_ptr<Life> life;
        std::string op;
        double at;
        double every;
        std::uint64_t frame;
        bool sceneClock;
        bool cancelled = false;
    };
    std::uint64_t add(Behaviour& owner, Routine::Handle h, std::uint64_t parent);
    void step(Entry& e);
    bool ready(Entry& e);
    Entry* entry(std::uint64_t id);
    const Entry* entry(std::uint64_t id) const;
    void fail(Entry& e, std::exception_ptr err);
    bool sceneClockOf(const Behaviour& b) const { return onSceneClock && onSceneClock(b); }
    bool isHeld(const Behaviour& b) const { return held && held(b); }
    double clock(bool scene) const { return scene ? sceneNow : now; }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Call> calls_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
