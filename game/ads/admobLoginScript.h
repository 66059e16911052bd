// The ad service of a screen, on its object "admob": one banner at the bottom, one interstitial
// (shown when the next level starts from the map) and one rewarded video, each reloaded after
// use, with a line in the debug log at each step. A watched video pays the purpose it was shown
// for (game/ads/recompensas.h), and nothing else.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "game/ads/red.h"

namespace game {

// The ad units, settings of the build (CMake: SONDEO_ANUNCIO_BANNER, _INTERSTICIAL, _RECOMPENSA).
extern const char* const kUnidadBanner;
extern const char* const kUnidadIntersticial;
extern const char* const kUnidadRecompensa;

class admobLoginScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override;

    // Settings of the screen.
    bool pantallaJuego = false;   // on the question screen: its videos also reach "AdivinaAds"
    bool pantallaTienda = false;  // on the shop: its videos also reach "Item4"
    VistasDeAnuncio vistas;       // what the simulated network shows
    // A call by name on an object of the screen (found active or not).
    struct Llamada {
        std::string objeto;
        std::string operacion;
    };
    // The screen's bindings of "a rewarded video has loaded".
    std::vector<Llamada> alCargarVideo;
    // The screen's bindings of "a video shown for this purpose has closed".
    struct AlCerrar {
        std::string proposito;
        Llamada llamada;
    };
    std::vector<AlCerrar> alCerrarVideo;

    // Flags of the service.
    bool videoCargado = false;
    bool leDamosSuRecompensa = false;
    bool videoEjecutando = false;
    std::string banner = kUnidadBanner;
    std::string interticial = kUnidadIntersticial;
    std::string bonificado = kUnidadRecompensa;
    // The ads held: each kind none or one.
    std::shared_ptr<Anuncio> _bannerView;
    std::shared_ptr<Anuncio> _interstitialAd;
    std::shared_ptr<Anuncio> _rewardedAd;
    // A rewarded video is loaded and not yet paid: the offers show only then.
    bool redwardListo = false;

    // Initialises the network; then the banner, an interstitial and a rewarded video.
    void start() override;
    // The screen is left: its ads go with it.
    void onDestroy() override;

    void CreateBannerView();
    void ShowBanner();
    void DestroyBanner();
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterView();
    void LoadAdRewarded();
    // Shows the video for a purpose (recompensas.h); "" is the screen's own: "adivina" on the
    // question screen, "tienda" in the shop.
    void ShowRewarded(std::string proposito);
    void DestroyRewarded();
    void cancelarLosTrue();
    engine::Routine elVideoCargo();
    void vioTodoElVideo();

    // The purpose a plain ShowRewarded() stands for on this screen.
    std::string propositoPropio() const;

private:
    RedDeAnuncios& red();
    void RegisterEventHandlersRewarded(std::shared_ptr<Anuncio> ad);
    void llamar(const Llamada& l);
    // Loads in flight: a newer load abandons the older one, so only the newest registers.
    std::shared_ptr<Anuncio> cargandoIntersticial_;
    std::shared_ptr<Anuncio> cargandoRecompensa_;
    std::string propositoEnCurso_;
};

}  // namespace game
