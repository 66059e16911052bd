/*
 * Runs coroutines and delayed calls for behaviours, frame by frame. An awaitable suspends by
 * writing a Wake into the routine's promise; resumeReady() later asks ready() whether it is due,
 * and step() resumes the coroutine up to its next wait. The scheduler owns the coroutine handles
 * it is given. Ended routines and cancelled calls are first only marked, which keeps both lists
 * stable while callbacks run; compact() and the end of fireInvokes() remove them. compact() must
 * not run inside resumeReady(), which indexes the list up to a count taken beforehand.
 */
#include "engine/routine.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {

std::string describe(const Behaviour* b) {
    // Dereferencing gives typeid the object's dynamic type, so the message names the derived
    // class.
    return typeName(typeid(*b)) + " on \"" + b->gameObject().name() + "\"";
}

std::string messageOf(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// ---- awaitables ---------------------------------------------------------------------------

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    Scheduler& s = *p.scheduler;
    const bool scene = p.owner && s.onSceneClock && s.onSceneClock(*p.owner);
    // The wake keeps which clock it was measured on, so that ready() compares with the same one.
    // At 12.0 on that clock, a wait of 1.5 is due at 13.5.
    p.wake = Wake{Wake::Time, (scene ? s.sceneNow : s.now) + seconds, s.frame, {}, 0, scene};
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wake = Wake{Wake::Frame, 0, p.scheduler->frame, {}, 0};
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    // The condition is moved out, not tested: ready() first calls it in a later frame.
    p.wake = Wake{Wake::Until, 0, p.scheduler->frame, std::move(condition), 0};
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    Scheduler& s = *parent.promise().scheduler;
    Scheduler::Entry* self = nullptr;
    for (auto& e : s.entries_)
        if (e->handle == parent) self = e.get();
    if (!self) return false;  // not run by a scheduler: nothing to wait on
    // From here the scheduler owns the child's handle, and the child gets the same owner as its
    // parent.
    Handle h = child.release();
    std::uint64_t id = s.add(*self->owner, h, self->id);
    Scheduler::Entry* c = s.entry(id);
    s.step(*c);
    // The entry is still there even if the child has ended, since step() only marks it. A child
    // that failed counts as ended too, so the parent goes on.
    if (c->ended) return false;  // finished in its first step: go on at once
    parent.promise().wake = Wake{Wake::Child, 0, s.frame, {}, id};
    return true;
}

// ---- scheduler ----------------------------------------------------------------------------

Scheduler::~Scheduler() {
    // Entries do not destroy their handles themselves, so coroutines still suspended are freed
    // here.
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

std::uint64_t Scheduler::add(Behaviour& owner, Routine::Handle h, std::uint64_t parent) {
    h.promise().scheduler = this;
    h.promise().owner = &owner;
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->handle = h;
    e->owner = &owner;
    e->life = owner.gameObject().life();
    e->parent = parent;
    std::uint64_t id = e->id;
    entries_.push_back(std::move(e));
    return id;
}

std::uint64_t Scheduler::start(Behaviour& owner, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return 0;
    std::uint64_t id = add(owner, h, 0);
    if (!owner.gameObject().activeInHierarchy()) {
        debugLog("routine not started: " + describe(&owner) + " is inactive");
        // The entry is kept but marked as ended, so the caller gets an id for which running() is
        // false, and compact() frees the coroutine.
        entry(id)->ended = true;
        return id;
    }
    // The first step runs before start() returns, so the routine may already have ended when the
    // caller gets its id.
    step(*entry(id));
    return id;
}

void Scheduler::fail(Entry& e, std::exception_ptr err) {
    debugLog("error in a routine of " + describe(e.owner) + ": " + messageOf(err));
    e.ended = true;
}

void Scheduler::step(Entry& e) {
    // Entries are held by unique_ptr: `e` stays valid while routines start others.
    e.running = true;
    // Clears the old wait; the awaitable reached during resume() writes the new one.
    e.handle.promise().wake.kind = Wake::Running;
    e.handle.resume();
    e.running = false;
    auto& p = e.handle.promise();
    if (p.error) {
        fail(e, p.error);
        p.error = nullptr;
    } else if (e.handle.done()) {
        e.ended = true;
    }
    if (e.ended && e.parent) {
        // A parent waiting on this one goes on in the same frame.
        Entry* parent = entry(e.parent);
        // The running test matters when a child ends in its first step: the parent is then still
        // inside its own await_suspend and must not be resumed from here.
        if (parent && !parent->ended && !parent->running && parent->handle.promise().wake.kind == Wake::Child &&
            parent->handle.promise().wake.child == e.id && parent->life->alive)
            step(*parent);
    }
}

bool Scheduler::ready(Entry& e) {
    Wake& w = e.handle.promise().wake;
    // A wait set in frame 5 is not looked at before frame 6, so even a wait of zero seconds gives
    // up the rest of the frame.
    if (w.kind == Wake::Running || frame <= w.frame) return false;
    switch (w.kind) {
        // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
        // slightly less than 1.0, yet a wait of 1 should end on the tenth.
        case Wake::Time: return clock(w.sceneClock) + 1e-9 >= w.at;
        case Wake::Frame: return true;
        case Wake::Until:
            try {
                return w.until();
            } catch (...) {
                fail(e, std::current_exception());
                return false;
            }
        case Wake::Child: {
            const Entry* c = entry(w.child);
            // A child that was stopped does not step its parent, so the parent finds out here,
            // whether the entry is marked or already removed.
            return !c || c->ended;
        }
        default: return false;
    }
}

void Scheduler::resumeReady() {
    std::size_t n = entries_.size();  // routines started now wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.ended || e.running) continue;
        // Tested before the owner is dereferenced below, because the owner goes away with its
        // object.
        if (!e.life->alive) {
            e.ended = true;
            continue;
        }
        if (isHeld(*e.owner)) continue;
        if (ready(e)) step(e);
    }
}

