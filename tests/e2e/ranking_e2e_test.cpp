// End to end, on a real server with the bundled bank: five players with scores 500 to 100 (four
// from headless games, one over the wire with a 30-character name) and their leaderboard; a
// player's question stored in order, and the notice when the server cannot be reached; the
// numbered avatars bought with stars and kept on the device and the server.
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "net/reply.h"
#include "tests/e2e/partida.h"
#include "tests/e2e/support.h"
#include "tests/support/http_client.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

// The 20 letters of the first word plus the 10 characters of " del Oeste" make 30. The long form
// is what goes to the server and the short one is what the tests expect on screen.
constexpr const char* kNombreLargo = "Constantinopolitanas del Oeste";  // 30 characters
constexpr const char* kLargoVisto = "Constantinopolitanas";               // its first 20

// A fresh install registers with the default face, takes `nombre` and `puntaje` at the name
// panel and quits; returns the player's id.
std::string registrar(const ServidorReal& servidor, const fs::path& datos, const std::string& nombre, int puntaje,
                      const std::string& extra = "") {
    // The line breaks inside the raw strings separate the commands. `extra` lands just before the
    // press that accepts the name, so it must end in a line break of its own ("set estrellas 5\n")
    // or it would run into that press. The score is set before the same press, which is what saves
    // it.
    const std::vector<std::string> salida = jugar(servidor.url(), datos, R"(press btnJugar
wait 5
press btnSalvar
wait 0.5
input InputField )" + nombre + "\nset puntaje " +
                                                                           std::to_string(puntaje) + "\n" + extra + R"(press btnAceptarNombre
wait 1
get idPlayer
quit
)");
    // `get idPlayer` is the last command that prints, so its answer is the last line. An empty or
    // wrong result is caught by the callers, which expect 32 characters.
    return salida.empty() ? std::string() : salida.back();
}

// The rows of the leaderboard as `tree` prints them, in order: "[separator]", a name, and
// "*name" for the row named "miPosicion".
std::vector<std::string> filasDelArbol(const std::vector<std::string>& arbol) {
    // Group 1 is the object's name and group 2 its text. The pattern must match the whole line, so
    // the text runs to the last quote even if it has quotes inside.
    static const std::regex texto(R"re(^\s*(txtSeparador|txtNombrePosicion) tag=\S+ \S+ text="(.*)"$)re");
    std::vector<std::string> out;
    bool marcada = false;
    for (const std::string& l : arbol) {
        // A row's line comes before those of its children, so the mark is remembered until the
        // next name is found. The line of "miPosicion" followed by a name line with text="Carla"
        // gives "*Carla".
        if (l.find("miPosicion tag=posicionT") != std::string::npos) marcada = true;
        std::smatch m;
        // Lines of other objects and labels without text are skipped, and neither clears a pending
        // mark.
        if (!std::regex_match(l, m, texto) || m[2].str().empty()) continue;
        if (m[1] == "txtSeparador") {
            out.push_back("[" + m[2].str() + "]");
        } else {
            out.push_back((marcada ? "*" : "") + m[2].str());
            // Cleared once used, so that one marked row stars one name only.
            marcada = false;
        }
    }
    return out;
}

// ---- the leaderboard ----------------------------------------------------------------------

