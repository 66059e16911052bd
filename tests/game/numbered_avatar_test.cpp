// The numbered avatars: tiles that open by stars or by being the current choice, paying for a
// tile, the chosen picture, and the holder of the player's own avatar.
#include "tests/game/fixture.h"

#include "engine/ui.h"
#include "game/avatar/avataresNumerados.h"
#include "scenes/piezas.h"

namespace gametest {
namespace {

// Drives the avatar screen as a player would, by pressing buttons, and checks the outcome in four
// places: the scene's objects, the player's data in memory, the requests the fake server received
// and the stored preferences. The stars and the current avatar must be in place before
// "seleccionAvatar" loads, since that is when the padlocks are decided; a later change of stars
// moves none of them. Pressing an open tile leads to the "nombre" scene, while paying for a locked
// one leaves the screen where it is. The last test leaves the tiles and checks how the player's
// own avatar is built in two other scenes.
class NumberedAvatarTest : public GameTest {
protected:
    void SetUp() override {
        cargar("Login");
        m().jugador.idPlayer = "00000000000000000000000000000003";
        m().jugador.nombreUsuario = "Carla";
    }
    // The editor with the tiles' panel open, for a player with `estrellas` and `avatar`.
    void abrirPanel(int estrellas, const std::string& avatar = "") {
        // Both values go in before the load, because the screen reads them as it starts.
        m().jugador.estrellas = estrellas;
        m().jugador.avatar = avatar;
        cargar("seleccionAvatar");
        ASSERT_TRUE(presionar("btnAvataresNumerados"));
        frames(1);
    }
    // A tile is locked exactly while an object named "candado" plus its number exists, so
    // candado(7) looks for "candado7".
    bool candado(int n) { return escena().findOrNull(("candado" + std::to_string(n)).c_str()) != nullptr; }
    std::string guardado(const char* campo) {
        auto s = servidor->a("actualizarDatosUsuario.php");
        return s.empty() ? "<none>" : s.back()->field(campo);
    }
};

TEST_F(NumberedAvatarTest, TilesOpenByStarsOrByBeingTheCurrentChoiceAndCostNothingThen) {
    struct Caso {
        const char* que;
        int estrellas;
        std::string avatar;
        int tile;
        bool abierto;
    };
    // Tile 5 costs 10 stars, tile 7 costs 15 and tile 11 costs 40. The 15-star case pins the limit
    // as inclusive, and avatar "11" with 0 stars shows that the current choice opens whatever its
    // price.
    const Caso casos[] = {
        {"12 stars, a tile of 10", 12, "", 5, true},
        {"9 stars, a tile of 10", 9, "", 5, false},
        {"the free tiles", 0, "", 2, true},
        {"the current choice at 40", 0, "11", 11, true},
        {"exactly the price", 15, "", 7, true},
    };
    for (const Caso& c : casos) {
        abrirPanel(c.estrellas, c.avatar);
        EXPECT_EQ(!candado(c.tile), c.abierto) << c.que;
        // Requests pile up over the cases of this loop, so a refused press is checked by an
        // unchanged count, not by zero.
        const std::size_t antes = servidor->a("actualizarDatosUsuario.php").size();
        // The press itself must succeed on a locked tile too: the refusal shows in what follows,
        // not in a dead button.
        ASSERT_TRUE(presionar(("btnAvatar" + std::to_string(c.tile)).c_str())) << c.que;
        frames(1);
        EXPECT_EQ(m().jugador.estrellas, c.estrellas) << c.que << ": no stars spent";
        if (c.abierto) {
            EXPECT_EQ(escena().name(), "nombre") << c.que;
            EXPECT_EQ(m().jugador.avatar, std::to_string(c.tile)) << c.que;
            EXPECT_EQ(guardado("avatar"), std::to_string(c.tile)) << c.que;
            EXPECT_EQ(rt.prefs().getString("avatarP"), std::to_string(c.tile)) << c.que;
        } else {
            EXPECT_EQ(escena().name(), "seleccionAvatar") << c.que;
            EXPECT_TRUE(candado(c.tile)) << c.que;
            EXPECT_EQ(m().jugador.avatar, c.avatar) << c.que;
            EXPECT_EQ(servidor->a("actualizarDatosUsuario.php").size(), antes) << c.que << ": nothing saved";
        }
    }
}

TEST_F(NumberedAvatarTest, PayingForALockedTileOpensItSpendsTheStarsAndTheScreenStays) {
    abrirPanel(5);
    EXPECT_EQ(obj("txtEstrellas").get<engine::Text>().text, "5");
    ASSERT_TRUE(candado(7));
    ASSERT_TRUE(presionar("btnAvatar11"));  // 40: nothing
    frames(1);
    EXPECT_TRUE(candado(11));
    EXPECT_EQ(m().jugador.estrellas, 5);

    m().jugador.estrellas = 20;  // the padlocks were decided at the start
    EXPECT_TRUE(candado(7));
    // Tile 7 costs 15, so 20 - 15 leaves the 5 stars expected below.
    ASSERT_TRUE(presionar("btnAvatar7"));
    frames(1);
    EXPECT_FALSE(candado(7));
    EXPECT_EQ(escena().name(), "seleccionAvatar");
    EXPECT_EQ(m().jugador.estrellas, 5);
    EXPECT_EQ(m().jugador.avatar, "7");
    EXPECT_EQ(obj("txtEstrellas").get<engine::Text>().text, "5") << "the counter is told";
    EXPECT_EQ(guardado("estrellas"), "5");
    EXPECT_EQ(guardado("avatar"), "7");
    EXPECT_EQ(rt.prefs().getInt("estrellasP"), 5);

    // With 5 stars left a second charge of 15 could not be met, so reaching the name screen shows
    // the tile stays paid.
    ASSERT_TRUE(presionar("btnAvatar7"));  // now open: on to the name screen, free
    frames(1);
    EXPECT_EQ(escena().name(), "nombre");
    EXPECT_EQ(m().jugador.estrellas, 5);
}

TEST_F(NumberedAvatarTest, ThePadlocksAreDecidedWhenTheScreenStartsEvenIfThePanelOpensLater) {
    m().jugador.estrellas = 12;
    cargar("seleccionAvatar");
    // 12 stars at the load cover tile 5 (10) but not tile 7 (15). Dropping to 0 before the panel
    // opens proves that the count at the load decides.
    m().jugador.estrellas = 0;
    ASSERT_TRUE(presionar("btnAvataresNumerados"));
    // No frame runs between the press and this check, so a padlock removed one frame late would
    // fail here.
    EXPECT_FALSE(candado(5)) << "at once, in the frame the panel opens";
    EXPECT_TRUE(candado(7));
    ASSERT_TRUE(presionar("btnAvatar5"));
    frames(1);
    EXPECT_EQ(escena().name(), "nombre");
    EXPECT_EQ(m().jugador.estrellas, 0);
}

TEST_F(NumberedAvatarTest, ThePictureShowsTheChosenNumberAndNothingElse) {
    struct Caso {
        std::string avatar;
        std::string dibujo;
    };
    // Only 1 to 11 written plainly have a picture. "07" would pass if the text were merely turned
    // into a number, so it guards the exact spelling.
    const Caso casos[] = {
        {"7", "avatar_numerado_7"}, {"1", "avatar_numerado_1"}, {"11", "avatar_numerado_11"},
        {"0", "avatar_sin_numero"}, {"12", "avatar_sin_numero"}, {"", "avatar_sin_numero"},
        {"07", "avatar_sin_numero"},
    };
    for (const Caso& c : casos) {
        abrirPanel(0, c.avatar);
        EXPECT_EQ(obj("AvatarElegido").get<engine::Image>().picture, c.dibujo) << c.avatar;
    }
}

TEST_F(NumberedAvatarTest, TheHolderBuildsThePlayersOwnAvatarLargeOnTheMenuAndSmallOnTheMap) {
    cargar("yaExisteNombre");
    correr(0.2);
    engine::GameObject& sosten = obj("MiAvatar");
    ASSERT_EQ(sosten.children().size(), 1u);
    engine::GameObject* cara = sosten.children().front();
    EXPECT_EQ(cara->tag(), "avatar");
    EXPECT_EQ(cara->localScale, (engine::Vec3{0.8f, 0.8f, 1}));
    EXPECT_EQ(servidor->a("leerAvatares2.php").back()->field("idplayer1"), m().jugador.idPlayer);

    // A scene made for this test, holding just the holder with its map flag set; it has to be
    // registered before it can be loaded by name.
    rt.scenes().add("Mapita", [](engine::Scene& s) {
        auto& h = s.create("MiAvatar").add<game::sutentoMiAvatarScript>();
        h.Avatar = scenes::plantillaAvatar();
        h.pantallaIndicadorNivel = true;
    });
    cargar("Mapita");
    correr(0.2);
    ASSERT_EQ(obj("MiAvatar").children().size(), 1u);
    EXPECT_EQ(obj("MiAvatar").children().front()->localScale, (engine::Vec3{0.2f, 0.2f, 1}));
}

}  // namespace
}  // namespace gametest
