/*
 * Shows the player's progress inside the current world as text and a growing bar, and flies a ball
 * from the next-level button to that display. restaSegunNivel, the offset set through
 * restarFuncion, turns an absolute level into a count within the world, so it has to match the
 * world before valorReal or ponerNivelProvisorio runs. After a win the display first holds a
 * provisional count; the ball's routine raises the button's caption as it sets off and calls
 * valorReal on arrival, which brings in the real level.
 */
#include "game/map/btnShowLevelScript.h"

#include <algorithm>

#include "engine/math.h"
#include "game/manager/manejadorScript.h"
#include "game/map/btnSiguienteScript.h"

namespace game {

namespace {
constexpr float kAnchoLleno = 200;  // the bar of a full world
constexpr float kDuracionBarra = 1.0f;
}  // namespace

// ---- the progress display -------------------------------------------------------------------

void btnShowLevelScript::registerOperations(engine::Operations& ops) {
    ops.add("valorReal", &btnShowLevelScript::valorReal);
    ops.add("ponerNivelProvisorio", &btnShowLevelScript::ponerNivelProvisorio);
}

void btnShowLevelScript::start() {
    exposeField("MostrarNivel.valor", valor);
    exposeField("MostrarNivel.restaSegunNivel", restaSegunNivel);
    exposeField(
        "MostrarNivel.anchoBarra", [this] { return engine::fieldToText(anchoBarra()); },
        [this](std::string_view v) {
            float w = 0;
            engine::fieldFromText(v, w);
            ponerAncho(w);
        });
}

float btnShowLevelScript::anchoBarra() const { return barritaEstrella ? barritaEstrella->size.x : 0; }

void btnShowLevelScript::ponerAncho(float ancho) {
    if (!barritaEstrella) return;
    barritaEstrella->size.x = ancho;
    // The bar is placed by its centre, so moving it to half its width keeps the left end at the
    // parent's origin: width 50 sits at x = 25 and spans 0 to 50.
    barritaEstrella->localPosition.x = ancho / 2;
}

// For level 75 with an offset of 60 and 60 levels, valor is 15, the text reads "15/60" and the bar
// runs from (3000 - 200) / 60 = 46 to 50.
void btnShowLevelScript::valorReal() {
    valor = elManejador(*this).jugador.level - restaSegunNivel;
    if (Nivelcito) Nivelcito->text = std::to_string(valor) + "/" + std::to_string(CantNiveles);
    // The width one level earlier in a 60-level world, truncated as integers are.
    startRoutine(AnimarWidth(valor, CantNiveles, static_cast<float>((valor * 200 - 200) / 60)));
}

void btnShowLevelScript::restarFuncion(int numero, bool conValorReal) {
    restaSegunNivel = numero;
    if (conValorReal) valorReal();
}

void btnShowLevelScript::ponerNivelProvisorio(int c) {
    const int cuenta = c - restaSegunNivel;
    if (Nivelcito) Nivelcito->text = std::to_string(cuenta) + "/" + std::to_string(CantNiveles);
    startRoutine(AnimarWidth(cuenta, CantNiveles, 0));
}

engine::Routine btnShowLevelScript::AnimarWidth(int cantidadEstrellas, int maxEstrellas, float valorActual) {
    // At least 1, so the division below cannot be by zero and the clamp gets a valid range.
    const int maximo = std::max(maxEstrellas, 1);
    const int cuenta = std::clamp(cantidadEstrellas, 0, maximo);
    const float meta = static_cast<float>(cuenta) * kAnchoLleno / static_cast<float>(maximo);
    const double inicio = time();
    while (time() - inicio < kDuracionBarra) {
        const float t = engine::glideProgress(static_cast<float>(time() - inicio), kDuracionBarra);
        ponerAncho(valorActual + (meta - valorActual) * t);
        co_await engine::nextFrame();
    }
    // The loop ends by elapsed time, not by position, so the exact target is set here.
    ponerAncho(meta);
}

// ---- the level ball -----------------------------------------------------------------------

void bolitaLevelScript::registerOperations(engine::Operations& ops) {
    ops.add("soundBrillitobolita", &bolitaLevelScript::soundBrillitobolita);
}

void bolitaLevelScript::start() { startRoutine(vaBolitaLevel()); }

void bolitaLevelScript::soundBrillitobolita() {
    if (casetera) casetera->play(brillitoBolita);
}

engine::Routine bolitaLevelScript::vaBolitaLevel() {
    co_await engine::wait(2);
    engine::Ref<engine::GameObject> boton(findWithTagOrNull(kTagSiguienteNivel));
    engine::Ref<engine::GameObject> medio(findOrNull(kPuntoMedio));
    engine::Ref<engine::GameObject> muestra(findWithTagOrNull(kTagMostrarNivel));
    // The objects are looked up after the wait; if one is missing, the flight does not start and
    // the caption is not raised.
    if (!boton || !medio || !muestra) co_return;

    engine::GameObject& yo = gameObject();
    yo.setParent(muestra->parent());
    yo.localScale = {1, 1, 1};
    const engine::Vec3 inicio{boton->localPosition.x, boton->localPosition.y, 0};
    const engine::Vec3 fin{muestra->localPosition.x, muestra->localPosition.y, 0};
    yo.localPosition = inicio;

    if (auto* a = boton->getOrNull<engine::Animator>()) a->play(estadoBolita::subeNivel);
    // After a win mostrarNivel leaves the caption one level behind; this brings it up to the
    // player's level.
    if (auto* s = boton->getOrNull<btnSiguienteScript>()) s->sumarUnNivelSoloBoton();
    if (an) an->play(estadoBolita::aparece);
    co_await engine::wait(0.22);

    soundBrillitobolita();
    const engine::Vec3 centro{medio->localPosition.x, medio->localPosition.y, 0};
    if (particles) particles->play();
    if (an) an->play(estadoBolita::suspendida);
    for (float t = 0; t < 0.3f; t += deltaTime()) {
        yo.localPosition = engine::glide(inicio, centro, t, 0.3f);
        co_await engine::nextFrame();
    }
    co_await engine::wait(0.45);

    if (an) an->play(estadoBolita::normal);
    for (float t = 0; t < 0.9f; t += deltaTime()) {
        yo.localPosition = engine::glide(centro, fin, t, 0.9f);
        co_await engine::nextFrame();
    }

    yo.localPosition = fin;
    if (an) an->play(estadoBolita::desaparece);
    if (particles) particles->stop();
    // The flight spans many frames in which the display may have gone, so it is tested again
    // before use.
    if (!muestra) co_return;
    if (auto* a = muestra->getOrNull<engine::Animator>()) a->play(estadoBolita::aceptaBolita);
    if (auto* d = muestra->getOrNull<btnShowLevelScript>()) d->valorReal();
}

}  // namespace game
