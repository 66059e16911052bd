// Avatars: one record per player; a late creation never wipes a saved face.
#include "support.h"

namespace servertest {
namespace {

class Avatars : public ServerTest {
protected:
    // The ten form fields of crearAvatar.php / actualizarAvatar.php, in form order.
    static FormFields face(int n, const std::string& ojos, const std::string& cabello, const std::string& colorbody) {
        // The values for nariz, oreja and boca differ from each other, so two of these parts
        // swapped on the way to the store or back would show when the whole record is compared.
        return {{"idplayer", playerId(n)}, {"ojos", ojos}, {"cabello", cabello}, {"nariz", "4"}, {"oreja", "5"},
                {"boca", "6"},             {"colorbody", colorbody}, {"fondo", "0"}, {"sombrero", "0"}, {"amuleto", "0"}};
    }
    Reply leer(int n) { return read("leerAvatares2.php", {{"idplayer1", playerId(n)}}); }
};

using Members = std::vector<std::pair<std::string, std::string>>;

TEST_P(Avatars, TheRecordCarriesEveryPartAsSent) {
    registerPlayer(1);
    ASSERT_EQ(client().post("actualizarAvatar.php", face(1, "2", "3", "1"), secretOf(1)).status, 200);
    auto rows = leer(1).rows();
    // Stops the test here on an empty list, before rows[0] is indexed.
    ASSERT_EQ(rows.size(), 1u);
    // Members is an ordered list of pairs, so the order of the fields is checked too: boca comes
    // second in the reply but sixth in the form.
    EXPECT_EQ(rows[0], (Members{{"idplayer", playerId(1)}, {"ojos", "2"}, {"boca", "6"}, {"cabello", "3"}, {"nariz", "4"},
                                {"oreja", "5"}, {"colorbody", "1"}, {"fondo", "0"}, {"sombrero", "0"}, {"amuleto", "0"}}));
}

TEST_P(Avatars, CreateKeepsAnExistingFaceAndUpdateReplacesIt) {
    registerPlayer(1);
    client().post("crearAvatar.php", face(1, "1", "1", "0"), secretOf(1));
    // Sent with the same secret as the first creation, so a wrong secret cannot be the reason the
    // 9s are not stored.
    client().post("crearAvatar.php", face(1, "9", "9", "9"), secretOf(1));
    EXPECT_EQ(leer(1).maps()[0]["ojos"], "1");
    client().post("actualizarAvatar.php", face(1, "7", "8", "1"), secretOf(1));
    // The registration's all-"0" face arriving late changes nothing.
    client().post("crearAvatar.php", face(1, "0", "0", "0"), secretOf(1));
    auto row = leer(1).maps()[0];
    EXPECT_EQ(row["ojos"], "7");
    EXPECT_EQ(row["cabello"], "8");
    EXPECT_EQ(row["colorbody"], "1");
}

TEST_P(Avatars, EveryKnownPlayerHasAFaceAndUnknownOnesNone) {
    registerPlayer(1);
    auto rows = leer(1).rows();
    ASSERT_EQ(rows.size(), 1u);
    // No avatar is posted in this test, yet the record is complete, with "0" for every part.
    EXPECT_EQ(rows[0], (Members{{"idplayer", playerId(1)}, {"ojos", "0"}, {"boca", "0"}, {"cabello", "0"}, {"nariz", "0"},
                                {"oreja", "0"}, {"colorbody", "0"}, {"fondo", "0"}, {"sombrero", "0"}, {"amuleto", "0"}}));
    // Player 2 is never registered here; the reply is an empty list, not a default face.
    EXPECT_EQ(leer(2).body, R"({"list":[]})");
}

// The game sends the avatar before the registration: that first write brings the player in.
TEST_P(Avatars, TheAvatarSentBeforeTheRegistrationCreatesThePlayer) {
    ASSERT_EQ(client().post("crearAvatar.php", face(3, "0", "0", "0"), secretOf(3)).status, 200);
    // Must use the secret of the avatar write above: the player already exists by now, and
    // registering again with that secret still answers 200.
    EXPECT_EQ(client().post("grabarUsuarioNuevo.php", {{"usuario", playerId(3)}}, secretOf(3)).status, 200);
    EXPECT_EQ(read("leerDatosUsuario.php", {{"usuario", playerId(3)}}).maps()[0]["estrellas"], "3");
    // Player 4's secret on player 3's record is refused, and the read below checks that none of
    // the 5s got through.
    EXPECT_EQ(client().post("actualizarAvatar.php", face(3, "5", "5", "5"), secretOf(4)).status, 403);
    EXPECT_EQ(leer(3).maps()[0]["ojos"], "0");
}

SERVER_TEST_ON_BOTH_STORES(Avatars);

}  // namespace
}  // namespace servertest
