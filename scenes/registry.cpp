/*
 * Fills the scene table by pairing each name with the builder that creates that screen. The string
 * is the key a scene is looked up by, so its spelling and letter case must stay as written.
 */
#include "scenes/scenes.h"

namespace scenes {

void registerScenes(engine::SceneTable& table) {
    table.add(kDemoScene, buildDemo);
    table.add("Login", buildLogin);
    table.add("seleccionAvatar", buildSeleccionAvatar);
    table.add("nombre", buildNombre);
    table.add("yaExisteNombre", buildYaExisteNombre);
    table.add("indicadornivel2", buildIndicadornivel2);
    table.add("juego3", buildJuego3);
    table.add("tablaPosiciones", buildTablaPosiciones);
    table.add("hazTuPregunta", buildHazTuPregunta);
    table.add("tienda", buildTienda);
    table.add("RedBuscarOponente", buildRedBuscarOponente);
    table.add("Redindicadornivel", buildRedindicadornivel);
    table.add("RedJuego", buildRedJuego);
}

}  // namespace scenes