class LeaderboardEndToEnd : public ::testing::Test {
protected:
    // Registering takes a whole game run per player, so it is done once for the suite. The tests
    // share the result and none of them sets a score.
    static void SetUpTestSuite() {
        servidor_ = new ServidorReal;
        // The suite is left without players here, and SetUp then fails each test with the server's
        // error.
        if (!servidor_->listo()) return;
        const struct {
            const char* nombre;
            int puntaje;
        } jugadores[] = {{"Ana", 500}, {"Carla", 300}, {"Dani", 200}, {"Eva", 100}};
        // A player's folder and id are stored at the same index, which is the number `abrir`
        // takes.
        for (const auto& j : jugadores) {
            carpetas_.push_back(std::make_unique<Carpeta>());
            ids_.push_back(registrar(*servidor_, carpetas_.back()->ruta(), j.nombre, j.puntaje));
        }
        // The fifth over the wire, as any client could: registered with its secret, then saved.
        const std::string id = "0123456789abcdef0123456789abcdef", clave = "fedcba9876543210fedcba9876543210";
        testsupport::Client http("127.0.0.1", static_cast<std::uint16_t>(servidor_->puerto()));
        // The player must be registered before the update, and both requests carry the same
        // secret. The replies are not looked at here: the tests see this player's row on the
        // board.
        http.post("grabarUsuarioNuevo.php", {{"usuario", id}}, clave);
        // With 400 points this player ranks second, between Ana and Carla, which makes Carla the
        // third of five. The id is not added to `ids_`, so that list holds four.
        http.post("actualizarDatosUsuario.php",
                  {{"usuario", id}, {"nombre", kNombreLargo}, {"estrellas", "3"}, {"puntaje", "400"}, {"avatar", "4"},
                   {"level", "2"}, {"tijeras", "3"}, {"bombas", "3"}},
                  clave);
    }
    static void TearDownTestSuite() {
        carpetas_.clear();
        delete servidor_;
        servidor_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(servidor_->listo()) << servidor_->error();
        // Setup that stopped early shows up here, before a test uses an index into the folders.
        ASSERT_EQ(ids_.size(), 4u);
        for (const std::string& id : ids_) ASSERT_EQ(id.size(), 32u);
    }
    // A returning player's game on the level map: 0 Ana, 1 Carla, 2 Dani, 3 Eva.
    std::unique_ptr<JuegoEnVivo> abrir(int quien) {
        // It is the folder the player registered with, so the game starts as that player instead
        // of registering a new one.
        auto juego = std::make_unique<JuegoEnVivo>(servidor_->url(), carpetas_[quien]->ruta(), 3);
        EXPECT_TRUE(juego->orden("press btnJugar").empty());
        juego->orden("wait 2");
        // ASSERT_EQ cannot be used in a function that returns a value, so a wrong scene is
        // recorded and the caller still gets the game.
        EXPECT_EQ(juego->uno("scene"), "indicadornivel2");
        return juego;
    }
    // Loads the leaderboard; the game seconds until its cover lifted (-1: not within 10 s).
    static double abrirPosiciones(JuegoEnVivo& juego) {
        EXPECT_TRUE(juego.orden("load tablaPosiciones").empty());
        // Up to 20 looks, one every half second of game time, make the 10 s. A cover gone at the
        // third look returns 1.5. The least a success can return is 0.5, so callers only test for
        // more than 0.
        for (int i = 1; i <= 20; ++i) {
            juego.orden("wait 0.5");
            if (juego.uno("active loadingPosiciones") == "no") return 0.5 * i;
        }
        return -1;
    }

    // These are static because a new fixture object is made for each test, while the server and
    // its players must outlast them all.
    static ServidorReal* servidor_;
    static std::vector<std::unique_ptr<Carpeta>> carpetas_;
    static std::vector<std::string> ids_;
};

ServidorReal* LeaderboardEndToEnd::servidor_ = nullptr;
std::vector<std::unique_ptr<Carpeta>> LeaderboardEndToEnd::carpetas_;
std::vector<std::string> LeaderboardEndToEnd::ids_;

