// What the game's unit tests share: a headless runtime with the game's scenes, in a throw-away
// data folder, whose server is a scripted fake that records every request's bytes.
//
//   FakeServer   answers by script name (at once, or when the test says), records requests
//   GameTest     the runtime, the client over the fake, the manager, frame and time helpers
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "game/manager/manejadorScript.h"
#include "game/manager/servidor.h"
#include "net/api.h"
#include "net/client.h"
#include "net/transport.h"
#include "scenes/scenes.h"
#include "tests/engine/fixture.h"
#include "tests/support/form.h"

namespace gametest {

// One request as it reached the wire.
struct Pedido {
    std::string script;  // e.g. "crearAvatar.php"
    net::HttpRequest request;
    net::Transport::Done done;
    bool answered = false;
    // The form field `name` as sent, decoded.
    std::string field(const std::string& name) const {
        return testsupport::formField(request.body, name).value_or("<missing " + name + ">");
    }
    bool hasHeader(const std::string& h) const {
        return std::find(request.headers.begin(), request.headers.end(), h) != request.headers.end();
    }
};

struct FakeServer {
    std::vector<Pedido> pedidos;
    // Scripts whose replies wait for answer(); every other script is answered at once.
    std::vector<std::string> retenidos;
    // Replies by script name; a script without one answers {"list":[]}.
    std::map<std::string, net::HttpReply> respuestas;
    // Called as each request arrives, before it is answered (to look at the device's state then).
    std::function<void(const Pedido&)> alLlegar;

    void responder(const std::string& script, std::string body, std::string error = {}, long status = 200) {
        respuestas[script] = net::HttpReply{std::move(error), status, std::move(body)};
    }
    void caido(const std::string& script) { responder(script, "", "Couldn't connect to server", 0); }

    void answer(std::size_t i) {
        Pedido& p = pedidos.at(i);
        if (p.answered) return;
        p.answered = true;
        p.done(replyFor(p.script));
    }
    void answerAll() {
        for (std::size_t i = 0; i < pedidos.size(); ++i) answer(i);
    }
    net::HttpReply replyFor(const std::string& script) const {
        auto it = respuestas.find(script);
        if (it != respuestas.end()) return it->second;
        return net::HttpReply{"", 200, R"({"list":[]})"};
    }
    // Requests to `script`, in order.
    std::vector<const Pedido*> a(const std::string& script) const {
        std::vector<const Pedido*> out;
        for (const Pedido& p : pedidos)
            if (p.script == script) out.push_back(&p);
        return out;
    }
    // Index of the first request to `script`, or -1.
    int indice(const std::string& script) const {
        for (std::size_t i = 0; i < pedidos.size(); ++i)
            if (pedidos[i].script == script) return static_cast<int>(i);
        return -1;
    }
};

class FakeTransport final : public net::Transport {
public:
    explicit FakeTransport(std::shared_ptr<FakeServer> s) : s_(std::move(s)) {}
    void start(net::HttpRequest request, Done done) override {
        std::string script = request.url.substr(request.url.rfind('/') + 1);
        s_->pedidos.push_back(Pedido{script, std::move(request), std::move(done), false});
        if (s_->alLlegar) s_->alLlegar(s_->pedidos.back());
        const bool retener = std::find(s_->retenidos.begin(), s_->retenidos.end(), script) != s_->retenidos.end();
        if (!retener) s_->answer(s_->pedidos.size() - 1);
    }

private:
    std::shared_ptr<FakeServer> s_;
};

// A small bank as the two downloads send it: two questions, three answers.
inline const char* kPreguntas =
    R"({"list":[{"id":"1","pregunta":"¿Qué llevas a la playa?","levell":"1"},)"
    R"({"id":"2","pregunta":"¿Qué hay en una cocina?","levell":"2"}]})";
inline const char* kRespuestas =
    R"({"list":[{"id":"10","pregunta":"1","palabra":"TOALLA","palabra1":"","palabra2":"","palabra3":"","palabra4":"","palabra5":"","palabra6":"","palabra7":"","palabra8":"","palabra9":"","palabra10":"","valor":"40"},)"
    R"({"id":"11","pregunta":"1","palabra":"SOMBRILLA","palabra1":"PARAGUAS","palabra2":"","palabra3":"","palabra4":"","palabra5":"","palabra6":"","palabra7":"","palabra8":"","palabra9":"","palabra10":"","valor":"30"},)"
    R"({"id":"20","pregunta":"2","palabra":"HORNO","palabra1":"","palabra2":"","palabra3":"","palabra4":"","palabra5":"","palabra6":"","palabra7":"","palabra8":"","palabra9":"","palabra10":"","valor":"50"}]})";

inline std::filesystem::path carpetaNueva() { return testing_engine::freshDir("sondeo-game-"); }

class GameTest : public ::testing::Test {
protected:
    explicit GameTest(std::filesystem::path dir = carpetaNueva())
        : dir_(std::move(dir)),
          servidor(std::make_shared<FakeServer>()),
          rt(ajustes(dir_)),
          client(net::Settings{}, std::make_unique<FakeTransport>(servidor)),
          api(client, [this](int lo, int hi) { return rt.random().range(lo, hi); }) {
        engine::DebugLog::instance().clear();
        servidor->responder("traerTodasLasPreguntas0822.php", kPreguntas);
        servidor->responder("traerTodasLasRespuestas0822.php", kRespuestas);
        client.setSecretProvider([this] { return rt.prefs().getString(game::pref::clave); });
        client.setLogSink([](std::string_view line) { engine::debugLog(line); });
        // Only polled: replies the test holds back must not stop the frames.
        rt.setRequestPump(engine::RequestPump{[this] { client.poll(); }, nullptr, nullptr});
        game::conectarServidor(&api);
        scenes::registerScenes(rt.scenes());
    }
    ~GameTest() override {
        servidor->retenidos.clear();
        servidor->answerAll();
        client.poll();
        game::conectarServidor(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static engine::Settings ajustes(const std::filesystem::path& d) {
        engine::Settings s;
        s.dataDir = d / "datos";
        s.assetsDir = SONDEO_SOURCE_DIR "/data";  // the pictures, clips and pages the game ships
        s.seed = 7;
        return s;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.runFrame();
    }
    // Runs `seconds` of game time.
    void correr(double seconds) { rt.runFor(seconds); }
    void cargar(const char* escena) {
        ASSERT_TRUE(rt.loadSceneNow(escena)) << escena;
        frames(1);
    }
    game::manejadorScript& m() {
        EXPECT_NE(game::manejadorScript::objeto, nullptr);
        return *game::manejadorScript::objeto;
    }
    engine::Scene& escena() { return rt.scene(); }
    engine::GameObject& obj(const char* nombre) { return escena().find(nombre); }
    // Presses the button of the active object `nombre`, as the driver's `press` does.
    bool presionar(const char* nombre) {
        engine::GameObject* o = escena().findOrNull(nombre);
        auto* b = o ? o->getOrNull<engine::Button>() : nullptr;
        return b && b->press();
    }
    int lineasDeLog(const std::string& parte) const { return testing_engine::logCount(parte); }
    // Writes a preferences file as a device would have it before the program starts.
    void preferenciasPrevias(const std::string& json) {
        std::filesystem::create_directories(dir_ / "datos");
        std::ofstream(dir_ / "datos" / "prefs.json") << json;
        rt.prefs().load();
    }

    std::filesystem::path dir_;
    std::shared_ptr<FakeServer> servidor;
    engine::Runtime rt;
    net::Client client;
    net::Api api;
};

}  // namespace gametest
