/*
 * Sends a pressed suggestion through the keyboard's own submission: label and palabraIngresada get
 * the word before enter2 is called.
 */
#include "game/question/btnAutoComScript.h"

#include "game/question/letraScript.h"

namespace game {

void btnAutoComScript::registerOperations(engine::Operations& ops) {
    ops.add("presionarAutocompletado", &btnAutoComScript::presionarAutocompletado);
}

void btnAutoComScript::presionarAutocompletado() {
    auto& teclado = find<letraScript>("btnEnviar");
    // While the keyboard refuses input, the press changes nothing and the suggestions stay.
    if (!teclado.entradaAbierta()) return;
    const std::string palabra = textito ? textito->text : std::string();
    etiquetaPalabra(*this).text = palabra;
    // This button goes too, at the end of the press.
    for (engine::GameObject* b : findAllWithTag("btnAutoCompletado")) destroy(*b);
    teclado.palabraIngresada = palabra;
    teclado.enter2(false);
}

}  // namespace game
