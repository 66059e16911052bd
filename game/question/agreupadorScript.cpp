/*
 * Spawns the swarm from one routine: it checks once that the answer list holds a showable word,
 * then makes the flying objects one by one under this object.
 */
#include "game/question/agreupadorScript.h"

#include <algorithm>

#include "engine/random.h"
#include "game/manager/manejadorScript.h"

namespace game {

bool esPalabraParaEnjambre(const std::string& entrada) {
    return !entrada.empty() && std::none_of(entrada.begin(), entrada.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool hayPalabraParaEnjambre(const std::vector<std::string>& lista) {
    return std::any_of(lista.begin(), lista.end(), esPalabraParaEnjambre);
}

void agreupadorScript::start() { startRoutine(crearPalabras()); }

engine::Routine agreupadorScript::crearPalabras() {
    // With no word to show, a flying word would draw for ever: make none.
    manejadorScript* m = elManejadorOrNull(*this);
    if (!m || !hayPalabraParaEnjambre(m->listas.listaDeRespuestas)) co_return;
    // The wait falls only between words: a cantidad of 3 gives two waits, and 0 makes nothing.
    for (int i = 0; i < cantidad; ++i) {
        const float s = random().range(0.3f, tamanoPalabra);
        instantiate(objPalabras, &gameObject(), {}, {}, {s, s, 0}).setActive(true);
        if (i + 1 < cantidad) co_await engine::wait(cadaCuantoUnaPalabra);
    }
}

}  // namespace game
