// The star help of "juego3" and what surrounds it.
//
//   ayudaScript          on "ayudaBtn": for its price in stars, opens a hidden answer; pays the
//                        three reward stars of the star offer
//   ayudaScreenScript    on the star offer "MensajeVideoEstrellas": tells the price
//   ayudaGrisadoScript   on the grey cover "ayudaGris" over the help while it cannot be used
#pragma once

#include <string>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/helps/ayudas.h"

namespace game {

class ayudaScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the screen.
    int cuantoValeLaAyuda = 0;  // the price, from the manager's estrellasNecesarias at start
    engine::GameObject* valorTxT = nullptr;  // the price label
    engine::GameObject* MensajeAyudaParaVerVideoRecompensa = nullptr;  // the star offer
    engine::Template estrellitaAds;  // a reward star
    engine::GameObject* canvas = nullptr;  // parent of the reward stars
    engine::Vec3 targetPosition;  // where reward stars land: "EstrellaPuntaje", a child of canvas
    float rapidezEstrellitasAds = 0;
    engine::Button* boton = nullptr;  // "BtnAdivinaPalabra"
    engine::Animator* barraEstrellas = nullptr;  // "BarraEstrellas"

    void start() override;

    // Whether the help can be paid: the manager's stars reach a price above 0. Shows it on the
    // button and on "BarraEstrellas".
    void activaOno();
    // Uses the help when the stars pay for it.
    void AdivinarPalabra();
    // The same, or shows the star offer when they do not.
    void pedirAyuda2();
    void pantallaVerVideo();
    // The reward of the star offer: three stars, flying from the help into the jar.
    void recibeMonedas();
    void habilitarTodoDeNuevo();
    // The price taken from the manager's stars when they pay for it, and saved.
    void modificarEstrellas();

    // The level switches the help with the keys (ajustarAyudas).
    void permitir(bool entradaAbierta);
    bool alcanza() const;

private:
    void usar(bool ofrecerVideo);
    void mostrarBoton();
    engine::Routine entregarEstrellas();
    engine::Routine vueloEstrellita(engine::Ref<engine::GameObject> estrella, float dx, float dy);
    void aterrizar(engine::GameObject& estrella);
    bool habilitada_ = false;  // what activaOno decided
    bool permitida_ = false;   // what the level allows
    int brillo_ = -1;          // the state last played on "BarraEstrellas" (0 normal, 1 shining)
};

class ayudaScreenScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::Text* txt = nullptr;
    engine::GameObject* botonVideo2 = nullptr;  // "btnVideoEstrellas"
    // When it first shows: "Necesitas " + the price + "x".
    void start() override;
    void habilitarBotonRecompensa();
    void Cerrar();
};

class ayudaGrisadoScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::GameObject* botonAyuda = nullptr;     // "BtnAdivinaPalabra"
    engine::GameObject* cuadroPelicula = nullptr;  // the star offer
    // Every frame: over the help's button while it is not interactable, far out of sight else.
    void update() override;
    // Shows the star offer, while the level is in play and the help has a price.
    void presionar();
};

// The star offer's text for a price.
std::string textoNecesitas(int precio);

}  // namespace game
