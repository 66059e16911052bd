/*
 * Counts the level's time down once a second, sells refills for coins and freezes while no
 * question has arrived. start launches two routines that meet in noFunciona: the connection watch
 * sets it, and the countdown skips its ticks while it is set. Level changes come in through
 * estadoDelNivel, which stops or restarts the countdown by the id kept in cuenta_. A purchase
 * charges the money bar once and throws coins, and reiniciar refills the time and counts one coin
 * as landed.
 */
#include "game/helps/bntRelojScript.h"

#include <algorithm>

#include "base/verify.h"
#include "game/coins/dineroMoneditasScript.h"
#include "game/question/leerPreguntaScript.h"
#include "game/question/letraScript.h"
#include "game/question/puntajeScript.h"

namespace game {

namespace {

constexpr double kPrimeraRevision = 1.8;  // seconds before the connection watch first looks
constexpr double kRevision = 0.5;
constexpr double kPista = 2.0;            // seconds the hint shows
constexpr int kAviso = 5;                 // seconds left when the warning comes (the label showed 6)

}  // namespace

void bntRelojScript::registerOperations(engine::Operations& ops) {
    ops.add("iniciar", &bntRelojScript::iniciar);
    ops.add("ExclamationFuncon", &bntRelojScript::ExclamationFuncon);
    ops.add("funcionPresionaTextoMuestra", &bntRelojScript::funcionPresionaTextoMuestra);
    ops.add("presionarReloj", &bntRelojScript::presionarReloj);
    ops.add("reiniciar", &bntRelojScript::reiniciar);
}

void bntRelojScript::start() {
    if (!boton) boton = gameObject().getOrNull<engine::Button>();
    if (!an) an = gameObject().getOrNull<engine::Animator>();
    // The level may have reported its state before the button was known, so the stored permission
    // is applied here.
    if (boton) boton->interactable = permitido_;
    exposeField("reloj.valor", valor);
    exposeField("reloj.noFunciona", noFunciona);
    iniciar();
}

void bntRelojScript::iniciar() {
    // The full time becomes the divisor of the ring's step in contador, so zero cannot be let
    // through.
    VERIFY(valor >= 1, "the clock's full time is at least one second, not " + std::to_string(valor));
    // With no coins to send, a purchase would be charged and never refill the clock.
    VERIFY(valorParaResetearReloj >= 1, "a purchase of time sends at least one coin");
    if (TxtPresionaReloj) TxtPresionaReloj->setActive(false);
    valorAbsoluto = static_cast<float>(valor);
    cuenta_ = startRoutine(contador());
    startRoutine(comprobarInternet());
}

engine::Routine bntRelojScript::contador() {
    for (;;) {
        // The test is below zero, so 0 is shown for its own second: a full time of 3 shows 3, 2,
        // 1, 0 and loses on the fifth pass.
        if (valor < 0) {
            if (auto* teclado = findOrNull<letraScript>("btnEnviar")) teclado->perdioAnimation();
            co_return;
        }
        if (!noFunciona) {
            if (txtNumero) txtNumero->text = std::to_string(valor);
            fillAmount -= 1.0f / valorAbsoluto;
            // The ring runs 0.1 ahead of fillAmount. With a full time of 10, the first tick gives
            // 0.9 + 0.1 and stays full, the second shows 0.9, and the tick labelled 0 empties it.
            if (verde) verde->fillAmount = std::min(1.0f, fillAmount + 0.1f);
            --valor;
            // Tested after the decrement and for equality, so it warns once per run down to 5, and
            // again after a refill. A full time of 5 or less never meets it.
            if (valor == kAviso) ExclamationFuncon();
        }
        co_await engine::wait(1);
    }
}

// A threshold of 3 still needs 10 coins, the price; a threshold of 15 needs 15, though only 10 are
// charged.
int bntRelojScript::saldoNecesario() const { return std::max(valorParaResetearReloj, kPrecioDelReloj); }

void bntRelojScript::ExclamationFuncon() {
    if (casetera && !exclamaSound.empty()) casetera->play(exclamaSound);
    if (an) an->play("exclamation");
    // The money bar's count, not its label.
    const auto* barra = findWithTagOrNull("barraDinero");
    const auto* p = barra ? barra->getOrNull<puntajeScript>() : nullptr;
    if (p && p->puntaje >= saldoNecesario()) funcionPresionaTextoMuestra();
}

void bntRelojScript::funcionPresionaTextoMuestra() {
    if (!TxtPresionaReloj) return;
    TxtPresionaReloj->setActive(true);
    // Stops the earlier hiding routine, which would otherwise cut a renewed hint short.
    stopRoutine(texto_);
    texto_ = startRoutine(ocultarTexto());
}

engine::Routine bntRelojScript::ocultarTexto() {
    co_await engine::wait(kPista);
    if (TxtPresionaReloj) TxtPresionaReloj->setActive(false);
}

void bntRelojScript::presionarReloj() { startRoutine(traspasodeMonedasAReloj()); }

engine::Routine bntRelojScript::traspasodeMonedasAReloj() {
    // The level is over, or the coins of the last purchase are still flying: nothing to buy.
    if (!permitido_ || detenido_ || monedasEnVuelo_ > 0) co_return;
    engine::GameObject* barraObj = findWithTagOrNull("barraDinero");
    auto* barra = barraObj ? barraObj->getOrNull<puntajeScript>() : nullptr;
    if (!barra || barra->puntaje < saldoNecesario()) co_return;
    barra->restarPuntaje(kPrecioDelReloj);
    // The whole batch is counted before the first wait, so a second press is refused while coins
    // are still being thrown.
    monedasEnVuelo_ = valorParaResetearReloj;
    for (int i = 0; i < valorParaResetearReloj; ++i) {
        engine::GameObject& m = instantiate(monedita, &gameObject(), {}, {}, {1, 1, 1});
        auto* moneda = m.getOrNull<dineroMoneditasScript>();
        if (moneda) moneda->esParaComprarTiempo = true;
        m.setActive(true);
        if (moneda) startRoutine(moneda->accionRestarMonedita(valorParaResetearReloj));
        else --monedasEnVuelo_;
        co_await engine::wait(0.01);
    }
}

void bntRelojScript::reiniciar() {
    // Counted even when the level has ended; otherwise a resumed level would still see coins in
    // flight and refuse purchases. The test keeps calls without a purchase from going below zero.
    if (monedasEnVuelo_ > 0) --monedasEnVuelo_;
    if (detenido_) return;
    mostrarLleno();
    if (an) an->play("relojGolpea");
}

void bntRelojScript::mostrarLleno() {
    // The label is not touched here; the countdown writes the new number on its next tick.
    valor = static_cast<int>(valorAbsoluto);
    fillAmount = 1;
    if (verde) verde->fillAmount = 1;
}

engine::Routine bntRelojScript::comprobarInternet() {
    co_await engine::wait(kPrimeraRevision);
    for (;;) {
        const auto* pregunta = findOrNull<engine::Text>("PreguntaTxt");
        // The watch ends for good once the label holds anything else, or is missing, and the lines
        // after the loop release the countdown.
        if (!pregunta || pregunta->text != kSinPregunta) break;
        noFunciona = true;
        if (reiniciaNoConection) reiniciaNoConection->setActive(true);
        co_await engine::wait(kRevision);
    }
    if (reiniciaNoConection) reiniciaNoConection->setActive(false);
    noFunciona = false;
}

void bntRelojScript::estadoDelNivel(bool tableroListo, bool terminado) {
    permitido_ = tableroListo && !terminado;
    if (boton) boton->interactable = permitido_;
    // detenido_ makes repeated reports of the same state harmless: only a change stops or restarts
    // the countdown.
    if (terminado && !detenido_) {
        detenido_ = true;
        stopRoutine(cuenta_);
        if (TxtPresionaReloj) TxtPresionaReloj->setActive(false);
    } else if (!terminado && detenido_) {
        // A lost level goes on: the full time again.
        detenido_ = false;
        mostrarLleno();
        // The previous countdown was stopped or returned when time ran out, so a new routine is
        // needed.
        cuenta_ = startRoutine(contador());
    }
}

}  // namespace game
