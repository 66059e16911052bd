/*
 * Moves one letter in a single routine: it drifts from the container towards a random point, then
 * flies to its slot and destroys its own object, on arrival or when no slot is found.
 */
#include "game/question/letritaDestructivaScript.h"

#include <algorithm>

#include "engine/math.h"
#include "engine/random.h"
#include "game/question/contenedorLetritasDesScript.h"
#include "game/question/valorPalabraScript.h"

namespace game {

engine::Routine letritaDestructivaScript::viaje(std::string txt, valorPalabraScript* destino) {
    engine::GameObject& yo = gameObject();
    const float r = randomPalabraDistancia;
    // With r = 50 the point lies between -50 and 50 on both axes, around the parent's origin and
    // not around the container.
    const engine::Vec3 dispersion{random().range(-r, r), random().range(-r, r), 0};
    auto& contenedor = find<contenedorLetritasDesScript>("ContenedorLetritas");
    const engine::Vec3 origen = contenedor.gameObject().localPosition;
    yo.localPosition = {origen.x, origen.y, 0};
    if (casetera1 && !laser.empty()) casetera1->play(laser);

    // Nobody heads for the slot until every letter of the word exists.
    float n = 0;
    while (n < contenedor.tamanoPalabra) {
        // Counts all letters with the tag, including those of another word still in flight.
        n = static_cast<float>(countWithTag("letritaDestructiva"));
        co_await engine::wait(0.02);
        yo.localPosition = engine::stepTowards(yo.localPosition, dispersion, rapidezDePalabritaPrimero * deltaTime());
    }

    if (!destino)
        for (engine::GameObject* o : findAllWithTag("objetoPalabra"))
            if (auto* v = o->getOrNull<valorPalabraScript>(); v && v->verificarSiExistePalabra(txt)) destino = v;
    if (!destino) {
        destroy(yo);
        co_return;
    }
    const engine::Vec3 meta = destino->gameObject().localPosition;

    co_await engine::wait(0.01);
    for (;;) {
        const float d = engine::distance(yo.localPosition, meta);
        // The step is capped at the distance left, so the letter cannot overshoot: at distance 5 a
        // step of 8 becomes 5, and the next pass measures 0 and arrives.
        yo.localPosition = engine::stepTowards(yo.localPosition, meta, std::min(rapidezDePalabrita * deltaTime(), d));
        if (d <= 0.9f) {
            destino->animationGo();
            if (texto) texto->enabled = false;
            destroy(yo, 0.16);
            co_return;
        }
        co_await engine::wait(0.01);
    }
}

}  // namespace game
