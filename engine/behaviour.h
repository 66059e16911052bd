// Behaviour: the base of every script.
//
//   class jugarScript : public engine::Behaviour {
//   public:
//       void registerOperations(engine::Operations& ops) override {   // top of the class
//           ops.add("jugar", &jugarScript::jugar);
//           ops.add("volviendo", &jugarScript::volviendo);
//       }
//       void start() override;    // once, before the first update after activation
//       void update() override;   // once per frame while active and enabled
//       void jugar();             // operations are plain public member functions
//       engine::Routine volviendo();
//   };
//
// Operations that other objects call by name (button bindings, animation events, invoke) must
// be registered. An operation takes no argument or one int, float, bool or text argument; one
// that returns Routine is started as a routine of this behaviour when called by name.
#pragma once

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class Behaviour;
class Preferences;
class Random;
struct KeyPress;
struct Template;

// Converts an operation argument from its text form; throws std::invalid_argument.
template <class A>
A parseArgument(std::string_view text) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        return T(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0" || text.empty()) return false;
        throw std::invalid_argument("not a flag: \"" + std::string(text) + "\"");
    } else if constexpr (std::is_integral_v<T>) {
        T v{};
        if (text.empty()) return v;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || p != text.data() + text.size())
            throw std::invalid_argument("not an integer: \"" + std::string(text) + "\"");
        return v;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (text.empty()) return T{};
        try {
            std::size_t used = 0;
            double d = std::stod(std::string(text), &used);
            if (used != text.size()) throw std::invalid_argument("");
            return static_cast<T>(d);
        } catch (const std::exception&) {
            throw std::invalid_argument("not a number: \"" + std::string(text) + "\"");
        }
    } else {
        static_assert(sizeof(T) == 0, "operations take int, float, bool or text");
    }
}

// The table of a behaviour's operations by name.
class Operations {
public:
    explicit Operations(Behaviour& owner) : owner_(owner) {}

    // Registers `name` → member function (no argument, or one argument parsed from text).
    template <class C, class R>
    void add(std::string name, R (C::*f)()) {
        C* self = self_<C>(name);
        put(std::move(name), [self, f](std::string_view) { return wrap(self, [&] { return (self->*f)(); }); });
    }
    template <class C, class R, class A>
    void add(std::string name, R (C::*f)(A)) {
        static_assert(!std::is_same_v<R, Routine> || !std::is_reference_v<A>,
                      "a routine outlives its caller's text: take the argument by value");
        static_assert(!std::is_same_v<R, Routine> || !std::is_same_v<A, std::string_view>,
                      "a routine outlives its caller's text: take std::string by value");
        C* self = self_<C>(name);
        put(std::move(name), [self, f](std::string_view arg) {
            auto value = parseArgument<A>(arg);
            return wrap(self, [&] { return (self->*f)(value); });
        });
    }
    template <class C, class R>
    void add(std::string name, R (C::*f)() const) {
        C* self = self_<C>(name);
        put(std::move(name), [self, f](std::string_view) { return wrap(self, [&] { return (self->*f)(); }); });
    }
    // Registers a free-form operation.
    void add(std::string name, std::function<void(std::string_view)> f);

    bool has(std::string_view name) const;
    // Calls it; false when there is no such operation. Exceptions pass to the caller.
    bool call(std::string_view name, std::string_view arg) const;
    std::vector<std::string> names() const;

private:
    template <class C>
    C* self_(const std::string& name) {
        auto* self = dynamic_cast<C*>(&owner_);
        if (!self) throw std::logic_error("operation \"" + name + "\" registered with a member of another class");
        return self;
    }
    template <class C, class F>
    static void wrap(C* self, F&& f) {
        if constexpr (std::is_same_v<decltype(f()), Routine>) startOn(*self, f());
        else f();
    }
    static void startOn(Behaviour& b, Routine r);
    void put(std::string name, std::function<void(std::string_view)> f);

    Behaviour& owner_;
    std::vector<std::pair<std::string, std::function<void(std::string_view)>>> ops_;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Registers the operations callable by name (see the top of this file).
    virtual void registerOperations(Operations&) {}
    // Once, before the first update after the object becomes active.
    virtual void start() {}
    // Once per frame while the object is active and the behaviour enabled.
    virtual void update() {}
    // When the object is freed (end of the frame it was destroyed in, or leaving the scene).
    virtual void onDestroy() {}

    // Calls a registered operation by name now; false (and a log line) when it has none.
    bool call(std::string_view op, std::string_view arg = {});
    bool hasOperation(std::string_view op);
    bool started() const { return started_; }
    Behaviour* asBehaviour() override { return this; }

    // ---- routines and delayed calls --------------------------------------------------------
    // Starts a routine owned by this behaviour; its first step runs now. Returns its id.
    std::uint64_t startRoutine(Routine r);
    void stopRoutine(std::uint64_t id);
    void stopAllRoutines();
    bool routineRunning(std::uint64_t id) const;
    // Calls the operation `op` after `delay` seconds (a LookupError now if there is none).
    void invoke(std::string_view op, double delay);
    // Calls `op` after `delay`, then every `every` seconds (every must be > 0).
    void invokeRepeating(std::string_view op, double delay, double every);
    // Cancels delayed calls of `op` ("" = all of this behaviour's).
    void cancelInvoke(std::string_view op = {});
    bool isInvoking(std::string_view op) const;

    // ---- the scene and the runtime (shortcuts) ---------------------------------------------
    Scene& scene() const;
    GameObject& find(std::string_view name) const;
    GameObject* findOrNull(std::string_view name) const;
    template <class T>
    T& find(std::string_view name) const { return find(name).template get<T>(); }
    template <class T>
    T* findOrNull(std::string_view name) const {
        GameObject* o = findOrNull(name);
        return o ? o->getOrNull<T>() : nullptr;
    }
    GameObject& findWithTag(std::string_view tag) const;
    GameObject* findWithTagOrNull(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    int countWithTag(std::string_view tag) const;
    GameObject& instantiate(const Template& t, GameObject* parent) const;
    GameObject& instantiate(const Template& t, GameObject* parent, Vec3 localPosition, Vec3 localRotation = {},
                            Vec3 localScale = {1, 1, 1}) const;
    void destroy(GameObject& obj) const;
    void destroy(GameObject& obj, double delay) const;
    // Asks for a scene change at the end of this frame; false when the name is unknown.
    bool loadScene(std::string_view name) const;
    // Duration of the last frame and the clock this object keeps, in seconds (the scene's clock,
    // which stops while the scene is paused; the game's for survivors).
    float deltaTime() const;
    double time() const;
    Random& random() const;
    Preferences& prefs() const;

    // Calls `handler` for each physical key press while this object is active (window only).
    void onKeyPressed(std::function<void(const KeyPress&)> handler);
    // Makes a field readable and writable by the driver's `get`/`set` while this lives.
    template <class T>
    void exposeField(std::string name, T& field);
    void exposeField(std::string name, std::function<std::string()> get,
                     std::function<void(std::string_view)> set);

private:
    friend class Scene;
    friend class Runtime;
    Operations& ops();
    std::unique_ptr<Operations> ops_;
    bool started_ = false;
};

}  // namespace engine

#include "engine/fields.h"

template <class T>
void engine::Behaviour::exposeField(std::string name, T& field) {
    exposeField(std::move(name), [&field] { return fieldToText(field); },
                [&field](std::string_view v) { fieldFromText(v, field); });
}
