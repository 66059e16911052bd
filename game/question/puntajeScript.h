// The money bar "Puntaje" (tag "barraDinero"): the on-screen score, which is also the coin
// balance, and the charges made against it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/sound.h"
#include "engine/ui.h"

namespace game {

class puntajeScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    int puntaje = 0;
    engine::GameObject* puntajeTxt = nullptr;
    engine::Particles* puntajeParticulas = nullptr;
    engine::SoundSource* grabadora = nullptr;
    std::string audio;
    engine::Text* scoreText = nullptr;
    float animationDuration = 1;
    engine::Animator* an = nullptr;

    void start() override;
    void colocarPuntaje(int puntos);
    void restarPuntaje(int puntos);
    void restarPuntaje2(int puntos);
    void SubtractScore(int amount, bool fueConCosto);
    void ejecutarSonidoDeMoneda();
    void animGolpeaMonedira();
    void muestraQueSaca();

    // The value the bar shows now (it lags behind `puntaje` during a count-down).
    int mostrado() const { return mostrado_; }

private:
    void mostrar(int valor);
    engine::Routine cuentaRegresiva();
    int mostrado_ = 0;
    int desde_ = 0;
    float t_ = 0;
    std::uint64_t cuenta_ = 0;  // the running count-down, 0 when none
};

}  // namespace game
