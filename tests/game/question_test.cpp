#include "juego_fixture.h"

namespace juegotest {

TEST_F(JuegoTest, estrellas) {
    m->listaDePreguntas = {"7", "Fruta", "1"};
    m->listaDeRespuestas = respuestas({{"1", "7", "PERA", {}, "10"}});
    abrirJuego();
    enviar("PERA");
    rt.runFor(1.02);
    for (auto& l : engine::DebugLog::instance().lines()) std::cerr << "LOG " << l << "\n";
    std::cerr << rt.scene().name() << " " << d("text PreguntaTxt") << "\n";
    for (int i = 0; i < 60; ++i) {
        rt.runFrame();
        auto* e = rt.scene().findAnyOrNull("estrella1");
        if (!e) { std::cerr << "scene " << rt.scene().name() << "\n"; for (auto& l : engine::DebugLog::instance().lines()) std::cerr << "LOG " << l << "\n"; return; }
        std::cerr << i << " " << e->activeInHierarchy() << " " << e->activeSelf() << " " << e->localScale.x << " "
                  << e->get<engine::Animator>().currentState() << "\n";
    }
}

}  // namespace juegotest
