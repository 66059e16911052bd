// What the helps of the question screen share.
//
//   1. the level's state, handed on by the keyboard
//   2. the hidden answers a help aims at
//   3. the player's stars and items: the manager holds the only counts, the screen shows copies
//   4. a help's button: switched by the level, locked for a while after a use
//   5. a thrown help's flight
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace game {

class valorPalabraScript;

// ---- 1. the level's state ------------------------------------------------------------------

// The keyboard (letraScript::actualizarTeclado) calls this whenever its state changes: the star
// help follows the keys (`entradaAbierta`); the star button, bomb, scissors and clock follow the
// board and the level's end alone. The clock also stops at the end and starts again when a lost
// level is resumed.
void ajustarAyudas(const engine::Behaviour& teclado, bool entradaAbierta, bool tableroListo, bool terminado);

// True while one of the screen's panels shows: the win and loss panels, the continue panel and
// the star offer.
bool hayPanelAbierto(const engine::Behaviour& quien);

// ---- 2. hidden answers ---------------------------------------------------------------------

// The answer slots not yet found or opened, in the order the scene finds them.
std::vector<valorPalabraScript*> casillasOcultas(const engine::Behaviour& quien);
// One of them drawn with a uniform index; nullptr when none is hidden.
valorPalabraScript* casillaOcultaAlAzar(const engine::Behaviour& quien);

// ---- 3. stars and items ----------------------------------------------------------------------

// Adds `delta` to the manager's stars, saves the player at once and shows the new count on the
// star button; the jar too when `tambienElTarro` (reward stars reach it one landing at a time).
void cambiarEstrellas(const engine::Behaviour& quien, int delta, bool tambienElTarro);
// Shows the manager's stars on the star button (and on the jar when asked).
void mostrarEstrellas(const engine::Behaviour& quien, bool tambienElTarro);

// ---- 4. a help's button ----------------------------------------------------------------------

// Interactable while the level allows it and no use has locked it.
class BotonDeAyuda {
public:
    engine::Button* boton = nullptr;
    // Takes the button of `objeto` and sets it as the level allows so far.
    void tomar(const engine::GameObject& objeto) { boton = objeto.getOrNull<engine::Button>(); aplicar(); }
    void permitir(bool si) { permitido_ = si; aplicar(); }
    void bloquear(bool si) { bloqueado_ = si; aplicar(); }
    bool permitido() const { return permitido_; }
    bool bloqueado() const { return bloqueado_; }
    // Locked for the seconds after a use, longer than a flight; a routine of the help's behaviour.
    engine::Routine bloquearUnRato();

private:
    void aplicar() {
        if (boton) boton->interactable = permitido_ && !bloqueado_;
    }
    bool permitido_ = false;
    bool bloqueado_ = false;
};

// The colour of a help's button: opaque white while it can be used, else black at 35/255.
void colorearBoton(engine::GameObject* boton, bool operable);

// ---- 5. a thrown help's flight -------------------------------------------------------------

// Writes a flight's start (its local position once placed) and its target to the debug log.
void registrarVuelo(engine::Vec3 inicio, engine::Vec3 objetivo);

}  // namespace game
