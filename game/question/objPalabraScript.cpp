/*
 * Sends one random word of the answer list across the screen: it drifts away from the grouping
 * object until the swarm is complete, then flies to "FinalDeLasPalabas" and disappears there.
 * Without a list or a suitable word the object switches itself off and nothing flies.
 */
#include "game/question/objPalabraScript.h"

#include <algorithm>

#include "engine/math.h"
#include "engine/random.h"
#include "game/manager/manejadorScript.h"
#include "game/question/agreupadorScript.h"

namespace game {

void objPalabraScript::start() {
    if (manejadorScript* m = elManejadorOrNull(*this)) palabras = &m->listas.listaDeRespuestas;
    if (!palabras || !hayPalabraParaEnjambre(*palabras)) {
        gameObject().setActive(false);
        return;
    }
    // Drawn until a word comes up: there is one, so this ends.
    std::string elegida;
    do {
        elegida = (*palabras)[static_cast<std::size_t>(random().range(0, static_cast<int>(palabras->size())))];
    } while (!esPalabraParaEnjambre(elegida));
    if (texto) texto->text = elegida;
    startRoutine(vuelo());
}

engine::Routine objPalabraScript::vuelo() {
    engine::GameObject& yo = gameObject();
    if (casetera1 && !gotita.empty()) casetera1->play(gotita);
    const float r = randomPalabraDistancia;
    const engine::Vec3 dispersion{random().range(-r, r), random().range(-r, r), 0};
    auto& grupo = find<agreupadorScript>("AgrupadorDepalabras");
    const engine::Vec3 origen = grupo.gameObject().worldPosition();
    yo.localPosition = {origen.x, origen.y, 0};

    int n = 0;
    while (n < grupo.cantidad) {
        n = countWithTag("objPalabra");
        co_await engine::wait(0.01);
        yo.localPosition = engine::stepTowards(yo.localPosition, dispersion, rapidezDePalabritaPrimero * deltaTime());
    }

    const engine::Vec3 meta = find("FinalDeLasPalabas").localPosition;
    // Only lets the loop start. Afterwards it holds the distance measured before each step: at 5
    // with a step of 8 the word moves 5, and the next pass measures about 0 and ends the loop.
    maxDistance = 1;
    while (maxDistance > 0.9f || maxDistance < -0.9f) {
        co_await engine::wait(0.01);
        maxDistance = engine::distance(yo.localPosition, meta);
        yo.localPosition = engine::stepTowards(yo.localPosition, meta, std::min(rapidezDePalabrita * deltaTime(), maxDistance));
    }
    // The word goes into the target: its bubble and its text.
    if (auto* img = yo.getOrNull<engine::Image>()) img->enabled = false;
    // The object itself is not destroyed, so it still counts for words waiting on the tag count
    // above.
    if (texto) texto->enabled = false;
}

}  // namespace game
