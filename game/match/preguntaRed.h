// The match question "RedJuego": the question of the square the piece stopped on, its answer
// slots "texto0" … "texto7" (tag "objetoPalabra"), the match keyboard and the panels.
//
//   RedLeerPregunta         loads the question under the cover "loadingRed"; without a board,
//                           a notice and back to the list
//   RedLetraScript          every key ("Tecla" + letter, "TeclaBorrar", "TeclaEspacio") and the
//                           enter "btnEnviarRed", whose copy keeps the strikes and ends the screen
//   ContinuarONOScript      the lose panel "PanelPerdedorRed": a replay after a watched video
//                           (the ad service pays the video "repetir" by these operations' names),
//                           or back to the list
//   RedTriunfadorBTNSxript  the match-winner panel's button
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui.h"
#include "game/manager/pantallas.h"

namespace game {

class RedLeerPregunta : public engine::Behaviour, public pantallaDePartida {
public:
    engine::GameObject* loadingPantalla = nullptr;
    engine::GameObject* aviso = nullptr;  // shown when no board could be read
    engine::Text* txtCasilla = nullptr;   // the square whose question this is
    double esperaAviso = 3;               // the notice shows this long, then the list opens
    float tima = 0;
    bool listo = false;

    void start() override;
    void update() override;

    // True once the answers are on the board: the keyboard takes words from then on.
    bool tableroListo() const { return tableroListo_; }

    void mostrarPreguntaDePartida(const std::string& pregunta) override;
    void colocarRespuestasDePartida(const std::vector<net::Respuestas>& respuestas) override;

private:
    engine::Routine leer();
    bool tableroListo_ = false;
};

class RedLetraScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the keys.
    std::string letra;
    engine::GameObject* letraTxt = nullptr;
    bool esEnter = false;
    engine::GameObject* _panelGanador = nullptr;
    engine::GameObject* _panelPerdedor = nullptr;
    engine::GameObject* GAnadorDeTorneo = nullptr;
    std::vector<engine::GameObject*> perdedores;  // the strike marks "Perdedor1" … "Perdedor3"
    // State (the enter's copy).
    std::string palabraIngresada;
    bool existePalabra = false;
    int variablePerdedor = 0;

    void start() override;

    void presionoLetra();
    void borrarLetra();
    void enterDesdeTeclado();
    void enter();
    void Ganaste();
    void sonidoPresionaLetra();
    engine::Routine mostrarPanelGanador();

    // The question has been won or lost: no key takes a press any more.
    bool terminado() const { return terminado_; }
    // Turns every key of the screen (tag "teclaRed") on or off.
    void teclado(bool abierto);

private:
    void perdio();
    bool terminado_ = false;
};

class ContinuarONOScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    engine::GameObject* butonVolver = nullptr;
    engine::GameObject* btnRepetir = nullptr;  // the replay button
    bool destrabar = false;  // a rewarded video was watched to its end: a replay is paid for
    engine::GameObject* admob1 = nullptr;
    engine::GameObject* admob2 = nullptr;

    void vioTodoElVideo();
    void reiniciarPoderContinuarRepiteLevel();
    void leDaOtraOportunidad();
    void CancelarYVolverAlInicio();
};

class RedTriunfadorBTNSxript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    void volverAExisteNombre();
};

}  // namespace game
