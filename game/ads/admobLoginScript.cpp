/*
 * Keeps a screen supplied with a banner, an interstitial and a rewarded video, obtained from the
 * network object that red returns. Once the network is initialised, start requests all three.
 * Interstitials and rewarded videos wait in a separate loading slot and move to the held slot when
 * their load succeeds; closing one starts the next loads. ShowRewarded fixes the purpose of a
 * showing, which the earning handler pays and the closing handler uses to choose its calls.
 * Callbacks that touch the component hold a Ref and give up when it no longer resolves.
 */
#include "game/ads/admobLoginScript.h"

#include "engine/log.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "game/ads/advinaScript.h"
#include "game/ads/recompensas.h"
#include "game/shop/itemScript.h"

namespace game {

const char* const kUnidadBanner = SONDEO_ANUNCIO_BANNER;
const char* const kUnidadIntersticial = SONDEO_ANUNCIO_INTERSTICIAL;
const char* const kUnidadRecompensa = SONDEO_ANUNCIO_RECOMPENSA;

namespace {

using engine::debugLog;

// The banner's events and their lines in the log.
void registrarEventosDelBanner(Anuncio& b) {
    // These handlers capture nothing from the component, so they need no check that it still
    // exists.
    b.eventos.cargado = [](const std::string& r) { debugLog("Banner view loaded an ad with response : " + r); };
    b.eventos.falloAlCargar = [](const std::string& e) {
        debugLog("Banner view failed to load an ad with error : " + e);
    };
    b.eventos.pagado = [](long valor, const std::string& moneda) {
        debugLog("Banner view paid " + std::to_string(valor) + " " + moneda + ".");
    };
    b.eventos.impresion = [] { debugLog("Banner view recorded an impression."); };
    b.eventos.clic = [] { debugLog("Banner view was clicked."); };
    b.eventos.abierto = [] { debugLog("Banner view full screen content opened."); };
    b.eventos.cerrado = [] { debugLog("Banner view full screen content closed."); };
}

}  // namespace

void admobLoginScript::registerOperations(engine::Operations& ops) {
    // Operations are found by these strings, for instance from a Llamada, so renaming a method
    // must not change its string.
    ops.add("CreateBannerView", &admobLoginScript::CreateBannerView);
    ops.add("ShowBanner", &admobLoginScript::ShowBanner);
    ops.add("DestroyBanner", &admobLoginScript::DestroyBanner);
    ops.add("LoadInterstitialAd", &admobLoginScript::LoadInterstitialAd);
    ops.add("ShowInterstitialAd", &admobLoginScript::ShowInterstitialAd);
    ops.add("DestroyInterView", &admobLoginScript::DestroyInterView);
    ops.add("LoadAdRewarded", &admobLoginScript::LoadAdRewarded);
    ops.add("ShowRewarded", &admobLoginScript::ShowRewarded);
    ops.add("DestroyRewarded", &admobLoginScript::DestroyRewarded);
    ops.add("cancelarLosTrue", &admobLoginScript::cancelarLosTrue);
    ops.add("elVideoCargo", &admobLoginScript::elVideoCargo);
    ops.add("vioTodoElVideo", &admobLoginScript::vioTodoElVideo);
}

RedDeAnuncios& admobLoginScript::red() { return redDeAnuncios(*this, vistas); }

void admobLoginScript::start() {
    redwardListo = false;
    exposeField("admob.redwardListo", redwardListo);
    // Initialisation may finish after the screen has been left, so the callback holds a Ref
    // instead of this.
    engine::Ref<admobLoginScript> yo(*this);
    red().inicializar([yo] {
        admobLoginScript* a = yo.get();
        if (!a) return;
        a->CreateBannerView();
        a->LoadInterstitialAd();
        a->LoadAdRewarded();
    });
}

void admobLoginScript::onDestroy() {
    // Loads still in flight are destroyed along with the ads held, since either kind may be
    // present when the screen closes.
    for (std::shared_ptr<Anuncio>* a :
         {&_bannerView, &_interstitialAd, &_rewardedAd, &cargandoIntersticial_, &cargandoRecompensa_}) {
        if (*a) (*a)->destruir();
        a->reset();
    }
}

std::string admobLoginScript::propositoPropio() const {
    // The question screen wins if both settings are on; with neither, the purpose is empty.
    if (pantallaJuego) return proposito::adivina;
    if (pantallaTienda) return proposito::tienda;
    return {};
}

void admobLoginScript::llamar(const Llamada& l) {
    // An object missing from the scene is skipped without a message.
    if (engine::GameObject* o = scene().findAnyOrNull(l.objeto)) o->sendMessage(l.operacion);
}

// ---- the banner ---------------------------------------------------------------------------

void admobLoginScript::CreateBannerView() {
    debugLog("Creating banner view.");
    if (_bannerView) DestroyBanner();
    _bannerView = red().crear(TipoDeAnuncio::Banner, banner);
    // Handlers go on before cargar, so an answer that arrives during the call is not missed.
    registrarEventosDelBanner(*_bannerView);
    debugLog("Banner view created.");
    debugLog("Loading banner ad.");
    _bannerView->cargar();
}

void admobLoginScript::ShowBanner() {
    if (!_bannerView) return;
    debugLog("Showing banner view.");
    _bannerView->mostrar();
}

void admobLoginScript::DestroyBanner() {
    if (!_bannerView) return;
    debugLog("Destroying banner view.");
    // Moving the pointer out empties the member before destruir runs, so anything that call
    // triggers sees no banner, while the local keeps the ad alive until it returns. The other two
    // destroy methods do the same.
    std::shared_ptr<Anuncio> b = std::move(_bannerView);
    b->destruir();
}

// ---- the interstitial -----------------------------------------------------------------------

void admobLoginScript::LoadInterstitialAd() {
    DestroyInterView();
    if (cargandoIntersticial_) cargandoIntersticial_->destruir();
    std::shared_ptr<Anuncio> ad = red().crear(TipoDeAnuncio::Intersticial, interticial);
    // The loading slot is filled before cargar because the handlers below compare against it to
    // tell whether their ad is still the current one.
    cargandoIntersticial_ = ad;
    engine::Ref<admobLoginScript> yo(*this);
    // The ad owns its handlers; capturing it there by shared_ptr would form a cycle that keeps it
    // alive.
    std::weak_ptr<Anuncio> este = ad;
    // A failed load is silent and leaves none.
    ad->eventos.cargado = [yo, este](const std::string&) {
        admobLoginScript* a = yo.get();
        std::shared_ptr<Anuncio> cargado = este.lock();
        // If load A is followed by load B, a late answer to A finds B in the slot and is ignored.
        if (!a || !cargado || a->cargandoIntersticial_ != cargado) return;
        a->_interstitialAd = cargado;
        a->cargandoIntersticial_.reset();
    };
    ad->eventos.falloAlCargar = [yo, este](const std::string&) {
        admobLoginScript* a = yo.get();
        // A failure clears the slot only for the current load, so a late failure of an older one
        // cannot cancel its successor.
        if (a && a->cargandoIntersticial_ == este.lock()) a->cargandoIntersticial_.reset();
    };
    ad->cargar();
}

void admobLoginScript::ShowInterstitialAd() {
    if (!_interstitialAd || !_interstitialAd->sePuedeMostrar()) {
        debugLog("Interstitial ad is not ready yet.");
        return;
    }
    // The banner is taken down while the interstitial is up; despues creates a new one afterwards.
    DestroyBanner();
    engine::Ref<admobLoginScript> yo(*this);
    // Closing and failing to show share this path, so either way the banner returns and a fresh
    // interstitial is requested.
    auto despues = [yo] {
        admobLoginScript* a = yo.get();
        if (!a) return;
        a->CreateBannerView();
        a->LoadInterstitialAd();
    };
    _interstitialAd->eventos.abierto = [] {};
    _interstitialAd->eventos.cerrado = despues;
    _interstitialAd->eventos.falloAlMostrar = [despues](const std::string&) { despues(); };
    _interstitialAd->mostrar();
}

void admobLoginScript::DestroyInterView() {
    if (!_interstitialAd) return;
    std::shared_ptr<Anuncio> ad = std::move(_interstitialAd);
    ad->destruir();
}

// ---- the rewarded video ---------------------------------------------------------------------

void admobLoginScript::LoadAdRewarded() {
    // DestroyRewarded also clears redwardListo, so the offers are off until the new video has
    // loaded.
    if (_rewardedAd) DestroyRewarded();
    if (cargandoRecompensa_) cargandoRecompensa_->destruir();
    debugLog("Loading rewarded ad.");
    std::shared_ptr<Anuncio> ad = red().crear(TipoDeAnuncio::Recompensa, bonificado);
    cargandoRecompensa_ = ad;
    engine::Ref<admobLoginScript> yo(*this);
    std::weak_ptr<Anuncio> este = ad;
    ad->eventos.falloAlCargar = [yo, este](const std::string& error) {
        debugLog("Rewarded ad failed to load an ad with error : " + error);
        admobLoginScript* a = yo.get();
        if (a && a->cargandoRecompensa_ == este.lock()) a->cargandoRecompensa_.reset();
    };
    ad->eventos.cargado = [yo, este](const std::string& respuesta) {
        admobLoginScript* a = yo.get();
        std::shared_ptr<Anuncio> cargado = este.lock();
        // The same test as for the interstitial: an answer from a superseded load neither
        // registers nor announces a video.
        if (!a || !cargado || a->cargandoRecompensa_ != cargado) return;
        debugLog("Rewarded ad loaded with response : " + respuesta);
        a->_rewardedAd = cargado;
        a->cargandoRecompensa_.reset();
        // The ad and its flag are set before the screen's objects are told, so code they run in
        // response already finds the video ready.
        a->redwardListo = true;
        a->RegisterEventHandlersRewarded(cargado);
    };
    ad->cargar();
}

// Does two jobs when a video loads: it notifies the screen's objects at once, then attaches the
// handlers that wait for the showing. The reward handler is not among them, because its purpose is
// known only in ShowRewarded.
void admobLoginScript::RegisterEventHandlersRewarded(std::shared_ptr<Anuncio> ad) {
    // The payees are looked up now: one that is gone gets nothing.
    if (pantallaJuego)
        if (auto* guess = findOrNull<advinaScript>("AdivinaAds")) guess->aparecer();
    if (pantallaTienda) {
        debugLog("jejej");
        if (auto* item = findOrNull<itemScript>("Item4")) item->startRoutine(item->poner());
    }
    for (const Llamada& l : alCargarVideo) llamar(l);

    engine::Ref<admobLoginScript> yo(*this);
    ad->eventos.clic = [] { debugLog("Rewarded ad was clicked."); };
    ad->eventos.abierto = [yo] {
        if (admobLoginScript* a = yo.get()) a->DestroyBanner();
        debugLog("Rewarded ad full screen content opened.");
    };
    ad->eventos.cerrado = [yo] {
        admobLoginScript* a = yo.get();
        if (!a) return;
        // Takes the purpose and empties the member in one step, so it cannot carry over to a later
        // closing.
        const std::string cerrado = std::exchange(a->propositoEnCurso_, {});
        if (a->pantallaJuego)
            if (auto* guess = a->findOrNull<advinaScript>("AdivinaAds")) {
                // Only the guess's own videos count towards its limit.
                if (cerrado == proposito::adivina) guess->sumarVez();
                // Comes after sumarVez on purpose: when that call reaches the limit, aparecer
                // takes the spent path instead of bringing the button back.
                guess->aparecer();
            }
        // These calls depend on the purpose alone and run whether or not the reward was earned.
        for (const AlCerrar& c : a->alCerrarVideo)
            if (c.proposito == cerrado) a->llamar(c.llamada);
        a->DestroyRewarded();
        a->LoadAdRewarded();
        a->CreateBannerView();
        // Requests a new interstitial even if one was loaded and waiting; LoadInterstitialAd
        // destroys that one first.
        a->LoadInterstitialAd();
    };
    ad->eventos.falloAlMostrar = [yo](const std::string&) {
        admobLoginScript* a = yo.get();
        if (!a) return;
        // A failed showing drops its purpose without running the closing calls, and no new load is
        // requested here.
        a->propositoEnCurso_.clear();
        if (a->pantallaJuego)
            if (auto* guess = a->findOrNull<advinaScript>("AdivinaAds")) guess->desaparecer();
        // A video that could not show is spent: the offers go off with it.
        a->DestroyRewarded();
    };
}

void admobLoginScript::ShowRewarded(std::string propositoPedido) {
    if (!_rewardedAd || !_rewardedAd->sePuedeMostrar()) {
        debugLog("Rewarded ad is not ready yet.");
        return;
    }
    debugLog("Showing rewarded ad.");
    // An empty request falls back to the screen's own purpose: in the shop, "" becomes
    // proposito::tienda.
    const std::string para = propositoPedido.empty() ? propositoPropio() : propositoPedido;
    propositoEnCurso_ = para;
    engine::Ref<admobLoginScript> yo(*this);
    // Set at each showing because the same loaded video can serve different purposes. The purpose
    // is captured by value, so clearing propositoEnCurso_ on closing does not alter what is paid.
    _rewardedAd->eventos.ganado = [yo, para] {
        admobLoginScript* a = yo.get();
        if (!a) return;
        // The offer goes off when the reward is earned, before the video is closed and destroyed.
        // A purpose that pagarRecompensa reports as unpaid leaves just a log line.
        a->redwardListo = false;
        if (!pagarRecompensa(*a, para)) debugLog("recompensa sin destinatario: \"" + para + "\"");
    };
    _rewardedAd->mostrar();
}

void admobLoginScript::DestroyRewarded() {
    if (!_rewardedAd) return;
    debugLog("Destroying rewarded ad.");
    std::shared_ptr<Anuncio> ad = std::move(_rewardedAd);
    redwardListo = false;
    ad->destruir();
}

// ---- flags --------------------------------------------------------------------------------

void admobLoginScript::cancelarLosTrue() {
    videoCargado = false;
    leDamosSuRecompensa = false;
}

engine::Routine admobLoginScript::elVideoCargo() {
    // The flag is raised 0.05 seconds after the call, not during it.
    co_await engine::wait(0.05);
    videoCargado = true;
}

void admobLoginScript::vioTodoElVideo() { leDamosSuRecompensa = true; }

}  // namespace game
