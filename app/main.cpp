// sondeo: the game. A window by default; --headless plays from driver commands.
#include <fstream>
#include <iostream>

#include "app/driver.h"
#include "app/options.h"
#include "engine/backends/sdl.h"
#include "engine/log.h"
#include "game/ads/red.h"
#include "game/manager/manejadorScript.h"
#include "game/manager/servidor.h"
#include "net/api.h"
#include "net/client.h"
#include "scenes/scenes.h"

// Exit codes: 2 for a bad argument, script or scene name, 1 when the window cannot be opened, 0
// otherwise.
int main(int argc, char** argv) {
    std::string error;
    auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "sondeo: " << error << '\n' << app::kUsage;
        return 2;
    }
    if (options->help) {
        std::cout << app::kUsage;
        return 0;
    }
    if (options->version) {
        std::cout << "sondeo " SONDEO_VERSION "\n";
        return 0;
    }
    // Opened before the window and the runtime, so a wrong path ends the program before either
    // exists.
    std::ifstream scriptFile;
    if (!options->script.empty()) {
        scriptFile.open(options->script);
        if (!scriptFile) {
            std::cerr << "sondeo: cannot read the script \"" << options->script << "\"\n";
            return 2;
        }
    }
    // Stays null in headless mode, and the runtime is then built without a window backend.
    std::unique_ptr<engine::Backend> backend;
    if (options->window) {
        backend = engine::makeSdlBackend(options->settings, error);
        if (!backend) {
            std::cerr << "sondeo: " << error << " (use --headless without a display)\n";
            return 1;
        }
    }

    // The game server client outlives the runtime: pending saves get their flush after the
    // last scene is gone.
    net::Settings red;
    red.baseUrl = options->settings.serverUrl;
    net::Client client(red);
    engine::Runtime rt(options->settings, std::move(backend));
    // The preference is read when the client calls this, not now, so it need not be stored yet at
    // this point.
    client.setSecretProvider([&rt] { return rt.prefs().getString(game::pref::clave); });
    client.setLogSink([](std::string_view line) { engine::debugLog(line); });
    // The API draws its random numbers from the runtime's generator instead of keeping one of its
    // own.
    net::Api api(client, [&rt](int lo, int hi) { return rt.random().range(lo, hi); });
    rt.setRequestPump(engine::requestPumpFor(client));
    // Makes the driver's pref command print "(secret)" in place of the stored value.
    rt.prefs().markSecret(game::pref::clave);
    game::conectarServidor(&api);
    // The simulated ad network: in the window every load brings an ad, headless none, unless
    // --ads says otherwise.
    game::AjustesDeAnuncios anuncios;
    // A fill given with --ads wins in both modes, even fill=0 in the window. The other values keep
    // the struct's own defaults when left out.
    anuncios.relleno = options->ads.fill.value_or(options->window ? 1.0 : 0.0);
    if (options->ads.latency) anuncios.latencia = *options->ads.latency;
    if (options->ads.fail) anuncios.fallo = *options->ads.fail;
    if (options->ads.video) anuncios.video = *options->ads.video;
    if (options->ads.inter) anuncios.intersticial = *options->ads.inter;
    game::configurarAnuncios(anuncios);
    // Scenes must be registered before the has() and loadSceneNow() calls below, which look them
    // up by name.
    scenes::registerScenes(rt.scenes());
    std::string start = options->scene;
    if (start.empty()) start = rt.scenes().has("Login") ? "Login" : scenes::kDemoScene;
    if (!rt.loadSceneNow(start)) {
        std::cerr << "sondeo: no scene named \"" << start << "\"\n";
        return 2;
    }

    app::Driver driver(rt, std::cout);
    // A script takes precedence over the window loop: with both, the driver runs the frames its
    // commands ask for, and the program ends with the script.
    if (scriptFile.is_open()) {
        driver.run(scriptFile);
    } else if (options->window) {
        while (!rt.quitRequested()) rt.runFrame();
    } else {
        driver.run(std::cin);
    }
    // api is a local of this function, so the game lets go of its pointer before it is destroyed.
    game::conectarServidor(nullptr);
    return 0;
}
