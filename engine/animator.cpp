/*
 * Plays named animation states on a game object, firing timed events and posing the object from
 * keyframes. A controller holds the states, and each animator keeps a pointer to its current one
 * plus the seconds spent in it. Every tick advances that time, sends the events it passed, follows
 * the loop or successor when a state ends, and finally applies the tracks. Event handlers may call
 * back into play() or destroy the object, so the tick checks for both after each message.
 */
#include "engine/animator.h"

#include "engine/log.h"
#include "engine/ui.h"

namespace engine {
namespace {

// Interpolates linearly between the two keys around t and clamps outside them. Keys must be
// non-empty and in ascending time: with 0 at 0 s and 1 at 0.4 s, t = 0.1 gives 0.25.
template <class K, class V>
V sample(const std::vector<K>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const K& a = keys[i - 1];
            const K& b = keys[i];
            float span = b.time - a.time;
            float f = span > 0 ? (t - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * f;
        }
    }
    return keys.back().value;
}

}  // namespace

AnimationState& AnimatorController::state(std::string name, float length) {
    states_.push_back(AnimationState{});
    states_.back().name = std::move(name);
    states_.back().length = length;
    return states_.back();
}

// With duplicate names the state added first wins.
const AnimationState* AnimatorController::find(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Points into the controller's own storage, which the shared pointer held here keeps alive.
    state_ = controller_ ? controller_->entry() : nullptr;
    time_ = 0;
    fresh_ = true;
}

void Animator::play(std::string_view name) {
    const AnimationState* s = controller_ ? controller_->find(name) : nullptr;
    if (!s) {
        debugLog("animator on \"" + gameObject().name() + "\" has no state \"" + std::string(name) + "\"");
        return;
    }
    state_ = s;
    time_ = 0;
    fresh_ = true;
    // Lets a running tick notice that one of its events switched state, even when the same state
    // was restarted.
    ++plays_;
}

const std::string& Animator::currentState(int layer) const {
    static const std::string none;
    if (layer != 0 || !state_) return none;
    return state_->name;
}

float Animator::normalizedTime() const {
    if (!state_ || state_->length <= 0) return 1;
    return time_ / state_->length;
}

void Animator::tick(float dt) {
    if (!state_) return;
    float t0 = time_;
    float t1 = time_ + dt * speed;
    // Each pass handles one state; a chain of very short states is cut off after a few passes.
    for (int pass = 0; pass < 32; ++pass) {
        const AnimationState* st = state_;
        bool ends = t1 >= st->length;
        float until = ends ? st->length : t1;
        bool fresh = fresh_;
        fresh_ = false;
        std::uint64_t plays = plays_;
        for (const AnimationEvent& e : st->events) {
            // The start is exclusive except on a fresh state, so an event at 0.2 fires in the
            // frame ending at 0.2 and not again in the next.
            bool after = fresh ? e.time >= 0 : e.time > t0;
            if (!after || e.time > until) continue;
            gameObject().sendMessage(e.operation, e.argument);
            if (gameObject().destroyed()) return;
            if (plays_ != plays) return;  // an event played another state: it starts next frame
        }
        if (!ends) {
            time_ = t1;
            break;
        }
        // Time past the end carries over: length 0.4 reached at 0.45 starts the next state 0.05
        // in.
        float overflow = t1 - st->length;
        const AnimationState* next = st->loop ? st : (st->next.empty() ? nullptr : controller_->find(st->next));
        if (!next) {
            if (!st->next.empty() && t0 < st->length)
                debugLog("animator on \"" + gameObject().name() + "\": no state \"" + st->next + "\" after \"" +
                         st->name + "\"");
            time_ = st->length;
            break;
        }
        time_ = st->length;
        // Must run before state_ changes; properties the next state has no track for keep this
        // pose.
        applyTracks();  // the state's last pose before the next one takes over
        state_ = next;
        time_ = 0;
        fresh_ = true;
        t0 = 0;
        t1 = overflow;
    }
    applyTracks();
}

void Animator::applyTracks() {
    if (!state_) return;
    GameObject& o = gameObject();
    if (!state_->position.empty()) o.localPosition = sample<Key3, Vec3>(state_->position, time_);
    if (!state_->scale.empty()) o.localScale = sample<Key3, Vec3>(state_->scale, time_);
    if (!state_->rotation.empty()) o.localRotation.z = sample<Key1, float>(state_->rotation, time_);
    if (!state_->alpha.empty()) {
        float a = sample<Key1, float>(state_->alpha, time_);
        for (Image* i : o.getAll<Image>()) i->color.a = a;
        for (Text* t : o.getAll<Text>()) t->color.a = a;
    }
}

}  // namespace engine
