// The mark of the last sixty-level prize paid ("premio60P") at start-up: a new player starts at
// 0, and a start that finds none (an older device, or a copy restored from the server) counts
// every prize up to the level as paid, so nothing is paid twice.
#include "tests/game/fixture.h"

namespace gametest {
namespace {

class PremioAlIniciar : public GameTest {
protected:
    void jugar(double seconds) {
        cargar("Login");
        ASSERT_TRUE(presionar("btnJugar"));
        correr(seconds);
    }
    int premio() { return rt.prefs().getInt(game::pref::premio60P); }
};

TEST_F(PremioAlIniciar, ARegistrationWritesZero) {
    jugar(1.0);
    ASSERT_EQ(m().jugador.idPlayer.size(), 32u);
    EXPECT_TRUE(rt.prefs().hasKey(game::pref::premio60P));
    EXPECT_EQ(premio(), 0);
}

struct CasoInicio {
    const char* nombre;
    const char* extra;  // what the device keeps besides the player ("" or a "premio60P" entry)
    int level;
    int premio;  // the mark once the map is open
};

class ReturningStart : public PremioAlIniciar, public ::testing::WithParamInterface<CasoInicio> {};

TEST_P(ReturningStart, KeepsTheMarkOrWritesTheLevelRoundedDownTo60) {
    const CasoInicio& c = GetParam();
    preferenciasPrevias(std::string(R"({"name":"00112233445566778899aabbccddeeff","nombreP":"Ana","estrellasP":3,)") +
                        R"("puntajeP":0,"levelP":)" + std::to_string(c.level) + R"(,"tijerasP":3,"bombasP":3)" + c.extra +
                        R"(,"clave":"ffeeddccbbaa99887766554433221100"})");
    jugar(1.0);
    EXPECT_EQ(escena().name(), "indicadornivel2");
    EXPECT_EQ(premio(), c.premio);
}

INSTANTIATE_TEST_SUITE_P(Inicio, ReturningStart,
                         ::testing::Values(CasoInicio{"OlderDeviceBelow60", "", 59, 0},
                                           CasoInicio{"OlderDeviceAt60", "", 60, 60},
                                           CasoInicio{"OlderDeviceAt125", "", 125, 120},
                                           // The start keeps it: the map then pays the prize due.
                                           CasoInicio{"AnUnpaidMarkStaysForTheMapToPay", R"(,"premio60P":0)", 60, 60},
                                           CasoInicio{"APaidMarkStays", R"(,"premio60P":60)", 119, 60}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(PremioAlIniciar, AStartFromTheServerCopyWritesItsLevelRoundedDown) {
    servidor->responder("leerDatosUsuario2.php",
                        R"({"list":[{"usuario":"00112233445566778899aabbccddeeff","nombre":"Ana","estrellas":"6",)"
                        R"("puntaje":"90","avatar":"1","level":"131","tijeras":"2","bombas":"5"}]})");
    preferenciasPrevias(R"({"name":"00112233445566778899aabbccddeeff","estrellasP":"muchas"})");
    jugar(1.0);
    EXPECT_EQ(m().jugador.level, 131);
    EXPECT_EQ(premio(), 120);
}

}  // namespace
}  // namespace gametest
