/*
 * Hands the reward of a watched video to the payee of its purpose and ties offer buttons to the ad
 * service. pagarRecompensa compares the purpose with one key after another, finds the payee by
 * object name at that moment and calls it; a missing payee ends in false. hayVideo reads the flag
 * of the service found on the screen, and ofertaDeVideoScript copies that answer to its button on
 * every update.
 */
#include "game/ads/recompensas.h"

#include "game/ads/admobLoginScript.h"
#include "game/ads/advinaScript.h"
#include "game/ads/verVideoScript.h"
#include "game/helps/ayudaScript.h"
#include "game/question/reiniciarScript.h"
#include "game/shop/itemScript.h"

namespace game {

bool pagarRecompensa(const engine::Behaviour& quien, std::string_view para) {
    if (para == proposito::adivina) {
        auto* guess = quien.findOrNull<advinaScript>("AdivinaAds");
        // The payee's own answer is passed on, so a word that could not be opened counts as not
        // paid.
        return guess && guess->adivinarPalabra();
    }
    if (para == proposito::estrellas) {
        auto* ayuda = quien.findOrNull<ayudaScript>("ayudaBtn");
        if (!ayuda) return false;
        ayuda->recibeMonedas();
        return true;
    }
    if (para == proposito::continuar) {
        auto* panel = quien.findOrNull<reiniciarScript>("PanelPerdedor");
        if (!panel) return false;
        panel->vioTodaLaPubli();
        panel->call("continuarConAds");
        return true;
    }
    if (para == proposito::tienda) {
        auto* item = quien.findOrNull<itemScript>("Item4");
        // The flag is checked before comprar, so an item not marked for a video is never bought
        // through one.
        if (!item || !item->esParaPublicidad) return false;
        item->comprar();
        return true;
    }
    if (para == proposito::regalo) {
        auto* regalo = quien.findOrNull<verVideoScript>("RegaloVideo");
        if (!regalo || !regalo->puedePagar()) return false;
        regalo->ganoPremio();
        return true;
    }
    if (para == proposito::repetir) {
        // The match screen's lose panel, called by its operations' names.
        engine::GameObject* panel = quien.findOrNull("PanelPerdedorRed");
        // A result of 0 from the first message counts as a refusal, and the second message is then
        // not sent.
        if (!panel || panel->sendMessage("vioTodoElVideo") == 0) return false;
        panel->sendMessage("reiniciarPoderContinuarRepiteLevel");
        return true;
    }
    return false;
}

admobLoginScript* servicioDeAnuncios(const engine::Behaviour& quien) {
    return quien.findOrNull<admobLoginScript>("admob");
}

bool hayVideo(const engine::Behaviour& quien) {
    const admobLoginScript* a = servicioDeAnuncios(quien);
    return a && a->redwardListo;
}

void ofertaDeVideoScript::start() {
    if (!boton) boton = gameObject().getOrNull<engine::Button>();
    // Sets the button at once instead of leaving it as the screen made it until the next update.
    update();
}

void ofertaDeVideoScript::update() {
    if (boton) boton->interactable = hayVideo(*this);
}

}  // namespace game
