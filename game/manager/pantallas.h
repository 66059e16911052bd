// The screen parts the manager hands what it reads, as the manager sees them. The screens' own
// scripts implement them (the avatar view, the match question screen), so the manager never
// includes a screen's script and the screen work stays with the screen.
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

}  // namespace game
