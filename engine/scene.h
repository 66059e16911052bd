// The scene: every live object, lookups by name and tag, templates, destruction, survivors.
//
// Lookups see only active objects (an object is active when it and all its ancestors are),
// in creation order. The loud forms throw LookupError naming what was searched; the *OrNull
// forms return nullptr where finding nothing is a normal case.
//
// The overlay is a layer above every scene: one root object, made on first use, that survives
// scene loads and comes after every other root, so what lies under it is drawn last and takes
// clicks first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {

class Behaviour;

// A recipe for objects made at run time (flying coins, answer slots, list rows). `build`
// receives the new root object (already named `name`) and adds its components and children.
// Nothing exists until instantiate(), so a template is never found by a lookup.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// A scene builder creates the objects of one screen.
using SceneBuilder = std::function<void(Scene&)>;

// Scene builders by name.
class SceneTable {
public:
    // Registers a builder; a second builder under the same name replaces the first.
    void add(std::string name, SceneBuilder builder);
    const SceneBuilder* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;

private:
    std::vector<std::pair<std::string, SceneBuilder>> builders_;
};

class Scene {
public:
    explicit Scene(Runtime& runtime) : runtime_(runtime) {}
    ~Scene();
    Scene(const Scene&) = delete;

    // Name of the scene loaded last ("" before the first).
    const std::string& name() const { return name_; }
    Runtime& runtime() const { return runtime_; }

    // Makes a new active object under `parent` (nullptr: at the root).
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Makes the template's objects under `parent`; the root keeps the transform the builder
    // gave it, or takes the given local position, rotation and scale.
    GameObject& instantiate(const Template& t, GameObject* parent);
    GameObject& instantiate(const Template& t, GameObject* parent, Vec3 localPosition, Vec3 localRotation = {},
                            Vec3 localScale = {1, 1, 1});

    // First active object with that name (loud / quiet).
    GameObject& find(std::string_view name) const;
    GameObject* findOrNull(std::string_view name) const;
    // The component T of the active object with that name (loud / quiet).
    template <class T>
    T& find(std::string_view name) const { return find(name).template get<T>(); }
    template <class T>
    T* findOrNull(std::string_view name) const {
        GameObject* o = findOrNull(name);
        return o ? o->getOrNull<T>() : nullptr;
    }
    // First active object with that tag (loud / quiet).
    GameObject& findWithTag(std::string_view tag) const;
    GameObject* findWithTagOrNull(std::string_view tag) const;
    // Every active object with that tag, in creation order.
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    int countWithTag(std::string_view tag) const;
    // First object with that name, active or not (the driver's `exists`).
    GameObject* findAnyOrNull(std::string_view name) const;

    // Destroys an object and everything below it: gone from lookups at once, freed at the end
    // of the frame. Destroying twice is harmless.
    void destroy(GameObject& obj);
    // Destroys after `delay` seconds of game time (nothing happens if it is gone by then).
    void destroy(GameObject& obj, double delay);
    // Keeps an object (moved to the root) when the next scenes are loaded.
    void surviveSceneChanges(GameObject& obj);
    bool survives(const GameObject& obj) const;
    // The overlay's root "Overlay" (made now if there is none); its objects survive scene loads.
    GameObject& overlay();
    bool onOverlay(const GameObject& obj) const;

    // Root objects in creation order, the overlay last; and every live object.
    std::vector<GameObject*> roots() const;
    const std::vector<GameObject*>& objects() const { return live_; }
    std::size_t objectCount() const { return live_.size(); }

    // ---- runtime side (not for scripts) ----------------------------------------------------
    // Behaviours and ticking components in the order they were added.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    const std::vector<Component*>& ticking() const { return ticking_; }
    // Runs the delayed destroys that are due: on the scene's clock for the scene's objects, on
    // the game's for survivors.
    void runDelayedDestroys(double now, double sceneNow);
    void freeDestroyed();
    // Replaces everything but the survivors with what `builder` makes.
    void replace(std::string name, const SceneBuilder& builder);
    // Destroys and frees every object, survivors included (the program is ending).
    void clear();
    // Deactivation hook: stops routines of the subtree.
    void onDeactivated(GameObject& obj);

private:
    friend class GameObject;
    void componentAdded(Component& c);
    void markDestroyed(GameObject& obj);

    Runtime& runtime_;
    std::string name_;
    std::uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<GameObject>> owned_;  // creation order, destroyed ones until freed
    std::vector<GameObject*> live_;                    // creation order, not destroyed
    std::vector<GameObject*> survivors_;
    GameObject* overlay_ = nullptr;
    std::vector<Behaviour*> behaviours_;
    std::vector<Component*> ticking_;
    struct DelayedDestroy {
        Ref<GameObject> obj;
        double at;
        bool sceneClock;
    };
    std::vector<DelayedDestroy> delayed_;
    bool anyDestroyed_ = false;
};

}  // namespace engine
