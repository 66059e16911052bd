/*
 * Drives the program frame by frame and routes input to the scene's objects. Each frame first lets
 * network completions and window events in, then advances two clocks, the game's and the scene's,
 * and hands both to the scheduler before any behaviour runs. Behaviours, routines, delayed calls
 * and ticking components follow in a fixed order; freeing objects and changing scene wait for the
 * end of the frame, so pointers taken during the loops stay valid. Calls into behaviours go
 * through a guard, so an exception is logged and the frame goes on. Clicks and scrolling find
 * their target by walking the object tree in drawing order.
 */
#include "engine/runtime.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "base/data_dir.h"
#include "engine/assets.h"
#include "engine/backends/headless.h"
#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/text_layout.h"
#include "engine/ui.h"

namespace engine {
namespace fs = std::filesystem;

fs::path defaultDataDir() {
    // A variable that is set but empty counts as unset, here and in the two functions below. With
    // XDG_DATA_HOME=/tmp/d the result is /tmp/d/sondeo.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "sondeo";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "sondeo";
    return fs::path(".sondeo");
}

fs::path defaultAssetsDir() {
    if (const char* a = std::getenv("SONDEO_ASSETS"); a && *a) return a;
    return base::sharedDataDir();
}

fs::path defaultSoundsDir() {
    if (const char* a = std::getenv("SONDEO_SOUNDS"); a && *a) return a;
    return base::sharedDataDir() / "sounds";
}

void logGuardFailure(const std::string& what, const char* message) { debugLog("error in " + what + ": " + message); }

// The view is turned into a string only when `f` throws. It need not outlive the call, since `f`
// runs before this returns.
bool guarded(std::string_view what, const std::function<void()>& f) {
    return guardedLazy(f, [what] { return std::string(what); });
}

// Members are built in the order the class declares them: `settings_` comes first because the
// backend, the assets and the preferences read it, and `assets_` precedes the text layouter that
// takes its fonts.
Runtime::Runtime(Settings settings, std::unique_ptr<Backend> backend)
    : settings_(std::move(settings)),
      backend_(backend ? std::move(backend)
                       : std::make_unique<HeadlessBackend>(settings_.frameSeconds, settings_.soundsDir)),
      assets_(std::make_unique<Assets>(settings_.assetsDir, settings_.soundsDir)),
      textLayout_(std::make_unique<TextLayouter>(assets_->font(false), assets_->font(true))),
      prefs_(settings_.dataDir),
      scene_(*this) {
    DebugLog::instance().setVerbose(settings_.verbose);
    if (settings_.seed) random_.seed(*settings_.seed);
    prefs_.load();
    // The scheduler knows no scenes, so it asks through these two callbacks. They capture `this`,
    // which holds because a Runtime cannot be copied.
    scheduler_.onSceneClock = [this](const Behaviour& b) { return !scene_.survives(b.gameObject()); };
    scheduler_.held = [this](const Behaviour& b) { return held(b.gameObject()); };
}

bool Runtime::held(const GameObject& o) const { return scenePaused_ && !scene_.survives(o); }

double Runtime::timeOf(const GameObject& o) const { return scene_.survives(o) ? time_ : sceneTime_; }

Runtime::~Runtime() {
    // Cleared here rather than left to the scene's own destructor: destroying a behaviour calls
    // forget(), which uses `keySubs_`, and that member is declared after `scene_` and so would
    // already be gone.
    scene_.clear();  // onDestroy may still write preferences
    if (prefs_.dirty()) prefs_.save();
}

// ---- scenes -------------------------------------------------------------------------------

bool Runtime::loadScene(std::string_view name) {
    if (!scenes_.has(name)) {
        debugLog("no scene named \"" + std::string(name) + "\"");
        return false;
    }
    // Only the name is kept; endOfFrame() looks the builder up again and does the change.
    pendingScene_ = std::string(name);
    return true;
}

bool Runtime::loadSceneNow(std::string_view name) {
    // During a frame the loops hold pointers into the scene's lists, so the change is queued
    // instead.
    if (inFrame_) return loadScene(name);
    const SceneBuilder* b = scenes_.find(name);
    if (!b) {
        debugLog("no scene named \"" + std::string(name) + "\"");
        return false;
    }
    // Drops an earlier queued request, which would otherwise replace this scene at the end of the
    // next frame.
    pendingScene_.clear();
    SceneBuilder builder = *b;  // the builder may register scenes
    scene_.replace(std::string(name), builder);
    scheduler_.compact();
    return true;
}

// ---- frames -------------------------------------------------------------------------------

void Runtime::pumpRequests() {
    if (pump_.poll) guarded("network poll", pump_.poll);
    // With a window, one poll per frame is all; the wait below needs a headless backend and a pump
    // with both functions.
    if (!headless() || !pump_.inFlight || !pump_.waitForAny) return;
    // A frame does not begin while a request is in flight: the same inputs give the same run.
    auto began = std::chrono::steady_clock::now();
    // A completion delivered by poll may send another request; `inFlight` is asked again each
    // round, so chains of requests are also waited out.
    while (pump_.inFlight()) {
        pump_.waitForAny(0.05);
        if (pump_.poll) guarded("network poll", pump_.poll);
        // Measured in real time, because the game clock stands still while this loop runs.
        if (std::chrono::steady_clock::now() - began > std::chrono::seconds(120)) {
            debugLog("requests still in flight after 120 s: the frame goes on");
            break;
        }
    }
}

void Runtime::runFrame() {
    pumpRequests();
    // A quit request does not cut the frame short: it runs to its end, and runFor() stops before
    // the next one.
    if (!backend_->pumpEvents(*this)) quit_ = true;
    double dt = backend_->frameDuration();
    // Set only after polling and events, so a loadSceneNow() made from those still acts at once;
    // from here on it is queued.
    inFrame_ = true;
    ++frame_;
    time_ += dt;
    // After a pause of 2 s `time_` has gained 2 s on `sceneTime_`, and keeps that lead.
    if (!scenePaused_) sceneTime_ += dt;
    dt_ = dt;
    scheduler_.now = time_;
    scheduler_.sceneNow = sceneTime_;
    scheduler_.frame = frame_;

    // start() before the first update, for every behaviour that is active and not started yet.
    const auto& bs = scene_.behaviours();
    // `n` is fixed up front, so behaviours added by a start() get theirs next frame. Indexing is
    // needed because adding one may reallocate the list.
    for (std::size_t i = 0, n = bs.size(); i < n && i < bs.size(); ++i) {
        Behaviour* b = bs[i];
        if (b->started_ || !b->enabled || !b->gameObject().activeInHierarchy() || held(b->gameObject())) continue;
        // Set before the call: a start() that throws is logged once and not retried every frame,
        // and update() still follows.
        b->started_ = true;
        guardedLazy([b] { b->start(); },
                    [b] { return "start of " + typeName(typeid(*b)) + " on \"" + b->gameObject().name() + "\""; });
    }
    for (std::size_t i = 0, n = bs.size(); i < n && i < bs.size(); ++i) {
        Behaviour* b = bs[i];
        // The `started_` test also passes over behaviours created during the loop above.
        if (!b->started_ || !b->enabled || !b->gameObject().activeInHierarchy() || held(b->gameObject())) continue;
        guardedLazy([b] { b->update(); },
                    [b] { return "update of " + typeName(typeid(*b)) + " on \"" + b->gameObject().name() + "\""; });
    }
    // After the updates, so a waitUntil condition that an update() made true is seen in the same
    // frame.
    scheduler_.resumeReady();
    scheduler_.fireInvokes();
    scene_.runDelayedDestroys(time_, sceneTime_);
    const auto& ts = scene_.ticking();
    // The size is read here, so components added earlier in this frame already tick in it.
    for (std::size_t i = 0, n = ts.size(); i < n && i < ts.size(); ++i) {
        Component* c = ts[i];
        if (!c->enabled || !c->gameObject().activeInHierarchy() || held(c->gameObject())) continue;
        guardedLazy([c, dt] { c->tick(static_cast<float>(dt)); },
                    [c] { return typeName(typeid(*c)) + " on \"" + c->gameObject().name() + "\""; });
    }
    audio().advance(dt);
    endOfFrame();
    inFrame_ = false;
    // Comes after endOfFrame(), so a newly loaded scene is what gets presented, before any of its
    // behaviours has started.
    backend_->present(*this);
}

void Runtime::endOfFrame() {
    // Before the scene check, so a loadScene() made in an onDestroy() is honoured in this same
    // frame.
    scene_.freeDestroyed();
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        // Emptied before the builder runs: a scene asked for by the builder itself then stays
        // queued for the end of the next frame.
        pendingScene_.clear();
        if (const SceneBuilder* b = scenes_.find(name)) {
            SceneBuilder builder = *b;
            scene_.replace(name, builder);
        }
    }
    scheduler_.compact();
    if (prefs_.dirty()) prefs_.save();
}

