// The word swarm on "AgrupadorDepalabras": answer words taken at random from the answer list
// fly from the swarm's point into "FinalDeLasPalabas". Decorative.
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/scene.h"

namespace game {

class agreupadorScript : public engine::Behaviour {
public:
    engine::Template objPalabras;
    int cantidad = 0;
    float cadaCuantoUnaPalabra = 0;
    float tamanoPalabra = 1;
    void start() override;

private:
    engine::Routine crearPalabras();
};

// True for an entry of the answer list that a flying word may show: not empty, no digit (ids
// and points are skipped).
bool esPalabraParaEnjambre(const std::string& entrada);
// Whether the list holds any such entry.
bool hayPalabraParaEnjambre(const std::vector<std::string>& lista);

}  // namespace game
