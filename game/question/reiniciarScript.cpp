/*
 * Gives a lost question its two ways out: playing on after a rewarded video, or leaving for the
 * level scene. Both zero the same three counters in the manager's pregunta. The end of the video
 * only raises vioAdsCompleta, which continuarConAds reads later; leaving runs through
 * volverInicio, which schedules volviendoo for the scene change.
 */
#include "game/question/reiniciarScript.h"

#include "engine/sound.h"
#include "game/manager/manejadorScript.h"
#include "game/question/letraScript.h"

namespace game {

void reiniciarScript::registerOperations(engine::Operations& ops) {
    ops.add("continuarConAds", &reiniciarScript::continuarConAds);
    ops.add("vioTodaLaPubli", &reiniciarScript::vioTodaLaPubli);
    ops.add("volverInicio", &reiniciarScript::volverInicio);
    ops.add("volviendoo", &reiniciarScript::volviendoo);
}

void reiniciarScript::start() { vioAdsCompleta = false; }

engine::Routine reiniciarScript::continuarConAds() {
    // The flag is read only after this wait, so a vioTodaLaPubli arriving within the 0.7 s still
    // counts.
    co_await engine::wait(0.7);
    // Only a video watched to its end (vioTodaLaPubli) sets vioAdsCompleta; without one this
    // does nothing.
    if (vioAdsCompleta) {
        manejadorScript& m = elManejador(*this);
        m.pregunta.contadorLetra = 0;
        m.pregunta.conteoIncorrecto = 0;
        m.pregunta.conteoCorrecto = 0;
        for (engine::GameObject* marca : findAllWithTag("perdedor")) marca->setActive(false);
        if (auto* teclado = findOrNull<letraScript>("btnEnviar")) teclado->reanudarJuego();
        if (auto* g = findOrNull<engine::SoundSource>("GrabadoraGanarecompensa")) g->play();
        gameObject().setActive(false);
    }
    // Lowered on both outcomes, so one watched video pays for one continuation.
    vioAdsCompleta = false;
}

void reiniciarScript::vioTodaLaPubli() { vioAdsCompleta = true; }

void reiniciarScript::volverInicio() {
    if (engine::GameObject* admob = findOrNull("admob")) admob->sendMessage("DestroyBanner");
    if (loading) loading->setActive(true);
    invoke("volviendoo", 0.4);
}

void reiniciarScript::volviendoo() {
    manejadorScript& m = elManejador(*this);
    m.pregunta.contadorLetra = 0;
    m.pregunta.conteoIncorrecto = 0;
    m.pregunta.conteoCorrecto = 0;
    loadScene(escena::indicadornivel2);
}

}  // namespace game
