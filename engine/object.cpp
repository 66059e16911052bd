/*
 * Implements the object tree: parent links, activity, world transforms, components and messages.
 * World values are not stored but computed from local ones along the parent chain on each request,
 * so moving a parent moves its children at once. An object is active only while it is alive and
 * both it and every ancestor are switched on; setActive and setParent tell the scene when their
 * change ends that state.
 */
#include "engine/object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/behaviour.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace engine {

std::string typeName(const std::type_info& t) {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free, which also accepts the null
    // returned on failure; the raw name is used then.
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : t.name();
    std::free(d);
    return out;
}

Runtime& Component::runtime() const { return owner_->runtime(); }

GameObject::GameObject(Scene& scene, std::string name, std::uint64_t id)
    : scene_(&scene), name_(std::move(name)), id_(id) {}

GameObject::~GameObject() = default;

Runtime& GameObject::runtime() const { return scene_->runtime(); }

bool GameObject::activeInHierarchy() const {
    if (!life_->alive) return false;
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (on == active_) return;
    // Taken before the change, so the scene is not told again about an object that an ancestor had
    // already made inactive.
    bool was = activeInHierarchy();
    active_ = on;
    if (was && !activeInHierarchy()) scene_->onDeactivated(*this);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) throw std::logic_error("\"" + name_ + "\" cannot be put under its own child");
    if (parent && parent->destroyed()) throw LookupError("cannot put \"" + name_ + "\" under a destroyed object");
    // Read before the links change, since the same local position means another place under a new
    // parent. Rotation and scale are not preserved.
    Vec3 world = worldPosition();
    bool was = activeInHierarchy();
    if (parent_) parent_->removeChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) setWorldPosition(world);
    if (was && !activeInHierarchy()) scene_->onDeactivated(*this);
}

void GameObject::removeChild(GameObject* c) {
    auto it = std::find(children_.begin(), children_.end(), c);
    if (it != children_.end()) children_.erase(it);
}

GameObject& GameObject::createChild(std::string name) { return scene_->create(std::move(name), this); }

GameObject* GameObject::childOrNull(std::string_view name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

GameObject& GameObject::child(std::string_view name) const {
    if (GameObject* c = childOrNull(name)) return *c;
    throw LookupError("object \"" + name_ + "\" has no child named \"" + std::string(name) + "\"");
}

namespace {

struct World {
    Vec3 pos;
    Vec3 scale{1, 1, 1};
    float rot = 0;  // degrees
};

Vec3 rotateZ(Vec3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * 3.14159265358979f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

World worldOf(const GameObject* o) {
    if (!o) return {};
    World p = worldOf(o->parent());
    Vec3 l = o->localPosition;
    Vec3 scaled{l.x * p.scale.x, l.y * p.scale.y, l.z * p.scale.z};
    World w;
    // Scale, rotate, then shift: under a parent at (100, 0) with scale 2 and turned 90 degrees,
    // local (20, 0) becomes (40, 0), then (0, 40), then (100, 40).
    w.pos = p.pos + rotateZ(scaled, p.rot);
    w.scale = {p.scale.x * o->localScale.x, p.scale.y * o->localScale.y, p.scale.z * o->localScale.z};
    w.rot = p.rot + o->localRotation.z;
    return w;
}

}  // namespace

Vec3 GameObject::worldPosition() const { return worldOf(this).pos; }
Vec3 GameObject::worldScale() const { return worldOf(this).scale; }
float GameObject::worldRotation() const { return worldOf(this).rot; }

void GameObject::setWorldPosition(Vec3 p) {
    if (!parent_) {
        localPosition = p;
        return;
    }
    World w = worldOf(parent_);
    // Undoes worldOf in reverse order: with that same parent, (100, 40) gives (0, 40), then (40,
    // 0), then local (20, 0).
    Vec3 d = rotateZ(p - w.pos, -w.rot);
    // An axis scaled to 0 has no inverse; returning 0 avoids infinity or NaN.
    auto div = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
    localPosition = {div(d.x, w.scale.x), div(d.y, w.scale.y), div(d.z, w.scale.z)};
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Comes last so that the scene sees a component that already has its owner and is stored.
    scene_->componentAdded(ref);
}

int GameObject::sendMessage(std::string_view op, std::string_view arg) {
    int n = 0;
    // Copy: an operation may add components.
    std::vector<Behaviour*> targets;
    for (const auto& c : components_)
        if (auto* b = c->asBehaviour()) targets.push_back(b);
    for (Behaviour* b : targets)
        if (b->hasOperation(op)) {
            // Counted before the call, so an operation that throws still counts.
            ++n;
            guarded("operation \"" + std::string(op) + "\" on \"" + name_ + "\"", [&] { b->call(op, arg); });
        }
    return n;
}

}  // namespace engine
