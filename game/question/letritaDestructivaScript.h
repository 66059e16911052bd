// One flying letter (tag "letritaDestructiva"): scatters until every letter of its word exists,
// then flies into the slot that the word opened and sets off its reveal.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/sound.h"
#include "engine/ui.h"

namespace game {

class valorPalabraScript;

class letritaDestructivaScript : public engine::Behaviour {
public:
    engine::Text* texto = nullptr;
    float randomPalabraDistancia = 0;
    float rapidezDePalabritaPrimero = 0;
    float rapidezDePalabrita = 0;
    engine::SoundSource* casetera1 = nullptr;
    std::string laser;
    // Flies towards `destino`, or, without one, the last slot that `txt` opens. Slots live as
    // long as the screen, and so does the flight.
    engine::Routine viaje(std::string txt, valorPalabraScript* destino = nullptr);
};

}  // namespace game