TEST_F(LeaderboardEndToEnd, TheMiddlePlayerSeesTheBestFourThenTwoAboveThemselvesAndTwoBelow) {
    auto juego = abrir(1);
    const double cubierta = abrirPosiciones(*juego);
    EXPECT_GT(cubierta, 0) << "the cover lifts within 10 s";
    // Two separators, the best four and a second list of five: 2 + 4 + 5 = 11, as many as the
    // entries expected from the tree.
    EXPECT_EQ(juego->uno("count posicionT"), "11");
    EXPECT_EQ(filasDelArbol(juego->orden("tree")),
              (std::vector<std::string>{"[Las Mejores 4 posiciones]", "Ana", kLargoVisto, "*Carla", "Dani",
                                        "[Los Flácidos]", "Ana", kLargoVisto, "Carla", "Dani", "Eva"}))
        << "the player's row is marked among the best";
    juego->orden("wait 2.5");  // the scroll has ended
    // Any sound will do here, as long as the object reports one.
    EXPECT_NE(juego->uno("sound miPosicion"), "none");
    EXPECT_NE(juego->uno("sound musicaFondo"), "none");
    // Only the start of the answer is compared, so more text may follow the "yes". The long name
    // is among those on the board.
    EXPECT_EQ(juego->uno("fit txtNombrePosicion").rfind("yes", 0), 0u);
}

TEST_F(LeaderboardEndToEnd, TheLeaderAndTheLastPlayerSeeTheirListsWithoutWaiting) {
    struct Caso {
        int quien;
        std::vector<std::string> filas;
    };
    // Both cases expect the same names, and only the star moves: Ana is among the best four and is
    // marked there, while Eva, fifth, appears only in the second list.
    const Caso casos[] = {
        {0, {"[Las Mejores 4 posiciones]", "*Ana", kLargoVisto, "Carla", "Dani", "[Los Flácidos]", "Ana", kLargoVisto,
             "Carla", "Dani", "Eva"}},
        {3, {"[Las Mejores 4 posiciones]", "Ana", kLargoVisto, "Carla", "Dani", "[Los Flácidos]", "Ana", kLargoVisto,
             "Carla", "Dani", "*Eva"}},
    };
    for (const Caso& c : casos) {
        auto juego = abrir(c.quien);
        EXPECT_GT(abrirPosiciones(*juego), 0) << c.quien << ": nobody above or below, and the cover still lifts";
        EXPECT_EQ(juego->uno("count posicionT"), "11") << c.quien;
        EXPECT_EQ(filasDelArbol(juego->orden("tree")), c.filas) << c.quien;
    }
}

TEST_F(LeaderboardEndToEnd, TheFixedTableShowsTheFirstFiveInRankOrder) {
    auto juego = abrir(1);
    abrirPosiciones(*juego);
    EXPECT_TRUE(juego->orden("press btnTablaFija").empty());
    juego->orden("wait 1");
    // The scores are all different, so the ranks have no ties to settle.
    const std::vector<std::vector<std::string>> esperado = {
        {"1", "Ana", "500"}, {"2", kLargoVisto, "400"}, {"3", "Carla", "300"}, {"4", "Dani", "200"}, {"5", "Eva", "100"}};
    // The labels are numbered from 1 and the list from 0, so label 3 is compared with esperado[2].
    // Labels 6 to 10 have no player and must be blank.
    for (int n = 1; n <= 10; ++n) {
        const std::string k = std::to_string(n);
        const std::vector<std::string> fila = {juego->uno("text txtRango" + k), juego->uno("text txtNombre" + k),
                                               juego->uno("text txtPuntaje" + k)};
        if (n <= 5) EXPECT_EQ(fila, esperado[n - 1]) << "posicion" << k;
        else EXPECT_EQ(fila, (std::vector<std::string>{"", "", ""})) << "posicion" << k;
    }
}

// ---- a player's question ------------------------------------------------------------------

