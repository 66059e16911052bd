/*
 * Trades one of the player's stars for one strike. A press picks the mark, takes the star from the
 * manager and throws a flying star that holds references to that mark and to the button. On
 * landing the flight removes the strike, or gives the star back through the button if the mark is
 * no longer there. The refresh every 2 s only redraws the count and the colour; a press checks its
 * conditions for itself.
 */
#include "game/helps/EstrellitaBtnScript.h"

#include "engine/math.h"
#include "game/manager/manejadorScript.h"
#include "game/question/PerdedorScript.h"
#include "game/question/letraScript.h"

namespace game {

namespace {

constexpr float kZ = 500;

}  // namespace

engine::GameObject* marcaMasAlta(const engine::Behaviour& quien) {
    // The first name found wins: with "Perdedor1" and "Perdedor2" showing, the result is
    // "Perdedor2".
    for (const char* m : {"Perdedor3", "Perdedor2", "Perdedor1"})
        if (engine::GameObject* o = quien.findOrNull(m)) return o;
    return nullptr;
}

// ---- the button ---------------------------------------------------------------------------

void EstrellitaBtnScript::registerOperations(engine::Operations& ops) {
    ops.add("presionarEstrella", &EstrellitaBtnScript::presionarEstrella);
    ops.add("estaOperable", &EstrellitaBtnScript::estaOperable);
}

void EstrellitaBtnScript::start() {
    if (!buttoncito) buttoncito = &gameObject();
    boton_.tomar(*buttoncito);
    mostrar();
    invokeRepeating("estaOperable", 0, 2);
}

void EstrellitaBtnScript::mostrar() {
    cantidad = elManejador(*this).jugador.estrellas;
    if (cantidadTxT) cantidadTxT->text = std::to_string(cantidad);
}

void EstrellitaBtnScript::estaOperable() {
    mostrar();
    const auto* teclado = findOrNull<letraScript>("btnEnviar");
    // A missing keyboard counts as nothing to trade, so the button goes dark.
    colorearBoton(buttoncito, cantidad != 0 && teclado && teclado->palabrasIncorrectas != 0);
}

void EstrellitaBtnScript::presionarEstrella() {
    if (!boton_.permitido() || boton_.bloqueado() || hayPanelAbierto(*this)) return;
    // The mark is picked before the star is paid: no mark, no charge.
    engine::GameObject* marca = marcaMasAlta(*this);
    if (!marca) return;
    if (elManejador(*this).jugador.estrellas <= 0) return;
    cambiarEstrellas(*this, -1, true);
    engine::GameObject& estrella = instantiate(Estrellita, nullptr);
    if (auto* vuelo = estrella.getOrNull<EstrellaAnimScript>()) {
        // Set before setActive, so that the flight finds its mark and button when start() runs.
        vuelo->objetivo = marca;
        vuelo->boton = this;
    }
    estrella.setActive(true);
    startRoutine(pausarTemporalmente());
    estaOperable();
}

engine::Routine EstrellitaBtnScript::pausarTemporalmente() { return boton_.bloquearUnRato(); }

void EstrellitaBtnScript::reembolsar() {
    cambiarEstrellas(*this, 1, true);
    estaOperable();
}

// ---- the flying star ----------------------------------------------------------------------

void EstrellaAnimScript::start() { startRoutine(vuelo()); }

// The flight takes about 1.22 s: a pause of 0.22 s, 0.15 s sideways, a pause of 0.45 s and 0.4 s
// to the mark.
engine::Routine EstrellaAnimScript::vuelo() {
    engine::GameObject& yo = gameObject();
    engine::GameObject* marca = objetivo.get();
    if (!marca || !marca->activeInHierarchy()) {
        if (auto* b = boton.get()) b->reembolsar();
        destroy(yo);
        co_return;
    }
    if (particles) particles->play();
    yo.setParent(marca->parent(), false);
    yo.localScale = {1, 1, 1};
    engine::GameObject* salida = findWithTagOrNull("estrella");
    const engine::Vec3 s = salida ? salida->worldPosition() : yo.worldPosition();
    const engine::Vec3 inicio{s.x, s.y, kZ};
    const engine::Vec3 m = marca->worldPosition();
    const engine::Vec3 fin{m.x, m.y, kZ};
    yo.setWorldPosition(inicio);
    registrarVuelo(yo.localPosition, fin);
    if (an) an->play("estrellitaAparece");
    co_await engine::wait(0.22);

    const engine::Vec3 desvio{inicio.x - 1.25f, inicio.y, kZ};
    // The position is set before the time is added, so the last step can stop short of the end.
    // The next glide starts from the exact point, and after the second one the star is put right
    // on the mark.
    for (engine::Glide g{inicio, desvio, 0.15f};;) {
        yo.setWorldPosition(g.position());
        g.elapsed += deltaTime();
        if (g.done()) break;
        co_await engine::nextFrame();
    }
    if (an) an->play("estrellitaAgranda");
    co_await engine::wait(0.45);
    for (engine::Glide g{desvio, fin, 0.4f};;) {
        yo.setWorldPosition(g.position());
        g.elapsed += deltaTime();
        if (g.done()) break;
        co_await engine::nextFrame();
    }

    yo.setWorldPosition(fin);
    if (an) an->play("estrellitaDesaparece");
    // The delay of 1 s leaves time for the animation; the rest of the routine runs in this same
    // frame.
    destroy(yo, 1);
    // The mark may have gone meanwhile (a continue after a loss hides them all): then the
    // star is paid back.
    marca = objetivo.get();
    auto* teclado = findOrNull<letraScript>("btnEnviar");
    if (!marca || !marca->activeInHierarchy() || !teclado) {
        if (auto* b = boton.get()) b->reembolsar();
        co_return;
    }
    if (teclado->palabrasIncorrectas > 0) --teclado->palabrasIncorrectas;
    // The mark's own script runs its disappearance, because the star that runs this routine is
    // destroyed a second later.
    if (auto* p = marca->getOrNull<PerdedorScript>()) p->startRoutine(p->desaparecer());
    else marca->setActive(false);
}

}  // namespace game
