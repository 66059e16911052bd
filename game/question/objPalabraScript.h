// One flying word of the swarm (tag "objPalabra").
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/sound.h"
#include "engine/ui.h"

namespace game {

class objPalabraScript : public engine::Behaviour {
public:
    engine::Text* texto = nullptr;
    // The manager's answer list, taken when the word starts (read where it is: it is large).
    const std::vector<std::string>* palabras = nullptr;
    float rapidezDePalabritaPrimero = 0;
    float rapidezDePalabrita = 0;
    float maxDistance = 0;
    float randomPalabraDistancia = 0;
    engine::SoundSource* casetera1 = nullptr;
    std::string gotita;
    void start() override;

private:
    engine::Routine vuelo();
};

}  // namespace game
