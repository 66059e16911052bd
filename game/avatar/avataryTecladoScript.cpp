#include "game/avatar/avataryTecladoScript.h"

#include "game/manager/manejadorScript.h"

namespace game {

void avataryTecladoScript::registerOperations(engine::Operations& ops) {
    ops.add("iniciarAvatarYTeclado", &avataryTecladoScript::iniciarAvatarYTeclado);
}

void avataryTecladoScript::start() { iniciarAvatarYTeclado(); }

void avataryTecladoScript::iniciarAvatarYTeclado() {
    manejadorScript& m = elManejador(*this);
    // The fetch is this screen's routine: it ends with the screen.
    startRoutine(m.leerDatosDelAvatar(m.jugador.idPlayer, avatar, &find("Canvas"), kX, kY, kEscala, kEscala, true));
}

}  // namespace game
