/*
 * Answers a screen's back presses by loading either the menu scene at once or the level map after
 * a delay. The delayed path shows the loading object, when one is set, and leaves the scene change
 * to volviendo.
 */
#include "game/startup/volverBtnScript.h"

#include "game/manager/manejadorScript.h"

namespace game {

void volverBtnScript::registerOperations(engine::Operations& ops) {
    ops.add("volver", &volverBtnScript::volver);
    ops.add("volverIndicaNivel", &volverBtnScript::volverIndicaNivel);
    ops.add("volverIndicaNivelPregunta", &volverBtnScript::volverIndicaNivelPregunta);
    ops.add("volviendo", &volverBtnScript::volviendo);
    ops.add("volverDePregunta", &volverBtnScript::volverDePregunta);
}

void volverBtnScript::volver() { loadScene(escena::yaExisteNombre); }

void volverBtnScript::volverIndicaNivel() {
    // A screen without the ad object has no banner to remove.
    if (engine::GameObject* admob = findOrNull("admob")) admob->sendMessage("DestroyBanner");
    volverIndicaNivelPregunta();
}

void volverBtnScript::volverIndicaNivelPregunta() {
    if (loading) loading->setActive(true);
    // The text matches the name given to volviendo in registerOperations; renaming one means
    // renaming the other.
    invoke("volviendo", kDemora);
}

void volverBtnScript::volviendo() { loadScene(escena::indicadornivel2); }

void volverBtnScript::volverDePregunta() {
    if (elManejador(*this).traspaso.preguntaDesdeMapa) volverIndicaNivelPregunta();
    else volver();
}

}  // namespace game
