/*
 * Runs the button that trades a watched video for opening a hidden answer, with a limit per level.
 * Appearing, leaving and being spent each set estado_ and play the matching animation, while
 * update recomputes from that state whether the button can be pressed. The reward picks a slot
 * first and opens it after a short delay, checking the level and the slot again in between.
 */
#include "game/ads/advinaScript.h"

#include "engine/log.h"
#include "game/ads/recompensas.h"
#include "game/helps/ayudas.h"
#include "game/question/letraScript.h"
#include "game/question/valorPalabraScript.h"

namespace game {

namespace {

constexpr double kPrimeraMirada = 2.5;
constexpr double kCadaMirada = 10.5;

}  // namespace

void advinaScript::registerOperations(engine::Operations& ops) {
    ops.add("verificar", &advinaScript::verificar);
    ops.add("aparecer", &advinaScript::aparecer);
    ops.add("desaparecer", &advinaScript::desaparecer);
    ops.add("desaparecido", &advinaScript::desaparecido);
    ops.add("sumarVez", &advinaScript::sumarVez);
    ops.add("adivinarPalabra", &advinaScript::adivinarPalabra);
}

void advinaScript::start() {
    cuantosVan = 0;
    noDebeApaarcer = false;
    for (engine::GameObject* o : grupoObjetos)
        if (o) o->setActive(false);
    exposeField("AdivinaAds.cuantosVan", cuantosVan);
    // With these values the checks fall at 2.5, 13 and 23.5 seconds, and so on. verificar can show
    // the group but does not hide it again.
    invokeRepeating("verificar", kPrimeraMirada, kCadaMirada);
    // Run at once so the button does not keep its preset interactable value until the first frame.
    update();
}

void advinaScript::update() {
    if (boton) boton->interactable = estado_ == Estado::Adentro && hayVideo(*this) && jugando();
}

void advinaScript::verificar() {
    if (!hayVideo(*this)) return;
    for (engine::GameObject* o : grupoObjetos)
        if (o) o->setActive(true);
}

void advinaScript::aparecer() {
    // Being spent outlasts later videos: the ad service calls aparecer after loads and closings,
    // and those calls end here.
    if (noDebeApaarcer) {
        desaparecido();
        return;
    }
    estado_ = Estado::Adentro;
    if (an) an->play("botonAdsAparece");
}

void advinaScript::desaparecer() {
    estado_ = Estado::Afuera;
    if (an) an->play("botonAdsDesaparece");
}

void advinaScript::desaparecido() {
    estado_ = Estado::Gastado;
    if (an) an->play("botonAdsDesaparecido");
}

void advinaScript::sumarVez() {
    ++cuantosVan;
    // With the default limit of 2, the first closing leaves the count at 1 and the second spends
    // the button.
    if (cuantosVan >= maximosPorJugada) {
        noDebeApaarcer = true;
        desaparecido();
    }
}

bool advinaScript::jugando() const {
    const auto* teclado = findOrNull<letraScript>("btnEnviar");
    // A screen without "btnEnviar" counts as not being played.
    return teclado && teclado->entradaAbierta();
}

bool advinaScript::adivinarPalabra() {
    if (!jugando()) return false;
    valorPalabraScript* objetivo = casillaOcultaAlAzar(*this);
    if (!objetivo) return false;
    // True means the routine has started; it can still end without opening anything if the level
    // finishes during its delay.
    startRoutine(LoAdivinaAds(engine::Ref<valorPalabraScript>(objetivo)));
    return true;
}

engine::Routine advinaScript::LoAdivinaAds(engine::Ref<valorPalabraScript> objetivo) {
    if (valorPalabraScript* v = objetivo.get()) v->golpeDeBomba();
    co_await engine::wait(0.3);
    // Like the helps: an answer found meanwhile gives way to another hidden one; a level that
    // ended meanwhile opens nothing.
    if (!jugando()) co_return;
    // The slot is resolved again because it may have gone during the wait. If it is gone or used,
    // another hidden one is drawn, and with none left the routine ends.
    valorPalabraScript* v = objetivo.get();
    if (!v || v->usada) v = casillaOcultaAlAzar(*this);
    if (!v) co_return;
    engine::debugLog("video abre palabra");
    v->abrirDesdeAyuda();
}

}  // namespace game
