// Player state and player data: registration, the saves, the reads of one player.
#include <set>

#include "support.h"

namespace servertest {
namespace {

// Registers and saves players over HTTP, then reads them back through the read scripts and
// compares whole rows. Rows are held as ordered name and value pairs, all strings, so a comparison
// also catches a member that is missing, added or out of place. Writes carry the player's secret,
// and the secret of the request that first creates an id, whether a registration or a save, is the
// one later writes need.
class Players : public ServerTest {
protected:
    std::vector<std::pair<std::string, std::string>> usuario(int n) {
        // An unknown player is not an error: the status is still 200 and the row comes back empty.
        Reply r = read("leerDatosUsuario.php", {{"usuario", playerId(n)}});
        EXPECT_EQ(r.status, 200);
        auto rows = r.rows();
        return rows.empty() ? std::vector<std::pair<std::string, std::string>>{} : rows[0];
    }
    using Members = std::vector<std::pair<std::string, std::string>>;
    static Members expected(int n, const std::string& nombre, const std::string& estrellas, const std::string& puntaje,
                            const std::string& avatar, const std::string& level, const std::string& tijeras,
                            const std::string& bombas) {
        return {{"usuario", playerId(n)}, {"nombre", nombre}, {"estrellas", estrellas}, {"puntaje", puntaje},
                {"avatar", avatar},       {"level", level},   {"tijeras", tijeras},     {"bombas", bombas}};
    }
};

TEST_P(Players, ANewPlayerStartsAsTheClientStartsOne) {
    registerPlayer(1);
    EXPECT_EQ(usuario(1), expected(1, "", "3", "0", "0", "0", "3", "3"));
}

TEST_P(Players, ALateRegistrationWithTheSameSecretKeepsTheProgress) {
    registerPlayer(1, "Ana", 250);
    Reply again = client().post("grabarUsuarioNuevo.php", {{"usuario", playerId(1)}}, secretOf(1));
    EXPECT_EQ(again.status, 200);
    // Score 250 and avatar 1 are not start values, so a second registration that reset the row
    // would show here.
    EXPECT_EQ(usuario(1), expected(1, "Ana", "3", "250", "1", "0", "3", "3"));
}

TEST_P(Players, TheFirstSaveOfAnUnknownIdCreatesThePlayerWithThatSecret) {
    // The registration was lost: the first save brings the player in, and the secret is now its.
    savePlayer(5, "Eva", 40, 7, 2);
    // The helper's 40, 7 and 2 land as score, stars and level.
    EXPECT_EQ(usuario(5), expected(5, "Eva", "7", "40", "1", "2", "3", "3"));
    EXPECT_EQ(client().post("actualizarEstrellas.php", {{"usuario", playerId(5)}, {"estrellas", "1"}}, secretOf(6)).status, 403);
    EXPECT_EQ(client().post("grabarUsuarioNuevo.php", {{"usuario", playerId(5)}}, secretOf(5)).status, 200);
    // Neither the refused save of 1 star nor the late registration changed the row.
    EXPECT_EQ(usuario(5), expected(5, "Eva", "7", "40", "1", "2", "3", "3"));
}

TEST_P(Players, ARegistrationNeedsAProperIdAndASecret) {
    // Uppercase hex digits, too few characters, and one character too many are each refused with
    // 400, and a read with the same id finds no row.
    for (std::string bad : {std::string("ABCDEF0123456789ABCDEF0123456789"), std::string("1234"), playerId(1) + "0"}) {
        EXPECT_EQ(client().post("grabarUsuarioNuevo.php", {{"usuario", bad}}, secretOf(1)).status, 400) << bad;
        EXPECT_TRUE(read("leerDatosUsuario.php", {{"usuario", bad}}).rows().empty());
    }
    // A sound id without a secret is 403 rather than 400, and creates nothing.
    EXPECT_EQ(client().post("grabarUsuarioNuevo.php", {{"usuario", playerId(1)}}).status, 403);
    EXPECT_TRUE(usuario(1).empty());
}

TEST_P(Players, EachSaveStoresItsOwnFieldsOnly) {
    registerPlayer(1);
    // The name mixes accents with a four-byte character to show that text comes back unchanged,
    // and a negative score is accepted.
    client().post("actualizarDatosUsuario.php",
                  {{"usuario", playerId(1)}, {"nombre", "Ñandú 🦤"}, {"estrellas", "8"}, {"puntaje", "-2"}, {"avatar", "1"},
                   {"level", "12"}, {"tijeras", "0"}, {"bombas", "5"}},
                  secretOf(1));
    EXPECT_EQ(usuario(1), expected(1, "Ñandú 🦤", "8", "-2", "1", "12", "0", "5"));
    // The narrower saves carry fewer fields; the rest must keep the values of the full save, not
    // return to the start values.
    client().post("actualizarEstrellas.php", {{"usuario", playerId(1)}, {"estrellas", "2"}}, secretOf(1));
    EXPECT_EQ(usuario(1), expected(1, "Ñandú 🦤", "2", "-2", "1", "12", "0", "5"));
    client().post("RedActualizarNormal.php", {{"usuario", playerId(1)}, {"estrellas", "4"}, {"puntaje", "300"}}, secretOf(1));
    EXPECT_EQ(usuario(1), expected(1, "Ñandú 🦤", "4", "300", "1", "12", "0", "5"));
    // A save that changes nothing, then one that changes a single field in the middle of the row.
    for (const char* avatar : {"1", "7"})
        client().post("actualizarDatosUsuario.php",
                      {{"usuario", playerId(1)}, {"nombre", "Ñandú 🦤"}, {"estrellas", "4"}, {"puntaje", "300"}, {"avatar", avatar},
                       {"level", "12"}, {"tijeras", "0"}, {"bombas", "5"}},
                      secretOf(1));
    EXPECT_EQ(usuario(1), expected(1, "Ñandú 🦤", "4", "300", "7", "12", "0", "5"));
}

TEST_P(Players, TheOtherReadsOfOnePlayer) {
    registerPlayer(1);
    registerPlayer(2, "Beto", 90);
    savePlayer(2, "Beto", 90, 6, 14);

    // For the same player, both scripts must give the same rows.
    EXPECT_EQ(read("leerDatosUsuario2.php", {{"usuario", playerId(2)}}).rows(), read("leerDatosUsuario.php", {{"usuario", playerId(2)}}).rows());
    auto level = read("leerNivel.php", {{"usuario", playerId(2)}}).rows();
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0], (std::vector<std::pair<std::string, std::string>>{{"level", "14"}}));

