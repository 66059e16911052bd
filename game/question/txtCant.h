// A small label holder: the "+N" label of the coins won on the level map.
#pragma once

#include "engine/behaviour.h"
#include "engine/ui.h"

namespace game {

class txtCant : public engine::Behaviour {
public:
    engine::Text* texui = nullptr;
};

}  // namespace game
