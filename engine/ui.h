// UI parts, each a component on an object; the object's rectangle (position = centre, `size`
// scaled by the world scale) is where they draw and where clicks land.
//
//   Text        a label
//   Image       a picture from data/pictures/<name>.svg, or a plain rectangle without one
//   Button      presses run its bindings while it is active, enabled and interactable
//   InputField  typed text with an optional character limit
//   ScrollView  moves its content by normalised positions
//   Particles   a small particle effect: play / stop
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/text_layout.h"
#include "engine/utf8.h"

namespace engine {

class Text : public Component {
public:
    Text() = default;
    explicit Text(std::string t, float size = 32) : text(std::move(t)), fontSize(size) {}
    std::string text;
    // The largest size, canvas units at scale 1; the text shrinks from it to fit the rectangle
    // (engine/text_layout.h).
    float fontSize = 32;
    // The floor of that shrinking, as a fraction of fontSize; only a word too wide for the
    // rectangle at the floor goes below it.
    float minFontFraction = 0.45f;
    Color color{0.1f, 0.1f, 0.1f, 1};
    Align align = Align::Center;
    bool bold = false;
    // Characters, not bytes ("Ñ" is one).
    std::size_t length() const { return utf8::length(text); }
};

enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Component {
public:
    Image() = default;
    explicit Image(std::string pic, Color c = {}) : picture(std::move(pic)), color(c) {}
    std::string picture;      // name under data/pictures/ without ".svg"; "" draws a rectangle
    Color color;              // tint and alpha
    float fillAmount = 1;     // 0..1 of the picture shown
    FillMethod fillMethod = FillMethod::Horizontal;  // from the left, from the bottom, or clockwise from the top
    Vec2 textureOffset;       // scrolls the picture inside its rectangle, in picture widths/heights
};

class Button : public Component {
public:
    bool interactable = true;
    // Binds a registered operation of a behaviour (a LookupError now if it has none).
    void onPress(Behaviour& target, std::string op, std::string arg = {});
    // Binds a function.
    void onPress(std::function<void()> f);
    void clearBindings() { bindings_.clear(); }
    // True when a press would run the bindings: active, enabled, interactable, and not held by
    // the scene's pause.
    bool canPress() const;
    // Runs every binding in order (each guarded); false when the button cannot be pressed.
    bool press();

private:
    struct Binding {
        Ref<Behaviour> target;
        std::string op, arg;
        std::function<void()> f;
    };
    std::vector<Binding> bindings_;
};

class InputField : public Component {
public:
    const std::string& text() const { return text_; }
    // Sets the text, cut to the character limit.
    void setText(std::string t);
    int characterLimit = 0;  // characters; 0: no limit
    std::string placeholder;
    float fontSize = 32;  // the largest size: the text stays on one line and shrinks to fit the field
    Color color{0.1f, 0.1f, 0.1f, 1};
    bool interactable = true;
    // Applies a typed character or deletion (what the window sends to the focused field).
    void type(const std::string& character);
    void backspace();
    bool focused() const;
    // Called after each change of the text.
    std::function<void(const std::string&)> onChanged;

private:
    std::string text_;
};

class ScrollView : public Component {
public:
    GameObject* content = nullptr;  // a child whose size is larger than the view
    bool horizontal = false;
    bool vertical = true;
    // 0..1 on each axis: x 0 = left edge shown, y 1 = top edge shown.
    Vec2 normalizedPosition{0, 1};
    float wheelStep = 0.1f;  // normalised distance per wheel step
    // Places the content for the current normalised position (also done every frame).
    void apply();
    void scroll(float steps);
    void tick(float) override { apply(); }
    bool ticks() const override { return true; }
};

class Particles : public Component {
public:
    struct Particle {
        Vec2 pos;  // relative to the object
        Vec2 vel;
        float age = 0;
    };
    float rate = 30;        // per second while playing
    float lifetime = 0.8f;  // seconds
    float speed = 120;      // logical units per second
    float size = 8;
    Color color{1, 0.9f, 0.3f, 1};
    int burst = 10;         // particles at play()
    bool loop = false;      // emits until stop(); otherwise for `duration`
    float duration = 0.5f;
    bool playOnStart = false;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    const std::vector<Particle>& particles() const { return live_; }
    void tick(float dt) override;
    bool ticks() const override { return true; }
    void onDeactivate() override;

private:
    void emit(int n);
    std::vector<Particle> live_;
    bool playing_ = false;
    bool checkedStart_ = false;
    float elapsed_ = 0, carry_ = 0;
    Random rng_{0x5eed};  // its own draws, so effects never shift the game's random sequence
};

}  // namespace engine
