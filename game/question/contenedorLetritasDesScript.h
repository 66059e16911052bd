// The letter flight of a found word, on the scene object "ContenedorLetritas": one flying
// letter per character of the typed word, each heading for the slot it opened.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/scene.h"

namespace game {

class contenedorLetritasDesScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::Template letritaDestructiva;
    std::string palabraFormada;
    float sizeLetra = 1;
    float tamanoPalabra = 0;  // characters of palabraFormada
    float cadaCuantoUnaPalabra = 0;
    engine::Routine creadorDePalabrasAnimacion();
};

}  // namespace game
