/*
 * Looks up the sound object on every call and sends it the effect's name.
 */
#include "game/question/efectos.h"

namespace game {

void efecto(const engine::Behaviour& quien, std::string_view op) {
    if (engine::GameObject* sonidos = quien.findOrNull("Sonidos")) sonidos->sendMessage(op);
}

}  // namespace game
