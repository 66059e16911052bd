/*
 * Offers the strike mark's exit as an operation called by name; the object is deactivated rather
 * than destroyed.
 */
#include "game/question/PerdedorScript.h"

namespace game {

void PerdedorScript::registerOperations(engine::Operations& ops) {
    ops.add("desaparecer", &PerdedorScript::desaparecer);
}

engine::Routine PerdedorScript::desaparecer() {
    if (an) an->play("desaparecePerdedor");
    co_await engine::wait(0.4);
    gameObject().setActive(false);
}

}  // namespace game
