// The letter flight of a found word, on the scene object "ContenedorLetritas": one flying
// letter per character of the typed word, each heading for the slot it opened.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/scene.h"

namespace game {

class valorPalabraScript;

class contenedorLetritasDesScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::Template letritaDestructiva;
    std::string palabraFormada;
    float sizeLetra = 1;
    float tamanoPalabra = 0;  // characters of palabraFormada
    float cadaCuantoUnaPalabra = 0;
    // The letters of the typed word; each heads for the last slot that the word opens.
    engine::Routine creadorDePalabrasAnimacion();
    // The same flight aimed at one slot: a guess that opens two slots sends one flight to each,
    // so neither stays covered.
    engine::Routine creadorDePalabrasAnimacionHacia(valorPalabraScript* casilla);

private:
    engine::Routine lanzar(valorPalabraScript* casilla);
};

}  // namespace game