void Runtime::runFor(double seconds) {
    // Written this way round so that NaN is refused too.
    if (!(seconds > 0)) return;
    if (headless()) {
        // Counting frames avoids the drift of summed times. With frames of 1/60 s, 0.5 s gives 30
        // frames and 0.51 s (30.6) gives 31; the 1e-9 keeps a quotient a hair above 30 from
        // becoming 31.
        auto frames = static_cast<long long>(std::ceil(seconds / settings_.frameSeconds - 1e-9));
        for (long long i = 0; i < frames && !quit_; ++i) runFrame();
        return;
    }
    // Window frames vary in length, so the clock decides; the last frame may overshoot.
    double until = time_ + seconds - 1e-9;
    while (time_ < until && !quit_) runFrame();
}

// ---- input --------------------------------------------------------------------------------

InputField* Runtime::focusedInput() const {
    InputField* f = focused_.get();
    // An inactive field is only hidden from callers: `focused_` is kept, so the focus returns when
    // the object is active again.
    return f && f->gameObject().activeInHierarchy() ? f : nullptr;
}

void Runtime::focus(InputField* field) { focused_ = Ref<InputField>(field); }

void Runtime::keyPressed(KeyPress key) {
    if (InputField* f = focusedInput(); f && f->interactable && f->enabled && !held(f->gameObject())) {
        // `key` is this call's own copy; the mark tells the subscribers below that a field took
        // the key, Enter included.
        key.toInputField = true;
        guarded("input field \"" + f->gameObject().name() + "\"", [&] {
            if (key.kind == KeyPress::Character) f->type(key.text);
            else if (key.kind == KeyPress::Backspace) f->backspace();
            else focus(nullptr);
        });
    }
    std::vector<KeySub> subs = keySubs_;  // a handler may subscribe or destroy
    // Handlers subscribed while this key is being handled are not in the copy and first hear the
    // next one.
    for (const KeySub& s : subs) {
        bool stillThere = false;
        for (const KeySub& k : keySubs_)
            if (k.owner == s.owner) stillThere = true;
        // `stillThere` must be tested first: forget() removes a destroyed owner's entries, and its
        // pointer may no longer be followed.
        if (!stillThere || !s.owner->enabled || !s.owner->gameObject().activeInHierarchy() ||
            held(s.owner->gameObject()))
            continue;
        guarded("key handler of \"" + s.owner->gameObject().name() + "\"", [&] { s.handler(key); });
    }
}

