// The ad-paid guess of "juego3", on "AdivinaAds": after a watched video a random hidden answer
// opens; once `maximosPorJugada` of its videos have closed in the level, it is spent.
//
// Its button "btnAdivinaAds" is hidden until a video has loaded, then in one of three states:
// in ("botonAdsAparece"), out after a video that failed to show ("botonAdsDesaparece") and spent
// ("botonAdsDesaparecido"). It is interactable only in, while a video is loaded and while the
// level is played.
#pragma once

#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/ui.h"

namespace game {

class valorPalabraScript;

class advinaScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the screen.
    engine::Button* boton = nullptr;
    engine::Animator* an = nullptr;
    int maximosPorJugada = 2;
    std::vector<engine::GameObject*> grupoObjetos;  // shown once a video is ready
    // State of the level.
    int cuantosVan = 0;
    bool noDebeApaarcer = false;

    // Hides the group; checks for a video 2.5 s after the screen starts, then every 10.5 s.
    void start() override;
    void update() override;
    void verificar();
    void aparecer();
    void desaparecer();
    void desaparecido();
    // One video of this help closed.
    void sumarVez();
    // The reward: opens a random hidden answer. False, and nothing opens, when the level is not
    // being played or no answer is hidden.
    bool adivinarPalabra();

    enum class Estado { Oculto, Adentro, Afuera, Gastado };
    Estado estado() const { return estado_; }

private:
    bool jugando() const;
    // The hit on the slot picked, and 0.3 s later the reveal on one still hidden.
    engine::Routine LoAdivinaAds(engine::Ref<valorPalabraScript> objetivo);
    Estado estado_ = Estado::Oculto;
};

}  // namespace game
