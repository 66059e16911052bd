/*
 * Holds the score during play and shows it on the bar. It starts from the manager's figure; gains
 * change only puntaje, while charges also write it back and have the manager update the user's
 * data. A charge through SubtractScore takes effect at once, and a routine then lowers the shown
 * number, so mostrado_ may stand above puntaje for a while.
 */
#include "game/question/puntajeScript.h"

#include "engine/math.h"
#include "game/manager/manejadorScript.h"

namespace game {

void puntajeScript::registerOperations(engine::Operations& ops) {
    ops.add("colocarPuntaje", &puntajeScript::colocarPuntaje);
    ops.add("restarPuntaje", &puntajeScript::restarPuntaje);
    ops.add("restarPuntaje2", &puntajeScript::restarPuntaje2);
    ops.add("ejecutarSonidoDeMoneda", &puntajeScript::ejecutarSonidoDeMoneda);
    ops.add("animGolpeaMonedira", &puntajeScript::animGolpeaMonedira);
    ops.add("muestraQueSaca", &puntajeScript::muestraQueSaca);
}

void puntajeScript::start() {
    puntaje = elManejador(*this).jugador.puntaje;
    mostrar(puntaje);
    grabadora = gameObject().getOrNull<engine::SoundSource>();
    if (grabadora) grabadora->clip = audio;
}

void puntajeScript::mostrar(int valor) {
    mostrado_ = valor;
    if (puntajeTxt) puntajeTxt->get<engine::Text>().text = std::to_string(valor);
    if (scoreText) scoreText->text = std::to_string(valor);
}

void puntajeScript::colocarPuntaje(int puntos) {
    if (puntajeParticulas) puntajeParticulas->play();
    // Not written to the manager here: the gain gets there with the next charge or when the level
    // is won.
    puntaje += puntos;
    mostrar(puntaje);
}

void puntajeScript::restarPuntaje(int puntos) {
    puntaje -= puntos;
    mostrar(puntaje);
    manejadorScript& m = elManejador(*this);
    m.jugador.puntaje = puntaje;
    m.actualizarDatosUsuario();
}

void puntajeScript::restarPuntaje2(int puntos) { restarPuntaje(puntos); }

void puntajeScript::SubtractScore(int amount, bool fueConCosto) {
    manejadorScript& m = elManejador(*this);
    if (fueConCosto) {
        // The charge is made at once and kept; only the bar counts down to it. A second charge
        // during the count-down retargets it from where the bar stands.
        desde_ = mostrado_;
        puntaje -= amount;
        m.jugador.puntaje = puntaje;
        t_ = 0;
        if (an) an->play("puntajeResta");
        // A running count-down picks up the new start, target and time by itself; a second routine
        // would advance t_ twice per frame.
        if (cuenta_ == 0 || !routineRunning(cuenta_)) cuenta_ = startRoutine(cuentaRegresiva());
    }
    m.actualizarDatosUsuario();
}

engine::Routine puntajeScript::cuentaRegresiva() {
    co_await engine::nextFrame();
    // colocarPuntaje and restarPuntaje set mostrado_ to the score themselves, which ends this loop
    // at its next check.
    while (mostrado_ > puntaje) {
        t_ += deltaTime();
        const float f = engine::glideProgress(t_, animationDuration);
        const double v = desde_ + (static_cast<double>(puntaje) - desde_) * f;
        // From 100 down to 70, a progress of 0.5 shows 85; max keeps the number from dropping
        // below the target.
        mostrar(std::max(puntaje, static_cast<int>(std::floor(v))));
        if (mostrado_ <= puntaje) break;
        co_await engine::nextFrame();
    }
    mostrar(puntaje);
    if (an) an->play("normalMoneda");
    cuenta_ = 0;
}

void puntajeScript::ejecutarSonidoDeMoneda() {
    if (grabadora) grabadora->play();
}

void puntajeScript::animGolpeaMonedira() {
    if (an) an->play("golpeaMoneda");
}

void puntajeScript::muestraQueSaca() {
    if (an) an->play("sacaDinero");
}

}  // namespace game
