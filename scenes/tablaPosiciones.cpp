// "tablaPosiciones": the leaderboard's screen, with its title and the way back to the level map.
#include "engine/runtime.h"
#include "engine/ui.h"
#include "game/manager/manejadorScript.h"
#include "scenes/piezas.h"
#include "scenes/scenes.h"

namespace scenes {

void buildTablaPosiciones(engine::Scene& scene) {
    crearFondo(scene, "fondo_menu");
    crearTexto(scene, "txtPosiciones", "Posiciones", {0, 200, 0}, {900, 100}, 72, kBlanco, nullptr, true);
    crearTexto(scene, "txtPosicionesPronto", "La tabla de los mejores jugadores llega pronto.", {0, 90, 0},
               {900, 60}, 34, kCrema);
    engine::GameObject& volver =
        crearBoton(scene, "btnVolverPosiciones", "Volver al mapa", boton::verde, {0, -80, 0}, {420, 110}, 42);
    engine::Runtime& rt = scene.runtime();
    volver.get<engine::Button>().onPress([&rt] { rt.loadScene(game::escena::indicadornivel2); });
}

}  // namespace scenes
