// "seleccionAvatar": the avatar editor. The player's avatar on the left, the part panel on the
// right; saving opens the name panel of a new player.
#include "engine/ui.h"
#include "game/avatar/avataryTecladoScript.h"
#include "scenes/piezas.h"
#include "scenes/scenes.h"

namespace scenes {

void buildSeleccionAvatar(engine::Scene& scene) {
    crearFondo(scene, "fondo_editor");
    crearTexto(scene, "txtTituloEditor", "Crea tu avatar", {310, 300, 0}, {600, 70}, 52,
               engine::Color{0.45f, 0.22f, 0.05f, 1}, nullptr, true);

    engine::GameObject& lienzo = scene.create("Canvas");
    lienzo.localPosition = kLienzoEditor;
    lienzo.size = {1280, 720};

    engine::GameObject& editor = scene.create("AvatarYTeclado");
    editor.add<game::avataryTecladoScript>().avatar = plantillaAvatar();
}

}  // namespace scenes
