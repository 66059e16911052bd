// The ad network as the game sees it: banners, interstitials and rewarded videos, each loaded,
// shown and destroyed, and the events each one reports. The game plays on our own simulated
// network (game/ads/redSimulada.h), which shows our own house ads; nothing is requested from
// anywhere, no identifier leaves the device and nothing is counted.
//
//   1. kinds, events, one ad
//   2. the network
//   3. the simulated network's settings (`--ads`) and the network a screen uses
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/scene.h"

namespace game {

// ---- 1. one ad ----------------------------------------------------------------------------

enum class TipoDeAnuncio { Banner, Intersticial, Recompensa };

// What an ad tells its owner; any may be left empty. A network calls them on the frame thread
// and never during the call that caused them (load, show).
struct EventosDeAnuncio {
    std::function<void(const std::string& respuesta)> cargado;  // with the response information
    std::function<void(const std::string& error)> falloAlCargar;
    std::function<void()> abierto;  // full-screen content opened
    std::function<void(const std::string& error)> falloAlMostrar;
    std::function<void()> ganado;   // a rewarded video watched to its end: once, before cerrado
    std::function<void()> cerrado;  // full-screen content closed
    // What a network that counts its ads reports for banners; the simulated one counts nothing
    // and never calls them.
    std::function<void(long valor, const std::string& moneda)> pagado;
    std::function<void()> impresion;
    std::function<void()> clic;
};

class Anuncio {
public:
    virtual ~Anuncio() = default;
    virtual TipoDeAnuncio tipo() const = 0;
    // Loads it: `cargado` or `falloAlCargar` follow. A loaded banner shows itself.
    virtual void cargar() = 0;
    // Loaded, and neither shown yet nor destroyed.
    virtual bool sePuedeMostrar() const = 0;
    // A full-screen ad opens (`abierto`, for a video watched to its end `ganado`, then
    // `cerrado`) or reports `falloAlMostrar`; a banner shows again once it is loaded.
    virtual void mostrar() = 0;
    // Takes it off the screen and forgets it: no event follows.
    virtual void destruir() = 0;

    EventosDeAnuncio eventos;
};

// ---- 2. the network ---------------------------------------------------------------------------

class RedDeAnuncios {
public:
    virtual ~RedDeAnuncios() = default;
    // Starts the network; `listo` follows.
    virtual void inicializar(std::function<void()> listo) = 0;
    // A new ad of a kind for an ad unit, not loaded yet.
    virtual std::shared_ptr<Anuncio> crear(TipoDeAnuncio tipo, const std::string& unidad) = 0;
};

// ---- 3. settings and the network a screen uses ------------------------------------------------

// The simulated network's behaviour (`sondeo --ads`). The defaults are a headless run's: no ad
// comes. The window's default fills every load.
struct AjustesDeAnuncios {
    double relleno = 0;        // share of loads that bring an ad, 0 to 1
    double latencia = 1;       // seconds a load takes
    double fallo = 0;          // share of full-screen shows that fail, 0 to 1
    double video = 15;         // seconds of a rewarded video
    double intersticial = 3;   // seconds of an interstitial
};
void configurarAnuncios(const AjustesDeAnuncios& ajustes);
const AjustesDeAnuncios& ajustesDeAnuncios();

// The views the simulated network shows on the overlay, made from a screen's templates (each
// root carries a vistaAnuncioScript): the banner "AnuncioBanner", the interstitial
// "AnuncioPantalla" and the rewarded video "AnuncioRecompensa".
struct VistasDeAnuncio {
    engine::Template banner;
    engine::Template pantalla;
    engine::Template recompensa;
};

// The network the screens use: the one given to usarRedDeAnuncios, else the simulated one,
// which lives on the overlay (made now, with these views, when there is none).
RedDeAnuncios& redDeAnuncios(const engine::Behaviour& quien, const VistasDeAnuncio& vistas);
// Puts another network in place of the simulated one (nullptr: the simulated one again).
void usarRedDeAnuncios(RedDeAnuncios* red);

}  // namespace game
