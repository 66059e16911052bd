// "indicadornivel2": the level map, with its next-level button that opens the question screen.
#include "engine/runtime.h"
#include "engine/ui.h"
#include "game/manager/manejadorScript.h"
#include "scenes/piezas.h"
#include "scenes/scenes.h"

namespace scenes {

void buildIndicadornivel2(engine::Scene& scene) {
    crearFondo(scene, "fondo_menu");
    engine::GameObject& siguiente =
        crearBoton(scene, "NextLevelBtn", "Siguiente nivel", boton::verde, {0, 0, 0}, {440, 116}, 46);
    engine::Runtime& rt = scene.runtime();
    siguiente.get<engine::Button>().onPress([&rt] { rt.loadScene(game::escena::juego3); });
}

}  // namespace scenes