Scheduler::Entry* Scheduler::entry(std::uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

const Scheduler::Entry* Scheduler::entry(std::uint64_t id) const {
    for (const auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

void Scheduler::stop(std::uint64_t id) {
    Entry* e = entry(id);
    if (!e || e->ended) return;
    e->ended = true;
    // Children are stopped at any depth: if A waits on B and B on C, stopping A ends all three,
    // while stopping C lets B go on.
    for (auto& c : entries_)
        if (c->parent == id) stop(c->id);
}

void Scheduler::stopOwnedBy(const Behaviour* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->ended = true;
}

bool Scheduler::running(std::uint64_t id) const {
    const Entry* e = entry(id);
    return e && !e->ended;
}

std::size_t Scheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->ended; }));
}

void Scheduler::compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        // A routine can be stopped from within its own step; its frame is still executing then and
        // must not be destroyed yet.
        if (!e->ended || e->running) return false;
        e->handle.destroy();
        return true;
    });
}

void Scheduler::invoke(Behaviour& owner, std::string op, double delay, double every) {
    const bool scene = sceneClockOf(owner);
    // A negative delay counts as zero, and the stored frame keeps the call from firing in the
    // frame that asked for it.
    calls_.push_back(
        Call{&owner, owner.gameObject().life(), std::move(op), clock(scene) + std::max(0.0, delay), every, frame, scene});
}

void Scheduler::cancelInvoke(const Behaviour* owner, std::string_view op) {
    // An empty op matches all of the owner's calls. They are only marked, since this may be
    // reached from a call that fireInvokes() is making.
    for (Call& c : calls_)
        if (c.owner == owner && (op.empty() || c.op == op)) c.cancelled = true;
}

bool Scheduler::invoking(const Behaviour* owner, std::string_view op) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == owner && (op.empty() || c.op == op);
    });
}

void Scheduler::fireInvokes() {
    std::size_t n = calls_.size();
    // The count is taken up front, so calls added by a callback wait for a later pass.
    for (std::size_t i = 0; i < n && i < calls_.size(); ++i) {
        if (calls_[i].cancelled || !calls_[i].life->alive) {
            calls_[i].cancelled = true;
            continue;
        }
        if (frame <= calls_[i].frame || clock(calls_[i].sceneClock) + 1e-9 < calls_[i].at) continue;
        if (isHeld(*calls_[i].owner)) continue;
        Behaviour* owner = calls_[i].owner;
        std::string op = calls_[i].op;
        if (calls_[i].every > 0) {
            // Counting from the due time and not from now prevents drift: a call due at 2.0 every
            // 0.5 that fires at 2.03 is next due at 2.5. After a long frame it catches up by one
            // call per frame.
            calls_[i].at += calls_[i].every;
            calls_[i].frame = frame;
        } else {
            // Marked before the call is made, so invoking() no longer reports it inside the
            // callback, which may schedule the same op again.
            calls_[i].cancelled = true;
        }
        // The call may add delayed calls (push_back): work on copies, not references.
        guarded("delayed call \"" + op + "\" of " + describe(owner), [&] { owner->call(op); });
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

void Scheduler::forget(const Behaviour* owner) {
    // Both lists hold plain pointers to the owner; once marked, their entries are skipped before
    // that pointer is followed.
    stopOwnedBy(owner);
    cancelInvoke(owner, {});
}

}  // namespace engine
