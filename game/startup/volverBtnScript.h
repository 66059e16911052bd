// The back buttons: to the menu at once, or to the level map after a short loading cover.
#pragma once

#include "engine/behaviour.h"

namespace game {

class volverBtnScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::GameObject* loading = nullptr;  // shown during the delay before the scene changes

    void volver();
    void volverIndicaNivel();
    void volverIndicaNivelPregunta();
    void volviendo();
    // The question form's way back: to the level map when the form was opened from it
    // (volverIndicaNivelPregunta), else to the menu (volver).
    void volverDePregunta();

    static constexpr double kDemora = 0.3;
};

}  // namespace game
