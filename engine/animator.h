// Animator: named states, each with a length and the state that follows it, events at times
// that call named operations on the object's behaviours, and optional visual tracks
// (position, scale, rotation, alpha keyframes) so that animations show in the window.
//
//   auto anim = std::make_shared<engine::AnimatorController>();
//   anim->state("Aparece", 0.4f).then("Quieto")
//        .scaleKeys({{0, {0, 0, 1}}, {0.4f, {1, 1, 1}}})
//        .event(0.2f, "sonidoRisa");
//   anim->state("Quieto", 1.0f).looping();
//   obj.add<engine::Animator>(anim);      // starts in the first state added
//
// play(state) restarts that state from its beginning at once; currentState() tells it at once.
// A state without a next one and not looping holds its last pose. Only layer 0 exists.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

struct Key3 {
    float time;
    Vec3 value;
};
struct Key1 {
    float time;
    float value;
};

struct AnimationEvent {
    float time;
    std::string operation;
    std::string argument;
};

struct AnimationState {
    std::string name;
    float length = 0;
    std::string next;   // "" = hold (or loop)
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<Key3> position, scale;  // local position / local scale
    std::vector<Key1> rotation, alpha;  // z degrees / alpha of the object's Image and Text

    AnimationState& then(std::string state) { next = std::move(state); return *this; }
    AnimationState& looping() { loop = true; return *this; }
    AnimationState& event(float t, std::string op, std::string arg = {}) {
        events.push_back({t, std::move(op), std::move(arg)});
        return *this;
    }
    AnimationState& positionKeys(std::vector<Key3> k) { position = std::move(k); return *this; }
    AnimationState& scaleKeys(std::vector<Key3> k) { scale = std::move(k); return *this; }
    AnimationState& rotationKeys(std::vector<Key1> k) { rotation = std::move(k); return *this; }
    AnimationState& alphaKeys(std::vector<Key1> k) { alpha = std::move(k); return *this; }
};

// The states of an animator; shared by every object made from one template.
class AnimatorController {
public:
    // Adds a state (the first one added is where animators start).
    AnimationState& state(std::string name, float length);
    const AnimationState* find(std::string_view name) const;
    const AnimationState* entry() const { return states_.empty() ? nullptr : &states_.front(); }

private:
    std::deque<AnimationState> states_;  // deque: references stay valid as states are added
};

class Animator : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
    void setController(std::shared_ptr<const AnimatorController> controller);

    // Starts a state from its beginning; an unknown name is logged and changes nothing.
    void play(std::string_view state);
    // Name of the current state ("" without a controller); only layer 0 exists.
    const std::string& currentState(int layer = 0) const;
    bool isInState(std::string_view state) const { return currentState() == state; }
    // Seconds into the current state, and that as a fraction of its length.
    float stateTime() const { return time_; }
    float normalizedTime() const;
    float speed = 1;

    void tick(float dt) override;
    bool ticks() const override { return true; }

private:
    void applyTracks();
    std::shared_ptr<const AnimatorController> controller_;
    const AnimationState* state_ = nullptr;
    float time_ = 0;
    bool fresh_ = true;  // events at time 0 of the state are still to fire
    std::uint64_t plays_ = 0;
};

}  // namespace engine
