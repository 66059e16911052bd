// The star that takes back a strike, on "EstrellitaBtn": one star flies to the highest strike
// mark showing, which goes, and the strikes are one fewer.
//
//   EstrellitaBtnScript   the button, with the player's stars ("txtCantEstrellitas")
//   EstrellaAnimScript    the flying star
#pragma once

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/helps/ayudas.h"

namespace game {

class EstrellitaBtnScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::GameObject* buttoncito = nullptr;
    engine::Template Estrellita;
    engine::Text* cantidadTxT = nullptr;
    int cantidad = 0;  // the manager's stars as shown

    void start() override;
    void presionarEstrella();
    // Every 2 s: white while a star and a strike are there to trade, else dark.
    void estaOperable();

    // Shows the manager's count anew.
    void mostrar();
    // The level switches the button (ajustarAyudas).
    void permitir(bool si) { boton_.permitir(si); }
    // A star that found no mark at its end: paid back and saved.
    void reembolsar();

private:
    engine::Routine pausarTemporalmente();
    BotonDeAyuda boton_;
};

class EstrellaAnimScript : public engine::Behaviour {
public:
    engine::Animator* an = nullptr;
    engine::Particles* particles = nullptr;
    // Set by the button that throws it.
    engine::Ref<engine::GameObject> objetivo;  // the mark picked when it was paid
    engine::Ref<EstrellitaBtnScript> boton;

    void start() override;

private:
    engine::Routine vuelo();
};

// The highest strike mark showing ("Perdedor3", then "2", then "1"), or nullptr.
engine::GameObject* marcaMasAlta(const engine::Behaviour& quien);

}  // namespace game
