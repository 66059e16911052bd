// End to end: a real server on loopback and headless games of players registered by headless
// runs, each in its own data folder, on the level map: its layout at every stretch of levels,
// the celebration after a won level, the next-level button's one press, and the sixty-level
// prize, paid once whether or not the game was closed before the map showed it.
#include <gtest/gtest.h>

#include "data/bank.h"
#include "net/reply.h"
#include "tests/e2e/partida.h"
#include "tests/e2e/support.h"

namespace e2e {
namespace {

// Empty text becomes -1, which fails the range checks instead of throwing. Text that does not
// start with a number, such as an error answer, still makes std::stoi throw.
int entero(const std::string& s) { return s.empty() ? -1 : std::stoi(s); }

// Only the server is shared by a test's games. Each test makes its own folder and games, because
// one of them has to close a game and open another on the same folder, and the helpers therefore
// take the game as an argument.
class MapaEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(servidor.listo()) << servidor.error(); }

    // From the map at `level`: plays the question shown and wins it; returns its points.
    static int ganar(JuegoEnVivo& juego, int level) {
        // The helper returns a value, and gtest's ASSERT macros work only in void functions, so
        // the checks are EXPECT and the run goes on after a failure.
        EXPECT_TRUE(juego.orden("set level " + std::to_string(level)).empty());
        EXPECT_TRUE(juego.orden("press NextLevelBtn").empty());
        EXPECT_TRUE(juego.orden("wait 3.5").empty());
        EXPECT_EQ(juego.uno("scene"), "juego3");
        const std::string texto = juego.uno("text PreguntaTxt");
        const bank::Question* pregunta = preguntaDelBanco(texto);
        EXPECT_NE(pregunta, nullptr) << "not a question of the bank: " << texto;
        // EXPECT_NE does not stop the function, so a missing question has to return here before it
        // is dereferenced below.
        if (!pregunta) return 0;
        int puntos = 0;
        for (const bank::Answer& a : pregunta->answers) {
            // tecleable gives the form of the answer to type; an empty one would leave the answer
            // closed and the level unwon.
            const std::string palabra = tecleable(a);
            EXPECT_FALSE(palabra.empty()) << a.word;
            EXPECT_TRUE(juego.orden("type " + palabra).empty());
            EXPECT_TRUE(juego.orden("press btnEnviar").empty());
            // The total is what the map later shows as the coins won, \"+\" followed by this
            // number.
            puntos += a.points;
        }
        EXPECT_TRUE(juego.orden("wait 3").empty());
        EXPECT_EQ(juego.uno("active PanelGanador"), "yes");
        return puntos;
    }
    // The winner's way back: continue to the leaderboard, then back to the map.
    static void continuarYVolver(JuegoEnVivo& juego) {
        EXPECT_TRUE(juego.orden("press btnContinuarGanador").empty());
        EXPECT_TRUE(juego.orden("wait 0.5").empty());
        EXPECT_EQ(juego.uno("scene"), "tablaPosiciones");
        EXPECT_TRUE(juego.orden("press btnVolverPosiciones").empty());
    }


    // The prize panel 2.5 s after it showed: the labels, the manager, the preferences and the
    // server agree on the prize, paid on top of the stars, bombs and scissors given.
    void revisarPremio(JuegoEnVivo& juego, const std::string& id, int estrellas, int bombas, int tijeras) {
        EXPECT_EQ(juego.uno("active panel60Niveles"), "yes");
        EXPECT_TRUE(juego.orden("wait 2.5").empty());
        EXPECT_EQ(juego.uno("text txtNumeroNivel"), "60");
        // The prize varies, so it is measured as the difference from the counts passed in: 1 or 2
        // stars, and at most one bomb and one pair of scissors. The caller must take those counts
        // after the win but before the map opens; taken later they would already include the
        // prize, and the star difference would be 0.
        const int e = entero(juego.uno("get estrellas")), b = entero(juego.uno("get bombas")),
                  t = entero(juego.uno("get tijeras"));
        EXPECT_GE(e - estrellas, 1);
        EXPECT_LE(e - estrellas, 2);
        EXPECT_GE(b - bombas, 0);
        EXPECT_LE(b - bombas, 1);
        EXPECT_GE(t - tijeras, 0);
        EXPECT_LE(t - tijeras, 1);
        // The panel shows the prize, not the new stock: going from 3 stars to 5, this label must
        // read 2 while the preference and the server hold 5.
        EXPECT_EQ(juego.uno("text txtNumeroEstrellas"), std::to_string(e - estrellas));
        EXPECT_EQ(juego.uno("text txtNumeroBombas"), std::to_string(b - bombas));
        EXPECT_EQ(juego.uno("text txtNumeroTijeras"), std::to_string(t - tijeras));
        EXPECT_EQ(entero(juego.uno("pref estrellasP")), e);
        EXPECT_EQ(entero(juego.uno("pref bombasP")), b);
        EXPECT_EQ(entero(juego.uno("pref tijerasP")), t);
        // The preference keeps the level whose prize was paid. It still reads 60 in a later run,
        // where the panel no longer appears.
        EXPECT_EQ(juego.uno("pref premio60P"), "60");
        const net::Usuario u = servidor.jugador(id);
        EXPECT_EQ(u.estrellas, std::to_string(e));
        EXPECT_EQ(u.bombas, std::to_string(b));
        EXPECT_EQ(u.tijeras, std::to_string(t));
        EXPECT_EQ(u.level, "60");
    }

