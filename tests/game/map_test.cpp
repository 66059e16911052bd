// The level map "indicadornivel2": the layout for every stretch of levels, the progress display,
// the ball, the coins won, the next-level button and its siblings, the square board, and the
// sixty-level prize with its flag, its preference and its one save.
#include <cmath>
#include <set>

#include "engine/preferences.h"
#include "game/coins/grupoDeMonedasScript.h"
#include "game/coins/panelGanadorNivelScript.h"
#include "game/map/btnShowLevelScript.h"
#include "game/map/btnSiguienteScript.h"
#include "game/map/conjuntoLevelsScript.h"
#include "game/map/contenedorLevelScript.h"
#include "juego_fixture.h"

namespace juegotest {
namespace {

// Records the ad calls the map makes on the object "admob".
class AnunciosGrabados : public engine::Behaviour {
public:
    // Belongs to the test. It must be set before the first call, because both methods use it
    // unchecked, and the vector must live as long as this object can still be called.
    std::vector<std::string>* llamadas = nullptr;
    // The map reaches the ad object by operation name and not by its C++ type, which is what lets
    // this class stand in for the real service. The strings must stay equal to the names the map
    // asks for.
    void registerOperations(engine::Operations& ops) override {
        ops.add("DestroyBanner", &AnunciosGrabados::DestroyBanner);
        ops.add("ShowInterstitialAd", &AnunciosGrabados::ShowInterstitialAd);
    }
    void DestroyBanner() { llamadas->push_back("DestroyBanner"); }
    void ShowInterstitialAd() { llamadas->push_back("ShowInterstitialAd"); }
};

class Mapa : public JuegoTest {
protected:
    Mapa() {
        m->jugador.idPlayer = "0123456789abcdef0123456789abcdef";
        m->jugador.estrellas = 3;
        m->jugador.bombas = 3;
        m->jugador.tijeras = 3;
        // 0 means that no prize has been paid, so any map opened from level 60 on owes one.
        // Deleting the key instead would count as paid up to the current level.
        rt.prefs().setInt(game::pref::premio60P, 0);
    }
    // Opens the map at `level`: its first frame (the scene's start), then `segundos` more.
    void abrirMapa(int level, double segundos = 1.2) {
        // The level goes in before the load, because the objects of the map read it as they start.
        m->jugador.level = level;
        ASSERT_TRUE(rt.loadSceneNow(game::escena::indicadornivel2));
        rt.runFrame();
        rt.runFor(segundos);
    }
    engine::GameObject& obj(const std::string& nombre) { return rt.scene().find(nombre); }
    game::btnShowLevelScript& muestra() { return rt.scene().find<game::btnShowLevelScript>("MostrarNivel"); }
    game::btnSiguienteScript& siguiente() { return rt.scene().find<game::btnSiguienteScript>("NextLevelBtn"); }
    game::btnLevelFollowScript& boton(int n) {
        return rt.scene().find<game::btnLevelFollowScript>("BtnNivel" + std::to_string(n));
    }
    // Returns the lowest-numbered section it finds; that no second one is shown is for
    // seccionVisible to prove.
    engine::Path& rutaVisible() {
        for (int i = 1; i <= 5; ++i)
            if (auto* o = rt.scene().findOrNull("imagePath" + std::to_string(i))) return o->get<engine::Path>();
        throw std::runtime_error("no section shown");
    }
    // Gives 0 when no section is shown and -1 when there are several: the first hit stores its
    // number, the second turns it into -1, and later hits keep it there.
    int seccionVisible() {
        int visible = 0;
        for (int i = 1; i <= 5; ++i)
            if (rt.scene().findOrNull("imagePath" + std::to_string(i))) visible = visible ? -1 : i;
        return visible;
    }
};

// ---- the layout ---------------------------------------------------------------------------

struct CasoMapa {
    int level;
    int seccion;   // the section picture shown
    int primero;   // first and last button
    int ultimo;
    // Differs from the level where that level has no button of its own: level 0 stands on button
    // 1, and levels 138 and up stand on button 137.
    int actual;    // the button with the avatar
    // 0 means that no panel shows, as at level 180, since the test compares it with 1, 2 and 3
    // only.
    int mundo;     // the world panel shown (1–3)
    const char* nivelcito;
    int precio;
};

class LayoutByLevel : public Mapa, public ::testing::WithParamInterface<CasoMapa> {};

TEST_P(LayoutByLevel, DrawsTheSectionItsButtonsTheWorldTheProgressAndThePrice) {
    const CasoMapa& c = GetParam();
    abrirMapa(c.level);
    EXPECT_EQ(seccionVisible(), c.seccion);
    // Both ends count: section 2 runs from 31 to 61, which makes 31 buttons.
    EXPECT_EQ(d("count botonNivel"), std::to_string(c.ultimo - c.primero + 1));
    EXPECT_EQ(d("count preAvatar"), "1");
    EXPECT_EQ(d("active preAvatar" + std::to_string(c.actual)), "yes");
    EXPECT_EQ(boton(c.actual).gameObject().parent()->name(), "miNivel");
    EXPECT_EQ(d("text txtNivel"), "Nivel " + std::to_string(c.level));
    EXPECT_EQ(d("text Nivelcito"), c.nivelcito);
    EXPECT_EQ(m->traspaso.estrellasNecesarias, c.precio);
    for (int w = 1; w <= 3; ++w)
        EXPECT_EQ(d("active txtNombreMundo" + std::to_string(w)), w == c.mundo ? "yes" : "no") << w;

    // Tints: passed, current, ahead.
    const engine::Color actual = boton(c.actual).imgPrincipal->color;
    EXPECT_EQ(actual, game::tinte::actual.normalizado());
    // Neighbours are looked up only inside the section. At level 31 button 30 is not drawn, so
    // there is no passed button to ask, and find is not called for it.
    if (c.actual > c.primero) {
        EXPECT_EQ(boton(c.actual - 1).imgPrincipal->color, game::tinte::pasado.normalizado());
    }
    if (c.actual < c.ultimo) {
        EXPECT_EQ(boton(c.actual + 1).imgPrincipal->color, game::tinte::adelante.normalizado());
    }

    // Evenly spaced by path length from the path's start, the last one step short of its end.
    const float paso = rutaVisible().length() / static_cast<float>(c.ultimo - c.primero + 1);
    EXPECT_FLOAT_EQ(boton(c.primero).distance, 0);
    EXPECT_NEAR(boton(c.ultimo).distance, rutaVisible().length() - paso, 0.01f);
    // The stored distance alone would not show that the button was really moved there, so its
    // world position is compared with the point on the path.
    const engine::Vec3 donde = boton(c.ultimo).gameObject().worldPosition();
    const engine::Vec3 dondeDebe = rutaVisible().pointAtDistance(boton(c.ultimo).distance);
    EXPECT_NEAR(donde.x, dondeDebe.x, 0.01f);
    EXPECT_NEAR(donde.y, dondeDebe.y, 0.01f);
}

// The cases sit on both sides of the changes: 15 and 16 for the price, 30 and 31 or 61 and 62 for
// the section, 59 and 60 for the world. The display counts within a world of sixty levels, so
// level 137 is in world 3 at 137 - 120 = 17.
INSTANTIATE_TEST_SUITE_P(
    Indicadornivel2, LayoutByLevel,
    ::testing::Values(
        // A new player stands on button 1; the caption and the display keep level 0.
        CasoMapa{0, 1, 1, 30, 1, 1, "0/60", 3}, CasoMapa{1, 1, 1, 30, 1, 1, "1/60", 3},
        CasoMapa{15, 1, 1, 30, 15, 1, "15/60", 3}, CasoMapa{16, 1, 1, 30, 16, 1, "16/60", 7},
        CasoMapa{30, 1, 1, 30, 30, 1, "30/60", 7}, CasoMapa{31, 2, 31, 61, 31, 1, "31/60", 12},
        CasoMapa{46, 2, 31, 61, 46, 1, "46/60", 16}, CasoMapa{59, 2, 31, 61, 59, 1, "59/60", 16},
        CasoMapa{60, 2, 31, 61, 60, 2, "0/60", 16}, CasoMapa{61, 2, 31, 61, 61, 2, "1/60", 20},
        CasoMapa{62, 3, 62, 82, 62, 2, "2/60", 20}, CasoMapa{83, 4, 83, 103, 83, 2, "23/60", 31},
        CasoMapa{91, 4, 83, 103, 91, 2, "31/60", 45}, CasoMapa{104, 5, 104, 137, 104, 2, "44/60", 45},
        CasoMapa{106, 5, 104, 137, 106, 2, "46/60", 60}, CasoMapa{120, 5, 104, 137, 120, 3, "0/60", 60},
        CasoMapa{121, 5, 104, 137, 121, 3, "1/60", 75}, CasoMapa{137, 5, 104, 137, 137, 3, "17/60", 75},
        // Past the last section the player stands on its last button.
        CasoMapa{138, 5, 104, 137, 137, 3, "18/60", 75}, CasoMapa{179, 5, 104, 137, 137, 3, "59/60", 75},
        // Past the last world no panel shows and the display keeps what the scene gave it.
        CasoMapa{180, 5, 104, 137, 137, 0, "0/60", 75}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(Mapa, TheCurrentButtonShowsThePlayersOwnAvatarAndTheFetchEndsWithTheMap) {
    abrirMapa(12);
    EXPECT_EQ(d("count avatar"), "2") << "on the button and in the holder \"MiAvatar\" beside the sun";
    // Two objects carry the tag, so the one on the button is told apart by its parent, the frame
    // of the current level.
    engine::GameObject* enBoton = nullptr;
    for (engine::GameObject* o : rt.scene().findAllWithTag("avatar"))
        if (o->parent()->name() == "preAvatar12") enBoton = o;
    ASSERT_NE(enBoton, nullptr);
    engine::GameObject& vista = *enBoton;
    EXPECT_FLOAT_EQ(vista.localPosition.y, 143.5f);
    EXPECT_FLOAT_EQ(vista.localScale.x, 0.1332953f);
    const std::vector<std::string> pedidos = cuerpos("leerAvatares2.php");
    ASSERT_EQ(pedidos.size(), 2u);
    for (const std::string& p : pedidos) EXPECT_NE(p.find(m->jugador.idPlayer), std::string::npos);
    // Button and avatar read about 60 units.
    EXPECT_NEAR(boton(12).gameObject().size.x * boton(12).gameObject().worldScale().x, 60, 2);
    EXPECT_NEAR(vista.size.x * vista.worldScale().x, 60, 4);

    // A reply that comes after the map is gone builds nothing and breaks nothing.
    red.wire->answerAtOnce = false;
    ASSERT_TRUE(rt.loadSceneNow(game::escena::indicadornivel2));
    rt.runFrame();  // the buttons start: the fetches are out
    ASSERT_EQ(red.wire->unanswered(), 2u);
    ASSERT_TRUE(rt.loadSceneNow(game::escena::juego3));
    // Answers just the two that are still open. Their receivers went with the map, and the checks
    // after this want no avatar in the new scene and no error in the log.
    for (std::size_t i = 0; i < red.wire->sent.size(); ++i)
        if (!red.wire->sent[i].answered) red.wire->answer(i);
    rt.runFor(0.5);
    EXPECT_EQ(d("count avatar"), "0");
    EXPECT_EQ(enLog("error in"), 0);
}

TEST_F(Mapa, TheOtherLayoutReplacesTheButtonsWithSectionsThirtyStepsLong) {
    abrirMapa(40);
    ASSERT_EQ(d("press btnOtroMapa"), "");
    rt.runFrame();
    // Thirty steps need 31 buttons, so here the last one stands at the very end of the path. Level
    // 40 stays in 31 to 61, and button 32, the second, is one thirtieth of the length along.
    EXPECT_EQ(d("count botonNivel"), "31");
    EXPECT_EQ(d("count preAvatar"), "1");
    EXPECT_EQ(seccionVisible(), 2);
    EXPECT_NEAR(boton(32).distance, rutaVisible().length() / 30, 0.01f);
    abrirMapa(130);
    ASSERT_EQ(d("press btnOtroMapa"), "");
    rt.runFrame();
    // The borders differ from the usual layout, where level 130 belongs to 104 to 137.
    EXPECT_EQ(seccionVisible(), 5);  // 124–154
    EXPECT_EQ(d("active preAvatar130"), "yes");
}

// ---- the progress display -----------------------------------------------------------------

struct CasoBarra {
    const char* nombre;
    int cuenta, maximo;
    // The width from which the bar glides, which need not match the count: the negative case
    // starts at 50 and shrinks.
    float inicio;
    float primero, ultimo;  // the width the first frame and at the end
};

class BarWidth : public Mapa, public ::testing::WithParamInterface<CasoBarra> {};

TEST_P(BarWidth, GlidesFromItsStartToCountTimes200OverTheMaximum) {
    const CasoBarra& c = GetParam();
    abrirMapa(3, 0.1);
    rt.runFor(1.1);  // the display's own sequence is over
    // The routine writes its starting width before it first waits, so the width can be checked
    // without running a frame.
    muestra().startRoutine(muestra().AnimarWidth(c.cuenta, c.maximo, c.inicio));
    EXPECT_FLOAT_EQ(muestra().anchoBarra(), c.primero);
    rt.runFor(0.5);
    const float medio = muestra().anchoBarra();
    // Strictly between the two ends, in whichever order they come, so a bar that jumps at once
    // fails and one that shrinks from 50 to 0 passes.
    EXPECT_TRUE((medio > std::min(c.primero, c.ultimo) && medio < std::max(c.primero, c.ultimo)) || c.primero == c.ultimo)
        << medio;
    rt.runFor(0.6);
    EXPECT_FLOAT_EQ(muestra().anchoBarra(), c.ultimo);
}

// Half is 30 * 200 / 60 = 100. 75 of 60 would be 250 and is held at 200. A maximum of 0 is taken
// as 1, so 5 gives 1000, again held at 200. A count of -4 is taken as 0.
INSTANTIATE_TEST_SUITE_P(Indicadornivel2, BarWidth,
                         ::testing::Values(CasoBarra{"Half", 30, 60, 0, 0, 100},
                                           CasoBarra{"AboveTheMaximumFillsNoFurther", 75, 60, 0, 0, 200},
                                           CasoBarra{"AMaximumOf0CountsAs1", 5, 0, 0, 0, 200},
                                           CasoBarra{"ANegativeCountIs0", -4, 60, 50, 50, 0}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Mapa, TheRealLevelAt0StartsTheBarAtMinus3AndTheProvisionalOneLeavesValor) {
    // No time passes after the first frame, so the bar is still seen at its start. Later it glides
    // to 0, the width of level 0.
    abrirMapa(0, 0.0);
    // valorReal ran at the scene's start: the width one level earlier, -200 / 60 truncated.
    EXPECT_FLOAT_EQ(muestra().anchoBarra(), -3);
    EXPECT_EQ(muestra().valor, 0);
    rt.runFor(1.1);
    EXPECT_FLOAT_EQ(muestra().anchoBarra(), 0);

    m->jugador.level = 7;
    // The provisional number changes the caption alone; valorReal then takes the level from the
    // manager and stores it in valor.
    muestra().ponerNivelProvisorio(6);
    EXPECT_EQ(d("text Nivelcito"), "6/60");
    EXPECT_EQ(muestra().valor, 0);
    muestra().valorReal();
    EXPECT_EQ(d("text Nivelcito"), "7/60");
    EXPECT_EQ(muestra().valor, 7);
    // The caption prints the 0 as it is, while the bar divides by 1 instead: 7 * 200 is held at
    // the full 200.
    muestra().CantNiveles = 0;
    muestra().valorReal();
    EXPECT_EQ(d("text Nivelcito"), "7/0");
    rt.runFor(1.1);
    EXPECT_FLOAT_EQ(muestra().anchoBarra(), 200);
}

// ---- a won level --------------------------------------------------------------------------

TEST_F(Mapa, AWonLevelShowsTheFinishedLevelUntilTheBallArrivesThenTheNewOne) {
    // The level is already the new one when the map opens; these two values tell the map that it
    // was just won and with how many coins. They must be set before the load, as the first frame
    // uses them up.
    m->traspaso.pasoNivel = true;
    m->traspaso.monedasGanadas = 25;
    abrirMapa(5, 0.0);
    EXPECT_EQ(d("text txtNivel"), "Nivel 4");
    EXPECT_EQ(d("text Nivelcito"), "4/60");
    // Both are cleared during that first frame, so a later visit does not repeat the flight.
    EXPECT_FALSE(m->traspaso.pasoNivel);
    EXPECT_EQ(m->traspaso.monedasGanadas, 0);
    // Counted from the first frame, the button changes its caption between 1.95 and 2.05 seconds
    // and the display between 3.75 and 3.95. Each pair of checks stands closely around one change.
    rt.runFor(1.95);
    EXPECT_EQ(d("text txtNivel"), "Nivel 4");
    rt.runFor(0.1);
    EXPECT_EQ(d("text txtNivel"), "Nivel 5");
    rt.runFor(1.7);
    EXPECT_EQ(d("text Nivelcito"), "4/60");
    rt.runFor(0.2);
    EXPECT_EQ(d("text Nivelcito"), "5/60");
    EXPECT_EQ(muestra().valor, 5);
    // The ball ends on the display.
    engine::GameObject& bola = rt.scene().find("Bolita");
    // Local positions can be compared only under the same parent, so the parent is checked first.
    EXPECT_EQ(bola.parent(), obj("MostrarNivel").parent());
    EXPECT_EQ(bola.localPosition, obj("MostrarNivel").localPosition);

    // Back on the map: the plain state.
    abrirMapa(5);
    EXPECT_EQ(d("text txtNivel"), "Nivel 5");
    EXPECT_EQ(d("text Nivelcito"), "5/60");
    EXPECT_EQ(d("exists txtCantMonedas"), "no");
    EXPECT_EQ(d("exists Bolita"), "no");
}

struct CasoSinPieza {
    const char* nombre;
    const char* quitar;  // the object the ball cannot find
};

class BallWithoutAPiece : public Mapa, public ::testing::WithParamInterface<CasoSinPieza> {};

TEST_P(BallWithoutAPiece, EndsItsFlightSilently) {
    m->traspaso.pasoNivel = true;
    // The piece is taken away half a second in, when the ball exists but has not yet left the
    // button.
    abrirMapa(9, 0.5);
    // A std::string, because comparing two character pointers with == would compare addresses and
    // not the names.
    const std::string quitar = GetParam().quitar;
    // The ball is the button's child: the button loses only the tag the ball finds it by.
    if (quitar == "NextLevelBtn") obj(quitar).setTag("Untagged");
    else rt.scene().destroy(obj(quitar));
    // 4.5 seconds in all, past the moment when a complete flight would have updated the display,
    // so the old numbers below are final and not just early.
    rt.runFor(4);
    EXPECT_EQ(enLog("error in"), 0);
    EXPECT_EQ(rt.scene().find("Bolita").parent()->name(), "NextLevelBtn");  // it never left
    // Still found by name, since the button lost only its tag. With level 9 won it keeps 8, the
    // finished level, because the arrival that would raise it never comes.
    EXPECT_EQ(siguiente().valor, 8);
    EXPECT_EQ(d("text txtNivel"), "Nivel 8");
    // In the third case the display itself is gone and has no text to ask for.
    if (quitar != "MostrarNivel") {
        EXPECT_EQ(d("text Nivelcito"), "8/60");
    }
}

INSTANTIATE_TEST_SUITE_P(Indicadornivel2, BallWithoutAPiece,
                         ::testing::Values(CasoSinPieza{"NoNextLevelButton", "NextLevelBtn"},
                                           CasoSinPieza{"NoMiddle", "middle"},
                                           CasoSinPieza{"NoDisplay", "MostrarNivel"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- the coins won ------------------------------------------------------------------------

struct CasoMonedas {
    const char* nombre;
    int ganadas;
    // The coins made, which is ganadas held between 0 and 60: 12 gives 12, 250 gives 60 and -5
    // gives 0.
    int volando;
};

class CoinsWon : public Mapa, public ::testing::WithParamInterface<CasoMonedas> {};

TEST_P(CoinsWon, ShowPlusNFlyIntoTheShopAndPlayBothSounds) {
    const CasoMonedas& c = GetParam();
    m->traspaso.pasoNivel = true;
    m->traspaso.monedasGanadas = c.ganadas;
    abrirMapa(3, 0.0);
    EXPECT_EQ(d("count moneditaMapa"), std::to_string(c.volando));
    EXPECT_EQ(d("active txtCantMonedas"), "no");
    // From the first frame on: the first sound by 0.55 seconds, the label by 1.05, the second
    // sound by 1.45, and no coins left by 2.45. The sequence runs even with no coins to fly, so 0
    // still shows "+0".
    rt.runFor(0.55);
    EXPECT_EQ(d("sound GrupoDeMonedas"), "monedasSalen");
    rt.runFor(0.5);
    EXPECT_EQ(d("text txtCantMonedas"), "+" + std::to_string(c.ganadas));
    rt.runFor(0.4);
    EXPECT_EQ(d("sound GrupoDeMonedas"), "monedasDepositan");
    rt.runFor(1.0);
    EXPECT_EQ(d("count moneditaMapa"), "0");
    EXPECT_EQ(d("exists middle2"), "no");
    EXPECT_EQ(enLog("error in"), 0);
}

INSTANTIATE_TEST_SUITE_P(Indicadornivel2, CoinsWon,
                         ::testing::Values(CasoMonedas{"None", 0, 0}, CasoMonedas{"Some", 12, 12},
                                           CasoMonedas{"AtMostSixtyFlyButTheLabelTellsThemAll", 250, 60},
                                           CasoMonedas{"ANegativeCountFliesNone", -5, 0}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Mapa, WithoutAShopButtonTheCoinsAndThePrizePicturesStayWhereTheyWereMade) {
    m->traspaso.pasoNivel = true;
    m->traspaso.monedasGanadas = 4;
    m->jugador.level = 60;
    // Loaded by hand and not with abrirMapa, because the shop has to go after the scene is built
    // and before its first frame starts the flights.
    ASSERT_TRUE(rt.loadSceneNow(game::escena::indicadornivel2));
    rt.scene().destroy(rt.scene().findWithTag("btnTienda"));
    rt.runFor(3);
    EXPECT_EQ(d("count moneditaMapa"), "4");
    for (engine::GameObject* moneda : rt.scene().findAllWithTag("moneditaMapa"))
        EXPECT_EQ(moneda->parent()->name(), "GrupoDeMonedas");
    int premios = 0;
    for (engine::GameObject* o : rt.scene().objects())
        if (o->name() == "ObjetitoPremio" && !o->destroyed()) {
            ++premios;
            EXPECT_EQ(o->parent()->name(), "panel60Niveles");
        }
    auto& panel = rt.scene().find<game::panelGanadorNivelScript>("panel60Niveles");
    // The prize is drawn at random, so the expected number of pictures comes from the panel: 2
    // stars, 1 bomb and no scissors make 3.
    EXPECT_EQ(premios, panel.ganaEstrellas + panel.ganaBombas + panel.ganaTijeras);
    EXPECT_EQ(d("text txtNumeroNivel"), "60");
    EXPECT_EQ(d("text txtNumeroEstrellas"), std::to_string(panel.ganaEstrellas));
}

TEST_F(Mapa, TheAlternativeShopFlightLandsOnItsTargetAndKeepsCoinAndWaypoint) {
    abrirMapa(3);
    auto& grupo = rt.scene().find<game::grupoDeMonedasScript>("GrupoDeMonedas");
    engine::GameObject& destino = obj("btnCrearPregunta");
    // Called directly, without a won level. Unlike the usual flight this one leaves its coins in
    // the scene and plays no sound, which the checks below rely on.
    grupo.aparecenMonedas(3, &destino);
    rt.runFor(2.5);
    const std::vector<engine::GameObject*> monedas = rt.scene().findAllWithTag("moneditaMapa");
    ASSERT_EQ(monedas.size(), 3u);
    for (engine::GameObject* moneda : monedas) {
        EXPECT_FLOAT_EQ(moneda->localPosition.x, destino.localPosition.x);
        EXPECT_FLOAT_EQ(moneda->localPosition.y, destino.localPosition.y);
    }
    EXPECT_EQ(d("text txtCantMonedas"), "+3");
    EXPECT_EQ(d("sound GrupoDeMonedas"), "none");
}

TEST_F(Mapa, TheScrollingBackgroundKeepsItsOffsetWithinOneTexture) {
    abrirMapa(3);
    auto& fondo = rt.scene().find<game::movingNumbersScript>("FondoMapa");
    EXPECT_GT(fondo.velocidadX, 0);
    EXPECT_GT(fondo.velocidadY, 0);
    // Speeds this high make the offset pass 1 again and again, so the range is checked after each
    // frame. 0 is allowed and 1 is not, since a whole texture further looks the same as 0.
    fondo.velocidadX = 7.3f;  // many textures a second
    fondo.velocidadY = 0.9f;
    for (int i = 0; i < 400; ++i) {
        rt.runFrame();
        ASSERT_GE(fondo.verx, 0);
        ASSERT_LT(fondo.verx, 1);
        ASSERT_GE(fondo.very, 0);
        ASSERT_LT(fondo.very, 1);
    }
    // The picture must get the wrapped values, not a running total kept elsewhere.
    EXPECT_EQ(obj("FondoMapa").get<engine::Image>().textureOffset, (engine::Vec2{fondo.verx, fondo.very}));
}

// ---- the next-level button and its siblings -----------------------------------------------

TEST_F(Mapa, TheNextLevelButtonTakesOnePressShowsTheAdAndTheCoverAndLoadsTheQuestion) {
    abrirMapa(3);
    std::vector<std::string> llamadas;
    // The map's own ad service gives way to one that writes down what it is asked.
    rt.scene().destroy(obj("admob"));
    rt.scene().create("admob").add<AnunciosGrabados>().llamadas = &llamadas;
    ASSERT_EQ(d("press NextLevelBtn"), "");
    // The first press switches the button off at once, so the second cannot ask for another ad or
    // another load. That is why each call appears once in the list.
    EXPECT_EQ(d("press NextLevelBtn"), "error: \"NextLevelBtn\" is not interactable");
    EXPECT_EQ(llamadas, (std::vector<std::string>{"DestroyBanner", "ShowInterstitialAd"}));
    EXPECT_EQ(d("active loadingNivel"), "yes");
    // The scene changes between 0.1 and 0.3 seconds after the press, not within it, so the cover
    // is seen while the map is still there.
    rt.runFor(0.1);
    EXPECT_EQ(d("scene"), "indicadornivel2");
    rt.runFor(0.2);
    EXPECT_EQ(d("scene"), "juego3");

    // Without an ad the button goes on all the same, and without the ad service too.
    abrirMapa(3);
    ASSERT_EQ(d("press NextLevelBtn"), "");
    rt.runFor(0.3);
    EXPECT_EQ(d("scene"), "juego3");
    // Exactly one line so far: the recorder of the first visit logs nothing, and the third visit
    // is still to come.
    EXPECT_EQ(enLog("Interstitial ad is not ready yet."), 1);
    abrirMapa(3);
    rt.scene().destroy(obj("admob"));
    ASSERT_EQ(d("press NextLevelBtn"), "");
    rt.runFor(0.3);
    EXPECT_EQ(d("scene"), "juego3");
    EXPECT_EQ(enLog("error in"), 0);
}

TEST_F(Mapa, TheShopAndCreateButtonsOpenTheirRegisteredScenes) {
    abrirMapa(3);
    EXPECT_EQ(d("interactable btnCrearPregunta"), "yes") << "the question form is registered";
    EXPECT_EQ(d("interactable btnTienda"), "yes") << "the shop is registered";
    // The coins and the prize pictures find their target by this tag, so there should be just one
    // object to find.
    EXPECT_EQ(d("count btnTienda"), "1");
    ASSERT_EQ(d("press btnTienda"), "");
    rt.runFrame();
    EXPECT_EQ(d("scene"), "tienda");
    abrirMapa(3);
    ASSERT_EQ(d("press btnCrearPregunta"), "");
    rt.runFrame();
    EXPECT_EQ(d("scene"), "hazTuPregunta");
    EXPECT_EQ(d("get preguntaDesdeMapa"), "true") << "its way back leads to the map";
}

// ---- the square board ---------------------------------------------------------------------

struct CasoTablero {
    int level;
    const char* titulo;
    int precio;
    // The number on the first of the fifteen squares. 0 means that the level has no row and the
    // squares are not checked.
    int primerCuadro;
    const char* adorno;  // one of the decorations shown, or ""
};

class SquareBoard : public Mapa, public ::testing::WithParamInterface<CasoTablero> {};

TEST_P(SquareBoard, ShowsTheRowOfTheLevelWithItsNumbersAndPadlocks) {
    const CasoTablero& c = GetParam();
    abrirMapa(c.level);
    // Opening the map has already set the right price. With -1 in its place, a correct value below
    // can come only from the board, and at level 136 the -1 must stay.
    m->traspaso.estrellasNecesarias = -1;
    ASSERT_EQ(d("press btnMundos"), "");
    rt.runFrame();
    EXPECT_EQ(d("active PanelMundos"), "yes");
    EXPECT_EQ(d("text TextPrincipal"), c.titulo);
    EXPECT_EQ(m->traspaso.estrellasNecesarias, c.precio);
    if (c.primerCuadro) {
        EXPECT_EQ(d("text txtLevel"), std::to_string(c.primerCuadro));
        // The squares count up from the first: at level 20 they run from 16 to 30. The padlock
        // shows on those above the level, so 20 is open and 21 is the first one locked.
        for (int i = 1; i <= 15; ++i) {
            auto& cuadro = rt.scene().find<game::contenedorLevelScript>("Image" + std::to_string(i));
            EXPECT_EQ(cuadro.levelcito, c.primerCuadro + i - 1);
            EXPECT_EQ(cuadro.bloqued->activeSelf(), cuadro.levelcito > c.level) << i;
        }
    }
    for (const char* a : {"hielo1", "flacido1", "roto"})
        EXPECT_EQ(d(std::string("active ") + a), std::string(a) == c.adorno ? "yes" : "no") << a;
    ASSERT_EQ(d("press btnCerrarMundos"), "");
    EXPECT_EQ(d("active PanelMundos"), "no");
}

// A row covers fifteen levels and starts at 1, 16, 31 and so on, so level 50 falls in the row from
// 46 to 60 and level 100 in the one from 91 to 105.
INSTANTIATE_TEST_SUITE_P(Indicadornivel2, SquareBoard,
                         ::testing::Values(CasoTablero{0, "Mundo Inicial", 3, 1, ""},
                                           CasoTablero{20, "Mundo Secundario", 7, 16, ""},
                                           CasoTablero{40, "Mundo Rarooo", 12, 31, "hielo1"},
                                           CasoTablero{50, "Flaaaaaacido", 16, 46, "flacido1"},
                                           CasoTablero{100, "¡Nivel Roto!", 45, 91, "roto"},
                                           CasoTablero{130, "Nivel Sondeomax", 75, 121, ""},
                                           // Above 135 nothing changes.
                                           CasoTablero{136, "", -1, 0, ""}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(Mapa, ABoardSquareReplacesItsPlaceholderOnceItsNumberIsSet) {
    // A scene with two bare squares and no board object. They differ only in the text they start
    // with, so the test can show which text counts as the placeholder in each situation.
    rt.scenes().add("Cuadros", [](engine::Scene& s) {
        for (const char* nombre : {"ConNormales", "SinNormales"}) {
            engine::GameObject& c = s.create(nombre);
            auto& cuadro = c.add<game::contenedorLevelScript>();
            engine::GameObject& t = s.create("txt", &c);
            t.add<engine::Text>(std::string(nombre) == "ConNormales" ? "1" : "0");
            cuadro.txtLevel = &t;
            cuadro.numeracion = &s.create("num", &c).add<engine::Text>("");
            cuadro.fondoColor = &c.add<engine::Image>();
        }
    });
    ASSERT_TRUE(rt.loadSceneNow("Cuadros"));
    rt.runFrame();
    auto& sin = rt.scene().find<game::contenedorLevelScript>("SinNormales");
    // No board of the normal levels: "0" waits for a number, taking a new colour every frame.
    EXPECT_EQ(sin.txtLevel->get<engine::Text>().text, "0");
    // Kept as a copy, because the square goes on changing the colour it points to.
    const engine::Color antes = sin.fondoColor->color;
    sin.levelcito = 17;
    rt.runFrame();
    EXPECT_EQ(sin.txtLevel->get<engine::Text>().text, "17");
    EXPECT_EQ(sin.numeracion->text, "17");
    EXPECT_NE(sin.fondoColor->color, antes);
    for (float v : {sin.fondoColor->color.r, sin.fondoColor->color.g, sin.fondoColor->color.b}) {
        EXPECT_GE(v, 1 / 255.0f);
        EXPECT_LE(v, 253 / 255.0f);
    }
    // With "NivelesNormales" the "1" is the placeholder.
    rt.scene().create(game::kNivelesNormales);
    auto& con = rt.scene().find<game::contenedorLevelScript>("ConNormales");
    con.levelcito = 4;
    rt.runFrame();
    EXPECT_EQ(con.txtLevel->get<engine::Text>().text, "4");
    // With the board present only the main text is filled in; the second label gets the number
    // just in the other case.
    EXPECT_EQ(con.numeracion->text, "");
}

// ---- the sixty-level prize ------------------------------------------------------------------

TEST(Premio60, IsOneOrTwoStarsAndAtMostOneBombAndOnePairOfScissors) {
    // Comparing whole sets proves two things at once: no value outside the range came up, and each
    // allowed one did. The seeds are fixed, so the result is the same on every run.
    std::set<int> estrellas, bombas, tijeras;
    for (std::uint64_t semilla = 1; semilla <= 300; ++semilla) {
        engine::Random r(semilla);
        const game::Premio60 p = game::sortearPremio60(r);
        estrellas.insert(p.estrellas);
        bombas.insert(p.bombas);
        tijeras.insert(p.tijeras);
    }
    EXPECT_EQ(estrellas, (std::set<int>{1, 2}));
    EXPECT_EQ(bombas, (std::set<int>{0, 1}));
    EXPECT_EQ(tijeras, (std::set<int>{0, 1}));
}

struct CasoPremio {
    int level;
    int premio;  // "premio60P"; -1: missing
    bool debido;
};

class PrizeDue : public Mapa, public ::testing::WithParamInterface<CasoPremio> {};

TEST_P(PrizeDue, WhenTheLevelPassesAMultipleOf60NotYetPaid) {
    const CasoPremio& c = GetParam();
    // The fixture has already stored 0, so the missing case has to delete the key; leaving it
    // would test "nothing paid" instead.
    if (c.premio < 0) rt.prefs().deleteKey(game::pref::premio60P);
    else rt.prefs().setInt(game::pref::premio60P, c.premio);
    // Asked before the map opens, because opening it pays the prize and moves the mark.
    EXPECT_EQ(game::premioPendiente(rt.prefs(), c.level), c.debido);
    // Raised in each case, also where nothing is owed: the level and the mark decide, not this
    // flag, and the map lowers it either way.
    m->traspaso.terminaLos60Niveles = true;
    abrirMapa(c.level, 0.05);
    EXPECT_EQ(d("active panel60Niveles"), c.debido ? "yes" : "no");
    EXPECT_FALSE(m->traspaso.terminaLos60Niveles);
}

// The last multiple of 60 reached is compared with the mark: 119 reaches 60, which is already
// paid, while 125 reaches 120 against 0 and is owed.
INSTANTIATE_TEST_SUITE_P(Indicadornivel2, PrizeDue,
                         ::testing::Values(CasoPremio{59, 0, false}, CasoPremio{60, 0, true}, CasoPremio{61, 0, true},
                                           CasoPremio{60, 60, false}, CasoPremio{119, 60, false},
                                           CasoPremio{120, 60, true}, CasoPremio{125, 0, true},
                                           // A device that never had it was paid up to its level.
                                           CasoPremio{60, -1, false}, CasoPremio{130, -1, false},
                                           CasoPremio{0, -1, false}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "Paid" +
                                    (info.param.premio < 0 ? std::string("Missing") : std::to_string(info.param.premio));
                         });

TEST_F(Mapa, ThePrizeIsPaidAndSavedWithItsMarkInOneCommitAndCountedOnTheLabels) {
    struct Commit {
        int estrellas, premio;
    };
    std::vector<Commit> commits;
    // Reads both values at the moment of each commit, so the test sees what the device would hold
    // if the program ended right there.
    rt.prefs().onStage = [&](engine::Preferences::Stage s) {
        if (s == engine::Preferences::Stage::Committed)
            commits.push_back({rt.prefs().getInt(game::pref::estrellasP), rt.prefs().getInt(game::pref::premio60P)});
    };
    m->jugador.nombreUsuario = "Ana";
    m->traspaso.pasoNivel = true;
    abrirMapa(60, 2.5);
    // Taken off before the next visit, so commits holds only those of the paying one.
    rt.prefs().onStage = nullptr;
    auto& panel = rt.scene().find<game::panelGanadorNivelScript>("panel60Niveles");
    // The fixture starts each of the three at 3, so 2 stars won make 5. The save below carries
    // this new total, not the prize alone.
    EXPECT_EQ(m->jugador.estrellas, 3 + panel.ganaEstrellas);
    EXPECT_EQ(m->jugador.bombas, 3 + panel.ganaBombas);
    EXPECT_EQ(m->jugador.tijeras, 3 + panel.ganaTijeras);
    // One save, carrying the prize.
    const std::vector<std::string> guardados = cuerpos("actualizarDatosUsuario.php");
    ASSERT_EQ(guardados.size(), 1u);
    EXPECT_NE(guardados[0].find("estrellas=" + std::to_string(m->jugador.estrellas)), std::string::npos) << guardados[0];
    // The commit that holds the prize holds its mark too.
    bool pagado = false;
    // Checked in both directions: stars without the mark would be paid again at the next visit,
    // and a mark without the stars would lose them. The prize has at least one star, so the new
    // total always differs from the old 3 and identifies the commit.
    for (const Commit& c : commits) {
        if (c.estrellas == m->jugador.estrellas) {
            EXPECT_EQ(c.premio, 60);
            pagado = true;
        }
        if (c.premio == 60) {
            EXPECT_EQ(c.estrellas, m->jugador.estrellas);
        }
    }
    // Without this the loop would also pass if no commit held the prize.
    EXPECT_TRUE(pagado);
    EXPECT_EQ(d("text txtNumeroNivel"), "60");
    EXPECT_EQ(d("text txtNumeroEstrellas"), std::to_string(panel.ganaEstrellas));
    EXPECT_EQ(d("text txtNumeroBombas"), std::to_string(panel.ganaBombas));
    EXPECT_EQ(d("text txtNumeroTijeras"), std::to_string(panel.ganaTijeras));
    EXPECT_EQ(d("sound panel60Niveles"), "victoria");

    // The next visit pays nothing.
    abrirMapa(60);
    EXPECT_EQ(d("active panel60Niveles"), "no");
    // The list covers the whole test, so 1 means that the second visit sent nothing more.
    EXPECT_EQ(cuerpos("actualizarDatosUsuario.php").size(), 1u);
}

TEST_F(Mapa, ClosingThePrizePanelStopsItsFireworksAndPlaysTheMapMusicAgain) {
    abrirMapa(60, 3);
    // The victory came before the music's delayed start, and kept it from coming in later.
    auto* musica = &rt.scene().findWithTag("fondoNivel").get<engine::SoundSource>();
    EXPECT_FALSE(musica->isPlaying());
    EXPECT_EQ(d("sound musicaEntrada"), "none");
    ASSERT_EQ(d("press btnCerrarPanel60"), "");
    EXPECT_EQ(d("active panel60Niveles"), "no");
    EXPECT_TRUE(musica->isPlaying());
    EXPECT_EQ(d("sound musicaEntrada"), "musicaMapa");
    // Destroyed objects can still be in the scene's list, so they are left out of the count.
    const auto fuegos = [this] {
        int n = 0;
        for (engine::GameObject* o : rt.scene().objects())
            if (o->name() == "FuegoArtificial" && !o->destroyed()) ++n;
        return n;
    };
    rt.runFor(6.5);  // the last fireworks are gone, and no new one came
    EXPECT_EQ(fuegos(), 0);
    EXPECT_TRUE(musica->isPlaying());
}

// ---- labels -------------------------------------------------------------------------------

TEST_F(Mapa, EveryTextTheMapPutsOnItsLabelsFits) {
    abrirMapa(60, 2.5);
    // Tries each text on every label of that name and returns those that do not fit, so a failure
    // prints the texts themselves. The old text is put back afterwards. The label must exist in
    // the current scene for the check to mean anything.
    auto noCabe = [this](const std::string& nombre, const std::vector<std::string>& textos) {
        std::vector<std::string> out;
        for (engine::GameObject* o : rt.scene().objects()) {
            if (o->name() != nombre || o->destroyed()) continue;
            auto& t = o->get<engine::Text>();
            const std::string antes = t.text;
            for (const std::string& s : textos) {
                t.text = s;
                if (!rt.textLayout().layout(t).fits) out.push_back(nombre + ": " + s);
            }
            t.text = antes;
        }
        return out;
    };
    std::vector<std::string> numeros, titulos, cuentas;
    // Up to 154 and not 137, because the other layout draws buttons as far as that.
    for (int i = 1; i <= 154; ++i) numeros.push_back(std::to_string(i));
    for (int i = 0; i <= 179; i += 7) cuentas.push_back(std::to_string(i % 60) + "/60");
    cuentas.push_back("60/60");
    // One level from each row of the board. Each must have a row, because the result is used
    // without a null check.
    for (int L : {0, 16, 31, 46, 61, 76, 91, 106, 121}) titulos.push_back(game::filaDelTablero(L)->titulo);
    EXPECT_EQ(noCabe("txtBtnNivel", numeros), std::vector<std::string>{});
    EXPECT_EQ(noCabe("txtLevel", numeros), std::vector<std::string>{});
    EXPECT_EQ(noCabe("txtNivel", {"Nivel 0", "Nivel 137", "Nivel 1000"}), std::vector<std::string>{});
    EXPECT_EQ(noCabe("Nivelcito", cuentas), std::vector<std::string>{});
    EXPECT_EQ(noCabe("TextPrincipal", titulos), std::vector<std::string>{});
    for (int w = 0; w < 3; ++w)
        EXPECT_EQ(noCabe("txtNombreMundo" + std::to_string(w + 1), {game::mundoDeNivel(60 * w)->nombre}),
                  std::vector<std::string>{});
    EXPECT_EQ(noCabe("txtNumeroNivel", {"60"}), std::vector<std::string>{});
    // The coin label is there only after a won level, so the map is opened again with one. At 1.2
    // seconds the label is already showing and the flight is not over.
    m->traspaso.pasoNivel = true;
    m->traspaso.monedasGanadas = 100000;
    abrirMapa(61, 1.2);
    EXPECT_EQ(noCabe("txtCantMonedas", {"+100000", "+0"}), std::vector<std::string>{});
}

}  // namespace
}  // namespace juegotest