TEST(QuestionSubmissionEndToEnd, AQuestionIsStoredWithItsAnswersAndOfflineTheNoticeKeepsIt) {
    ServidorReal servidor;
    ASSERT_TRUE(servidor.listo()) << servidor.error();
    Carpeta datos;
    const std::string id = registrar(servidor, datos.ruta(), "Ana", 0);
    ASSERT_EQ(id.size(), 32u);

    // The first answer is left out on purpose, and the last has three spaces in a row to show what
    // is stored and what stays in the field.
    const std::vector<std::string> llenar = {"input InputPregunta Nombra algo que llevas a la playa",
                                             "input InputRespuesta3 sombrilla", "input InputRespuesta5 sandía   roja"};
    {
        // The inner block ends this game before the questions are listed and before another game
        // opens the same folder.
        JuegoEnVivo juego(servidor.url(), datos.ruta(), 5);
        juego.orden("press btnJugar");
        juego.orden("wait 2");
        ASSERT_EQ(juego.uno("scene"), "indicadornivel2");
        juego.orden("load yaExisteNombre");
        juego.orden("wait 0.5");
        ASSERT_TRUE(juego.orden("press btnCreaTuPregunta").empty());
        juego.orden("wait 0.2");
        ASSERT_EQ(juego.uno("scene"), "hazTuPregunta");
        for (const std::string& l : llenar) EXPECT_TRUE(juego.orden(l).empty()) << l;
        // The question and two answers are in, yet the button stays off until InputRespuesta1 is
        // filled too.
        EXPECT_EQ(juego.uno("interactable btnOK"), "no");
        juego.orden("input InputRespuesta1 toalla");
        EXPECT_EQ(juego.uno("interactable btnOK"), "yes");
        EXPECT_TRUE(juego.orden("press btnOK").empty());
        juego.orden("wait 1");
        EXPECT_EQ(juego.uno("active mensajeEnviado"), "yes");
        EXPECT_EQ(juego.uno("active mensajeNoEnviado"), "no");
        // A question that was sent empties its fields, unlike the failed one at the end of the
        // test.
        for (const char* campo : {"InputPregunta", "InputRespuesta1", "InputRespuesta3", "InputRespuesta5"})
            EXPECT_EQ(juego.uno(std::string("text ") + campo), "") << campo;
        juego.orden("press btnCerrarMensajeEnviado");
        EXPECT_TRUE(juego.orden("press btnVolver").empty());
        juego.orden("wait 0.5");
        EXPECT_EQ(juego.uno("scene"), "yaExisteNombre") << "back to the menu it came from";

        // The second visit starts from the map, to show that the back button returns to the screen
        // it came from and not to a fixed one.
        juego.orden("load indicadornivel2");
        juego.orden("wait 3");
        EXPECT_EQ(juego.uno("interactable btnCrearPregunta"), "yes");
        EXPECT_TRUE(juego.orden("press btnCrearPregunta").empty());
        juego.orden("wait 0.2");
        ASSERT_EQ(juego.uno("scene"), "hazTuPregunta");
        EXPECT_TRUE(juego.orden("press btnVolver").empty());
        juego.orden("wait 0.5");
        EXPECT_EQ(juego.uno("scene"), "indicadornivel2") << "back to the map it came from";
    }

    const std::vector<std::string> pendientes = servidor.administrar({"questions", "pending"});
    // The five lines are a heading, the question and its three answers. The size is asserted
    // because the indexes below depend on it.
    ASSERT_EQ(pendientes.size(), 5u) << "one question, three answers";
    EXPECT_EQ(pendientes[0].rfind("241  by " + id, 0), 0u) << pendientes[0];
    EXPECT_EQ(pendientes[1], "    Nombra algo que llevas a la playa");
    // An answer's line has its number, its word and its points: "    3. SANDÍA ROJA (20)" would
    // give "SANDÍA ROJA" as group 2 and "20" as group 3.
    const std::regex respuesta(R"(    (\d)\. (.+) \((\d+)\))");
    // The order is that of the fields (1, 3, 5), although the first was filled last. The words are
    // stored in capitals, accents included, and the three spaces became one.
    const std::vector<std::string> palabras = {"TOALLA", "SOMBRILLA", "SANDÍA ROJA"};
    for (std::size_t i = 0; i < palabras.size(); ++i) {
        std::smatch m;
        // Index i + 2 steps over the heading and the question.
        ASSERT_TRUE(std::regex_match(pendientes[i + 2], m, respuesta)) << pendientes[i + 2];
        EXPECT_EQ(m[2].str(), palabras[i]);
        const int valor = std::stoi(m[3].str());
        // The points are checked only to lie from 1 to 58, as no exact value is expected.
        EXPECT_GE(valor, 1);
        EXPECT_LE(valor, 58);
    }

    // Without the server, from the kept downloads: the notice, and the question stays.
    JuegoEnVivo sinRed("http://127.0.0.1:9", datos.ruta(), 5);
    sinRed.orden("press btnJugar");
    sinRed.orden("wait 1");
    // Playing offline must be on offer before it is pressed; otherwise a failed start could pass
    // for a question that was not sent.
    ASSERT_EQ(sinRed.uno("active btnJugarSinConexion"), "yes");
    sinRed.orden("press btnJugarSinConexion");
    sinRed.orden("wait 2");
    ASSERT_EQ(sinRed.uno("scene"), "indicadornivel2");
    sinRed.orden("load hazTuPregunta");
    sinRed.orden("wait 0.2");
    // This is a new run with a form of its own, so the same fields are filled again.
    for (const std::string& l : llenar) sinRed.orden(l);
    sinRed.orden("input InputRespuesta1 toalla");
    EXPECT_TRUE(sinRed.orden("press btnOK").empty());
    sinRed.orden("wait 1");
    EXPECT_EQ(sinRed.uno("active mensajeEnviado"), "no");
    EXPECT_EQ(sinRed.uno("active mensajeNoEnviado"), "yes");
    EXPECT_EQ(sinRed.uno("text txtNoEnviado"), "No pudimos enviar tu pregunta. Inténtalo de nuevo.");
    EXPECT_EQ(sinRed.uno("text InputPregunta"), "Nombra algo que llevas a la playa");
    // The field keeps the three spaces as typed; the single space seen in the stored answer is not
    // written back to the screen.
    EXPECT_EQ(sinRed.uno("text InputRespuesta5"), "sandía   roja");
    // The first server is still running, so it can be asked whether the offline attempt added
    // anything.
    EXPECT_EQ(servidor.administrar({"questions", "pending"}).size(), 5u) << "nothing more reached the server";
}

