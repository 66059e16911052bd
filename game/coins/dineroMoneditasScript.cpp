/*
 * Flies one coin by moving its position a step at a time inside a routine. A payout coin starts
 * itself, drifts until its companions exist, heads for the bar and adds one to the label; a clock
 * coin waits for its flight to be started, scatters, heads for the button and restarts the clock.
 * In both flights `maxDistance` holds the distance last measured and ends the approach. Payout
 * coins share no counter: each works out the number to expect from the manager's total and the
 * label.
 */
#include "game/coins/dineroMoneditasScript.h"

#include <charconv>

#include "engine/math.h"
#include "engine/random.h"
#include "engine/ui.h"
#include "game/helps/bntRelojScript.h"
#include "game/manager/manejadorScript.h"
#include "game/question/puntajeScript.h"

namespace game {

namespace {

// The coin label's count; a label that shows no number has nothing to count up from.
bool enteroDe(const std::string& s, int& v) {
    // The whole text must be the number: "120" passes, "120 " and "+5" do not. v can be written
    // even on failure ("12a" leaves 12), so callers must test the result first.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

void dineroMoneditasScript::registerOperations(engine::Operations& ops) {
    ops.add("ejecutarSonidoDeMonedaa", &dineroMoneditasScript::ejecutarSonidoDeMonedaa);
}

void dineroMoneditasScript::start() {
    grabadora = gameObject().getOrNull<engine::SoundSource>();
    if (grabadora) grabadora->clip = audio;
    if (!esParaComprarTiempo) startRoutine(accionMonedita());
}

void dineroMoneditasScript::ejecutarSonidoDeMonedaa() {
    if (grabadora) grabadora->play();
}

engine::Routine dineroMoneditasScript::accionMonedita() {
    engine::GameObject& yo = gameObject();
    const engine::Vec3 dispersion{random().range(-100.01f, 100.01f), random().range(-100.01f, 100.01f), 0};
    if (engine::GameObject* panel = findOrNull("PanelGanador")) {
        engine::Vec3 p = panel->worldPosition();
        yo.setWorldPosition({p.x, p.y + 0.6f, 0});
    }

    engine::GameObject* etiquetaObj = findWithTagOrNull("dinero");
    engine::Text* etiqueta = etiquetaObj ? etiquetaObj->getOrNull<engine::Text>() : nullptr;
    int mostrado = 0;
    const bool legible = etiqueta && enteroDe(etiqueta->text, mostrado);
    // The label still shows the old total at this point: a total of 130 against 125 means 5 coins
    // to wait for. An unreadable label gives 0 and skips the drift.
    const int aPagar = legible ? elManejador(*this).jugador.puntaje - mostrado : 0;

    // Every coin drifts until all the coins to pay exist; then they all head for the bar.
    int visto = 0;
    while (visto < aPagar) {
        visto = countWithTag("monedita");
        co_await engine::wait(0.01);
        yo.localPosition = engine::stepTowards(yo.localPosition, dispersion, rapidezMoneditas * deltaTime());
    }

    engine::GameObject* barra = findWithTagOrNull("barraDinero");
    // Target and coin are compared by local position, so both must lie in the same parent space.
    // Without a bar the target is the coin's own place and the approach ends after one pass.
    const engine::Vec3 meta = barra ? barra->localPosition : yo.localPosition;
    maxDistance = 1;
    while (maxDistance < -0.9f || maxDistance > 0.9f) {
        co_await engine::wait(0.01);
        // Measured before the step, so the coin takes one more step after coming within 0.9.
        maxDistance = engine::distance(yo.localPosition, meta);
        yo.localPosition = engine::stepTowards(yo.localPosition, meta, rapidezMoneditas * deltaTime());
    }

    // Landing.
    etiquetaObj = findWithTagOrNull("dinero");
    // Looked up and read afresh, since other coins may have added to the label during the waits.
    etiqueta = etiquetaObj ? etiquetaObj->getOrNull<engine::Text>() : nullptr;
    if (etiqueta) {
        int ahora = 0;
        if (enteroDe(etiqueta->text, ahora)) etiqueta->text = std::to_string(ahora + 1);
    }
    if (barra)
        if (auto* p = barra->getOrNull<puntajeScript>()) p->animGolpeaMonedira();
    if (grabadora) grabadora->play();
    if (auto* img = yo.getOrNull<engine::Image>()) img->enabled = false;
    // The sound source belongs to the coin, so the hidden object stays a second to let it play.
    destroy(yo, 1);
}

engine::Routine dineroMoneditasScript::accionRestarMonedita(int) {
    engine::GameObject& yo = gameObject();
    engine::GameObject* barraObj = findWithTagOrNull("barraDinero");
    auto* barra = barraObj ? barraObj->getOrNull<puntajeScript>() : nullptr;
    if (barra) barra->animGolpeaMonedira();
    const engine::Vec3 dispersion{random().range(-2000.01f, 2000.01f), random().range(-2000.01f, 2000.01f), 0};
    if (engine::GameObject* desde = findOrNull("desde")) yo.localPosition = desde->localPosition;

    // Counts steps, not seconds: 5 gives four steps 0.02 seconds apart. The field itself is used
    // up, so a second run would skip the scatter.
    while (tiempoAMantenerAntesDePagarTiempo > 1) {
        yo.localPosition =
            engine::stepTowards(yo.localPosition, dispersion, rapidezMoneditasPagarRelojPrimero * deltaTime());
        co_await engine::wait(0.02);
        tiempoAMantenerAntesDePagarTiempo -= 1;
    }
    if (barra) barra->muestraQueSaca();

    engine::GameObject* destino = findOrNull("bntReloj");
    const engine::Vec3 meta = destino ? destino->localPosition : yo.localPosition;
    maxDistance = 1;
    while (maxDistance < -0.9f || maxDistance > 0.9f) {
        co_await engine::wait(0.01);
        maxDistance = engine::distance(yo.localPosition, meta);
        yo.localPosition = engine::stepTowards(yo.localPosition, meta, rapidezMoneditasPagarReloj * deltaTime());
    }

    // Landing: every coin refills the clock.
    if (grabadora) grabadora->play();
    if (auto* img = yo.getOrNull<engine::Image>()) img->enabled = false;
    destroy(yo, 1);
    if (auto* reloj = findOrNull<bntRelojScript>("reloj")) reloj->reiniciar();
}

}  // namespace game
