// A suggestion button of the keyboard (tag "btnAutoCompletado"): pressing it submits its word.
#pragma once

#include "engine/behaviour.h"
#include "engine/ui.h"

namespace game {

class btnAutoComScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::Text* textito = nullptr;
    void presionarAutocompletado();
};

}  // namespace game