// ---- numbered avatars ---------------------------------------------------------------------

class NumberedAvatarsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(servidor.listo()) << servidor.error(); }
    ServidorReal servidor;
};

TEST_F(NumberedAvatarsEndToEnd, AnOpenTileIsChosenFreeAndKeptOnTheDeviceAndTheServer) {
    Carpeta datos;
    const std::string id = registrar(servidor, datos.ruta(), "Ana", 0);
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(servidor.jugador(id).avatar, "0") << "a player who never chose";
    {
        JuegoEnVivo juego(servidor.url(), datos.ruta(), 5);
        juego.orden("press btnJugar");
        juego.orden("wait 2");
        // With stars to spend, the unchanged 12 further down shows that an open tile costs
        // nothing.
        juego.orden("set estrellas 12");
        juego.orden("load seleccionAvatar");
        juego.orden("wait 1");
        EXPECT_TRUE(juego.orden("press btnAvataresNumerados").empty());
        juego.orden("wait 0.2");
        EXPECT_EQ(juego.uno("active candado5"), "no");
        EXPECT_EQ(juego.uno("active candado7"), "yes");
        EXPECT_TRUE(juego.orden("press btnAvatar5").empty());
        juego.orden("wait 0.2");
        EXPECT_EQ(juego.uno("scene"), "nombre");
        EXPECT_EQ(juego.uno("get estrellas"), "12");
        EXPECT_EQ(juego.uno("pref avatarP"), "5");
        // The save gets one more game second before the end of the block makes the game quit.
        juego.orden("wait 1");
    }
    // Only the data folder links this run to the one before. `get avatar` is the last command that
    // prints, so its answer is the last line.
    const std::vector<std::string> otra = jugar(servidor.url(), datos.ruta(), "press btnJugar\nwait 2\nget avatar\nquit\n");
    ASSERT_FALSE(otra.empty());
    EXPECT_EQ(otra.back(), "5") << "a new run";
    EXPECT_EQ(servidor.jugador(id).avatar, "5");
}

