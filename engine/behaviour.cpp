/*
 * Connects scripts to the engine: keeps a table of operations callable by name for each script,
 * and forwards routines, delayed calls, scene lookups, key handlers and exposed fields to the
 * scheduler, scene or runtime. The table is filled through registerOperations on first use, so
 * callers need no set-up step. A call by name runs the stored function; one that returns a Routine
 * comes back through startOn to startRoutine.
 */
#include "engine/behaviour.h"

#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {

// ---- operations ---------------------------------------------------------------------------

void Operations::add(std::string name, std::function<void(std::string_view)> f) { put(std::move(name), std::move(f)); }

// The add overloads end here. Refusing a second entry of the same name keeps names unique, so the
// search in call has at most one match.
void Operations::put(std::string name, std::function<void(std::string_view)> f) {
    for (const auto& p : ops_)
        if (p.first == name) throw std::logic_error("operation \"" + name + "\" registered twice");
    ops_.emplace_back(std::move(name), std::move(f));
}

bool Operations::has(std::string_view name) const {
    for (const auto& p : ops_)
        if (p.first == name) return true;
    return false;
}

// True means the function was found and returned normally; for a routine, that it was started, not
// that it finished.
bool Operations::call(std::string_view name, std::string_view arg) const {
    for (const auto& p : ops_)
        if (p.first == name) {
            p.second(arg);
            return true;
        }
    return false;
}

std::vector<std::string> Operations::names() const {
    std::vector<std::string> out;
    for (const auto& p : ops_) out.push_back(p.first);
    return out;
}

// Defined here because Behaviour is still incomplete where the header's wrap template needs it.
void Operations::startOn(Behaviour& b, Routine r) { b.startRoutine(std::move(r)); }

// ---- behaviour ----------------------------------------------------------------------------

Behaviour::~Behaviour() = default;

Operations& Behaviour::ops() {
    // Built lazily because registerOperations is virtual: during Behaviour's own construction the
    // call would not reach the derived script, and the dynamic_cast in self_ would fail.
    if (!ops_) {
        ops_ = std::make_unique<Operations>(*this);
        registerOperations(*ops_);
    }
    return *ops_;
}

bool Behaviour::hasOperation(std::string_view op) { return ops().has(op); }

bool Behaviour::call(std::string_view op, std::string_view arg) {
    if (ops().call(op, arg)) return true;
    // typeid on *this gives the derived script's type, so the log names the actual class.
    debugLog(typeName(typeid(*this)) + " on \"" + gameObject().name() + "\" has no operation \"" + std::string(op) +
             "\"");
    return false;
}

std::uint64_t Behaviour::startRoutine(Routine r) { return runtime().scheduler().start(*this, std::move(r)); }
void Behaviour::stopRoutine(std::uint64_t id) { runtime().scheduler().stop(id); }
void Behaviour::stopAllRoutines() { runtime().scheduler().stopOwnedBy(this); }
bool Behaviour::routineRunning(std::uint64_t id) const { return runtime().scheduler().running(id); }

void Behaviour::invoke(std::string_view op, double delay) {
    // Checked now so that a wrong name throws at the caller, not after the delay.
    if (!hasOperation(op))
        throw LookupError(typeName(typeid(*this)) + " has no operation \"" + std::string(op) + "\" to invoke");
    // The name is copied because the view's text may be gone when the call is due; a repeat time
    // of 0 means a single call.
    runtime().scheduler().invoke(*this, std::string(op), delay, 0);
}

void Behaviour::invokeRepeating(std::string_view op, double delay, double every) {
    if (!hasOperation(op))
        throw LookupError(typeName(typeid(*this)) + " has no operation \"" + std::string(op) + "\" to invoke");
    // Written as a negation so that NaN is refused along with 0 and negative times.
    if (!(every > 0)) throw std::invalid_argument("invokeRepeating needs a repeat time above 0");
    runtime().scheduler().invoke(*this, std::string(op), delay, every);
}

void Behaviour::cancelInvoke(std::string_view op) { runtime().scheduler().cancelInvoke(this, op); }
bool Behaviour::isInvoking(std::string_view op) const { return runtime().scheduler().invoking(this, op); }

Scene& Behaviour::scene() const { return gameObject().scene(); }
GameObject& Behaviour::find(std::string_view name) const { return scene().find(name); }
GameObject* Behaviour::findOrNull(std::string_view name) const { return scene().findOrNull(name); }
GameObject& Behaviour::findWithTag(std::string_view tag) const { return scene().findWithTag(tag); }
GameObject* Behaviour::findWithTagOrNull(std::string_view tag) const { return scene().findWithTagOrNull(tag); }
std::vector<GameObject*> Behaviour::findAllWithTag(std::string_view tag) const { return scene().findAllWithTag(tag); }
int Behaviour::countWithTag(std::string_view tag) const { return scene().countWithTag(tag); }
GameObject& Behaviour::instantiate(const Template& t, GameObject* parent) const { return scene().instantiate(t, parent); }
GameObject& Behaviour::instantiate(const Template& t, GameObject* parent, Vec3 p, Vec3 r, Vec3 s) const {
    return scene().instantiate(t, parent, p, r, s);
}
void Behaviour::destroy(GameObject& obj) const { scene().destroy(obj); }
void Behaviour::destroy(GameObject& obj, double delay) const { scene().destroy(obj, delay); }
bool Behaviour::loadScene(std::string_view name) const { return runtime().loadScene(name); }
float Behaviour::deltaTime() const { return runtime().deltaTime(); }
double Behaviour::time() const { return runtime().timeOf(gameObject()); }
Random& Behaviour::random() const { return runtime().random(); }
Preferences& Behaviour::prefs() const { return runtime().prefs(); }

void Behaviour::onKeyPressed(std::function<void(const KeyPress&)> handler) {
    runtime().subscribeKeys(*this, std::move(handler));
}

void Behaviour::exposeField(std::string name, std::function<std::string()> get,
                            std::function<void(std::string_view)> set) {
    // The accessors may refer to a member, as the template overload's do, so `this` is stored as
    // owner for removeOwnedBy to find them.
    runtime().fields().add(std::move(name), FieldRegistry::Field{std::move(get), std::move(set), this});
}

}  // namespace engine
