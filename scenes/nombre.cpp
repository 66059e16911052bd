// "nombre": the name change screen, reached from the menu.
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/sound/sonidosScript.h"
#include "game/startup/jugarScript.h"
#include "game/startup/volverBtnScript.h"
#include "scenes/piezas.h"
#include "scenes/scenes.h"

namespace scenes {

// The title, field and accept button are children of the panel, so their places count from its
// centre at (0, 10). The back button belongs to the scene itself: its top edge at -270 + 38 = -232
// lies 22 units under the panel's lower edge at 10 - 220 = -210.
void buildNombre(engine::Scene& scene) {
    crearFondo(scene, "fondo_menu");
    engine::GameObject& panel = scene.create("PanelNombre");
    panel.localPosition = {0, 10, 0};
    panel.size = {640, 440};
    panel.add<engine::Image>("panel");
    crearTexto(scene, "txtCambiaNombre", "Cambia tu nombre", {0, 145, 0}, {560, 60}, 46, kTinta, &panel, true);

    engine::GameObject& campo = scene.create("InputField", &panel);
    campo.localPosition = {0, 40, 0};
    campo.size = {460, 80};
    campo.add<engine::Image>("campo_texto");
    auto& entrada = campo.add<engine::InputField>();
    entrada.placeholder = "Tu nuevo nombre";
    // The same limit as in `plantillaPantallaNombre`, where a name is first asked for; change both
    // together, or the two ways of naming a player accept different lengths.
    entrada.characterLimit = 16;
    entrada.fontSize = 40;

    engine::GameObject& aceptar =
        crearBoton(scene, "btnAceptarNombre", "Aceptar", boton::verde, {0, -80, 0}, {300, 84}, 38, &panel);
    auto& j = aceptar.add<game::jugarScript>();
    j.casetera = &aceptar.add<engine::SoundSource>();
    conSeguidorDeSonido(aceptar);
    j._bntSonido = game::clip::boton;
    aceptar.get<engine::Button>().onPress(j, "volverDePosiciones2");

    engine::GameObject& volver = crearBoton(scene, "btnVolver", "Volver", boton::azul, {0, -270, 0}, {260, 76}, 34);
    volver.get<engine::Button>().onPress(volver.add<game::volverBtnScript>(), "volver");
}

}  // namespace scenes