void Runtime::subscribeKeys(Behaviour& owner, std::function<void(const KeyPress&)> handler) {
    keySubs_.push_back(KeySub{&owner, std::move(handler)});
}

namespace {

// Edges count as inside. Boxes that don't meet intersect to an inverted one, e.g. 0..10 with
// 20..30 gives x0 = 20, x1 = 10, which contains no point.
struct Box {
    float x0, y0, x1, y1;
    bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    Box intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// The position is the centre, and rotation is ignored. `abs` keeps mirrored objects clickable: x =
// 100, width 40, scale -2 gives 60..140.
Box boxOf(const GameObject& o) {
    Vec3 p = o.worldPosition();
    Vec3 s = o.worldScale();
    float hw = std::abs(o.size.x * s.x) / 2, hh = std::abs(o.size.y * s.y) / 2;
    return {p.x - hw, p.y - hh, p.x + hw, p.y + hh};
}

// Walks in drawing order (parents before children); `visit` gets the clip box in force.
template <class F>
void walk(GameObject& o, Box clip, F& visit) {
    if (!o.activeInHierarchy()) return;
    visit(o, clip);
    // Narrowed after the visit, so a scroll view clips its descendants but not itself; `clip` is a
    // copy, so siblings are unaffected.
    if (auto* sv = o.getOrNull<ScrollView>(); sv && sv->enabled) clip = clip.intersect(boxOf(o));
    for (GameObject* c : o.children()) walk(*c, clip, visit);
}

constexpr Box kEverywhere{-1e30f, -1e30f, 1e30f, 1e30f};

}  // namespace

GameObject* Runtime::objectAt(Vec2 point) const {
    GameObject* hit = nullptr;
    auto visit = [&](GameObject& o, const Box& clip) {
        auto* b = o.getOrNull<Button>();
        auto* f = o.getOrNull<InputField>();
        if (!((b && b->enabled) || (f && f->enabled))) return;
        // Later visits overwrite earlier ones, so the object drawn last, on top, wins.
        if (clip.contains(point) && boxOf(o).contains(point)) hit = &o;
    };
    for (GameObject* r : const_cast<Scene&>(scene_).roots()) walk(*r, kEverywhere, visit);
    return hit;
}

void Runtime::click(Vec2 point) {
    GameObject* o = objectAt(point);
    InputField* f = o ? o->getOrNull<InputField>() : nullptr;
    // Done before the press, so a button's handler can move the focus to a field and have it stay
    // there. A click anywhere else clears it.
    focus(f && f->interactable ? f : nullptr);
    if (!o) return;
    if (auto* b = o->getOrNull<Button>()) b->press();
}

void Runtime::scroll(Vec2 point, float amount) {
    ScrollView* target = nullptr;
    auto visit = [&](GameObject& o, const Box& clip) {
        auto* sv = o.getOrNull<ScrollView>();
        // As in objectAt() the last match wins, so of nested scroll views the inner one scrolls.
        if (sv && sv->enabled && clip.contains(point) && boxOf(o).contains(point)) target = sv;
    };
    for (GameObject* r : scene_.roots()) walk(*r, kEverywhere, visit);
    if (target) target->scroll(amount);
}

// ---- other services -----------------------------------------------------------------------

void Runtime::openUrl(std::string_view url) {
    bool web = url.starts_with("https://") || url.starts_with("http://");
    // A page shipped with the game (the privacy policy) opens as a file address; no other file.
    bool page = false;
    if (url.starts_with("file:///")) {
        std::error_code ec;
        std::string path;
        for (std::size_t i = 7; i < url.size(); ++i) {
            if (url[i] == '%' && i + 2 < url.size() && std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
                path += static_cast<char>(std::stoi(std::string(url.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                path += url[i];
            }
        }
        const fs::path file = fs::weakly_canonical(fs::path(path), ec);
        const fs::path assets = fs::weakly_canonical(settings_.assetsDir, ec);
        // Both paths have ".." and links resolved first, so a file outside the assets folder gives
        // a relative path that starts with "..".
        const auto rel = file.lexically_relative(assets);
        page = !ec && !rel.empty() && *rel.begin() != ".." && fs::is_regular_file(file, ec);
    }
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative and count as
    // blanks.
    bool clean = std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
    if (!(web || page) || !clean) {
        debugLog("not opened (only http and https addresses and shipped pages): " + std::string(url));
        return;
    }
    debugLog("open in browser: " + std::string(url));
    if (headless()) return;
    std::string arg(url);
    // Double fork: xdg-open runs on its own and leaves no zombie; argv, never a shell.
    pid_t pid = fork();
    if (pid == 0) {
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", arg.c_str(), static_cast<char*>(nullptr));
            // `_exit` skips the exit handlers and buffered output the child inherited from the
            // game.
            _exit(127);
        }
        _exit(0);
    }
    if (pid > 0) waitpid(pid, nullptr, 0);
}

// The scene calls this as soon as an object is marked destroyed, well before its memory goes;
// keyPressed() relies on the entries vanishing here.
void Runtime::forget(Behaviour& b) {
    scheduler_.forget(&b);
    fields_.removeOwnedBy(&b);
    std::erase_if(keySubs_, [&](const KeySub& k) { return k.owner == &b; });
}

}  // namespace engine
