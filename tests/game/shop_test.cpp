// The shop: items for coins, the video item, the prize box and the loading cover. The manager's
// counts are the only counts; each purchase is saved at once.
#include "game/ads/red.h"
#include "game/question/puntajeScript.h"
#include "game/shop/itemScript.h"
#include "juego_fixture.h"

namespace juegotest {
namespace {

// Drives the shop scene through the fixture's text commands and checks three places that must
// agree: the manager's counts, the money bar, and what was saved to the preferences and the
// server. The constructor sets the ad timing and the starting stock, and abrir() sets the coins
// and then loads the scene. Tests then press items and run simulated time up to or just past each
// delay. The ad settings are set through a free function rather than on the fixture, so the
// destructor puts the defaults back for the next test.
class Tienda : public JuegoTest {
protected:
    // Every count expected below derives from this stock of 1 pair of scissors, 2 bombs and 4
    // stars. The ad always has fill, loads in 0.5 s and plays for 5 s.
    Tienda() {
        game::AjustesDeAnuncios a;
        a.relleno = 1;
        a.latencia = 0.5;
        a.video = 5;
        game::configurarAnuncios(a);
        m->jugador.idPlayer = "jugador1";
        m->jugador.tijeras = 1;
        m->jugador.bombas = 2;
        m->jugador.estrellas = 4;
    }
    ~Tienda() override { game::configurarAnuncios({}); }
    // The coins go in before the load, so the scene opens with them. The default 3.6 s is just
    // past the 3.5 s loading cover. A failed ASSERT here leaves only this helper, and the test
    // goes on.
    void abrir(int puntaje, double segundos = 3.6) {
        m->jugador.puntaje = puntaje;
        ASSERT_TRUE(rt.loadSceneNow(game::escena::tienda));
        rt.runFor(segundos);
    }
    game::itemScript& item(const std::string& n) { return rt.scene().find<game::itemScript>(n); }
};

struct CasoCompra {
    const char* nombre;
    const char* item;
    int puntaje;          // coins before
    int puntajeDespues;   // coins after (the same when it cannot be bought)
    int tijeras, bombas, estrellas;  // the manager's after (from 1, 2, 4)
    const char* total;    // the first place of the box ends on it ("" : no box)
};

class UnaCompra : public Tienda, public ::testing::WithParamInterface<CasoCompra> {};

// The press is accepted even when the coins fall short, so a refusal shows only by its lack of
// effects: no box, no save and the same counts. 2.5 s is enough for the bar and the box total to
// finish counting.
TEST_P(UnaCompra, ChargesTheBarSavesTheNewCountsAndCountsTheTotalUp) {
    const CasoCompra& c = GetParam();
    abrir(c.puntaje);
    ASSERT_EQ(d(std::string("press ") + c.item), "");
    rt.runFor(2.5);
    EXPECT_EQ(m->jugador.puntaje, c.puntajeDespues);
    EXPECT_EQ(rt.scene().find<game::puntajeScript>("Puntaje").puntaje, c.puntajeDespues);
    EXPECT_EQ(m->jugador.tijeras, c.tijeras);
    EXPECT_EQ(m->jugador.bombas, c.bombas);
    EXPECT_EQ(m->jugador.estrellas, c.estrellas);
    // An empty total marks a refused purchase. The checks after this block need a box and a save,
    // so the case ends here.
    if (std::string(c.total).empty()) {
        EXPECT_EQ(d("active cuadroTienda"), "no");
        EXPECT_EQ(guardados(), 0u);
        return;
    }
    EXPECT_EQ(d("text txtObjetoGanado1"), c.total);
    EXPECT_EQ(d("active objetoGanado2"), "no");
    EXPECT_EQ(d("text TxtDinero"), std::to_string(c.puntajeDespues));
    ASSERT_EQ(guardados(), 1u);
    EXPECT_EQ(guardado("puntaje"), std::to_string(c.puntajeDespues));
    EXPECT_EQ(rt.prefs().getInt(game::pref::puntajeP), c.puntajeDespues);
    EXPECT_EQ(rt.prefs().getInt(game::pref::tijerasP), c.tijeras);
    EXPECT_EQ(rt.prefs().getInt(game::pref::bombasP), c.bombas);
    EXPECT_EQ(rt.prefs().getInt(game::pref::estrellasP), c.estrellas);
    EXPECT_EQ(d("sound " + std::string(c.item)), "acierto");
    ASSERT_EQ(d("press btnCerrarCuadro"), "");
    rt.runFrame();
    EXPECT_EQ(d("active cuadroTienda"), "no");
}

// The second case pays exactly the price, 40 - 40 = 0, and the last is one coin short, 49 against
// 50. Together they pin the comparison: equal coins buy, one less does not. The lambda names each
// case, and those names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Tienda, UnaCompra,
    ::testing::Values(CasoCompra{"ThreeScissorsForThirty", "Item1", 100, 70, 4, 2, 4, "4"},
                      CasoCompra{"ThreeBombsForExactlyTheirForty", "Item2", 40, 0, 1, 5, 4, "5"},
                      CasoCompra{"FiveStarsForFifty", "Item3", 60, 10, 1, 2, 9, "9"},
                      CasoCompra{"OneCoinShort", "Item3", 49, 49, 1, 2, 4, ""}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Tienda, ThePriceIsTheSettingItsLabelIsDrawnFromItAndTheBarDecides) {
    abrir(100);
    EXPECT_EQ(d("text txtPrecioItem1"), "30");
    EXPECT_EQ(d("text txtPrecioItem2"), "40");
    EXPECT_EQ(d("text txtPrecioItem3"), "50");
    for (const char* l : {"txtPrecioItem1", "txtPrecioItem4", "txtNombreItem4", "txtTituloTienda", "txtSubtituloTienda"})
        EXPECT_EQ(d(std::string("fit ") + l).substr(0, 3), "yes") << l;
    // A label changed by hand never changes the price.
    item("Item1").costoProductotxt->text = "5";
    m->jugador.puntaje = 999;  // the manager's coins do not decide either: the bar's do
    // 20 in the bar is under the price of 30, so the press buys nothing although the manager holds
    // 999.
    rt.scene().find<game::puntajeScript>("Puntaje").puntaje = 20;
    ASSERT_EQ(d("press Item1"), "");
    EXPECT_EQ(m->jugador.tijeras, 1);
    // Now the bar holds exactly 30. Scissors go 1 + 3 = 4 and the manager ends at 30 - 30 = 0, not
    // 999 - 30 = 969, so the charge is worked out from the bar.
    rt.scene().find<game::puntajeScript>("Puntaje").puntaje = 30;
    ASSERT_EQ(d("press Item1"), "");
    rt.runFor(1.2);
    EXPECT_EQ(m->jugador.tijeras, 4);
    EXPECT_EQ(m->jugador.puntaje, 0);
}

TEST_F(Tienda, TheLoadingCoverGoesAfterThreeAndAHalfSeconds) {
    abrir(0, 1);
    EXPECT_EQ(d("active loadingTienda"), "yes");
    // 1 + 2.45 = 3.45 s, just before the limit; the next 0.1 s reaches 3.55 s, just after it.
    rt.runFor(2.45);
    EXPECT_EQ(d("active loadingTienda"), "yes");
    rt.runFor(0.1);
    EXPECT_EQ(d("active loadingTienda"), "no");
}

TEST_F(Tienda, TheBoxCountsTwoScissorsAndThreeStarsToThreeThenSeven) {
    m->jugador.puntaje = 0;
    ASSERT_TRUE(rt.loadSceneNow(game::escena::tienda));
    // One frame lets the scene start before the item's fields are changed; the values set by hand
    // below then decide the purchase.
    rt.runFrame();
    game::itemScript& i = item("Item1");
    // Bombs are off, so the prizes are scissors, 1 + 2 = 3, and stars, 4 + 3 = 7. Stars then take
    // the second place of the box, and the third stays off: places fill in order with no gap for a
    // missing prize.
    i.boolBombas = false;
    i.boolTijeras = true;
    i.cantidadTijeras = 2;
    i.boolEstrellas = true;
    i.cantidadEstrellas = 3;
    i.precio = 0;
    i.comprar();
    // A price of 0: no count-down, and the counts are saved all the same.
    EXPECT_EQ(guardados(), 1u);
    EXPECT_EQ(guardado("tijeras"), "3");
    EXPECT_EQ(guardado("estrellas"), "7");
    // The times add up from the purchase: nothing at 0.65 s, the first place at 0 by 1.05 s, its
    // total by 1.35 s, the second place by 1.45 s. The second prize waits until the first has
    // finished counting.
    rt.runFor(0.65);
    EXPECT_EQ(d("active objetoGanado1"), "no");
    rt.runFor(0.4);
    EXPECT_EQ(d("active objetoGanado1"), "yes");
    EXPECT_EQ(d("text txtObjetoGanado1"), "0");
    rt.runFor(0.3);
    EXPECT_EQ(d("text txtObjetoGanado1"), "3");
    EXPECT_EQ(d("active objetoGanado2"), "no");
    rt.runFor(0.1);
    EXPECT_EQ(d("active objetoGanado2"), "yes");
    rt.runFor(1.0);
    EXPECT_EQ(d("text txtObjetoGanado2"), "7");
    EXPECT_EQ(rt.scene().find<game::objetoGanadoScript>("objetoGanado2").img->picture, "estrella");
    EXPECT_EQ(d("active objetoGanado3"), "no");
}

TEST_F(Tienda, TheVideoItemShowsASecondAfterAVideoLoadsPaysItsBundleWithoutCoinsAndThenStaysOff) {
    // Loading takes 0.5 s and the item waits 1 s more, so it is due at about 1.5 s: hidden at 1.0
    // s and shown at 1.6 s.
    abrir(50, 1.0);
    EXPECT_EQ(d("interactable Item4"), "no");
    EXPECT_FALSE(item("Item4").gameObject().get<engine::Image>().enabled);
    EXPECT_EQ(d("active IconoBombaItem4"), "no");
    rt.runFor(0.6);
    EXPECT_EQ(d("interactable Item4"), "yes");
    EXPECT_EQ(d("active IconoBombaItem4"), "yes");

    // Closed early: nothing, and it comes back with the next video.
    ASSERT_EQ(d("press Item4"), "");
    EXPECT_EQ(d("active AnuncioRecompensa"), "yes");
    // 2 s into a 5 s video is too early for the reward. The next video then needs another 0.5 + 1
    // s, which the 0.2 + 1.5 s below cover.
    rt.runFor(2);
    ASSERT_EQ(d("press btnCerrarAnuncio"), "");
    rt.runFor(0.2);
    EXPECT_EQ(m->jugador.bombas, 2);
    EXPECT_EQ(d("interactable Item4"), "no");
    rt.runFor(1.5);
    ASSERT_EQ(d("interactable Item4"), "yes");

    // Watched: one bomb and one pair of scissors, saved, the coins untouched.
    ASSERT_EQ(d("press Item4"), "");
    // 5.5 s outlasts the 5 s video, so the reward is paid: bombs 2 + 1 = 3 and scissors 1 + 1 = 2.
    rt.runFor(5.5);
    EXPECT_EQ(m->jugador.bombas, 3);
    EXPECT_EQ(m->jugador.tijeras, 2);
    EXPECT_EQ(m->jugador.puntaje, 50);
    EXPECT_EQ(guardado("bombas"), "3");
    EXPECT_EQ(guardado("puntaje"), "50");
    EXPECT_EQ(d("interactable Item4"), "no");
    rt.runFor(2.5);  // the next video has loaded and poner() has run
    EXPECT_EQ(d("interactable Item4"), "no");
    EXPECT_TRUE(item("Item4").comprado());
}

TEST_F(Tienda, WithoutFillTheVideoItemNeverShows) {
    // Replaces the fixture's settings before the scene loads, since the default ones give no fill.
    // The 6 s are far beyond the 1.5 s at which the item would otherwise appear.
    game::configurarAnuncios({});
    abrir(50, 6);
    EXPECT_EQ(d("interactable Item4"), "no");
    EXPECT_EQ(d("active IconoBombaItem4"), "no");
    EXPECT_EQ(enLog("Rewarded ad failed to load an ad with error : sin relleno (simulado)"), 1);
}

}  // namespace
}  // namespace juegotest
