// A headless game with its manager, the question screen's scenes and a scripted fake server, for
// the tests of question play. The driver's words (`type`, `press`, `text`, ...) drive it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "fake_transport.h"
#include "game/manager/manejadorScript.h"
#include "game/manager/servidor.h"
#include "game/question/leerPreguntaScript.h"
#include "game/question/letraScript.h"
#include "game/question/valorPalabraScript.h"
#include "scenes/scenes.h"
#include "tests/engine/fixture.h"
#include "tests/support/form.h"

namespace juegotest {

// One answer row of the flat answer list: id, question id, word, up to ten forms, points.
struct Fila {
    std::string id, pregunta, palabra;
    std::vector<std::string> formas;
    std::string valor;
};

inline std::vector<std::string> respuestas(std::initializer_list<Fila> filas) {
    std::vector<std::string> out;
    for (const Fila& f : filas) {
        out.push_back(f.id);
        out.push_back(f.pregunta);
        out.push_back(f.palabra);
        for (std::size_t i = 0; i < 10; ++i) out.push_back(i < f.formas.size() ? f.formas[i] : "");
        out.push_back(f.valor);
    }
    return out;
}

class JuegoTest : public ::testing::Test {
protected:
    JuegoTest()
        : dir(testing_engine::freshDir("sondeo-juego-")),
          rt(testing_engine::headlessSettings(dir, 7)),
          driver(rt, salida) {
        engine::DebugLog::instance().clear();
        rt.setRequestPump(engine::requestPumpFor(red.client));
        game::conectarServidor(&red.api);
        scenes::registerScenes(rt.scenes());
        rt.scenes().add("Inicio", [](engine::Scene& s) { s.create("Manejador").add<game::manejadorScript>(); });
        rt.loadSceneNow("Inicio");
        rt.runFrame();
        m = game::manejadorScript::objeto;
    }
    ~JuegoTest() override {
        game::conectarServidor(nullptr);
        std::filesystem::remove_all(dir);
    }

    // Runs one driver line and returns what it printed (without the last newline).
    std::string d(const std::string& linea) {
        salida.str("");
        driver.execute(linea);
        std::string out = salida.str();
        if (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
    // Opens "juego3" and waits until its board is complete.
    void abrirJuego(double segundos = 3.5) {
        rt.loadSceneNow(game::escena::juego3);
        rt.runFor(segundos);
    }
    // Types a word on the keys and sends it.
    void enviar(const std::string& palabra) {
        ASSERT_EQ(d("type " + palabra), "");
        ASSERT_EQ(d("press btnEnviar"), "");
    }
    game::leerPreguntaScript& leer() { return rt.scene().find<game::leerPreguntaScript>("leerPregunta"); }
    game::letraScript& teclado() { return rt.scene().find<game::letraScript>("btnEnviar"); }
    std::vector<game::valorPalabraScript*> casillas() {
        std::vector<game::valorPalabraScript*> out;
        for (engine::GameObject* o : rt.scene().findAllWithTag("objetoPalabra"))
            out.push_back(&o->get<game::valorPalabraScript>());
        return out;
    }
    // Requests sent to the fake server for one script.
    std::vector<std::string> cuerpos(const std::string& script) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < red.wire->sent.size(); ++i)
            if (red.wire->script(i) == script) out.push_back(red.wire->sent[i].request.body);
        return out;
    }
    // The saves of the player sent so far, and one field of the last. Saves leave one at a
    // time: a save made right after another goes out on the next frame.
    std::size_t guardados() { return cuerpos("actualizarDatosUsuario.php").size(); }
    std::string guardado(const std::string& campo) {
        auto c = cuerpos("actualizarDatosUsuario.php");
        return c.empty() ? "<none>" : testsupport::formField(c.back(), campo).value_or("<missing>");
    }
    static int enLog(const std::string& parte) { return testing_engine::logCount(parte); }

    std::filesystem::path dir;
    nettest::FakeNet red;
    engine::Runtime rt;
    std::ostringstream salida;
    app::Driver driver;
    game::manejadorScript* m = nullptr;
};

// The player of the helps' and the ads' tests: three stars, bombs and scissors, the star help
// priced at three, and the question 7 "Fruta" of level 1 with PERA, UVA and KIWI.
class JuegoConAyudas : public JuegoTest {
protected:
    JuegoConAyudas() {
        m->jugador.idPlayer = "jugador1";
        m->jugador.estrellas = 3;
        m->jugador.bombas = 3;
        m->jugador.tijeras = 3;
        m->traspaso.estrellasNecesarias = 3;
        m->listas.listaDePreguntas = {"7", "Fruta", "1"};
        m->listas.listaDeRespuestas =
            respuestas({{"1", "7", "PERA", {}, "10"}, {"2", "7", "UVA", {}, "20"}, {"3", "7", "KIWI", {}, "30"}});
    }
    // The answers still hidden on the board.
    int ocultas() { return leer().CantidadDeRespuestas; }
};

}  // namespace juegotest
