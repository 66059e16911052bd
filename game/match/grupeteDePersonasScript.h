// The strip of players along the bottom of the match list "RedBuscarOponente": the avatars and
// names of up to five other players the server suggests, and the player himself in the last
// place.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace game {

class GrupeteDePersonasScript : public engine::Behaviour {
public:
    // Settings of the strip.
    engine::Template avatar;                  // the empty avatar
    std::vector<engine::GameObject*> parents;  // six places
    std::vector<engine::Text*> textos;         // their names
    float escala = 0.16f;                      // the avatars' size in each place
    engine::Vec3 lugarAvatar{-40, 0, 0};       // where an avatar stands in its place
    double esperaMaxima = 10;                  // the suggestions' fetch is waited for this long

    void start() override;
    engine::Routine ponerAvataresYnombres();
};

}  // namespace game
