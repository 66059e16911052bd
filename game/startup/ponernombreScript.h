// The menu's greeting: "Hola, " + the player's name + "!!!", refreshed every frame.
#pragma once

#include "engine/behaviour.h"

namespace game {

class ponernombreScript : public engine::Behaviour {
public:
    engine::GameObject* texto = nullptr;  // the object whose label shows the greeting
    void update() override;
};

// The greeting for a name.
std::string saludoPara(const std::string& nombre);

}  // namespace game
