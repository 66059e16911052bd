/*
 * Sells an item for a flight at a random hidden slot and applies the hit when it arrives. The
 * button takes the item and saves, then hands the flight its target and itself. volar moves both
 * kinds of flight from a table of differences and ends in the virtual efecto. Since the player can
 * solve the slot meanwhile, the target is checked again on impact through vigente, and an item
 * with nothing left to hit goes back through reembolsar.
 */
#include "game/helps/bombaBtnScript.h"

#include "engine/math.h"
#include "game/manager/manejadorScript.h"
#include "game/question/valorPalabraScript.h"

namespace game {

namespace {

constexpr float kZ = 500;

}  // namespace

// ---- the buttons ---------------------------------------------------------------------------

void botonDeArticulo::start() {
    // Without a button set on the screen, the object carrying this script serves as its own.
    if (!buttoncito) buttoncito = &gameObject();
    boton_.tomar(*buttoncito);
    mostrar();
    estaOperable();
}

void botonDeArticulo::mostrar() {
    cantidad = existencias(elManejador(*this));
    if (cantidadTxT) cantidadTxT->text = std::to_string(cantidad);
}

// Reads the shown copy, not the manager's count, so mostrar has to run first, as it does in start,
// usar and reembolsar.
void botonDeArticulo::estaOperable() { colorearBoton(buttoncito, cantidad != 0); }

void botonDeArticulo::usar() {
    // Checked here too, because the press is also a registered operation and need not come through
    // the button's interactable state.
    if (!boton_.permitido() || boton_.bloqueado()) return;
    manejadorScript& m = elManejador(*this);
    // The manager's count decides; no hidden answer, no charge.
    if (existencias(m) <= 0) return;
    valorPalabraScript* objetivo = casillaOcultaAlAzar(*this);
    if (!objetivo) return;
    // existencias returns a reference into the manager's player, so this changes the real count
    // before it is saved.
    existencias(m) -= 1;
    m.actualizarDatosUsuario();
    mostrar();
    engine::GameObject& vuelo = instantiate(plantilla(), nullptr);
    if (auto* v = vuelo.getOrNull<vueloDeArticulo>()) {
        // Both links must be set before setActive: volar, launched from start, gives up at once
        // without a target, and can only refund through boton.
        v->objetivo = objetivo;
        v->boton = this;
    }
    vuelo.setActive(true);
    startRoutine(pausarTemporalmente());
    estaOperable();
}

engine::Routine botonDeArticulo::pausarTemporalmente() { return boton_.bloquearUnRato(); }

void botonDeArticulo::reembolsar() {
    manejadorScript& m = elManejador(*this);
    existencias(m) += 1;
    m.actualizarDatosUsuario();
    mostrar();
    estaOperable();
}

void bombaBtnScript::registerOperations(engine::Operations& ops) {
    ops.add("presionarBomba", &bombaBtnScript::presionarBomba);
    ops.add("estaOperable", &botonDeArticulo::estaOperable);
    ops.add("pausarTemporalmente", &botonDeArticulo::pausarTemporalmente);
}

int& bombaBtnScript::existencias(manejadorScript& m) const { return m.jugador.bombas; }

void TijerasButton::registerOperations(engine::Operations& ops) {
    ops.add("presionarTijeras", &TijerasButton::presionarTijeras);
    ops.add("estaOperable", &botonDeArticulo::estaOperable);
    ops.add("pausarTemporalmente", &botonDeArticulo::pausarTemporalmente);
}

int& TijerasButton::existencias(manejadorScript& m) const { return m.jugador.tijeras; }

// ---- the flights ---------------------------------------------------------------------------

void vueloDeArticulo::start() { startRoutine(volar(diferencias())); }

valorPalabraScript* vueloDeArticulo::vigente() {
    valorPalabraScript* v = objetivo.get();
    if (v && !v->usada) return v;
    v = casillaOcultaAlAzar(*this);
    objetivo = v;
    return v;
}

engine::Routine vueloDeArticulo::volar(DiferenciasDeVuelo d) {
    engine::GameObject& yo = gameObject();
    valorPalabraScript* v = objetivo.get();
    // Only a slot that no longer exists ends the flight here. One already opened still serves as
    // the destination, and efecto picks another on arrival.
    if (!v) {
        if (auto* b = boton.get()) b->reembolsar();
        destroy(yo);
        co_return;
    }
    yo.setParent(v->gameObject().parent(), false);
    yo.localScale = {1, 1, 1};
    engine::GameObject* salida = findWithTagOrNull(d.etiquetaInicio);
    // Without a tagged starting object the flight leaves from where it was created.
    const engine::Vec3 s = salida ? salida->worldPosition() : yo.worldPosition();
    // Start and target share one depth and the waypoint's offset has z 0, so the glides move in x
    // and y alone.
    const engine::Vec3 inicio{s.x, s.y, kZ};
    const engine::Vec3 c = v->gameObject().worldPosition();
    const engine::Vec3 fin{c.x, c.y, kZ};
    yo.setWorldPosition(inicio);
    if (d.registrar) registrarVuelo(yo.localPosition, fin);
    if (an) an->play(d.aparece);
    co_await engine::wait(0.15);

    const engine::Vec3 desvio = inicio + d.desvio;
    for (engine::Glide g{inicio, desvio, 0.15f};;) {
        yo.setWorldPosition(g.position());
        g.elapsed += deltaTime();
        // Leaves before drawing the end point: with frames of 0.06 s, a 0.15 s glide is drawn at
        // 0, 0.06 and 0.12 and stops at 0.18.
        if (g.done()) break;
        co_await engine::nextFrame();
    }
    // The scissors change animation and then pause; the bomb pauses first and changes as it sets
    // off.
    if (d.animarAntesDeEsperar && an) an->play(d.entreGlides);
    co_await engine::wait(0.3);
    if (!d.animarAntesDeEsperar && an) an->play(d.entreGlides);
    for (engine::Glide g{desvio, fin, 0.4f};;) {
        yo.setWorldPosition(g.position());
        g.elapsed += deltaTime();
        if (g.done()) break;
        co_await engine::nextFrame();
    }

    // Places the flight exactly on the target, which the loop above stops short of.
    yo.setWorldPosition(fin);
    if (an) an->play(d.alFinal);
    co_await engine::wait(0.3);
    co_await efecto();
    // Destroyed only after efecto has finished, because that routine still uses objetivo and
    // boton; the object then stays one more second.
    destroy(yo, 1);
}

// The bomb: the slot is hit, and 0.3 s later it opens; each step goes to a slot still hidden.
engine::Routine bombaAnimScript::efecto() {
    valorPalabraScript* v = vigente();
    if (!v) {
        if (auto* b = boton.get()) b->reembolsar();
        co_return;
    }
    v->golpeDeBomba();
    co_await engine::wait(0.3);
    // The slot may be solved during the 0.3 s since the hit. Then another hidden slot opens
    // without having been hit, or the item is refunded if none is left.
    v = vigente();
    if (!v) {
        if (auto* b = boton.get()) b->reembolsar();
        co_return;
    }
    v->abrirDesdeAyuda();
}

DiferenciasDeVuelo bombaAnimScript::diferencias() const {
    // Values follow the field order of DiferenciasDeVuelo: waypoint 1.25 along y, pause before the
    // middle animation, no log.
    return {"bombas", "bombaAparece", {0, 1.25f, 0}, "bombaLatiendo", false, "bombaExplota", false};
}

void bombaAnimScript::registerOperations(engine::Operations& ops) {
    ops.add("VaATirarBomba", &bombaAnimScript::VaATirarBomba);
}

// The scissors: one cut on a slot still hidden.
engine::Routine TijerasAnimScript::efecto() {
    // One check is enough, as nothing is awaited between it and the cut.
    valorPalabraScript* v = vigente();
    if (!v) {
        if (auto* b = boton.get()) b->reembolsar();
        co_return;
    }
    v->LoDanioConTijeras();
}

DiferenciasDeVuelo TijerasAnimScript::diferencias() const {
    return {"tijeras", "tijerasAparece", {-1.25f, 0, 0}, "tijerasSeAmplia2", true, "tijerasCortaAnim", true};
}

void TijerasAnimScript::registerOperations(engine::Operations& ops) {
    ops.add("VaACortar", &TijerasAnimScript::VaACortar);
}

// ---- the bomb's sounds ---------------------------------------------------------------------

void bombaAnimSonidoScript::registerOperations(engine::Operations& ops) {
    ops.add("a_funcionBombasale", &bombaAnimSonidoScript::a_funcionBombasale);
    ops.add("a_funcionBombaCae", &bombaAnimSonidoScript::a_funcionBombaCae);
    ops.add("a_funcionComplementaria", &bombaAnimSonidoScript::a_funcionComplementaria);
}

void bombaAnimSonidoScript::a_funcionBombasale() {
    if (casetera) casetera->play(bombaSale);
}

void bombaAnimSonidoScript::a_funcionBombaCae() {
    if (casetera) casetera->play(bombaCae);
}

// Plays through casetera2, so it does not depend on casetera being set.
void bombaAnimSonidoScript::a_funcionComplementaria() {
    if (casetera2) casetera2->play(sonidoComplementario);
}

}  // namespace game
