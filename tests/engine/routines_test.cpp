// Routines and waits: timing against the virtual frame, ownership, errors, delayed calls.
#include "engine/routine.h"

#include "fixture.h"

namespace {
using namespace testing_engine;

// Records the frame at which each step of a sequence runs.
class Sequencer : public engine::Behaviour {
public:
    std::vector<std::string> steps;
    bool flag = false;
    // An operation can be a plain method or a routine. Calling timed by name starts it as a
    // routine, so its wait runs as it would after startRoutine.
    void registerOperations(engine::Operations& ops) override {
        ops.add("tick", &Sequencer::tick);
        ops.add("timed", &Sequencer::timed);
    }
    void tick() { mark("tick"); }
    engine::Routine timed() {
        mark("timed-begin");
        co_await engine::wait(0.1);
        mark("timed-end");
    }
    // Stamps with the frame number and not with seconds. A step run before the first frame reads
    // @0, and a wait of 0.1 s at 1/60 s a frame spans six frames.
    void mark(const std::string& what) {
        steps.push_back(what + "@" + std::to_string(runtime().frameCount()));
    }
    engine::Routine waits() {
        mark("begin");
        co_await engine::wait(0.05);  // three frames of 1/60 s
        mark("after-wait");
        co_await engine::nextFrame();
        mark("after-frame");
        // A false condition is checked again on later frames. It reads flag through this, so the
        // routine must not outlive its object.
        co_await engine::waitUntil([this] { return flag; });
        mark("after-until");
        co_await engine::wait(0);
        mark("after-zero");
    }
    engine::Routine child() {
        mark("child-begin");
        co_await engine::wait(0.02);
        mark("child-end");
    }
    // Awaiting child() makes it part of this sequence: the parent goes on only after child-end,
    // and in that same frame.
    engine::Routine parent() {
        mark("parent-begin");
        co_await child();
        mark("parent-after-child");
    }
    engine::Routine forever() {
        while (true) {
            co_await engine::nextFrame();
            mark("loop");
        }
    }
    engine::Routine throwsLater() {
        mark("will-throw");
        co_await engine::nextFrame();
        throw std::runtime_error("boom");
    }
    // find throws when no active object has the name, so the mark after it must not appear.
    engine::Routine findsNothing() {
        co_await engine::nextFrame();
        find("NoExiste");
        mark("unreachable");
    }
};

// done() is all that awaitRequest asks of a request here.
struct FakeRequest {
    bool finished = false;
    bool done() const { return finished; }
};

class RoutineTest : public RuntimeTest {
protected:
    Sequencer& make(const std::string& name = "obj") {
        return scene().create(name).add<Sequencer>();
    }
};

TEST_F(RoutineTest, WaitsEndOnTheFramesTheirTimesPass) {
    Sequencer& s = make();
    s.startRoutine(s.waits());
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin@0"}));  // the first step runs at once
    frames(5);
    // 0.05 s is passed at frame 3 (3/60 = 0.05), one frame later, then waiting on the flag.
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin@0", "after-wait@3", "after-frame@4"}));
    // Five frames have run, so the flag is noticed on frame 6 and the zero wait ends on frame 7.
    s.flag = true;
    frames(1);
    frames(1);
    EXPECT_EQ(s.steps.back(), "after-zero@7");  // a zero wait still ends on a later frame
    EXPECT_EQ(s.steps[3], "after-until@6");
}

TEST_F(RoutineTest, WaitUntilAlreadyTrueGoesOnAtOnceAndRequestsAreAwaited) {
    Sequencer& s = make();
    s.flag = true;
    FakeRequest req;
    // A coroutine lambda reads its captures through the lambda object, so r has to stay alive
    // until the routine ends. Writing the lambda directly inside the startRoutine call would leave
    // them dangling at the first suspension.
    auto r = [&]() -> engine::Routine {
        co_await engine::waitUntil([&] { return s.flag; });
        s.mark("no-wait");
        co_await engine::awaitRequest(req);
        s.mark("request-done");
    };
    s.startRoutine(r());
    EXPECT_EQ(s.steps, (std::vector<std::string>{"no-wait@0"}));
    frames(3);
    EXPECT_EQ(s.steps.size(), 1u);
    // The waiting routine sees this change, so awaitRequest watches req itself and not a copy; req
    // must outlive the wait.
    req.finished = true;
    frames(1);
    EXPECT_EQ(s.steps.back(), "request-done@4");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    Sequencer& s = make();
    s.startRoutine(s.parent());
    // 0.02 s is more than one frame (0.0167) and less than two (0.0333), so the child's wait ends
    // on frame 2.
    frames(3);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"parent-begin@0", "child-begin@0", "child-end@2",
                                                 "parent-after-child@2"}));
}

