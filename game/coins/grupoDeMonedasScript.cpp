/*
 * Launches won coins with a "+n" label, flies each coin along a two-part path, and scrolls a
 * textured background. The group makes the coins and starts a routine on each one's own script;
 * from then on the coins run independently, through a waypoint to the shop button or to an object
 * the caller gives. Both routes hand their movement to deslizar, which takes its frame time from
 * the behaviour passed in. Other objects can disappear during the waits, so the routines hold the
 * waypoint and the target in Ref and test them again.
 */
#include "game/coins/grupoDeMonedasScript.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"
#include "engine/ui.h"
#include "game/question/txtCant.h"

namespace game {

namespace {

constexpr float kEscalaEtiqueta = 0.7f;

engine::Vec3 plano(engine::Vec3 p) { return {p.x, p.y, 0}; }

void jugarEn(engine::GameObject* o, const char* estado) {
    if (!o) return;
    if (auto* a = o->getOrNull<engine::Animator>()) a->play(estado);
}

// Keeps an offset in [0, 1).
float envolver(float v) {
    // The floor brings both directions back: 1.3 becomes 0.3 and -0.25 becomes 0.75. A tiny
    // negative value can round up to exactly 1, which the next line turns into 0.
    v -= std::floor(v);
    return v >= 1.0f ? 0.0f : v;
}

}  // namespace

// Leaves as soon as the time is up, without drawing b: with d = 0.6 and frames of 0.25 seconds it
// places the piece for t = 0, 0.25 and 0.5, then ends. Callers that need the exact end set it
// themselves. It also ends if the piece is destroyed meanwhile.
engine::Routine deslizar(const engine::Behaviour* reloj, engine::GameObject* pieza, engine::Vec3 a, engine::Vec3 b,
                         float d) {
    engine::Ref<engine::GameObject> viva(pieza);
    float t = 0;
    while (viva) {
        viva->localPosition = engine::glide(plano(a), plano(b), t, d);
        t += reloj->deltaTime();
        if (t >= d) co_return;
        co_await engine::nextFrame();
    }
}

// ---- the coin group ---------------------------------------------------------------------------

void grupoDeMonedasScript::registerOperations(engine::Operations& ops) {
    ops.add("verificarSitengoMonedasganadas", &grupoDeMonedasScript::verificarSitengoMonedasganadas);
    ops.add("soundMonedasSalenFuncion", &grupoDeMonedasScript::soundMonedasSalenFuncion);
    ops.add("soundMonedasDepositanFuncion", &grupoDeMonedasScript::soundMonedasDepositanFuncion);
}

void grupoDeMonedasScript::crearEtiqueta(int cantMonedas) {
    if (!txtCant) return;
    engine::GameObject& etiqueta = instantiate(txtCant, &gameObject());
    // Hidden at once, or the template's own text would show during the second before the amount is
    // written.
    etiqueta.setActive(false);
    startRoutine(mostrarEtiqueta(&etiqueta, cantMonedas));
}

engine::Routine grupoDeMonedasScript::mostrarEtiqueta(engine::GameObject* etiqueta, int cantMonedas) {
    engine::Ref<engine::GameObject> viva(etiqueta);
    co_await engine::wait(1);
    if (!viva) co_return;
    viva->localScale = {kEscalaEtiqueta, kEscalaEtiqueta, 1};
    viva->setActive(true);
    // Within the class txtCant is the label's template, so the component type needs game:: in
    // front.
    if (auto* t = viva->getOrNull<game::txtCant>(); t && t->texui) t->texui->text = "+" + std::to_string(cantMonedas);
    jugarEn(viva.get(), estadoMoneda::textoAparece);
}

void grupoDeMonedasScript::verificarSitengoMonedasganadas(int cantMonedas) {
    crearEtiqueta(cantMonedas);
    // Caps the flying coins but not the label, which states the whole amount; a negative count
    // launches none.
    const int volando = std::clamp(cantMonedas, 0, kMaxMonedasVolando);
    for (int i = 0; i < volando; ++i) {
        engine::GameObject& m = instantiate(monedita, &gameObject());
        m.setActive(true);
        if (auto* anim = m.getOrNull<monedaAnimScript>()) anim->iniciarDesdeIndicaNivel();
    }
    // Called by name, so these strings must match the ones given to registerOperations.
    invoke("soundMonedasSalenFuncion", 0.5);
    invoke("soundMonedasDepositanFuncion", soundCuandoSeDepositan);
}

void grupoDeMonedasScript::aparecenMonedas(int cantMonedas, engine::GameObject* finalObjeto) {
    crearEtiqueta(cantMonedas);
    const int volando = std::clamp(cantMonedas, 0, kMaxMonedasVolando);
    for (int i = 0; i < volando; ++i) {
        engine::GameObject& m = instantiate(monedita, &gameObject());
        m.setActive(true);
        if (auto* anim = m.getOrNull<monedaAnimScript>()) anim->iniciarDesdeTienda(finalObjeto);
    }
}

void grupoDeMonedasScript::soundMonedasSalenFuncion() {
    if (casetera) casetera->play(monedasSalen);
}

void grupoDeMonedasScript::soundMonedasDepositanFuncion() {
    if (casetera) casetera->play(monedasDepositan);
}

// ---- one coin ---------------------------------------------------------------------------------

void monedaAnimScript::registerOperations(engine::Operations& ops) {
    ops.add("iniciarDesdeIndicaNivel", &monedaAnimScript::iniciarDesdeIndicaNivel);
    ops.add("iniciarDesdeTienda", &monedaAnimScript::iniciarDesdeTiendaHacia);
}

void monedaAnimScript::jugar(const char* estado) {
    if (an) an->play(estado);
}

void monedaAnimScript::iniciarDesdeIndicaNivel() { startRoutine(vaObjetito()); }

void monedaAnimScript::iniciarDesdeTienda(engine::GameObject* final1) { startRoutine(vaMoneditaEnTienda(final1)); }

// Serves the operation, which passes a name instead of an object. If none is found, the coin's
// routine waits its second and ends.
void monedaAnimScript::iniciarDesdeTiendaHacia(std::string final1) { iniciarDesdeTienda(findOrNull(final1)); }

engine::GameObject& monedaAnimScript::CreateEmptyObject(engine::GameObject& inicio) {
    engine::GameObject& medio = scene().create(kPuntoDePaso, findOrNull(kLienzo));
    medio.size = {1, 1};
    // Up to 63 units along x and y from the start, drawn per coin, so the paths fan out.
    medio.localPosition = inicio.localPosition + engine::Vec3{random().range(0.0f, 63.0f), random().range(0.0f, 63.0f), 0};
    return medio;
}

engine::Routine monedaAnimScript::vaObjetito() {
    engine::GameObject* inicioObj = findOrNull(kInicioMonedas);
    if (!inicioObj) co_return;
    const engine::Vec3 inicio = plano(inicioObj->localPosition);
    engine::Ref<engine::GameObject> medio(&CreateEmptyObject(*inicioObj));
    engine::Ref<engine::GameObject> tienda(findWithTagOrNull(kTagTienda));
    // The coins of a group are launched together in one loop; the random pause spreads them out.
    co_await engine::wait(random().range(0.3f, 0.5f));
    // Without a shop button the coin stays where it was made.
    if (!tienda) co_return;

    engine::GameObject& yo = gameObject();
    // The coin must share the button's parent, because its path is computed in local positions;
    // scale and position are set after the move, in that space.
    yo.setParent(tienda->parent());
    yo.localScale = {1, 1, 1};
    yo.localPosition = inicio;
    yo.localRotation.z = random().range(0.0f, 360.0f);
    jugar(estadoMoneda::objetitoUno);
    co_await engine::wait(0.22);

    const engine::Vec3 paso = medio ? medio->localPosition : inicio;
    co_await deslizar(this, &yo, inicio, paso, random().range(0.15f, 0.25f));
    co_await engine::wait(0.25);
    if (!tienda) co_return;
    // Read after the waits, so a button that moved in the meantime is still met; movement during
    // the glide itself is not followed.
    const engine::Vec3 fin = plano(tienda->localPosition);
    co_await deslizar(this, &yo, paso, fin, random().range(0.3f, 0.5f));

    yo.localPosition = fin;
    if (tienda) jugarEn(tienda.get(), estadoMoneda::tiendaAnim);
    jugar(estadoMoneda::objetitoDesaparece);
    if (medio) destroy(*medio);
    destroy(yo);
}

engine::Routine monedaAnimScript::vaMoneditaEnTienda(engine::GameObject* finalP) {
    engine::Ref<engine::GameObject> destino(finalP);
    co_await engine::wait(1);
    if (!destino) co_return;
    engine::GameObject* padre = destino->parent();
    // The waypoint is optional; without it the first glide runs from the start to itself and keeps
    // its timing.
    engine::Ref<engine::GameObject> medio(
        middlePrefab ? &instantiate(middlePrefab, padre,
                                    {random().range(-100.0f, 100.0f), random().range(-480.0f, -390.0f), 0})
                     : nullptr);
    engine::GameObject& yo = gameObject();
    yo.setParent(padre);
    yo.localScale = {1, 1, 1};
    engine::GameObject* grupo = findOrNull(kGrupoDeMonedas);
    // Without the group object the coin starts from the place it already has.
    const engine::Vec3 inicio = grupo ? plano(grupo->localPosition) : plano(yo.localPosition);
    yo.localPosition = inicio;
    jugar("bolitaAparece");
    co_await engine::wait(0.22);

    const engine::Vec3 paso = medio ? plano(medio->localPosition) : inicio;
    co_await deslizar(this, &yo, inicio, paso, 0.15f);
    co_await engine::wait(0.25);
    jugar("bolitaNormal");
    if (!destino) co_return;
    const engine::Vec3 fin = plano(destino->localPosition);
    co_await deslizar(this, &yo, paso, fin, 0.6f);
    yo.localPosition = fin;
    jugar("bolitaDesaparece");
}

// ---- the scrolling background ---------------------------------------------------------------

void movingNumbersScript::update() {
    // Wrapping on each frame keeps the offset small, so a long stay on the screen costs no float
    // precision: 0.75 plus a step of 0.5 goes on from 0.25.
    verx = envolver(verx + velocidadX * deltaTime());
    very = envolver(very + velocidadY * deltaTime());
    if (auto* img = gameObject().getOrNull<engine::Image>()) img->textureOffset = {verx, very};
}

}  // namespace game
