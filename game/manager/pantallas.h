// The screen parts the manager hands what it reads, as the manager sees them. The screens' own
// scripts implement them (the avatar view, the match question screen, the match list's slots,
// search control and challenge panel), so the manager never includes a screen's script and the
// screen work stays with the screen.
#pragma once

#include <string>
#include <vector>

#include "net/wire.h"

namespace game {

// An avatar view: shows a stored avatar record.
class vistaDeAvatar {
public:
    virtual ~vistaDeAvatar() = default;
    // Shows the record's parts and, with `botonera`, opens the editor panel.
    virtual void ponerValoresDesdeBase(const net::Avatar& avatar, bool botonera) = 0;
};

// The match question screen: shows what the match loaders read.
class pantallaDePartida {
public:
    virtual ~pantallaDePartida() = default;
    // The match question's text, as soon as it is read.
    virtual void mostrarPreguntaDePartida(const std::string& pregunta) = 0;
    // Its answers, in the server's order, once they are read.
    virtual void colocarRespuestasDePartida(const std::vector<net::Respuestas>& respuestas) = 0;
};

// A slot of the match list (the object "slot" + its number).
class casillaDePartida {
public:
    virtual ~casillaDePartida() = default;
    // Whether the player has a challenge out in this slot.
    virtual void ponerSolicitudEnviada(bool enviada) = 0;
    // The match in play in this slot, the player being its host (side 1) or its guest (side 2).
    virtual void completarDesdeServidor(const net::Desafioo& partida, bool anfitrion) = 0;
    // The opponent has played since the player's last move: the player's turn.
    virtual void leTocaJugar() = 0;
};

// The match list's search control (the object "buscadorDesafio").
class buscadorDePartida {
public:
    virtual ~buscadorDePartida() = default;
    // A search found no challenge to offer.
    virtual void noHuboOponentes() = 0;
};

// The challenge panel: told how the confirmation of its challenge ended.
class desafioDePartida {
public:
    virtual ~desafioDePartida() = default;
    // True once the match record names the player as guest; false when it never did.
    virtual void desafioConfirmado(bool confirmado) = 0;
};

// The fixed-row leaderboard table: rows "posicion1" … "posicion10".
class tablaFijaDePosiciones {
public:
    virtual ~tablaFijaDePosiciones() = default;
    // Row `fila` (1 to 10) shows a player: rank, name, score and numbered avatar; the player's
    // own row is marked.
    virtual void mostrarFila(int fila, const net::posicionPErsonaje& jugador, bool esElJugador) = 0;
    // Row `fila` (1 to 3) shows one of the best three: name and score only.
    virtual void mostrarMejor(int fila, const net::ListMejor& mejor) = 0;
};

// The question form: told how a send ended.
class formularioDePregunta {
public:
    virtual ~formularioDePregunta() = default;
    // True when the question and every answer were stored.
    virtual void preguntaEnviada(bool enviada) = 0;
};

}  // namespace game
