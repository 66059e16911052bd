// The clock of "juego3", on "reloj" (which carries its button): a countdown that loses the level
// when it runs out, time bought with coins that fly from the money bar into "bntReloj", and a
// watch that freezes it while the question label still says the connection is lost.
#pragma once

#include <cstdint>
#include <string>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "engine/ui.h"

namespace game {

// The coins a purchase costs, whatever the threshold.
inline constexpr int kPrecioDelReloj = 10;

class bntRelojScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the screen.
    engine::Image* verde = nullptr;  // the ring; its fill shows the time left
    engine::Text* txtNumero = nullptr;
    int valor = 0;  // seconds left; at start the full time (at least 1)
    float valorAbsoluto = 0;
    float fillAmount = 1;
    engine::Template monedita;  // a clock coin
    int valorParaResetearReloj = 0;  // coins the bar must hold to buy (at least 10); coins that fly
    engine::SoundSource* casetera = nullptr;
    std::string exclamaSound;
    engine::GameObject* TxtPresionaReloj = nullptr;
    engine::GameObject* reiniciaNoConection = nullptr;
    bool noFunciona = false;  // the connection is taken as lost: the countdown is frozen
    engine::Button* boton = nullptr;
    engine::Animator* an = nullptr;

    void start() override;
    void iniciar();
    void ExclamationFuncon();
    void funcionPresionaTextoMuestra();
    void presionarReloj();
    // A clock coin landed: the full time again.
    void reiniciar();

    // The level's state (ajustarAyudas): the button works while the board is complete and the
    // level goes on; the level's end stops the countdown, a resumed level refills and restarts it.
    void estadoDelNivel(bool tableroListo, bool terminado);
    // The balance a purchase needs: the larger of the threshold and the price.
    int saldoNecesario() const;
    bool detenido() const { return detenido_; }

private:
    engine::Routine contador();
    engine::Routine comprobarInternet();
    engine::Routine traspasodeMonedasAReloj();
    engine::Routine ocultarTexto();
    void mostrarLleno();
    std::uint64_t cuenta_ = 0, texto_ = 0;
    bool permitido_ = false;
    bool detenido_ = false;
    int monedasEnVuelo_ = 0;
};

}  // namespace game