TEST_F(RoutineTest, ARoutineDiesWithItsObject) {
    Sequencer& s = make();
    std::uint64_t id = s.startRoutine(s.forever());
    frames(2);
    EXPECT_EQ(s.steps.size(), 2u);
    // The routine stops at once, but the object is freed only at the end of the next frame. That
    // is why s can still be asked about the routine below, and why it is not touched after the
    // frames have run.
    scene().destroy(s.gameObject());
    EXPECT_FALSE(s.routineRunning(id));
    frames(3);  // freed at the end of the first frame; nothing runs any more
    EXPECT_EQ(rt.scheduler().count(), 0u);
}

TEST_F(RoutineTest, DeactivatingStopsRoutinesButNotDelayedCalls) {
    Sequencer& s = make();
    s.startRoutine(s.forever());
    // Due on frame 6 (0.1 s), well after the object is switched off following frame 1, so tick@6
    // can only come from a call made on an inactive object.
    s.invoke("tick", 0.1);
    frames(1);
    s.gameObject().setActive(false);
    frames(10);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"loop@1", "tick@6"}));
    s.gameObject().setActive(true);
    frames(2);
    EXPECT_EQ(s.steps.size(), 2u);  // stopped routines stay stopped
}

TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutineAndIsLogged) {
    Sequencer& s = make();
    s.startRoutine(s.throwsLater());
    s.startRoutine(s.findsNothing());
    // Started after the two that fail on frame 1, so its marks show that their exceptions did not
    // cut short the scheduler's work.
    s.startRoutine(s.forever());
    frames(3);
    EXPECT_EQ(logCount("boom"), 1);
    EXPECT_EQ(logCount("no active object named \"NoExiste\""), 1);
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), std::string("unreachable@1")), 0);
    EXPECT_EQ(s.steps.back(), "loop@3");  // the healthy routine goes on
}

TEST_F(RoutineTest, DelayedAndRepeatedCallsByName) {
    Sequencer& s = make();
    s.invoke("timed", 0.05);          // a routine operation: started when called
    // With no delay the first call comes on frame 1, but the period counts from the starting time:
    // 0.1 s is frame 6 and 0.2 s is frame 12. Counted from the first call, the second would fall
    // on frame 7.
    s.invokeRepeating("tick", 0, 0.1);
    frames(13);
    // The next tick would be due on frame 18. The twelve frames below run to frame 25, far enough
    // to show that it was cancelled.
    s.cancelInvoke("tick");
    frames(12);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"tick@1", "timed-begin@3", "tick@6", "timed-end@9",
                                                 "tick@12"}));
    EXPECT_THROW(s.invoke("noSuchOperation", 1), engine::LookupError);
    EXPECT_THROW(s.invokeRepeating("tick", 0, 0), std::invalid_argument);
}

TEST_F(RoutineTest, SurvivorsKeepTheirRoutinesAcrossSceneChanges) {
    rt.scenes().add("A", [](engine::Scene& sc) { sc.create("local").add<Sequencer>(); });
    rt.scenes().add("B", [](engine::Scene&) {});
    ASSERT_TRUE(rt.loadSceneNow("A"));
    // Made after scene A is loaded and marked as a survivor before B replaces it; otherwise it
    // would be dropped with local.
    Sequencer& keeper = make("keeper");
    scene().surviveSceneChanges(keeper.gameObject());
    Sequencer& local = scene().find<Sequencer>("local");
    keeper.startRoutine(keeper.forever());
    local.startRoutine(local.forever());
    EXPECT_EQ(rt.scheduler().count(), 2u);
    // Both routines still run in that frame; the change then frees local and its routine, so the
    // local reference must not be used afterwards.
    rt.loadScene("B");  // at the end of the next frame
    frames(1);
    EXPECT_EQ(scene().name(), "B");
    EXPECT_EQ(rt.scheduler().count(), 1u);
    frames(2);
    // The frame count carries on across the change of scene: one frame before it and two after
    // give loop@3.
    EXPECT_EQ(keeper.steps.back(), "loop@3");
}

}  // namespace
