// The letter keyboard of "juego3": one copy on every key and one on the send button
// "btnEnviar". The send button's copy holds the state of the question: the word being judged,
// the strikes of the player and of the simulated opponent, and the win and loss panels.
//
//   1. keys: typing, deleting, sending, the physical keyboard
//   2. judging a guess (the player's, a help's, the opponent's)
//   3. strikes, win and loss
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/ui.h"

namespace game {

class leerPreguntaScript;

class letraScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the keys.
    engine::GameObject* LeerPregunta = nullptr;
    engine::Button* Enter = nullptr;
    int palabrasIncorrectas = 0;
    engine::GameObject* x1 = nullptr;
    engine::GameObject* x2 = nullptr;
    engine::GameObject* x3 = nullptr;
    int palabrasIncorrectas_opo = 0;
    engine::GameObject* x_opo1 = nullptr;
    engine::GameObject* x_opo2 = nullptr;
    engine::GameObject* x_opo3 = nullptr;
    std::string letra;
    engine::GameObject* letraTxt = nullptr;
    engine::GameObject* _panelGanador = nullptr;
    engine::GameObject* _panelPerdedor = nullptr;
    std::string palabraIngresada;
    bool esEnter = false;
    bool oponentePerdio = false;

    void start() override;

    // ---- 1. keys --------------------------------------------------------------------------
    void presionoLetra();
    void borrarLetra();
    void letraBorrada();
    void sonidoPresionaLetra();
    void enterDesdeTeclado();
    void enterayuda(int val);
    void enterOponente();
    // ---- 2. judging -----------------------------------------------------------------------
    void enter2(bool desdeAyuda);
    void enterDesdeOponente(bool desdeAyuda);
    void turnoDelOponente();
    void AnimaZorbaniContento();
    void AnimaZorbaniTriste();
    // ---- 3. strikes, win and loss ---------------------------------------------------------
    void palabraIncorrecta();
    void pierdeUnaVida();
    void perdioAnimation();
    void verificarSiGano(int ncantidad);
    void Ganaste();
    void palabraIncorrectaDelOponente();
    void verificarSiGanaOponente(int ncantidad);

    // The screen has ended (won or lost): nothing more is typed or judged.
    bool terminado() const { return terminado_; }
    // Whether the keyboard takes input: the board is complete, the screen has not ended and no
    // turn of the simulated opponent is under way.
    bool entradaAbierta() const;
    // Makes the keys, the send button and the suggestions interactable or not, as the state says,
    // and switches the helps with them (game/helps/ayudas.h).
    void actualizarTeclado();
    // Back to play after a loss was undone: strikes cleared, input open again, the clock refilled.
    void reanudarJuego();

private:
    leerPreguntaScript& leer() const;
    engine::Routine sonidoTecla();
    engine::Routine escribir(std::string l);
    engine::Routine mostrarGanador();
    void sugerir(const std::string& texto);
    void mostrarMarca(engine::GameObject* marca);
    // The level's end ends the opponent's turns too: its half-typed word goes unjudged.
    void terminarOponente();
    void teclaFisica(const engine::KeyPress& k);
    bool juzgando_ = false;
    bool terminado_ = false;
};

// The typed-word label "txtArmadoContenido" of the screen (loud: every keyboard screen has it).
engine::Text& etiquetaPalabra(const engine::Behaviour& quien);

// The match keyboard's counted typing: the manager counts (letraPresionada, letraBorrada) and
// the typed-word label shows what it counted.
void escribirLetraContada(const engine::Behaviour& tecla, const std::string& letra);
void borrarLetraContada(const engine::Behaviour& tecla);

}  // namespace game
