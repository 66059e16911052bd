// A strike mark ("Perdedor1", "Perdedor2", "Perdedor3", tag "perdedor").
#pragma once

#include "engine/animator.h"
#include "engine/behaviour.h"

namespace game {

class PerdedorScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::Animator* an = nullptr;
    // Plays the mark's going away and hides it 0.4 s later (the star that takes back a strike).
    engine::Routine desaparecer();
};

}  // namespace game