TEST_F(NumberedAvatarsEndToEnd, ALockedTileIsBoughtOnlyWithTheStarsItCosts) {
    Carpeta datos;
    // The stars are set before the name is accepted, so they are saved with it and the next run
    // starts with 5.
    const std::string id = registrar(servidor, datos.ruta(), "Beto", 0, "set estrellas 5\n");
    ASSERT_EQ(id.size(), 32u);
    JuegoEnVivo juego(servidor.url(), datos.ruta(), 5);
    juego.orden("press btnJugar");
    juego.orden("wait 2");
    ASSERT_EQ(juego.uno("get estrellas"), "5");
    juego.orden("load seleccionAvatar");
    juego.orden("wait 1");
    juego.orden("press btnAvataresNumerados");
    juego.orden("wait 0.2");
    EXPECT_TRUE(juego.orden("press btnAvatar11").empty());
    juego.orden("wait 0.2");
    // The refused purchase changes nothing: the 5 stars remain, no avatar is set and tile 7 is
    // still locked.
    EXPECT_EQ(juego.uno("get estrellas"), "5");
    EXPECT_EQ(juego.uno("get avatar"), "");
    EXPECT_EQ(juego.uno("active candado7"), "yes");
    // 20 stars before and 5 after mean that tile 7 costs 15, more than the player had at first.
    juego.orden("set estrellas 20");
    EXPECT_TRUE(juego.orden("press btnAvatar7").empty());
    juego.orden("wait 0.5");
    EXPECT_EQ(juego.uno("active candado7"), "no");
    // Buying a tile stays on this screen, whereas choosing one that was already open goes on to
    // the name panel.
    EXPECT_EQ(juego.uno("scene"), "seleccionAvatar");
    // The same balance is checked in the running game, in the saved preferences and on the label,
    // and later on the server.
    EXPECT_EQ(juego.uno("get estrellas"), "5");
    EXPECT_EQ(juego.uno("pref estrellasP"), "5");
    EXPECT_EQ(juego.uno("text txtEstrellas"), "5");
    juego.orden("wait 1");
    const net::Usuario u = servidor.jugador(id);
    EXPECT_EQ(u.estrellas, "5");
    EXPECT_EQ(u.avatar, "7");
}

TEST_F(NumberedAvatarsEndToEnd, TheMenuAndTheMapHoldThePlayersOwnAvatar) {
    Carpeta datos;
    ASSERT_EQ(registrar(servidor, datos.ruta(), "Ana", 0).size(), 32u);
    JuegoEnVivo juego(servidor.url(), datos.ruta(), 5);
    juego.orden("press btnJugar");
    juego.orden("wait 2");
    for (const char* escena : {"yaExisteNombre", "indicadornivel2"}) {
        juego.orden(std::string("load ") + escena);
        juego.orden("wait 1");
        EXPECT_EQ(juego.uno("active MiAvatar"), "yes") << escena;
        // The holder's line, and the avatar view just under it, one level deeper.
        const std::vector<std::string> arbol = juego.orden("tree");
        bool bajo = false;
        // Stopping one line early keeps arbol[i + 1] in range, and adding to i instead of
        // subtracting from the size also covers an empty tree.
        for (std::size_t i = 0; i + 1 < arbol.size(); ++i) {
            const std::size_t sangria = arbol[i].find("MiAvatar tag=");
            // The name must be the first thing on its line, so a longer name that merely ends in
            // "MiAvatar" is passed over.
            if (sangria == std::string::npos || arbol[i].find_first_not_of(' ') != sangria) continue;
            // Each level is indented by two spaces: a holder at column 4 needs a next line that
            // starts with 6 spaces and then the active avatar view.
            bajo = arbol[i + 1].rfind(std::string(sangria + 2, ' ') + "Avatar tag=avatar active", 0) == 0;
        }
        EXPECT_TRUE(bajo) << escena << ": an avatar view under the holder";
    }
}

}  // namespace
}  // namespace e2e
