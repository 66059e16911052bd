/*
 * Launches one flying letter for each character of the label's word. Both public routines share
 * lanzar(); a null slot leaves the choice of target to the letter's viaje().
 */
#include "game/question/contenedorLetritasDesScript.h"

#include "engine/utf8.h"
#include "game/question/letraScript.h"
#include "game/question/letritaDestructivaScript.h"

namespace game {

void contenedorLetritasDesScript::registerOperations(engine::Operations& ops) {
    ops.add("creadorDePalabrasAnimacion", &contenedorLetritasDesScript::creadorDePalabrasAnimacion);
}

engine::Routine contenedorLetritasDesScript::creadorDePalabrasAnimacion() { return lanzar(nullptr); }

engine::Routine contenedorLetritasDesScript::creadorDePalabrasAnimacionHacia(valorPalabraScript* casilla) {
    return lanzar(casilla);
}

engine::Routine contenedorLetritasDesScript::lanzar(valorPalabraScript* casilla) {
    palabraFormada = etiquetaPalabra(*this).text;
    const std::vector<std::string> letras = engine::utf8::chars(palabraFormada);
    tamanoPalabra = static_cast<float>(letras.size());
    // A second flight started during the waits writes palabraFormada again, so each flight hands
    // its letters its own copy.
    const std::string palabra = palabraFormada;
    for (const std::string& c : letras) {
        // Looked up again for each letter, because the panel can go away during the wait; the
        // flight then ends.
        engine::GameObject* panel = findWithTagOrNull("panel");
        if (!panel) co_return;
        const float s = random().range(0.6f, sizeLetra);
        engine::GameObject& letrita = instantiate(letritaDestructiva, panel, {}, {}, {s, s, 0});
        letrita.setActive(true);
        if (auto* l = letrita.getOrNull<letritaDestructivaScript>()) {
            if (l->texto) l->texto->text = c;
            l->startRoutine(l->viaje(palabra, casilla));
        }
        co_await engine::wait(cadaCuantoUnaPalabra);
    }
}

}  // namespace game
