// The win panel "PanelGanador": stars by strikes, the star sequence, the payout of the coins
// won (one flying coin per coin) and the continue and back buttons.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/scene.h"

namespace game {

class ganadorScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the panel.
    engine::GameObject* estrella1 = nullptr;
    engine::GameObject* estrella2 = nullptr;
    engine::GameObject* estrella3 = nullptr;
    engine::GameObject* txtPuntaje = nullptr;  // the coins-won counter
    engine::GameObject* txtEstrellas = nullptr;
    engine::GameObject* buton = nullptr;
    engine::GameObject* butonVolver = nullptr;
    engine::Template moneditasVerdes;
    // False on the match question, whose money bar took each answer's points as it was found:
    // the panel shows the coins won and pays nothing more.
    bool pagaElTablero = true;

    void encender();
    void siguienteNivelActualizado();
    void volverInicio();
    void RedContinuarGAnaste();
    void RedVolver();

private:
    engine::Routine secuenciaEstrellas();
    engine::Routine pagar();
    std::vector<engine::GameObject*> mostradas_;
    std::vector<engine::Ref<engine::Animator>> animEstrellas_;
};

// Stars a won level pays for the strikes at the moment of the win (3, 2, 1, then none).
int estrellasPorFallos(int fallos);
// The coins of a board: the points of every slot the opponent did not find. Unreadable points
// count nothing; the sum is made in 64 bits and clamped to what a balance can hold.
int monedasDelTablero(const std::vector<engine::GameObject*>& casillas);
// a + b clamped to the 32-bit range.
int sumaAcotada(std::int64_t a, std::int64_t b);

}  // namespace game
