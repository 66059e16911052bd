// The avatar editor's start on "seleccionAvatar": builds the player's own avatar under "Canvas"
// with the editor panel open.
#pragma once

#include "engine/behaviour.h"
#include "engine/scene.h"

namespace game {

class avataryTecladoScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::Template avatar;  // the avatar template

    void start() override;
    void iniciarAvatarYTeclado();

    // Where the editor's avatar goes under "Canvas", and its scale.
    static constexpr float kX = 3.9f;
    static constexpr float kY = 121;
    static constexpr float kEscala = 1;
};

}  // namespace game
