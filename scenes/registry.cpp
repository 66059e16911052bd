#include "scenes/scenes.h"

namespace scenes {

void registerScenes(engine::SceneTable& table) {
    table.add(kDemoScene, buildDemo);
    table.add("Login", buildLogin);
    table.add("seleccionAvatar", buildSeleccionAvatar);
    table.add("nombre", buildNombre);
    table.add("yaExisteNombre", buildYaExisteNombre);
    // Until the level map lands, "indicadornivel2" holds only the next-level button.
    table.add("indicadornivel2", buildIndicadornivel2);
    table.add("juego3", buildJuego3);
    // A stand-in whose one button goes back to the level map; the leaderboard replaces it.
    table.add("tablaPosiciones", buildTablaPosiciones);
}

}  // namespace scenes
