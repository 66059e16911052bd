// Scene objects and their components.
//
//   1. LookupError: what a loud lookup throws (the runtime catches it around every callback)
//   2. Component: the base of every part an object carries (UI parts, behaviours, ...)
//   3. GameObject: name, tag, active flag, parent/children, transform, size, components
//   4. Ref<T>: a pointer that knows when its object has been destroyed
//
// Coordinates: the canvas is 1280 × 720 logical units with the origin at its centre, x to the
// right and y up. An object's position is the centre of its rectangle (`size`, scaled by the
// world scale). Rotation is in degrees, counter-clockwise, about z.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/math.h"

namespace engine {

class Behaviour;
class GameObject;
class Runtime;
class Scene;

// ---- 1. errors ----------------------------------------------------------------------------

// Thrown by loud lookups (find, get) when nothing matches; caught and logged by the runtime,
// ending only the callback or routine that asked.
struct LookupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The readable name of a type, for messages.
std::string typeName(const std::type_info& t);

// ---- 2. components ------------------------------------------------------------------------

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object that carries this component.
    GameObject& gameObject() const { return *owner_; }
    // The runtime the object lives in.
    Runtime& runtime() const;

    // A disabled component is not drawn (UI parts) or not updated (behaviours).
    bool enabled = true;

    // Per-frame work of built-in parts (animator, particles, ...), after the behaviours' updates.
    virtual void tick(float /*dt*/) {}
    virtual bool ticks() const { return false; }
    // Called when the object is deactivated or destroyed (sound stops, ...).
    virtual void onDeactivate() {}
    // This component as a behaviour, or nullptr (cheaper than a dynamic_cast on hot paths).
    virtual Behaviour* asBehaviour() { return nullptr; }

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

// ---- 3. objects ---------------------------------------------------------------------------

struct Life {
    bool alive = true;
};

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    // Own flag; the object takes part only when it and every ancestor are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Deactivating stops the routines of every behaviour below (delayed calls keep going).
    void setActive(bool on);
    // True once destroy() has been called; the object is gone from every lookup.
    bool destroyed() const { return !life_->alive; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Moves under a new parent (nullptr: the scene root), keeping the world position if asked.
    void setParent(GameObject* parent, bool keepWorldPosition = false);
    // Makes a new child object.
    GameObject& createChild(std::string name);
    // Direct child by name, active or not (loud / quiet).
    GameObject& child(std::string_view name) const;
    GameObject* childOrNull(std::string_view name) const;

    // Transform, relative to the parent.
    Vec3 localPosition;
    Vec3 localRotation;  // degrees; z turns the picture
    Vec3 localScale{1, 1, 1};
    // Width and height of the object's rectangle before scaling (images, texts, hit areas).
    Vec2 size{100, 100};

    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    // Product of the scales up the chain.
    Vec3 worldScale() const;
    // Sum of the z rotations up the chain.
    float worldRotation() const;

    // Adds a component built from the arguments and returns it.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // The first component of type T (loud / quiet).
    template <class T>
    T& get() const {
        if (T* c = getOrNull<T>()) return *c;
        throw LookupError("object \"" + name_ + "\" has no " + typeName(typeid(T)));
    }
    template <class T>
    T* getOrNull() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Every component of type T on this object.
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The first T on this object or below it (depth first, inactive included), or nullptr.
    template <class T>
    T* getInChildrenOrNull() const {
        if (T* c = getOrNull<T>()) return c;
        for (GameObject* ch : children_)
            if (T* c = ch->getInChildrenOrNull<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the operation `op` on every behaviour of this object that has it (animation
    // events work this way). Returns how many did.
    int sendMessage(std::string_view op, std::string_view arg = {});

    Scene& scene() const { return *scene_; }
    Runtime& runtime() const;
    // Creation number: objects found by tag come in this order.
    std::uint64_t id() const { return id_; }
    const std::shared_ptr<Life>& life() const { return life_; }

private:
    friend class Scene;
    GameObject(Scene& scene, std::string name, std::uint64_t id);
    void attach(std::unique_ptr<Component> c);
    void removeChild(GameObject* c);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::uint64_t id_;
    bool active_ = true;
    bool farewell_ = false;  // onDestroy has been called
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

// ---- 4. references ------------------------------------------------------------------------

// Holds an object or a component of an object that may be destroyed before the holder: get()
// turns nullptr once it is. Keep plain pointers only to objects that live as long as you.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : ptr_(p) {
        if (p) life_ = lifeOf(*p);
    }
    Ref(T& p) : Ref(&p) {}
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    // Loud access: throws LookupError when the object is gone.
    T* operator->() const {
        if (T* p = get()) return p;
        throw LookupError("use of a destroyed object");
    }
    T& operator*() const { return *operator->(); }

private:
    static std::shared_ptr<Life> lifeOf(GameObject& o) { return o.life(); }
    static std::shared_ptr<Life> lifeOf(const Component& c) { return c.gameObject().life(); }
    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace engine
