// An answer slot of the board: one hidden answer with its eleven accepted forms and its points,
// on every object tagged "objetoPalabra" (made from the slot template of the question screen).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/sound.h"
#include "net/wire.h"

namespace game {

// The scale of a slot on the board; the slot's own animations key the same value.
inline constexpr float kEscalaCasilla = 0.934f;

// The points of an answer as the board accepts them: a decimal integer from 0 to 999.
// Anything else is an unreadable row.
bool valorLegible(std::string_view valor, int& puntos);

class valorPalabraScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the slot template.
    std::vector<std::string> imagesDaniadas;  // the cover after each cut, by the cuts still left
    engine::GameObject* txtPuntaje = nullptr;
    engine::GameObject* txtPalabra = nullptr;
    engine::GameObject* imagenGris = nullptr;
    engine::GameObject* imagenRoja = nullptr;
    engine::GameObject* imagenNumero = nullptr;
    // State.
    bool usada = false;        // found or opened: no longer takes part in matching
    bool descubierta = false;  // found on the match board
    std::string palabra;
    std::vector<std::string> Palabras;  // the main word, then the ten alternatives
    std::string palabra1, palabra2, palabra3, palabra4, palabra5, palabra6, palabra7, palabra8, palabra9,
        palabra10;  // as the match loader copies them
    std::string valor;
    bool descubiertaPorOponente = false;
    bool mostrarUnaVez = false;
    engine::SoundSource* casetera1 = nullptr;
    std::string seVaDestruyendoSound;
    int danioConTijera = 0;
    engine::Animator* an = nullptr;
    // False for a slot whose row could not be read: it stays on the board but was never
    // counted among the hidden answers, so opening it must not count either.
    bool contada = true;

    void start() override;

    // Fills the slot from its answer: the main word, the ten forms and the points.
    void colocarPuntajeYPalabra(const net::Respuestas& respuesta);
    // A slot of the match screen takes its answer as the match loader read it: the main word,
    // palabra1 … palabra10 and the points, and it is marked used.
    void colocarRespuestaDePartida(const net::Respuestas& respuesta);
    bool verificarSiExistePalabra(std::string_view xx) const;
    void acertadoyMostrarRespuesta();
    void acertadoyMostrarRespuestaDesdeAyuda();
    void acertadoyMostrarRespuestaDesdeElOponente();
    void verificaSiGana();
    engine::Routine LoDanioBomba();
    engine::Routine LoAdivinaAds();
    // The two steps of LoDanioBomba, for a bomb that checks its target between them: the hit
    // ("AtacadoPorBomba"), and, 0.3 s later, the reveal as a help's with the win test.
    void golpeDeBomba();
    void abrirDesdeAyuda();
    void LoDanioConTijeras();
    void animationGo();
    void mostrarValor();
    void sonidoLeGolpean();
    // Animation event of "RevelaPalabra": the cover and the place number go, the word and its
    // points show.
    void destaparCasilla();

private:
    // One answer fewer, once per slot: marks it used and lowers the hidden count.
    void marcarEncontrada();
    void playOwn(std::string_view state);
    engine::Routine golpeaYRevela();
    bool destapada_ = false;
};

}  // namespace game
