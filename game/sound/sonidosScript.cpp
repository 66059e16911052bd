/*
 * Plays a screen's effects and music by name and applies one mute flag, `traspaso.Silencio`, kept
 * by the manager. The effect methods each hand one clip to one source through tocar(). The mute
 * switch only writes the flag; verificaSonidoScript reads it on every update and turns it into
 * volume, so a muted clip runs on silently. Entry music takes another path: start() finds the
 * object's own source and a routine plays it after a delay.
 */
#include "game/sound/sonidosScript.h"

#include "game/manager/manejadorScript.h"

namespace game {

// ---- effects ----------------------------------------------------------------------------------

void sonidosScript::registerOperations(engine::Operations& ops) {
    ops.add("presionaBotoncito", &sonidosScript::presionaBotoncito);
    ops.add("ruiditoGanar", &sonidosScript::ruiditoGanar);
    ops.add("ruiditoPerder", &sonidosScript::ruiditoPerder);
    ops.add("ganoPartida", &sonidosScript::ganoPartida);
    ops.add("perdiooPartida", &sonidosScript::perdiooPartida);
    ops.add("Gana2", &sonidosScript::Gana2);
    ops.add("pideAyuda", &sonidosScript::pideAyuda);
    ops.add("pideAyuda2", &sonidosScript::pideAyuda2);
    ops.add("ayudaSonidoEstrella", &sonidosScript::ayudaSonidoEstrella);
    ops.add("iniciaMusica", &sonidosScript::iniciaMusica);
    ops.add("iniciaNivelFuncion", &sonidosScript::iniciaNivelFuncion);
}

// A source that was never set makes the effect silent, so a screen can do without some of them.
void sonidosScript::tocar(engine::SoundSource* fuente, const std::string& c) {
    if (fuente) fuente->play(c);
}

void sonidosScript::presionaBotoncito() { tocar(grabadora, burbujita); }
// The win and lose noises share one source, as do ganoPartida and perdiooPartida, so the two
// results of a pair compete for it; Gana2 has its own.
void sonidosScript::ruiditoGanar() { tocar(grabadoraDeGanarOPerder, acierto); }
void sonidosScript::ruiditoPerder() { tocar(grabadoraDeGanarOPerder, _error); }
void sonidosScript::ganoPartida() { tocar(grabadoraPartidaTerminada, _GanoPartida); }
void sonidosScript::perdiooPartida() { tocar(grabadoraPartidaTerminada, _PerdioPartida); }
void sonidosScript::Gana2() { tocar(grabadoraGanador2, _GanoPartida2); }
void sonidosScript::pideAyuda() { tocar(grabadoraMonedasCaen, _moneditas); }
void sonidosScript::pideAyuda2() { tocar(grabadoraMonedasCaen, _moneditas); }
void sonidosScript::ayudaSonidoEstrella() { tocar(grabadoraAyuda, _ayudaBlop); }
void sonidosScript::iniciaMusica() { tocar(grabadoraMusica, _musica1); }
void sonidosScript::iniciaNivelFuncion() { tocar(grabadoraIniciaNivel, _iniciaNivel); }

// ---- music ------------------------------------------------------------------------------------

void musicaDeFondoScript::registerOperations(engine::Operations& ops) {
    ops.add("sonidoDeFondoFuncion", &musicaDeFondoScript::sonidoDeFondoFuncion);
}

void musicaDeFondoScript::sonidoDeFondoFuncion() {
    if (casetera) casetera->play(sonidoDeFondo);
}

void ejcucionMusicaEntradaScript::registerOperations(engine::Operations& ops) {
    ops.add("ejecutarSonido", &ejcucionMusicaEntradaScript::ejecutarSonido);
}

void ejcucionMusicaEntradaScript::start() {
    grabadora = gameObject().getOrNull<engine::SoundSource>();
    startRoutine(ejecutarSonido());
}

engine::Routine ejcucionMusicaEntradaScript::ejecutarSonido() {
    if (!grabadora) co_return;
    // The clip goes onto the source here because the play() at the end names none.
    grabadora->clip = audio;
    float t = 0;
    // With frames of 0.02 s and a TiempoEspera of 0.05, t reaches 0.06 on the third pass and the
    // loop ends; at 0 it is skipped.
    while (t < TiempoEspera) {
        t += deltaTime();
        co_await engine::wait(0.01);
    }
    grabadora->play();
}

// ---- mute -------------------------------------------------------------------------------------

void desactivaMusicaScript::registerOperations(engine::Operations& ops) {
    ops.add("silenciar", &desactivaMusicaScript::silenciar);
}

void desactivaMusicaScript::start() {
    if (cruz) cruz->setActive(elManejador(*this).traspaso.Silencio);
}

void desactivaMusicaScript::silenciar() {
    manejadorScript& m = elManejador(*this);
    // The cross, when set, decides the direction: if it shows, this press brings sound back. Flag
    // and cross change together so they keep agreeing.
    if (cruz && cruz->activeSelf()) {
        m.traspaso.Silencio = false;
        cruz->setActive(false);
    } else {
        m.traspaso.Silencio = true;
        if (cruz) cruz->setActive(true);
    }
}

void verificaSonidoScript::update() {
    // Without a manager the sound counts as on.
    const manejadorScript* m = elManejadorOrNull(*this);
    const float volumen = m && m->traspaso.Silencio ? 0.0f : 1.0f;
    // This overwrites the volume on every update, so a level set elsewhere does not last.
    for (engine::SoundSource* s : gameObject().getAll<engine::SoundSource>()) s->volume = volumen;
}

}  // namespace game
