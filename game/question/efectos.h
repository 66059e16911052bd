// The screen's named sound effects, on the scene object "Sonidos". A screen without that object
// plays nothing.
#pragma once

#include <string_view>

#include "engine/behaviour.h"

namespace game {

// Calls the effect `op` ("presionaBotoncito", "ruiditoGanar", ...) of the screen's sound script.
void efecto(const engine::Behaviour& quien, std::string_view op);

}  // namespace game