    // Unlike the reads above, this script also gives the numeric id and fechaVideo, and it takes
    // the player as idplayer rather than usuario.
    auto data = read("consultarDatosDeUnPlayer.php", {{"idplayer", playerId(2)}}).rows();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0], (std::vector<std::pair<std::string, std::string>>{{"id", "2"},
                                                                       {"usuario", playerId(2)},
                                                                       {"nombre", "Beto"},
                                                                       {"estrellas", "6"},
                                                                       {"puntaje", "90"},
                                                                       {"fechaVideo", ""},
                                                                       {"level", "14"}}));
    for (const char* script : {"leerDatosUsuario.php", "leerDatosUsuario2.php", "leerNivel.php"})
        EXPECT_EQ(read(script, {{"usuario", playerId(99)}}).body, R"({"list":[]})") << script;
    // An id of the wrong shape is answered like an unknown one, with an empty list.
    EXPECT_EQ(read("consultarDatosDeUnPlayer.php", {{"idplayer", "no-such-player"}}).body, R"({"list":[]})");
}

TEST_P(Players, TheRandomPlayerIsNeverTheSenderNorNameless) {
    registerPlayer(1, "Ana", 10);
    registerPlayer(2);  // no name yet
    // Only the sender and a nameless player exist, so there is nobody to pick.
    EXPECT_EQ(read("seleccionarUnUsuarioAlAzar.php", {{"usuario", playerId(1)}}).body, R"({"list":[]})");
    registerPlayer(3, "Carla", 5);
    registerPlayer(4, "Dani", 5);
    std::set<std::string> seen;
    // With two candidates drawn evenly, the chance that 40 draws miss one of them is 2 in 2^40, so
    // a failure here points to the choice itself.
    for (int i = 0; i < 40; ++i) {
        auto rows = read("seleccionarUnUsuarioAlAzar.php", {{"usuario", playerId(1)}}).maps();
        ASSERT_EQ(rows.size(), 1u);
        seen.insert(rows[0]["usuario"]);
    }
    EXPECT_EQ(seen, (std::set<std::string>{playerId(3), playerId(4)}));
}

SERVER_TEST_ON_BOTH_STORES(Players);

}  // namespace
}  // namespace servertest
