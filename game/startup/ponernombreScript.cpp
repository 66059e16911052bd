/*
 * Rewrites the greeting label from the manager's player name on every update, so a changed name
 * shows without being announced.
 */
#include "game/startup/ponernombreScript.h"

#include "engine/ui.h"
#include "game/manager/manejadorScript.h"

namespace game {

std::string saludoPara(const std::string& nombre) { return "Hola, " + nombre + "!!!"; }

void ponernombreScript::update() {
    if (!texto) return;
    texto->get<engine::Text>().text = saludoPara(elManejador(*this).jugador.nombreUsuario);
}

}  // namespace game
