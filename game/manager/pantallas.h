// The screen parts the manager hands what it reads, as the manager sees them. The screens'
// scripts implement them (game/avatar, game/question), so the manager never includes a
// screen's script and the screen work stays with the screen.
#pragma once

#include "net/wire.h"

namespace game {

// An avatar view: shows a stored avatar record.
class vistaDeAvatar {
public:
    virtual ~vistaDeAvatar() = default;
    // Shows the record's parts and, with `botonera`, opens the editor panel.
    virtual void ponerValoresDesdeBase(const net::Avatar& avatar, bool botonera) = 0;
};

}  // namespace game
