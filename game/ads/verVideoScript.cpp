/*
 * Runs the star gift in stages. habilitando arms it, ganoPremio trades the arming for one pending
 * payment, ganoPremio2 turns that into stars and saves them, and estrellasDeRegalo then refreshes
 * the display. The delays between stages come from invoke, and mostrarBoton redraws the button
 * whenever the state behind it changes.
 */
#include "game/ads/verVideoScript.h"

#include "engine/animator.h"
#include "game/helps/estrellaScript.h"
#include "game/manager/manejadorScript.h"

namespace game {

void verVideoScript::registerOperations(engine::Operations& ops) {
    ops.add("verVideo", &verVideoScript::verVideo);
    ops.add("verVideoRed", &verVideoScript::verVideoRed);
    ops.add("habilitando", &verVideoScript::habilitando);
    ops.add("deshabilitar", &verVideoScript::deshabilitar);
    ops.add("ganoPremio", &verVideoScript::ganoPremio);
    ops.add("ganoPremio2", &verVideoScript::ganoPremio2);
    ops.add("estrellasDeRegalo", &verVideoScript::estrellasDeRegalo);
}

void verVideoScript::start() {
    cantidad = 0;
    if (textoAnimado) textoAnimado->setActive(false);
    exposeField("RegaloVideo.cantidad", cantidad);
    mostrarBoton();
    update();
}

void verVideoScript::update() {
    if (!estrellaArriba) return;
    if (auto* t = estrellaArriba->getInChildrenOrNull<engine::Text>())
        t->text = std::to_string(elManejador(*this).jugador.estrellas);
}

void verVideoScript::mostrarBoton() {
    if (botonMovie) botonMovie->setActive(puedePagar() && !enVideo_);
    // Follows the arming alone, so the star stays while the armed gift's video is showing.
    if (estrellaGira) estrellaGira->setActive(habilitar);
}

void verVideoScript::verVideo() {
    enVideo_ = true;
    mostrarBoton();
}

void verVideoScript::verVideoRed() {}

void verVideoScript::habilitando() {
    habilitar = true;
    enVideo_ = false;
    mostrarBoton();
}

void verVideoScript::deshabilitar() { habilitando(); }

void verVideoScript::ganoPremio() {
    if (!puedePagar()) return;
    habilitar = false;
    // A counter rather than a flag, so a second gift taken within the half second is still owed.
    ++porPagar_;
    mostrarBoton();
    invoke("ganoPremio2", 0.5);
}

void verVideoScript::ganoPremio2() {
    // The limit is checked again because cantidad grows only here: with 4 paid and 2 pending, the
    // first brings it to 5 and the second stops.
    if (porPagar_ <= 0 || cantidad >= kRegalosPorPantalla) return;
    --porPagar_;
    ++cantidad;
    if (textoAnimado) {
        textoAnimado->setActive(true);
        if (auto* an = textoAnimado->getOrNull<engine::Animator>()) an->play("2Gano");
    }
    if (casetera) casetera->play();
    // Kept at once: the gift is saved on the device and on the server.
    manejadorScript& m = elManejador(*this);
    // The stars must be added before actualizarDatosUsuario, or the save would miss this gift.
    m.jugador.estrellas += kEstrellasPorRegalo;
    m.actualizarDatosUsuario();
    invoke("estrellasDeRegalo", 0.1);
    mostrarBoton();
}

void verVideoScript::estrellasDeRegalo() {
    if (auto* chispas = findOrNull<engine::Particles>("EstrellaSystem")) chispas->play();
    const int estrellas = elManejador(*this).jugador.estrellas;
    if (auto* tarro = findOrNull<estrellaScript>("Estrella")) tarro->cambiarValor(estrellas);
    update();
}

}  // namespace game
