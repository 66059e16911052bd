// The loss panel "PanelPerdedor": go on after a watched rewarded video, or back to the map.
#pragma once

#include "engine/behaviour.h"

namespace game {

class reiniciarScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    bool vioAdsCompleta = false;
    engine::GameObject* loading = nullptr;

    void start() override;
    engine::Routine continuarConAds();
    void vioTodaLaPubli();
    void volverInicio();
    void volviendoo();
};

}  // namespace game
