/*
 * Moves the show's host and gives him his voice. start() launches an endless routine that waits,
 * draws a number and passes it to elegirMovimiento, which drops the pick if a happy or sad
 * reaction is playing. Sounds and poses are separate behaviours: the animation methods do not call
 * them, and they are reached through the operations registered by name.
 */
#include "game/sound/zorbaniScript.h"

#include "engine/random.h"

namespace game {

// ---- animation --------------------------------------------------------------------------------

void zorbaniScript::registerOperations(engine::Operations& ops) {
    ops.add("zorbaniContento", &zorbaniScript::zorbaniContento);
    ops.add("zorbaniTriste", &zorbaniScript::zorbaniTriste);
    ops.add("zorbaniMostrandoArriba", &zorbaniScript::zorbaniMostrandoArriba);
    ops.add("zorbaniSeTocaPanza", &zorbaniScript::zorbaniSeTocaPanza);
    ops.add("zorbaniPensando", &zorbaniScript::zorbaniPensando);
    ops.add("MovimientosRandom", &zorbaniScript::MovimientosRandom);
}

void zorbaniScript::start() { startRoutine(MovimientosRandom()); }

// The five play methods do not look at the current state; only the idle path does, in
// elegirMovimiento.
void zorbaniScript::zorbaniContento() { if (an) an->play(estadoZorbani::contento); }
void zorbaniScript::zorbaniTriste() { if (an) an->play(estadoZorbani::triste); }
void zorbaniScript::zorbaniMostrandoArriba() { if (an) an->play(estadoZorbani::mostrandoArriba); }
void zorbaniScript::zorbaniSeTocaPanza() { if (an) an->play(estadoZorbani::seTocaPanza); }
void zorbaniScript::zorbaniPensando() { if (an) an->play(estadoZorbani::pensando); }

engine::Routine zorbaniScript::MovimientosRandom() {
    for (;;) {
        // The upper bound is left out, here and in the draw below. Draws of 17 and then 1 mean
        // that after 17 s he touches his belly. A dropped pick is not retried; the next chance
        // comes after a new wait.
        co_await engine::wait(random().range(15, 30));
        elegirMovimiento(random().range(0, 3));
    }
}

void zorbaniScript::elegirMovimiento(int c) {
    // A reaction is never interrupted by a fidget.
    if (!an || an->isInState(estadoZorbani::contento) || an->isInState(estadoZorbani::triste)) return;
    switch (c) {
        case 0: zorbaniMostrandoArriba(); break;
        case 1: zorbaniSeTocaPanza(); break;
        case 2: zorbaniPensando(); break;
        default: break;
    }
}

// ---- sounds -----------------------------------------------------------------------------------

void zorbaniSonidosScript::registerOperations(engine::Operations& ops) {
    ops.add("sonidoPiensa", &zorbaniSonidosScript::sonidoPiensa);
    ops.add("sonidoTocaLaPanza", &zorbaniSonidosScript::sonidoTocaLaPanza);
    ops.add("sonidoRisa", &zorbaniSonidosScript::sonidoRisa);
    ops.add("sonidoTriste", &zorbaniSonidosScript::sonidoTriste);
}

void zorbaniSonidosScript::tocar(const std::string& c) {
    if (casetera1) casetera1->play(c);
}

void zorbaniSonidosScript::sonidoPiensa() { tocar(PensativoSound); }
void zorbaniSonidosScript::sonidoTocaLaPanza() { tocar(gelatinasound); }

void zorbaniSonidosScript::sonidoRisa() {
    const std::string* risas[] = {&risaSound, &siBebe, &bienBebitoEntro, &obvio, &excelentePuntajeBebe};
    // The 5 is the length of the array above, so a new line needs both changed. A draw of 2 plays
    // bienBebitoEntro.
    tocar(*risas[random().range(0, 5)]);
}

void zorbaniSonidosScript::sonidoTriste() {
    const std::string* tristes[] = {&noVaEstar, &nolopuedoSoportar, &comoloUndisAlUltimo, &ayNoAparecio};
    // The 4 must match the array in the same way; the highest draw, 3, plays ayNoAparecio.
    tocar(*tristes[random().range(0, 4)]);
}

// ---- poses ------------------------------------------------------------------------------------

void poseZorbaniScript::registerOperations(engine::Operations& ops) {
    ops.add("ponerPose", &poseZorbaniScript::ponerPose);
}

// The name arrives by value and is moved into the image, which saves a second copy.
void poseZorbaniScript::ponerPose(std::string picture) {
    if (figura) figura->picture = std::move(picture);
}

}  // namespace game