    ServidorReal servidor;
};

TEST_F(MapaEndToEnd, EveryStretchOfLevelsLaysOutItsButtonsAvatarWorldProgressAndPrice) {
    Carpeta datos;
    JuegoEnVivo juego(servidor.url(), datos.ruta(), 3);
    registrar(juego);
    // `botones` is the exact number of level buttons, `actual` the number in the name of the
    // marker that must be active, `nivelcito` the progress within the world, `precio` the star
    // help's price, and `mundo` picks the label that must hold `nombre`.
    struct Caso {
        int level, botones, actual;
        const char* nivelcito;
        int precio, mundo;
        const char* nombre;
    };
    // A world has 60 levels: 137 is 17 past 120, so it reads \"17/60\" in world 3, and 60 already
    // reads \"0/60\" in world 2. The marker usually follows the level, but level 0 marks 1 and 138
    // still marks 137.
    const Caso casos[] = {
        {0, 30, 1, "0/60", 3, 1, "Tiempos de cocina"},      {1, 30, 1, "1/60", 3, 1, "Tiempos de cocina"},
        {30, 30, 30, "30/60", 7, 1, "Tiempos de cocina"},   {31, 31, 31, "31/60", 12, 1, "Tiempos de cocina"},
        {59, 31, 59, "59/60", 16, 1, "Tiempos de cocina"},  {60, 31, 60, "0/60", 16, 2, "Tortas y postres"},
        {61, 31, 61, "1/60", 20, 2, "Tortas y postres"},    {62, 21, 62, "2/60", 20, 2, "Tortas y postres"},
        {137, 34, 137, "17/60", 75, 3, "La Panza Flácida"}, {138, 34, 137, "18/60", 75, 3, "La Panza Flácida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // One game serves all the rows, and the level is set before each load because the map is
        // laid out from it. Buttons left over from the previous row would break the exact counts
        // below.
        ASSERT_TRUE(juego.orden("set level " + std::to_string(c.level)).empty());
        ASSERT_TRUE(juego.orden("load indicadornivel2").empty());
        ASSERT_TRUE(juego.orden("wait 1.2").empty());
        EXPECT_EQ(juego.uno("count botonNivel"), std::to_string(c.botones));
        EXPECT_EQ(juego.uno("count preAvatar"), "1");
        EXPECT_EQ(juego.uno("active preAvatar" + std::to_string(c.actual)), "yes");
        EXPECT_GE(entero(juego.uno("count avatar")), 1);
        EXPECT_EQ(juego.uno("text txtNivel"), "Nivel " + std::to_string(c.level));
        EXPECT_EQ(juego.uno("text Nivelcito"), c.nivelcito);
        EXPECT_EQ(juego.uno("get estrellasNecesarias"), std::to_string(c.precio));
        EXPECT_EQ(juego.uno("text txtNombreMundo" + std::to_string(c.mundo)), c.nombre);
    }
}

TEST_F(MapaEndToEnd, AWonLevelIsCelebratedOnceTheCaptionAndDisplayCatchUpAndTheCoinsShow) {
    Carpeta datos;
    JuegoEnVivo juego(servidor.url(), datos.ruta(), 11);
    registrar(juego);
    // Winning from 4 makes the player's level 5, yet the map first shows 4 and catches up in
    // steps. The short waits below bracket each step: the caption changes between 1.9 s and 2.1 s,
    // the progress between 3.8 s and 4.0 s.
    const int puntos = ganar(juego, 4);
    continuarYVolver(juego);
    ASSERT_TRUE(juego.orden("wait 0.5").empty());
    EXPECT_EQ(juego.uno("scene"), "indicadornivel2");
    EXPECT_EQ(juego.uno("text txtNivel"), "Nivel 4");
    EXPECT_EQ(juego.uno("text Nivelcito"), "4/60");
    ASSERT_TRUE(juego.orden("wait 0.6").empty());  // 1.1 s
    EXPECT_EQ(juego.uno("text txtCantMonedas"), "+" + std::to_string(puntos));
    ASSERT_TRUE(juego.orden("wait 0.8").empty());  // 1.9 s
    EXPECT_EQ(juego.uno("text txtNivel"), "Nivel 4");
    ASSERT_TRUE(juego.orden("wait 0.2").empty());  // 2.1 s
    EXPECT_EQ(juego.uno("text txtNivel"), "Nivel 5");
    EXPECT_EQ(juego.uno("text txtCantMonedas"), "+" + std::to_string(puntos));
    ASSERT_TRUE(juego.orden("wait 1.7").empty());  // 3.8 s
    EXPECT_EQ(juego.uno("text Nivelcito"), "4/60");
    ASSERT_TRUE(juego.orden("wait 0.2").empty());  // 4.0 s
    EXPECT_EQ(juego.uno("text Nivelcito"), "5/60");
    // The celebration clears both values that started it, so the next load shows the plain map.
    EXPECT_EQ(juego.uno("get pasoNivel"), "false");
    EXPECT_EQ(juego.uno("get monedasGanadas"), "0");
    EXPECT_EQ(juego.uno("active preAvatar5"), "yes");

    // The next visit: the plain state.
    ASSERT_TRUE(juego.orden("load indicadornivel2").empty());
    ASSERT_TRUE(juego.orden("wait 1.2").empty());
    EXPECT_EQ(juego.uno("text txtNivel"), "Nivel 5");
    EXPECT_EQ(juego.uno("text Nivelcito"), "5/60");
    EXPECT_EQ(juego.uno("exists txtCantMonedas"), "no");

    // A win that paid nothing still shows "+0" and sends the ball.
    ASSERT_TRUE(juego.orden("set monedasGanadas 0").empty());
    // Setting the two values by hand replays the celebration without a win. The level stays 5, so
    // the caption starts one below it, at 4, and returns to 5.
    ASSERT_TRUE(juego.orden("set pasoNivel true").empty());
    ASSERT_TRUE(juego.orden("load indicadornivel2").empty());
    ASSERT_TRUE(juego.orden("wait 1.1").empty());
    EXPECT_EQ(juego.uno("text txtCantMonedas"), "+0");
    EXPECT_EQ(juego.uno("text txtNivel"), "Nivel 4");
    ASSERT_TRUE(juego.orden("wait 1").empty());
    EXPECT_EQ(juego.uno("text txtNivel"), "Nivel 5");
}

TEST_F(MapaEndToEnd, TheNextLevelButtonTakesOnePressAndOpensTheQuestionAfterItsDelay) {
    Carpeta datos;
    JuegoEnVivo juego(servidor.url(), datos.ruta(), 5);
    registrar(juego);
    EXPECT_TRUE(juego.orden("press NextLevelBtn").empty());
    // No game time passes between the two presses, so the button must lock within the first press
    // itself and not when the scene changes.
    EXPECT_EQ(juego.orden("press NextLevelBtn"), std::vector<std::string>{"error: \"NextLevelBtn\" is not interactable"});
    EXPECT_EQ(juego.uno("interactable NextLevelBtn"), "no");
    EXPECT_EQ(juego.uno("active loadingNivel"), "yes");
    // The map is still there after 0.1 s and the question screen is open after 0.3 s, so the
    // change comes between the two.
    ASSERT_TRUE(juego.orden("wait 0.1").empty());
    EXPECT_EQ(juego.uno("scene"), "indicadornivel2");
    ASSERT_TRUE(juego.orden("wait 0.2").empty());
    EXPECT_EQ(juego.uno("scene"), "juego3");
}

TEST_F(MapaEndToEnd, WinningLevel59PaysTheSixtyLevelPrizeOnceWithItsPanel) {
    Carpeta datos;
    JuegoEnVivo juego(servidor.url(), datos.ruta(), 7);
    registrar(juego);
    const std::string id = juego.uno("get idPlayer");
    ganar(juego, 59);
    // The counts are read on the question screen, after the win and before the map pays, as
    // revisarPremio needs.
    const int e = entero(juego.uno("get estrellas")), b = entero(juego.uno("get bombas")),
              t = entero(juego.uno("get tijeras"));
    continuarYVolver(juego);
    // The panel must be up almost at once, while the caption, the progress and the world name
    // still show the state before the win.
    ASSERT_TRUE(juego.orden("wait 0.05").empty());
    EXPECT_EQ(juego.uno("active panel60Niveles"), "yes");
    EXPECT_EQ(juego.uno("text txtNivel"), "Nivel 59");
    EXPECT_EQ(juego.uno("text Nivelcito"), "59/60");
    EXPECT_EQ(juego.uno("text txtNombreMundo1"), "Tiempos de cocina");
    revisarPremio(juego, id, e, b, t);
    // revisarPremio has spent 2.5 s, so the map is at 2.55 s, past the caption's change at about 2
    // s. The 1.5 s below bring it to 4.05 s, past the progress's change.
    EXPECT_EQ(juego.uno("text txtNivel"), "Nivel 60");
    ASSERT_TRUE(juego.orden("wait 1.5").empty());
    // The celebration finishes in the old world, so it reads \"60/60\". The same level reads
    // \"0/60\" in world 2 once the map is loaded again.
    EXPECT_EQ(juego.uno("text Nivelcito"), "60/60");

    EXPECT_TRUE(juego.orden("press btnCerrarPanel60").empty());
    EXPECT_EQ(juego.uno("active panel60Niveles"), "no");
    ASSERT_TRUE(juego.orden("load indicadornivel2").empty());
    ASSERT_TRUE(juego.orden("wait 1.2").empty());
    EXPECT_EQ(juego.uno("active panel60Niveles"), "no");
    EXPECT_EQ(juego.uno("text txtNivel"), "Nivel 60");
    EXPECT_EQ(juego.uno("text txtNombreMundo2"), "Tortas y postres");
    EXPECT_EQ(juego.uno("text Nivelcito"), "0/60");
}

TEST_F(MapaEndToEnd, APlayerWhoQuitsOnTheLeaderboardAfterLevel59GetsThePrizeAtTheNextStartOnly) {
    Carpeta datos;
    std::string id;
    // These outlive the first game, since the second run's prize is measured against them. Each
    // block destroys its game before the next one opens the same folder.
    int e = 0, b = 0, t = 0;
    {
        JuegoEnVivo juego(servidor.url(), datos.ruta(), 9);
        registrar(juego);
        id = juego.uno("get idPlayer");
        ganar(juego, 59);
        e = entero(juego.uno("get estrellas"));
        b = entero(juego.uno("get bombas"));
        t = entero(juego.uno("get tijeras"));
        // continuarYVolver is not used here: it would go back to the map, which pays the prize,
        // and this run has to end before that.
        EXPECT_TRUE(juego.orden("press btnContinuarGanador").empty());
        EXPECT_TRUE(juego.orden("wait 0.5").empty());
        EXPECT_EQ(juego.uno("scene"), "tablaPosiciones");
    }  // quit
    {
        // The same folder brings the same player back without registering, and the prize still due
        // is paid when the play button leads to the map.
        JuegoEnVivo juego(servidor.url(), datos.ruta(), 10);
        EXPECT_TRUE(juego.orden("press btnJugar").empty());
        EXPECT_TRUE(juego.orden("wait 2").empty());
        EXPECT_EQ(juego.uno("scene"), "indicadornivel2");
        revisarPremio(juego, id, e, b, t);
    }
    {
        // A third start on the folder finds the prize already recorded, so the map opens at level
        // 60 without the panel.
        JuegoEnVivo juego(servidor.url(), datos.ruta(), 12);
        EXPECT_TRUE(juego.orden("press btnJugar").empty());
        EXPECT_TRUE(juego.orden("wait 2").empty());
        EXPECT_EQ(juego.uno("scene"), "indicadornivel2");
        EXPECT_EQ(juego.uno("active panel60Niveles"), "no");
        EXPECT_EQ(juego.uno("pref premio60P"), "60");
        EXPECT_EQ(juego.uno("text txtNivel"), "Nivel 60");
    }
}

}  // namespace
}  // namespace e2e
