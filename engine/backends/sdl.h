// The window backend: an SDL2 window showing the 1280 × 720 canvas scaled to fit, texts with
// SDL2_ttf (DejaVu Sans), pictures rasterised from SVG with librsvg, sound with SDL2_mixer.
// Mouse presses go to buttons and input fields; typed keys to the focused input field and to
// the scripts' key handlers.
#pragma once

#include <memory>
#include <string>

#include "engine/backend.h"
#include "engine/runtime.h"

namespace engine {

// Opens the window; nullptr (and the reason in `error`) when there is no display.
std::unique_ptr<Backend> makeSdlBackend(const Settings& settings, std::string& error);

}  // namespace engine
