// The question controller of "juego3", on the scene object "leerPregunta": paces the opening
// of the screen, chooses a question for the player's level, builds the answer board one slot
// at a time and keeps the count of answers still hidden. Also builds the suggestion buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/scene.h"

namespace game {

class leerPreguntaScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the screen.
    engine::GameObject* panelVideo = nullptr;
    engine::Template zorbani;
    engine::Template objetoAutoCompletado;
    engine::GameObject* parentAutocom = nullptr;
    engine::GameObject* loadingPantalla = nullptr;
    engine::Template objetoPalabra;
    engine::GameObject* recuadroNegro = nullptr;
    engine::Animator* animation = nullptr;  // the board's; "Completo" means ready to be filled
    engine::GameObject* soniditos = nullptr;  // the screen's sound effects ("Sonidos")
    std::vector<engine::GameObject*> bases;   // slot places, in board order
    // State.
    int CantidadDeRespuestas = 0;
    std::string idPregunta;
    std::vector<std::string> ids;  // start index of each candidate's row, in decimal
    // True once the last slot is on the board: until then the keyboard takes no input.
    bool tableroListo = false;

    void start() override;

    engine::Routine zorbaniEntraEnAccion();
    engine::Routine inicia();
    engine::Routine desactivar();
    engine::Routine leerLaPreguntaSegunNivel();
    void habilitarPanelLaContinuacionDelJuego();
    void DeshabilitarPanelLaContinuacionDelJuego();
    engine::Routine autoCompletado(std::string palabraIngresada);

private:
    void elegirPregunta();
};

// Up to `cuantas` entries of `lista` that begin with `prefijo` (same characters, same case), in
// list order, repeats kept: the suggestions for a typed text.
std::vector<std::string> sugerencias(const std::vector<std::string>& lista, std::string_view prefijo,
                                     std::size_t cuantas = 5);

}  // namespace game
