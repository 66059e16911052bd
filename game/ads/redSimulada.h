// The simulated ad network: every ad is one of our own house ads, shown on the overlay above the
// screen. Loads take the set latency and bring an ad with the set fill; full-screen shows fail at
// the set rate. A full-screen ad pauses the screen under it while it shows.
//
//   anunciosDeLaCasa     the house ads: picture and slogan
//   vistaAnuncioScript   on each view's root: where the network writes the ad
//   redSimuladaScript    the network, on the overlay object "RedDeAnuncios"
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/ui.h"
#include "game/ads/red.h"

namespace game {

// ---- the house ads --------------------------------------------------------------------------

struct AnuncioDeLaCasa {
    const char* nombre;
    const char* imagen;  // a picture of data/pictures
    const char* lema;    // the slogan shown with it
};
const std::vector<AnuncioDeLaCasa>& anunciosDeLaCasa();

// The error of a load that brings no ad, and of a show that fails.
inline constexpr const char* kSinRelleno = "sin relleno (simulado)";
inline constexpr const char* kNoSePudoMostrar = "no se pudo mostrar (simulado)";
inline constexpr const char* kNoEstaCargado = "el anuncio no está cargado";
// An interstitial can be closed from this many seconds after it opens; a video at any time
// (its reward is then lost).
inline constexpr double kCerrarIntersticialDesde = 1.0;

// ---- a view -------------------------------------------------------------------------------

class vistaAnuncioScript : public engine::Behaviour {
public:
    engine::Image* imagen = nullptr;   // the house ad's picture
    engine::Text* lema = nullptr;      // its slogan
    engine::Text* tiempo = nullptr;    // a video's "txtAnuncioTiempo": whole seconds left
    engine::Button* cerrar = nullptr;  // "btnCerrarAnuncio"
};

// ---- the network ----------------------------------------------------------------------------

class AnuncioSimulado;

class redSimuladaScript : public engine::Behaviour, public RedDeAnuncios {
public:
    VistasDeAnuncio vistas;

    void inicializar(std::function<void()> listo) override;
    std::shared_ptr<Anuncio> crear(TipoDeAnuncio tipo, const std::string& unidad) override;

    // How many full-screen ads show now (the screen is paused while one does).
    int abiertos() const { return abiertos_; }

private:
    friend class AnuncioSimulado;
    // The network's draws: its own generator, seeded from --seed, so that ads never shift the
    // game's draws.
    engine::Random& azar();
    bool sale(double probabilidad);
    const AnuncioDeLaCasa& elegir();
    engine::GameObject& mostrarVista(const engine::Template& plantilla, const AnuncioDeLaCasa& casa);
    void abrir();
    void cerrarUno();

    engine::Routine inicializando(std::function<void()> listo);
    engine::Routine cargando(std::weak_ptr<AnuncioSimulado> anuncio);
    engine::Routine mostrando(std::weak_ptr<AnuncioSimulado> anuncio);
    engine::Routine fallando(std::weak_ptr<AnuncioSimulado> anuncio, std::string error);

    engine::Random azar_;
    bool sembrado_ = false;
    int abiertos_ = 0;
};

}  // namespace game
