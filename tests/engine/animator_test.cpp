// Animator states, their lengths and followers, events that call named operations, tracks.
#include "engine/animator.h"

#include "engine/ui.h"
#include "fixture.h"

namespace {
using namespace testing_engine;

class AnimatorTest : public RuntimeTest {
protected:
    AnimatorTest() {
        auto c = std::make_shared<engine::AnimatorController>();
        // 1/60-s frames: 0.1 s is six frames.
        c->state("Idle", 0.1f).looping().event(0, "say", "idle");
        c->state("Aparece", 0.1f).then("Quieto").event(0.05f, "ping").scaleKeys({{0, {0, 0, 1}}, {0.1f, {2, 2, 1}}});
        c->state("Quieto", 1.0f);
        c->state("Salta", 0.05f).then("Quieto").event(0.05f, "say", "end").alphaKeys({{0, 1}, {0.05f, 0}});
        obj = &scene().create("host");
        rec = &obj->add<Recorder>();
        rec->journal = &journal;
        obj->add<engine::Image>();
        anim = &obj->add<engine::Animator>(c);
    }
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& j : journal)
            if (j.find("start") == std::string::npos && j.find("update") == std::string::npos) out.push_back(j);
        return out;
    }
    engine::GameObject* obj;
    Recorder* rec;
    engine::Animator* anim;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndLoopsItsEvents) {
    EXPECT_EQ(anim->currentState(), "Idle");
    frames(13);  // frame 1 fires the time-0 event; the loop comes round at frames 6 and 12
    EXPECT_EQ(events(), (std::vector<std::string>{"r:say idle", "r:say idle", "r:say idle"}));
    EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, AStateRunsItsLengthThenItsFollowerAndEventsFireOnce) {
    frames(1);
    journal.clear();
    anim->play("Aparece");
    EXPECT_EQ(anim->currentState(), "Aparece");  // at once
    frames(3);
    EXPECT_EQ(events(), (std::vector<std::string>{"r:ping"}));  // 0.05 s reached at frame 3
    EXPECT_NEAR(obj->localScale.x, 1.0f, 1e-4);                 // halfway along the scale track
    frames(2);
    EXPECT_EQ(anim->currentState(), "Aparece");  // exactly at its end on frame 6 it moves on
    frames(1);
    EXPECT_EQ(anim->currentState(), "Quieto");
    EXPECT_EQ(events().size(), 1u);
    frames(120);
    EXPECT_EQ(anim->currentState(), "Quieto");  // no follower: it holds
}

TEST_F(AnimatorTest, PlayRestartsAndUnknownStatesAreLogged) {
    anim->play("Salta");
    frames(2);
    anim->play("Salta");  // restart: the end event is still to come
    frames(2);
    EXPECT_TRUE(events().empty());
    frames(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"r:say end"}));
    EXPECT_EQ(obj->get<engine::Image>().color.a, 0);
    anim->play("NoExiste");
    EXPECT_EQ(anim->currentState(), "Quieto");
    EXPECT_EQ(logCount("no state \"NoExiste\""), 1);
    EXPECT_EQ(anim->currentState(1), "");
}

}  // namespace
