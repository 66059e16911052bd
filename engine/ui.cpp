/*
 * Gives the interactive UI components their behaviour: button presses, text editing, scroll
 * placement and a small particle simulation. Button presses and text changes end in calls to
 * outside code, which go through guarded with a label naming the object. Typing and deleting both
 * end in setText, where the character limit and the change notice live. Scrolling adjusts the
 * normalised position and lets apply clamp it and place the content. Particles age and expire in
 * tick before new ones are emitted.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {

// ---- button -------------------------------------------------------------------------------

void Button::onPress(Behaviour& target, std::string op, std::string arg) {
    // The name is checked while binding, so a misspelt operation throws here instead of at some
    // later press.
    if (!target.hasOperation(op))
        throw LookupError("button \"" + gameObject().name() + "\": " +
                          typeName(typeid(target)) + " has no operation \"" + op + "\"");
    bindings_.push_back(Binding{Ref<Behaviour>(target), std::move(op), std::move(arg), {}});
}

void Button::onPress(std::function<void()> f) { bindings_.push_back(Binding{{}, {}, {}, std::move(f)}); }

bool Button::canPress() const {
    return enabled && interactable && gameObject().activeInHierarchy() && !runtime().held(gameObject());
}

bool Button::press() {
    if (!canPress()) return false;
    std::vector<Binding> copy = bindings_;  // a binding may rebind or destroy the button
    std::string what = "button \"" + gameObject().name() + "\"";
    for (const Binding& b : copy) {
        // A binding carries either a function or a target with an operation. When the target no
        // longer resolves, the binding is skipped and press still returns true.
        if (b.f) {
            guarded(what, b.f);
        } else if (Behaviour* t = b.target.get()) {
            guarded(what, [&] { t->call(b.op, b.arg); });
        }
    }
    return true;
}

// ---- input field --------------------------------------------------------------------------

void InputField::setText(std::string t) {
    // The cut comes before the comparison: with limit 3 and text "abc", setting "abcd" yields
    // "abc" again and onChanged is not called.
    if (characterLimit > 0 && utf8::length(t) > static_cast<std::size_t>(characterLimit))
        t = utf8::left(t, static_cast<std::size_t>(characterLimit));
    if (t == text_) return;
    text_ = std::move(t);
    if (onChanged) guarded("input field \"" + gameObject().name() + "\"", [&] { onChanged(text_); });
}

void InputField::type(const std::string& character) {
    // Returning early also leaves alone a text that exceeds a limit lowered afterwards; going
    // through setText would shorten it.
    if (characterLimit > 0 && utf8::length(text_) >= static_cast<std::size_t>(characterLimit)) return;
    setText(text_ + character);
}

void InputField::backspace() {
    // Edits a copy so that setText can see the difference and report it. On an empty field the
    // copy stays equal and nothing is reported.
    std::string t = text_;
    utf8::popBack(t);
    setText(std::move(t));
}

bool InputField::focused() const { return runtime().focusedInput() == this; }

// ---- scroll view --------------------------------------------------------------------------

void ScrollView::apply() {
    if (!content) return;
    normalizedPosition.x = std::clamp(normalizedPosition.x, 0.0f, 1.0f);
    normalizedPosition.y = std::clamp(normalizedPosition.y, 0.0f, 1.0f);
    Vec2 view = gameObject().size;
    Vec2 full{content->size.x * content->localScale.x, content->size.y * content->localScale.y};
    // Range of travel; the content's centre sits at r/2 − n·r on each scrolling axis.
    float rx = std::max(0.0f, full.x - view.x), ry = std::max(0.0f, full.y - view.y);
    // With content 300 wide in a view of 100, rx is 200: position 0 puts the centre at +100 (left
    // edges aligned) and position 1 at -100. Content that fits has range 0 and stays centred.
    if (horizontal) content->localPosition.x = rx / 2 - normalizedPosition.x * rx;
    if (vertical) content->localPosition.y = ry / 2 - normalizedPosition.y * ry;
}

void ScrollView::scroll(float steps) {
    // When both axes are enabled the wheel moves the vertical one. Positive steps go towards the
    // top, or towards the left edge on a horizontal view.
    if (vertical) normalizedPosition.y += steps * wheelStep;
    else if (horizontal) normalizedPosition.x -= steps * wheelStep;
    apply();
}

// ---- particles ----------------------------------------------------------------------------

void Particles::play() {
    playing_ = true;
    // An explicit play before the first tick counts as the start, so playOnStart does not fire a
    // second burst.
    checkedStart_ = true;
    elapsed_ = 0;
    carry_ = 0;
    emit(burst);
}

// Particles already out keep moving until their lifetime ends; onDeactivate is what removes them
// at once.
void Particles::stop() { playing_ = false; }

void Particles::onDeactivate() {
    playing_ = false;
    live_.clear();
}

void Particles::emit(int n) {
    // Above 400 live particles the rest of the request is dropped, not postponed.
    for (int i = 0; i < n && live_.size() < 400; ++i) {
        Vec2 dir = rng_.insideUnitCircle();
        float len = dir.length();
        // A draw this close to the centre has no usable direction, and dividing by its length
        // could overflow, so it goes straight up.
        if (len < 1e-4f) dir = {0, 1};
        else dir = dir * (1.0f / len);
        live_.push_back(Particle{{0, 0}, dir * (speed * rng_.range(0.5f, 1.0f)), 0});
    }
}

void Particles::tick(float dt) {
    if (!checkedStart_) {
        checkedStart_ = true;
        if (playOnStart) play();
    }
    for (Particle& p : live_) {
        p.age += dt;
        p.pos = p.pos + p.vel * dt;
    }
    std::erase_if(live_, [&](const Particle& p) { return p.age >= lifetime; });
    if (!playing_) return;
    elapsed_ += dt;
    if (!loop && elapsed_ >= duration) {
        playing_ = false;
        return;
    }
    // The fraction is carried between ticks. At rate 30 and dt 0.016 the carry grows 0.48, 0.96,
    // 1.44; the third tick emits one particle and keeps 0.44.
    carry_ += rate * dt;
    int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    emit(n);
}

}  // namespace engine
