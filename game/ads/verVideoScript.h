// The video star gift of the level map, on "RegaloVideo": a watched video pays 3 stars, at most
// 5 times on one visit of the screen. Each gift needs arming (`habilitando`, bound to "a
// rewarded video has loaded"); the gift's button "btnVerVideo" shows only while it can pay.
#pragma once

#include "engine/behaviour.h"
#include "engine/sound.h"
#include "engine/ui.h"

namespace game {

class verVideoScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    static constexpr int kEstrellasPorRegalo = 3;
    static constexpr int kRegalosPorPantalla = 5;

    // Settings of the screen.
    engine::GameObject* textoAnimado = nullptr;  // "txtGanoEstrellas"; its animator plays "2Gano"
    engine::SoundSource* casetera = nullptr;
    engine::GameObject* estrellaGira = nullptr;  // spins while a gift is armed
    engine::GameObject* botonMovie = nullptr;    // "btnVerVideo"
    engine::GameObject* estrellaArriba = nullptr;  // the star counter; its label "txtEstrellasMapa"
    // State of the visit.
    bool habilitar = false;
    int cantidad = 0;

    void start() override;
    // The counter follows the manager's stars.
    void update() override;
    // Bound to the video button: it hides while the video shows.
    void verVideo();
    void verVideoRed();
    // Both arm the next gift.
    void habilitando();
    void deshabilitar();
    // The reward of a watched video: takes the arming now (the next video's load arms the next
    // gift) and pays the gift 0.5 s later.
    void ganoPremio();
    // Pays a gift that ganoPremio took the arming for; nothing without one.
    void ganoPremio2();
    void estrellasDeRegalo();
    // Armed, and fewer than five gifts paid on this screen.
    bool puedePagar() const { return habilitar && cantidad < kRegalosPorPantalla; }

private:
    void mostrarBoton();
    bool enVideo_ = false;
    int porPagar_ = 0;
};

}  // namespace game
