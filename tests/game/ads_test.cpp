// Ads on our own simulated network: the events of each kind of ad, the ad service of a screen and
// its log, the rewards by purpose, the ad-paid guess and the star gift of the map.
#include <memory>

#include "game/ads/admobLoginScript.h"
#include "game/ads/advinaScript.h"
#include "game/ads/recompensas.h"
#include "game/ads/redSimulada.h"
#include "game/ads/verVideoScript.h"
#include "game/question/reiniciarScript.h"
#include "juego_fixture.h"
#include "scenes/anuncios.h"

namespace juegotest {
namespace {

using game::TipoDeAnuncio;

// The run's ads: every load fills after half a second; videos last 5 s, interstitials 2 s.
game::AjustesDeAnuncios ajustes(double relleno = 1, double fallo = 0) {
    // In these tests the first two values are used as chances: 1 for the fill makes a load succeed
    // and 0 makes it fail, while 1 for the failure makes a show fail. The defaults give ads that
    // load and show.
    game::AjustesDeAnuncios a;
    a.relleno = relleno;
    a.latencia = 0.5;
    a.fallo = fallo;
    a.video = 5;
    a.intersticial = 2;
    return a;
}

class Anuncios : public JuegoConAyudas {
protected:
    Anuncios() {
        game::configurarAnuncios(ajustes());
        rt.prefs().setInt(game::pref::premio60P, 0);
    }
    // The settings and the chosen network outlive a single test, so both are put back here. A
    // network declared inside a test body has already been destroyed when this runs, so its
    // pointer must not reach the next test.
    ~Anuncios() override {
        game::configurarAnuncios({});
        game::usarRedDeAnuncios(nullptr);
    }
    // Looked up by object name on each call, so it still finds the right script after a test has
    // opened the screen again.
    game::admobLoginScript& admob() { return rt.scene().find<game::admobLoginScript>("admob"); }
    game::advinaScript& guess() { return rt.scene().find<game::advinaScript>("AdivinaAds"); }
    // Watches the video that shows to its end (and half a second more).
    void verVideo() { rt.runFor(5.5); }
};

// ---- the events of each kind ----------------------------------------------------------------

struct CasoEventos {
    const char* nombre;
    TipoDeAnuncio tipo;
    double relleno, fallo;
    // The last action closes the ad 1.5 seconds after the show, not 15: past the first second,
    // when closing is refused, and before either kind of ad has ended.
    enum { Cargar, MostrarHastaElFin, CerrarA15s } accion;
    std::vector<std::string> eventos;
};

class EventosDeUnAnuncio : public Anuncios, public ::testing::WithParamInterface<CasoEventos> {};

TEST_P(EventosDeUnAnuncio, ComeInTheirOrderNeverDuringTheCallAndAFullScreenAdPausesTheScreen) {
    const CasoEventos& c = GetParam();
    game::configurarAnuncios(ajustes(c.relleno, c.fallo));
    // A screen of its own: one button, no ad service.
    rt.scenes().add("Sola", [](engine::Scene& s) { s.create("TeclaA").add<engine::Button>(); });
    rt.loadSceneNow("Sola");
    std::vector<std::string> visto;
    auto& red = game::redDeAnuncios(*m, scenes::vistasDeAnuncio());
    std::shared_ptr<game::Anuncio> ad = red.crear(c.tipo, "unidad");
    // Each callback appends one line to the same list, so the order of the list is the order of
    // the events. They hold references to locals of this test.
    ad->eventos.cargado = [&](const std::string&) { visto.push_back("cargado"); };
    ad->eventos.falloAlCargar = [&](const std::string& e) { visto.push_back("falloAlCargar: " + e); };
    // The pause is read inside the event itself, which proves the screen is already paused when
    // the opening is reported, not a frame later.
    ad->eventos.abierto = [&] { visto.push_back(rt.scenePaused() ? "abierto (en pausa)" : "abierto"); };
    ad->eventos.falloAlMostrar = [&](const std::string& e) { visto.push_back("falloAlMostrar: " + e); };
    ad->eventos.ganado = [&] { visto.push_back("ganado"); };
    ad->eventos.cerrado = [&] { visto.push_back("cerrado"); };
    ad->cargar();
    // Loading only starts the request. An event raised inside the call would reach its owner
    // before the call had returned.
    EXPECT_TRUE(visto.empty());
    // The latency is 0.5 s: at 0.45 s nothing may have come, and at 0.55 s the answer must be
    // there.
    rt.runFor(0.45);
    EXPECT_TRUE(visto.empty()) << "a load takes its latency";
    rt.runFor(0.1);
    if (c.accion != CasoEventos::Cargar) {
        ASSERT_TRUE(ad->sePuedeMostrar());
        // The count before the show is compared with the count right after it, so an event raised
        // during the call would be noticed. The ad is also spent at once and cannot be shown
        // twice.
        const std::size_t antes = visto.size();
        ad->mostrar();
        EXPECT_EQ(visto.size(), antes);
        EXPECT_FALSE(ad->sePuedeMostrar());
        if (c.accion == CasoEventos::CerrarA15s) {
            rt.runFor(1.5);
            // The button belongs to the screen behind the ad, so the press is refused while the
            // ad's own close button works.
            EXPECT_EQ(d("press TeclaA"), "error: \"TeclaA\" is paused");
            ASSERT_EQ(d("press btnCerrarAnuncio"), "");
        }
        // Long enough for either kind to end by itself, 5 s or 2 s. After an early close it also
        // gives a late reward or a second close the time to appear, which would make the list
        // wrong.
        rt.runFor(c.tipo == TipoDeAnuncio::Recompensa ? 5.2 : 2.2);
        EXPECT_FALSE(rt.scenePaused());
    }
    EXPECT_EQ(visto, c.eventos);
    // A banner appears as soon as its load fills, with no show call, and stays until it is
    // destroyed. Full-screen ads must have left nothing on screen by now.
    EXPECT_EQ(d("active AnuncioBanner"), c.tipo == TipoDeAnuncio::Banner && c.relleno > 0 ? "yes" : "no");
    EXPECT_EQ(d("active AnuncioPantalla"), "no");
    EXPECT_EQ(d("active AnuncioRecompensa"), "no");
    ad->destruir();
    EXPECT_EQ(d("active AnuncioBanner"), "no");
}

// The part before the colon is added by the test's own callback; the rest is the message the
// network gives.
const std::string kSinRelleno = "falloAlCargar: sin relleno (simulado)";
INSTANTIATE_TEST_SUITE_P(
    Anuncios, EventosDeUnAnuncio,
    ::testing::Values(
        CasoEventos{"BannerFilled", TipoDeAnuncio::Banner, 1, 0, CasoEventos::Cargar, {"cargado"}},
        CasoEventos{"BannerNotFilled", TipoDeAnuncio::Banner, 0, 0, CasoEventos::Cargar, {kSinRelleno}},
        CasoEventos{"InterstitialNotFilled", TipoDeAnuncio::Intersticial, 0, 0, CasoEventos::Cargar, {kSinRelleno}},
        CasoEventos{"InterstitialToItsEnd", TipoDeAnuncio::Intersticial, 1, 0, CasoEventos::MostrarHastaElFin,
                    {"cargado", "abierto (en pausa)", "cerrado"}},
        CasoEventos{"InterstitialClosed", TipoDeAnuncio::Intersticial, 1, 0, CasoEventos::CerrarA15s,
                    {"cargado", "abierto (en pausa)", "cerrado"}},
        CasoEventos{"InterstitialShowFails", TipoDeAnuncio::Intersticial, 1, 1, CasoEventos::MostrarHastaElFin,
                    {"cargado", "falloAlMostrar: no se pudo mostrar (simulado)"}},
        CasoEventos{"VideoNotFilled", TipoDeAnuncio::Recompensa, 0, 0, CasoEventos::Cargar, {kSinRelleno}},
        CasoEventos{"VideoShowFails", TipoDeAnuncio::Recompensa, 1, 1, CasoEventos::MostrarHastaElFin,
                    {"cargado", "falloAlMostrar: no se pudo mostrar (simulado)"}},
        CasoEventos{"VideoClosedEarly", TipoDeAnuncio::Recompensa, 1, 0, CasoEventos::CerrarA15s,
                    {"cargado", "abierto (en pausa)", "cerrado"}},
        CasoEventos{"VideoWatched", TipoDeAnuncio::Recompensa, 1, 0, CasoEventos::MostrarHastaElFin,
                    {"cargado", "abierto (en pausa)", "ganado", "cerrado"}}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Anuncios, AnInterstitialTakesNoCloseInItsFirstSecondAndAVideoCountsDownWholeSeconds) {
    abrirJuego();
    auto& red = game::redDeAnuncios(*m, scenes::vistasDeAnuncio());
    auto pantalla = red.crear(TipoDeAnuncio::Intersticial, "u");
    pantalla->cargar();
    rt.runFor(0.6);
    pantalla->mostrar();
    rt.runFor(0.5);
    // Half a second into the ad the close button is on screen but refuses the press. At 1.1 s it
    // takes it, and the panel is gone one frame later.
    EXPECT_EQ(d("press btnCerrarAnuncio"), "error: \"btnCerrarAnuncio\" is not interactable");
    rt.runFor(0.6);
    EXPECT_EQ(d("press btnCerrarAnuncio"), "");
    rt.runFrame();
    EXPECT_EQ(d("active AnuncioPantalla"), "no");

    auto video = red.crear(TipoDeAnuncio::Recompensa, "u");
    video->cargar();
    rt.runFor(0.6);
    video->mostrar();
    // The countdown rounds the time left up: 4.5 s left still reads 5, 3.9 s reads 4, and 0.9 s
    // reads 1. It therefore does not read 0 while time remains.
    EXPECT_EQ(d("text txtAnuncioTiempo"), "5");
    rt.runFor(0.5);
    EXPECT_EQ(d("text txtAnuncioTiempo"), "5");
    rt.runFor(0.6);
    EXPECT_EQ(d("text txtAnuncioTiempo"), "4");
    rt.runFor(3);
    EXPECT_EQ(d("text txtAnuncioTiempo"), "1");
    EXPECT_EQ(d("fit txtAnuncioPremio").substr(0, 3), "yes");
    EXPECT_EQ(d("fit txtAnuncioLema").substr(0, 3), "yes");
}

TEST_F(Anuncios, TheNetworksDrawsNeverShiftTheGames) {
    // The same seed draws the same numbers for the game whatever the network draws meanwhile.
    std::vector<int> conAnuncios, sinAnuncios;
    for (std::vector<int>* serie : {&conAnuncios, &sinAnuncios}) {
        // Both rounds start from the same seed, so the two series can differ only if something
        // else drew from the game's generator in between.
        rt.random().seed(42);
        if (serie == &conAnuncios) {
            auto& red = game::redDeAnuncios(*m, scenes::vistasDeAnuncio());
            // At one half, filling and failing are real draws. With 0 or 1 the result would be
            // settled in advance, and the test could pass without the network drawing a number
            // that matters.
            game::configurarAnuncios(ajustes(0.5, 0.5));
            for (int i = 0; i < 6; ++i) red.crear(TipoDeAnuncio::Banner, "u")->cargar();
            rt.runFor(0.6);
        }
        for (int i = 0; i < 5; ++i) serie->push_back(rt.random().range(0, 1000));
    }
    EXPECT_EQ(conAnuncios, sinAnuncios);
}

// ---- the ad service ---------------------------------------------------------------------------

// A network that only remembers its ads, so a test can raise any event.
class RedAMano : public game::RedDeAnuncios {
public:
    class AnuncioAMano : public game::Anuncio {
    public:
        explicit AnuncioAMano(TipoDeAnuncio t) : t_(t) {}
        TipoDeAnuncio tipo() const override { return t_; }
        // Only counts the call and raises nothing. The test calls the event callbacks itself, at
        // the moment and in the order it wants.
        void cargar() override { cargas++; }
        bool sePuedeMostrar() const override { return listo; }
        void mostrar() override { mostrado = true; }
        // Emptying the callbacks cuts the ad off from its owner. A test can then see that a
        // destroyed ad has nobody left to report to.
        void destruir() override {
            destruido = true;
            eventos = {};
        }
        bool listo = false, mostrado = false, destruido = false;
        int cargas = 0;

    private:
        TipoDeAnuncio t_;
    };
    // Reports ready inside the call, so the ad service can ask for its ads without any time
    // passing.
    void inicializar(std::function<void()> listo) override { listo(); }
    // The list keeps a shared reference to each ad, so a test can still inspect one after the ad
    // service has let it go.
    std::shared_ptr<game::Anuncio> crear(TipoDeAnuncio t, const std::string&) override {
        auto a = std::make_shared<AnuncioAMano>(t);
        hechos.push_back(a);
        return a;
    }
    std::vector<std::shared_ptr<AnuncioAMano>> hechos;
    // Searches from the newest back, so after a reload it gives the replacement and not the ad it
    // replaced. It returns null when no ad of that kind was made.
    std::shared_ptr<AnuncioAMano> ultimo(TipoDeAnuncio t) {
        for (auto it = hechos.rbegin(); it != hechos.rend(); ++it)
            if ((*it)->tipo() == t) return *it;
        return nullptr;
    }
};

TEST_F(Anuncios, TheBannersEventsWriteTheirLinesAndTheServiceStartsWithABannerAnInterstitialAndAVideo) {
    RedAMano red;
    // The network has to be chosen before the screen opens, because the service creates its ads
    // while opening.
    game::usarRedDeAnuncios(&red);
    abrirJuego(0.1);
    d("log");  // what the opening wrote
    auto banner = red.ultimo(TipoDeAnuncio::Banner);
    ASSERT_TRUE(banner);
    ASSERT_TRUE(red.ultimo(TipoDeAnuncio::Intersticial));
    ASSERT_TRUE(red.ultimo(TipoDeAnuncio::Recompensa));
    // The events are raised with no regard to a real ad's order: each must write its own line
    // whatever came before it.
    banner->eventos.cargado("respuesta R");
    banner->eventos.falloAlCargar("error E");
    banner->eventos.pagado(120, "EUR");
    banner->eventos.impresion();
    banner->eventos.clic();
    banner->eventos.abierto();
    banner->eventos.cerrado();
    EXPECT_EQ(d("log"),
              "Banner view loaded an ad with response : respuesta R\n"
              "Banner view failed to load an ad with error : error E\n"
              "Banner view paid 120 EUR.\n"
              "Banner view recorded an impression.\n"
              "Banner view was clicked.\n"
              "Banner view full screen content opened.\n"
              "Banner view full screen content closed.\n"
              "end");
    // The second destroy finds no banner and writes nothing, so the log below holds a single
    // destroying line for two calls.
    admob().ShowBanner();
    admob().DestroyBanner();
    admob().DestroyBanner();
    EXPECT_TRUE(banner->mostrado);
    EXPECT_TRUE(banner->destruido);
    EXPECT_EQ(d("log"), "Showing banner view.\nDestroying banner view.\nend");
}

TEST_F(Anuncios, TwoVideoLoadsInARowRegisterOnTheNewAdOnly) {
    RedAMano red;
    game::usarRedDeAnuncios(&red);
    abrirJuego();
    // The first ad is held here so that it can be checked after the service has replaced it.
    auto primero = red.ultimo(TipoDeAnuncio::Recompensa);
    admob().LoadAdRewarded();
    auto segundo = red.ultimo(TipoDeAnuncio::Recompensa);
    ASSERT_NE(primero, segundo);
    EXPECT_TRUE(primero->destruido);
    EXPECT_FALSE(primero->eventos.cargado);  // an abandoned load reports nothing

    // The ad must count as showable before its loaded event is raised, as the show further down
    // depends on both the service's flag and the ad's own answer.
    segundo->listo = true;
    segundo->eventos.cargado("r");
    EXPECT_TRUE(admob().redwardListo);
    EXPECT_EQ(enLog("Rewarded ad loaded with response : r"), 1);
    admob().ShowRewarded("");
    ASSERT_TRUE(segundo->mostrado);
    // Counted before the close, so that only the ads made in answer to it are measured. If the
    // callbacks had been registered twice, the close would count two guesses and load six ads
    // instead of three.
    const std::size_t hechos = red.hechos.size();
    segundo->eventos.abierto();
    segundo->eventos.ganado();
    segundo->eventos.cerrado();
    // The close of that one ad: one guess counted, one of each kind loaded again.
    EXPECT_EQ(guess().cuantosVan, 1);
    EXPECT_EQ(red.hechos.size(), hechos + 3);
    EXPECT_FALSE(admob().redwardListo);
}

TEST_F(Anuncios, ADestroyedVideoLeavesNoOfferAndAFailedShowTakesTheGuessOut) {
    abrirJuego();
    ASSERT_TRUE(admob().redwardListo);
    ASSERT_EQ(d("press ayudaGris"), "");
    EXPECT_EQ(d("interactable btnVideoEstrellas"), "yes");
    admob().DestroyRewarded();
    // The flag falls inside the call, but the buttons follow it on the next frame, which is why
    // one frame is run before they are read.
    EXPECT_FALSE(admob().redwardListo);
    rt.runFrame();
    EXPECT_EQ(d("interactable btnVideoEstrellas"), "no");
    EXPECT_EQ(d("interactable btnAdivinaAds"), "no");
    EXPECT_EQ(d("press btnVideoEstrellas"), "error: \"btnVideoEstrellas\" is not interactable");

    // A show that fails: the guess goes out and no offer stays with a spent video.
    game::configurarAnuncios(ajustes(1, 1));
    // The new settings make the load succeed and the show fail. The 0.6 s covers the 0.5 s
    // latency, so the button is offered again before it is pressed.
    admob().LoadAdRewarded();
    rt.runFor(0.6);
    ASSERT_EQ(d("interactable btnAdivinaAds"), "yes");
    ASSERT_EQ(d("press btnAdivinaAds"), "");
    rt.runFor(0.2);
    EXPECT_EQ(guess().estado(), game::advinaScript::Estado::Afuera);
    EXPECT_FALSE(admob().redwardListo);
    EXPECT_EQ(d("interactable btnAdivinaAds"), "no");
    // All three answers are still hidden: a failed show must not pay the guess.
    EXPECT_EQ(ocultas(), 3);
    EXPECT_EQ(d("active AnuncioRecompensa"), "no");
}

// ---- rewards by purpose -----------------------------------------------------------------------

struct CasoProposito {
    const char* proposito;
    int estrellas;       // the manager's after the reward
    int ocultas;         // answers still hidden
    bool panelPerdedor;  // the loss panel still shows
};

class UnaRecompensa : public Anuncios, public ::testing::WithParamInterface<CasoProposito> {};

TEST_P(UnaRecompensa, GoesOnlyToItsPurposeAndOnlyTheGuessesVideosCount) {
    const CasoProposito& c = GetParam();
    abrirJuego();
    // A continue video is paid only while the loss panel shows, so that case first loses the level
    // with three wrong words. The other purposes are tried in a level still being played.
    const bool continuar = std::string(c.proposito) == game::proposito::continuar;
    if (continuar) {
        for (const char* p : {"ZZZ", "YYY", "XXX"}) enviar(p);
        rt.runFor(0.5);
    }
    admob().ShowRewarded(c.proposito);
    ASSERT_EQ(d("active AnuncioRecompensa"), "yes");
    verVideo();
    // The reward lands some time after the video closes, so the extra second comes before anything
    // is checked.
    rt.runFor(1);
    EXPECT_EQ(m->jugador.estrellas, c.estrellas);
    EXPECT_EQ(ocultas(), c.ocultas);
    EXPECT_EQ(d("active PanelPerdedor"), c.panelPerdedor ? "yes" : "no");
    EXPECT_EQ(guess().cuantosVan, std::string(c.proposito) == game::proposito::adivina ? 1 : 0);
    EXPECT_EQ(d("active MensajeVideoEstrellas"), "no");
}

// The level starts with 3 stars and 3 hidden answers. The guess opens one, leaving 2; the star
// video adds 3, making 6; continuing takes the loss panel away and changes neither number. The
// last two purposes have no effect on this screen.
INSTANTIATE_TEST_SUITE_P(Anuncios, UnaRecompensa,
                         ::testing::Values(CasoProposito{"adivina", 3, 2, false}, CasoProposito{"estrellas", 6, 3, false},
                                           CasoProposito{"continuar", 3, 3, false},
                                           CasoProposito{"tienda", 3, 3, false}, CasoProposito{"regalo", 3, 3, false}),
                         [](const auto& i) { return std::string(i.param.proposito); });

// The match screen's lose panel as the reward sees it: two operations by name.
class PanelRepite : public engine::Behaviour {
public:
    std::vector<std::string> llamadas;
    void registerOperations(engine::Operations& ops) override {
        ops.add("vioTodoElVideo", &PanelRepite::vioTodoElVideo);
        ops.add("reiniciarPoderContinuarRepiteLevel", &PanelRepite::reiniciarPoderContinuarRepiteLevel);
    }
    void vioTodoElVideo() { llamadas.push_back("vioTodoElVideo"); }
    void reiniciarPoderContinuarRepiteLevel() { llamadas.push_back("reiniciarPoderContinuarRepiteLevel"); }
};

TEST_F(Anuncios, AReplayVideoTellsTheMatchLosePanelItWasWatchedThenAsksForTheReplay) {
    abrirJuego();
    auto& panel = rt.scene().create("PanelPerdedorRed").add<PanelRepite>();
    admob().ShowRewarded(game::proposito::repetir);
    // Closing at 2 s of a 5 s video earns nothing, so no operation may be called. The second that
    // follows also lets the next video load, as its latency is 0.5 s.
    rt.runFor(2);
    ASSERT_EQ(d("press btnCerrarAnuncio"), "");
    rt.runFor(1);
    EXPECT_TRUE(panel.llamadas.empty());
    admob().ShowRewarded(game::proposito::repetir);
    verVideo();
    // The order matters as well as the calls: the panel learns that the video was watched before
    // it is asked for the replay.
    EXPECT_EQ(panel.llamadas, (std::vector<std::string>{"vioTodoElVideo", "reiniciarPoderContinuarRepiteLevel"}));
    EXPECT_EQ(ocultas(), 3);
}

TEST_F(Anuncios, ARewardWhosePayeeIsGoneOrRefusesIsDropped) {
    abrirJuego();
    admob().ShowRewarded(game::proposito::adivina);
    // The payee goes while the video plays.
    rt.scene().destroy(rt.scene().find("AdivinaAds"));
    verVideo();
    // The missing payee is looked up when the reward is paid. It gives one log line, opens no
    // answer and raises no script error.
    EXPECT_EQ(enLog("recompensa sin destinatario: \"adivina\""), 1);
    EXPECT_EQ(ocultas(), 3);
    EXPECT_EQ(enLog("error in"), 0);

    // The loss panel is not showing: a continue video pays nothing.
    rt.runFor(0.6);
    admob().ShowRewarded(game::proposito::continuar);
    verVideo();
    EXPECT_EQ(enLog("recompensa sin destinatario: \"continuar\""), 1);
    EXPECT_EQ(teclado().palabrasIncorrectas, 0);
}

TEST_F(Anuncios, TheGuessOpensNothingWithoutAHiddenAnswerOrOnceTheLevelHasEnded) {
    abrirJuego();
    // Two of the three answers are typed, so the guess has just one possible target left.
    enviar("PERA");
    enviar("UVA");
    auto& g = guess();
    // The only hidden answer is typed while the hit lands: nothing is left to open.
    ASSERT_TRUE(g.adivinarPalabra());
    // The guess had already been accepted, so it must look again when its hit lands. It finds no
    // hidden answer, opens nothing and writes no line, and a new guess is then refused.
    enviar("KIWI");
    rt.runFor(0.5);
    EXPECT_EQ(ocultas(), 0);
    EXPECT_EQ(enLog("video abre palabra"), 0);
    EXPECT_FALSE(g.adivinarPalabra());

    // Not playing (the board is not complete yet): refused.
    abrirJuego(0.5);
    EXPECT_FALSE(guess().adivinarPalabra());
}

TEST_F(Anuncios, TheGuessesTargetTypedDuringTheHitGivesWayToAnotherHiddenAnswer) {
    abrirJuego();
    ASSERT_TRUE(guess().adivinarPalabra());
    // The target is recognised by its animation state, since the guess does not tell which answer
    // it picked. Tiles without an animator are skipped.
    game::valorPalabraScript* golpeada = nullptr;
    for (game::valorPalabraScript* c : casillas())
        if (c->an && c->an->isInState("AtacadoPorBomba")) golpeada = c;
    ASSERT_NE(golpeada, nullptr);
    enviar(golpeada->palabra);
    // Typing the target leaves 2 of 3 hidden. The hit then opens one of those, leaving 1, and the
    // log shows that this happened only once.
    ASSERT_EQ(ocultas(), 2);
    rt.runFor(0.4);
    EXPECT_EQ(ocultas(), 1);
    EXPECT_EQ(enLog("video abre palabra"), 1);
}

TEST_F(Anuncios, AfterTwoOfItsVideosTheGuessIsSpentAlsoWhenTheNextVideoLoads) {
    abrirJuego();
    ASSERT_EQ(d("interactable btnAdivinaAds"), "yes");
    ASSERT_EQ(d("press btnAdivinaAds"), "");
    verVideo();
    EXPECT_EQ(ocultas(), 2);
    rt.runFor(0.6);
    ASSERT_EQ(d("interactable btnAdivinaAds"), "yes");
    ASSERT_EQ(d("press btnAdivinaAds"), "");
    // The second video is closed early: it opens no answer but still uses up one of the two turns,
    // so 2 stay hidden while the count reaches 2.
    rt.runFor(2);
    ASSERT_EQ(d("press btnCerrarAnuncio"), "");
    rt.runFor(1);
    EXPECT_EQ(ocultas(), 2);
    EXPECT_EQ(guess().cuantosVan, 2);
    // A video is ready again, which would normally bring the button back. The spent state has to
    // win over it.
    EXPECT_TRUE(admob().redwardListo);
    EXPECT_EQ(guess().estado(), game::advinaScript::Estado::Gastado);
    EXPECT_EQ(d("interactable btnAdivinaAds"), "no");
}

// ---- the clock and the map behind a full-screen ad ----------------------------------------------

TEST_F(Anuncios, TheClockStandsStillBehindAVideo) {
    abrirJuego();
    const int antes = std::stoi(d("text txtReloj"));
    admob().ShowRewarded(game::proposito::estrellas);
    // Still 0.1 s before the end of the video, so the clock must show exactly what it did before
    // the ad.
    rt.runFor(4.9);
    EXPECT_EQ(d("text txtReloj"), std::to_string(antes));
    // The first 0.2 s crosses the end of the video at 5 s, and about 1.3 s of play follows in all.
    // Depending on where in its second the clock had stopped, it shows one or two seconds less.
    rt.runFor(0.2 + 1.2);
    const int despues = std::stoi(d("text txtReloj"));
    EXPECT_LT(despues, antes);
    EXPECT_GE(despues, antes - 2);
}

TEST_F(Anuncios, TheMapsLoadWaitsBehindTheInterstitial) {
    m->jugador.level = 3;
    rt.loadSceneNow(game::escena::indicadornivel2);
    // One second is more than the 0.5 s latency, so the interstitial is ready when the button is
    // pressed.
    rt.runFor(1);
    ASSERT_EQ(d("press NextLevelBtn"), "");
    EXPECT_EQ(d("active AnuncioPantalla"), "yes");
    EXPECT_EQ(d("active AnuncioBanner"), "no");
    // The ad lasts 2 s. At 1.9 s it still covers the map; at 2.1 s only 0.1 s of the load's wait
    // has passed; at 2.4 s the wait is over and the scene has changed.
    rt.runFor(1.9);
    EXPECT_EQ(d("scene"), "indicadornivel2");
    rt.runFor(0.2);
    EXPECT_EQ(d("scene"), "indicadornivel2");  // the load's 0.2 s count from the ad's end
    rt.runFor(0.3);
    EXPECT_EQ(d("scene"), "juego3");
}

// ---- the star gift of the map -------------------------------------------------------------------

TEST_F(Anuncios, TheStarGiftPaysFiveTimesOnlyWhenArmedSavesAtOnceAndThenHides) {
    m->jugador.level = 3;
    m->jugador.estrellas = 1;
    rt.loadSceneNow(game::escena::indicadornivel2);
    // At 0.3 s the video has not loaded, so there is no gift to offer. By 0.7 s the 0.5 s latency
    // has passed and the button shows.
    rt.runFor(0.3);
    EXPECT_EQ(d("active btnVerVideo"), "no");
    EXPECT_EQ(d("text txtEstrellasMapa"), "1");
    rt.runFor(0.4);
    auto& regalo = rt.scene().find<game::verVideoScript>("RegaloVideo");
    for (int i = 1; i <= 5; ++i) {
        ASSERT_EQ(d("active btnVerVideo"), "yes") << i;
        ASSERT_EQ(d("press btnVerVideo"), "");
        // The button hides on the press itself, so the same video cannot be asked for twice.
        EXPECT_EQ(d("active btnVerVideo"), "no");
        verVideo();
        rt.runFor(0.2);  // the gift comes 0.5 s after the video
        // Each gift adds 3 stars to the first one: 4, 7, 10, 13 and 16. The player, the saved
        // value and the label on the map must agree at once.
        EXPECT_EQ(m->jugador.estrellas, 1 + 3 * i);
        EXPECT_EQ(rt.prefs().getInt(game::pref::estrellasP), 1 + 3 * i);
        EXPECT_EQ(d("text txtEstrellasMapa"), std::to_string(1 + 3 * i));
        // Leaves time for the next video to load before the button is looked for again.
        rt.runFor(0.4);
    }
    EXPECT_EQ(regalo.cantidad, 5);
    EXPECT_EQ(d("active btnVerVideo"), "no");
    // A sixth video, or one without arming, pays nothing.
    regalo.habilitar = true;
    regalo.ganoPremio();
    // The two conditions are tried apart: first armed with five gifts already paid, then with the
    // count back at 0 but not armed. Neither call may pay, nor may calling the second step
    // directly.
    regalo.cantidad = 0;
    regalo.habilitar = false;
    regalo.ganoPremio();
    regalo.ganoPremio2();
    rt.runFor(1);
    EXPECT_EQ(m->jugador.estrellas, 16);
    // One update is sent for each gift paid, 5 in all; the refused calls send none.
    EXPECT_EQ(cuerpos("actualizarDatosUsuario.php").size(), 5u);
}

}  // namespace
}  // namespace juegotest
