// The shop "tienda": items that give bundles of scissors, bombs and stars for coins, one item
// ("Item4") paid by watching a video, the prize box that counts up the new totals, and the
// loading cover.
//
//   itemScript           one item: its button, its price, its bundle
//   cuadroTiendaScript   the prize box "cuadroTienda" (three places, "btnCerrarCuadro")
//   objetoGanadoScript   one place of the box: a picture and a count
//   tiendaScript         the shop's start: the loading cover "loadingTienda"
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "engine/ui.h"

namespace game {

// The kinds a bundle gives, as the prize box names them.
namespace cosa {
inline constexpr const char* tijeras = "tijeras";
inline constexpr const char* bombas = "bombas";
inline constexpr const char* estrellas = "estrellas";
}  // namespace cosa

class itemScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the screen.
    int precio = 0;  // coins; the price label is written from it
    engine::Text* costoProductotxt = nullptr;
    bool boolTijeras = false, boolBombas = false, boolEstrellas = false;
    int cantidadTijeras = 0, cantidadBombas = 0, cantidadEstrellas = 0;
    engine::GameObject* GTijeras = nullptr;  // icons that pop up on a purchase
    engine::GameObject* GBombas = nullptr;
    engine::GameObject* GEstrellas = nullptr;
    bool seDebeDesactivar = false;  // bought once per visit
    bool esParaPublicidad = false;  // paid by a watched video
    engine::Template cuadro;        // the prize box
    engine::SoundSource* grabadora = nullptr;
    std::string sonidoGanaObjeto;
    std::vector<engine::GameObject*> objets;  // hidden while a video item is unavailable

    // Writes the price label; a video item hides itself.
    void start() override;
    void sacar();
    // A video has loaded: 1 s later the video item shows and takes presses (unless it was
    // bought on this visit).
    engine::Routine poner();
    // Buys the bundle: coins first, unless it is the video item, whose video paid for it.
    void comprar();
    // Shows the video for this item; its button is off until the reward buys it.
    void comprarConPublicidad();
    void colocarCuadroTienda(std::vector<std::string> cosas);
    void soundganaObjeto();

    bool comprado() const { return comprado_; }

private:
    engine::Button* boton();
    void mostrar(bool visible);
    bool comprado_ = false;
};

class objetoGanadoScript : public engine::Behaviour {
public:
    engine::Image* img = nullptr;
    engine::Text* txt = nullptr;
    // Shows picture `s`; 0.3 s later counts the text from 0 up to `g`, one number every 0.1 s.
    engine::Routine ponerValor(std::string s, int g);
};

class cuadroTiendaScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // The box's three places, used from the first on, and the pictures of the kinds: 0 bomb,
    // 1 scissors, 2 star.
    std::vector<objetoGanadoScript*> objetos;
    std::vector<std::string> sprites;

    // 0.7 s, then each kind bought in its place with the player's new total.
    engine::Routine queGano(std::vector<std::string> cosas);
    void destruir();
};

class tiendaScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;
    engine::GameObject* loading = nullptr;
    static constexpr double kCubierta = 3.5;
    // The cover shows, and goes 3.5 s later.
    void start() override;
    void Aparecer();
    void Desaparecer();
};

}  // namespace game
