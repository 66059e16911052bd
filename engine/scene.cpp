/*
 * Owns the objects of the current scene and takes them through creation, lookup and destruction.
 * Destruction has two stages: marking cuts an object and its descendants off from routines, calls
 * and keys at once, and freeing later runs onDestroy() and releases the memory. Between the two,
 * the object lists still hold the marked objects. A scene change marks every root that is no
 * survivor, frees them, and then runs the new scene's builder.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {

// ---- scene table --------------------------------------------------------------------------

void SceneTable::add(std::string name, SceneBuilder builder) {
    // A name already present gets the new builder in its old place, so names() keeps its order.
    for (auto& [n, b] : builders_)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    builders_.emplace_back(std::move(name), std::move(builder));
}

// The pointer leads into the table, and a later add() may overwrite or move what it points to;
// copy the builder before running it.
const SceneBuilder* SceneTable::find(std::string_view name) const {
    for (const auto& [n, b] : builders_)
        if (n == name) return &b;
    return nullptr;
}

std::vector<std::string> SceneTable::names() const {
    std::vector<std::string> out;
    for (const auto& p : builders_) out.push_back(p.first);
    return out;
}

// ---- scene --------------------------------------------------------------------------------

Scene::~Scene() { clear(); }

// Takes survivors and the overlay as well, since roots() lists them. That list is a copy, so
// marking does not disturb the loop.
void Scene::clear() {
    for (GameObject* o : roots()) markDestroyed(*o);
    freeDestroyed();
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    // Marking has already passed over a destroyed parent's children, so a new one would be missed
    // and left with a dangling parent.
    if (parent && parent->destroyed())
        throw LookupError("cannot create \"" + name + "\" under the destroyed \"" + parent->name() + "\"");
    std::unique_ptr<GameObject> o(new GameObject(*this, std::move(name), nextId_++));
    GameObject& ref = *o;
    owned_.push_back(std::move(o));
    live_.push_back(&ref);
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
    }
    return ref;
}

GameObject& Scene::instantiate(const Template& t, GameObject* parent) {
    // Checked before create(), so a template without a recipe leaves no empty object behind.
    if (!t) throw LookupError("instantiate: the template \"" + t.name + "\" has no recipe");
    GameObject& root = create(t.name, parent);
    t.build(root);
    return root;
}

GameObject& Scene::instantiate(const Template& t, GameObject* parent, Vec3 localPosition, Vec3 localRotation,
                               Vec3 localScale) {
    GameObject& root = instantiate(t, parent);
    // Set after the recipe has run, so these values override any the recipe gave the root.
    root.localPosition = localPosition;
    root.localRotation = localRotation;
    root.localScale = localScale;
    return root;
}

// Objects are searched in creation order, so among equal names the oldest active one is found.
GameObject* Scene::findOrNull(std::string_view name) const {
    for (GameObject* o : live_)
        if (o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject& Scene::find(std::string_view name) const {
    if (GameObject* o = findOrNull(name)) return *o;
    throw LookupError("no active object named \"" + std::string(name) + "\" in scene \"" + name_ + "\"");
}

GameObject* Scene::findWithTagOrNull(std::string_view tag) const {
    for (GameObject* o : live_)
        if (o->tag() == tag && o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject& Scene::findWithTag(std::string_view tag) const {
    if (GameObject* o = findWithTagOrNull(tag)) return *o;
    throw LookupError("no active object tagged \"" + std::string(tag) + "\" in scene \"" + name_ + "\"");
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : live_)
        if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o);
    return out;
}

int Scene::countWithTag(std::string_view tag) const {
    int n = 0;
    for (GameObject* o : live_)
        if (o->tag() == tag && o->activeInHierarchy()) ++n;
    return n;
}

// Unlike findOrNull() this also finds inactive objects. The destroyed ones must be skipped by
// hand, as `live_` keeps them until freeDestroyed().
GameObject* Scene::findAnyOrNull(std::string_view name) const {
    for (GameObject* o : live_)
        if (o->name() == name && !o->destroyed()) return o;
    return nullptr;
}

void Scene::destroy(GameObject& obj) {
    if (obj.destroyed()) return;
    // Only the top object is unhooked, so that its parent keeps no pointer to freed memory; links
    // further down stay, as markDestroyed() walks them.
    if (obj.parent_) obj.parent_->removeChild(&obj);
    markDestroyed(obj);
}

void Scene::destroy(GameObject& obj, double delay) {
    // Zero, negative and NaN delays all destroy at once.
    if (!(delay > 0)) {
        destroy(obj);
        return;
    }
    const bool scene = !survives(obj);
    // The clock is chosen now and stored with the entry. At scene time 10 a delay of 2 gives 12;
    // if the scene then pauses for 5 s, the object goes 7 s of game time from now.
    delayed_.push_back({Ref<GameObject>(obj), (scene ? runtime_.sceneTime() : runtime_.time()) + delay, scene});
}

void Scene::markDestroyed(GameObject& obj) {
    if (obj.destroyed()) return;
    // Lets overlay() make a new one the next time it is asked.
    if (&obj == overlay_) overlay_ = nullptr;
    obj.life_->alive = false;
    anyDestroyed_ = true;
    for (const auto& c : obj.components_) {
        // Done at marking, not at freeing, so nothing of the behaviour is left scheduled in the
        // meantime.
        if (auto* b = c->asBehaviour()) runtime_.forget(*b);
        c->onDeactivate();
    }
    for (GameObject* ch : obj.children_) markDestroyed(*ch);
}

void Scene::surviveSceneChanges(GameObject& obj) {
    // replace() looks at roots only, so a survivor has to be a root itself.
    if (obj.parent()) obj.setParent(nullptr, true);
    if (!survives(obj)) survivors_.push_back(&obj);
}

// Ancestors count: whatever hangs under a survivor survives with it, even if attached later.
bool Scene::survives(const GameObject& obj) const {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (std::find(survivors_.begin(), survivors_.end(), o) != survivors_.end()) return true;
    return false;
}

GameObject& Scene::overlay() {
    if (overlay_) return *overlay_;
    GameObject& o = create("Overlay");
    o.size = {1280, 720};
    surviveSceneChanges(o);
    overlay_ = &o;
    return o;
}

bool Scene::onOverlay(const GameObject& obj) const {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (o == overlay_) return true;
    return false;
}

// The overlay goes last, so walks in drawing order reach it after everything else and it wins
// clicks. The result is a copy, so callers may destroy objects while looping over it.
std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (GameObject* o : live_)
        if (!o->parent() && !o->destroyed() && o != overlay_) out.push_back(o);
    if (overlay_) out.push_back(overlay_);
    return out;
}

// Behaviours start and update in the order they are registered here. ticks() is asked just this
// once.
void Scene::componentAdded(Component& c) {
    if (auto* b = c.asBehaviour()) behaviours_.push_back(b);
    if (c.ticks()) ticking_.push_back(&c);
}

void Scene::onDeactivated(GameObject& obj) {
    for (const auto& c : obj.components_) {
        if (auto* b = c->asBehaviour()) {
            b->stopAllRoutines();
        }
        c->onDeactivate();
    }
    // A child that is itself switched off is left out with its subtree: it was already inactive
    // before this.
    for (GameObject* ch : obj.children_)
        if (ch->activeSelf()) onDeactivated(*ch);
}

void Scene::runDelayedDestroys(double now, double sceneNow) {
    if (delayed_.empty()) return;
    // Collected first and destroyed afterwards, because destroying runs component callbacks, which
    // may schedule further destroys while `delayed_` is being filtered.
    std::vector<DelayedDestroy> due;
    std::erase_if(delayed_, [&](const DelayedDestroy& d) {
        if (!d.obj) return true;
        // The 1e-9 absorbs rounding in summed frame times, so a clock at 1.9999999999 counts as
        // having reached 2.
        if ((d.sceneClock ? sceneNow : now) + 1e-9 < d.at) return false;
        due.push_back(d);
        return true;
    });
    // Asked again because destroying an earlier entry may have taken this object along, as its
    // descendant.
    for (auto& d : due)
        if (GameObject* o = d.obj.get()) destroy(*o);
}

void Scene::freeDestroyed() {
    // onDestroy may destroy more objects; each pass says farewell to those not yet told.
    while (anyDestroyed_) {
        // Lowered before the callbacks, so a destroy made inside an onDestroy() raises it again
        // and brings another pass.
        anyDestroyed_ = false;
        // Gathered before any callback runs, as an onDestroy() may create objects and reallocate
        // `owned_`.
        std::vector<GameObject*> dead;
        for (const auto& o : owned_)
            if (o->destroyed() && !o->farewell_) {
                o->farewell_ = true;
                dead.push_back(o.get());
            }
        for (GameObject* o : dead)
            for (const auto& c : o->components_)
                if (auto* b = c->asBehaviour())
                    guardedLazy([b] { b->onDestroy(); }, [o] { return "onDestroy of \"" + o->name() + "\""; });
        auto isDead = [](const GameObject* o) { return o->destroyed(); };
        auto ownerDead = [](const Component* c) { return c->gameObject().destroyed(); };
        // These tests follow the pointers, so the four lists must be purged before `owned_`
        // releases the memory.
        std::erase_if(live_, isDead);
        std::erase_if(survivors_, isDead);
        std::erase_if(behaviours_, ownerDead);
        std::erase_if(ticking_, ownerDead);
        // Tests `farewell_`, not destroyed(): an object destroyed during this pass is already off
        // the lists but lives on until the next pass has called its onDestroy().
        std::erase_if(owned_, [](const std::unique_ptr<GameObject>& o) { return o->farewell_; });
    }
}

void Scene::replace(std::string name, const SceneBuilder& builder) {
    for (GameObject* o : roots())
        if (!survives(*o)) markDestroyed(*o);
    // The old objects are gone before the name changes and the builder runs, so its lookups can
    // only meet survivors and what it creates itself.
    freeDestroyed();
    name_ = std::move(name);
    // If the builder throws, the error is logged and the scene stays with whatever was built up to
    // then.
    guarded("building scene \"" + name_ + "\"", [&] { builder(*this); });
}

}  // namespace engine
