// The runtime: one per program. It owns the scene, the clock, the routines, the services and
// the backend, and runs frames.
//
//   1. Settings: server URL, data directory, seed, verbose
//   2. RequestPump: the hook through which the network's requests are pumped
//   3. KeyPress: a physical key press in the window
//   4. Runtime
//
// One frame, in order: network completions; input (button presses, keys); start() of every
// behaviour that has not started; update(); routines whose waits are over; delayed calls;
// delayed destroys; animators, particles, scroll views, sound; then, at the end of the frame,
// destroyed objects are freed, a requested scene change happens and changed preferences are
// saved.
//
// The current scene can be paused (a full-screen ad over it): its objects — everything but the
// survivors and the overlay — then neither start nor update, their routines, delayed calls,
// delayed destroys and animators wait, and their buttons and key handlers take nothing. The
// scene's clock stops meanwhile, so their timed waits resume where they were; survivors,
// the overlay and the network go on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend.h"
#include "engine/fields.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace engine {

class Behaviour;
class InputField;
class Assets;
class TextLayouter;

// ---- 1. settings --------------------------------------------------------------------------

// The per-user data folder: $XDG_DATA_HOME/sondeo, else ~/.local/share/sondeo.
std::filesystem::path defaultDataDir();
// The folder of pictures, fonts and pages shipped with the game: $SONDEO_ASSETS, else the shared
// data beside the program (share/sondeo of the build folder or of the installed prefix).
std::filesystem::path defaultAssetsDir();
// The folder of the sound clips, which the build makes: $SONDEO_SOUNDS, else sounds/ of the
// shared data beside the program.
std::filesystem::path defaultSoundsDir();

struct Settings {
    std::string serverUrl = "http://127.0.0.1:8080";
    std::filesystem::path dataDir = defaultDataDir();
    std::filesystem::path assetsDir = defaultAssetsDir();
    std::filesystem::path soundsDir = defaultSoundsDir();
    std::optional<std::uint64_t> seed;  // none: seeded from the operating system
    bool verbose = false;
    double frameSeconds = 1.0 / 60.0;   // the headless backend's fixed frame
};

// ---- 2. requests in flight ----------------------------------------------------------------

// The network client's three calls. The headless backend polls and, before each frame,
// waits while requests are in flight (runs are reproducible); the window only polls.
struct RequestPump {
    std::function<void()> poll;                // delivers completions (main thread)
    std::function<bool()> inFlight;            // true while any request is unfinished
    std::function<void(double)> waitForAny;    // blocks up to that many seconds for progress
};

// A pump for any client object with poll(), inFlight() and waitForAny(double).
template <class Client>
RequestPump requestPumpFor(Client& client) {
    return RequestPump{[&client] { client.poll(); }, [&client] { return client.inFlight(); },
                       [&client](double s) { client.waitForAny(s); }};
}

// ---- 3. keys ------------------------------------------------------------------------------

struct KeyPress {
    enum Kind { Character, Enter, Backspace } kind = Character;
    std::string text;           // Character: the character typed (UTF-8), e.g. "ñ"
    bool toInputField = false;  // a focused input field took it as well
};

// ---- 4. the runtime -----------------------------------------------------------------------

class Runtime {
public:
    // Without a backend the runtime is headless.
    explicit Runtime(Settings settings = {}, std::unique_ptr<Backend> backend = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;

    Settings& settings() { return settings_; }
    Scene& scene() { return scene_; }
    SceneTable& scenes() { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    Preferences& prefs() { return prefs_; }
    FieldRegistry& fields() { return fields_; }
    Backend& backend() { return *backend_; }
    AudioDevice& audio() { return backend_->audio(); }
    Assets& assets() { return *assets_; }
    // Lays out labels, measured with the window's fonts (headless too).
    TextLayouter& textLayout() { return *textLayout_; }
    bool headless() const { return backend_->headless(); }

    // Asks for a scene change at the end of the frame (the last request wins). False, with a
    // log line, when no builder has that name.
    bool loadScene(std::string_view name);
    // Changes scene now; only between frames (the driver's `load`, program start, tests).
    bool loadSceneNow(std::string_view name);
    // Name of the scene change asked for this frame, or "".
    const std::string& pendingScene() const { return pendingScene_; }

    // Runs one frame.
    void runFrame();
    // Runs frames until `seconds` of game time have passed (0: none).
    void runFor(double seconds);
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    // Game clock: seconds since the start, the last frame's duration, frames run.
    double time() const { return time_; }
    // The scene's clock: game time less the time the scene spent paused.
    double sceneTime() const { return sceneTime_; }
    // The clock an object keeps: the scene's for the scene's objects, the game's for survivors.
    double timeOf(const GameObject& o) const;
    float deltaTime() const { return static_cast<float>(dt_); }
    std::uint64_t frameCount() const { return frame_; }
    bool inFrame() const { return inFrame_; }

    void setRequestPump(RequestPump pump) { pump_ = std::move(pump); }

    // Pauses the current scene, or lets it go on (see the top of this file). A scene loaded
    // while paused starts paused.
    void pauseScene(bool paused) { scenePaused_ = paused; }
    bool scenePaused() const { return scenePaused_; }
    // True for an object the pause holds: the scene is paused and the object is no survivor.
    bool held(const GameObject& o) const;

    // A physical key press: the focused input field takes characters and deletions, then every
    // subscriber on an active object hears it.
    void keyPressed(KeyPress key);
    void subscribeKeys(Behaviour& owner, std::function<void(const KeyPress&)> handler);
    // A click at a canvas point: presses the button or focuses the input field on top there.
    void click(Vec2 point);
    // Mouse wheel over a scroll view (amount in wheel steps, positive up).
    void scroll(Vec2 point, float amount);
    // The topmost active object under a canvas point that takes clicks (button, input field,
    // scroll view), or nullptr.
    GameObject* objectAt(Vec2 point) const;
    InputField* focusedInput() const;
    void focus(InputField* field);

    // Opens an http(s) address in the browser (xdg-open, no shell); headless only logs it.
    void openUrl(std::string_view url);

    // Called when a behaviour goes away (its routines, delayed calls, fields, key handlers).
    void forget(Behaviour& b);

private:
    void pumpRequests();
    void endOfFrame();

    Settings settings_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<TextLayouter> textLayout_;
    Scheduler scheduler_;
    Random random_;
    Preferences prefs_;
    FieldRegistry fields_;
    SceneTable scenes_;
    Scene scene_;  // after everything its objects may use on the way out
    RequestPump pump_;
    std::string pendingScene_;
    struct KeySub {
        Behaviour* owner;
        std::function<void(const KeyPress&)> handler;
    };
    std::vector<KeySub> keySubs_;
    Ref<InputField> focused_;
    double time_ = 0;
    double sceneTime_ = 0;
    bool scenePaused_ = false;
    double dt_ = 0;
    std::uint64_t frame_ = 0;
    bool inFrame_ = false;
    bool quit_ = false;
};

// Runs `f`, catching any exception: logs "error in <what>: <message>" and returns false.
bool guarded(std::string_view what, const std::function<void()>& f);
void logGuardFailure(const std::string& what, const char* message);

// The same for hot paths: `describe()` builds the context only when something failed.
template <class F, class D>
bool guardedLazy(F&& f, D&& describe) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        logGuardFailure(describe(), e.what());
    } catch (...) {
        logGuardFailure(describe(), "unknown exception");
    }
    return false;
}

}  // namespace engine
