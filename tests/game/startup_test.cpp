// Start-up: the downloads and their notice, registration and the identity file, the returning
// player from the preferences or from the server, the name panel and the name screen.
#include "tests/game/fixture.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/ui.h"
#include "game/startup/ponernombreScript.h"

namespace gametest {
namespace {

// Runs the start-up sequence against a scripted server and a real data folder, from the press on
// play to the screen the player ends on. Tests prepare the preference and identity files and the
// server's replies, run simulated time, and then compare the manager's fields, the files on disk
// and the order of the requests. A restart is simulated by destroying the manager and loading the
// preferences again, so only what reached the disk survives it. The later tests cover names, the
// privacy link and the separate player reads.
class StartupTest : public GameTest {
protected:
    // Presses play on a fresh "Login" and runs `seconds`.
    void jugar(double seconds) {
        cargar("Login");
        // A failed ASSERT leaves only this helper, so the calling test would go on and fail on its
        // own checks.
        ASSERT_TRUE(presionar("btnJugar"));
        correr(seconds);
    }
    // Reads the file itself rather than the preferences object, so it shows what has been
    // committed to disk and not what is still held in memory.
    std::string archivoDePreferencias() {
        std::ifstream in(dir_ / "datos" / "prefs.json");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // A file of the data folder as the device has it, or "" when there is none.
    std::string archivo(const char* nombre) {
        // Opened as binary so that two files can be compared byte for byte. A stream that fails to
        // open yields the empty string.
        std::ifstream in(dir_ / "datos" / nombre, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void escribir(const char* nombre, const std::string& texto) {
        // Tests may have removed the whole folder first, so it is made again here. The temporary
        // stream closes at the end of its statement, so the text is on disk when the function
        // returns.
        std::filesystem::create_directories(dir_ / "datos");
        std::ofstream(dir_ / "datos" / nombre, std::ios::binary | std::ios::trunc) << texto;
    }
    // The program ends (its last commit made), `entretanto` does what happens to the files
    // meanwhile, and it starts again: a new manager over the files on disk.
    void reiniciar(const std::function<void()>& entretanto = [] {}) {
        // The pointer is null when no manager has been created yet, as in a test that restarts
        // before its first scene.
        if (game::manejadorScript::objeto) escena().destroy(game::manejadorScript::objeto->gameObject());
        // The frame completes the destruction before the files are touched. If entretanto() ran
        // first, the old manager's last commit could overwrite what it wrote.
        frames(1);
        entretanto();
        // The preferences object outlives the restart, so it must read the files again or it would
        // keep the values from before.
        rt.prefs().load();
    }
    // Both are 32 lower-case hex digits, the same form the registration test demands. Some tests
    // spell the id out inside raw strings, so changing it here means changing it there too.
    static constexpr const char* kId = "00112233445566778899aabbccddeeff";
    static constexpr const char* kClave = "ffeeddccbbaa99887766554433221100";
};

// ---- registration -----------------------------------------------------------------------------

TEST_F(StartupTest, AFirstStartRegistersWithIdAndSecretStoredBeforeAnyRequestAndTheAvatarFirst) {
    std::vector<std::string> disco;  // the preferences file as each request left
    // The hook runs as each request arrives. The two list downloads are left out, so disco.front()
    // is the file as it stood at the first request about the player.
    servidor->alLlegar = [&](const Pedido& p) {
        if (p.script != "traerTodasLasPreguntas0822.php" && p.script != "traerTodasLasRespuestas0822.php")
            disco.push_back(archivoDePreferencias());
    };
    jugar(1.0);

    game::manejadorScript& g = m();
    // 32 hex digits hold 128 bits. Both values are checked for length and alphabet, and then for
    // being different from each other.
    ASSERT_EQ(g.jugador.idPlayer.size(), 32u);
    EXPECT_EQ(g.jugador.idPlayer.find_first_not_of("0123456789abcdef"), std::string::npos);
    const std::string clave = rt.prefs().getString("clave");
    ASSERT_EQ(clave.size(), 32u);
    EXPECT_EQ(clave.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(clave, g.jugador.idPlayer);
    EXPECT_EQ(rt.prefs().getString("name"), g.jugador.idPlayer);

    // indice() gives a position among the requests, or -1 when there is none. The two ASSERTs keep
    // a -1 from being used as an index below.
    const int avatar = servidor->indice("crearAvatar.php"), registro = servidor->indice("grabarUsuarioNuevo.php");
    ASSERT_GE(avatar, 0);
    ASSERT_GE(registro, 0);
    EXPECT_LT(avatar, registro) << "the avatar record goes first";
    EXPECT_EQ(servidor->pedidos[avatar].request.body,
              "idplayer=" + g.jugador.idPlayer + "&ojos=0&cabello=0&nariz=0&oreja=0&boca=0&colorbody=0&fondo=0&sombrero=0&amuleto=0");
    EXPECT_EQ(servidor->pedidos[registro].request.body, "usuario=" + g.jugador.idPlayer);
    // The secret travels in the header only; the exact body compared above leaves no room for it
    // there.
    EXPECT_TRUE(servidor->pedidos[registro].hasHeader("Authorization: Bearer " + clave));

    ASSERT_FALSE(disco.empty());
    EXPECT_NE(disco.front().find(g.jugador.idPlayer), std::string::npos) << "\"name\" is on disk before the first request";
    EXPECT_NE(disco.front().find(clave), std::string::npos) << "\"clave\" is on disk before the first request";
    EXPECT_EQ(lineasDeLog(clave), 0) << "the secret never reaches the log";

    EXPECT_EQ(escena().name(), "Login") << "3.5 s pass before the editor";
    // 1.0 + 3.5 = 4.5 s since the press, past the wait before the editor.
    correr(3.5);
    EXPECT_EQ(escena().name(), "seleccionAvatar");
    EXPECT_EQ(g.jugador.estrellas, 3);
    EXPECT_EQ(g.jugador.tijeras, 3);
    EXPECT_EQ(g.jugador.bombas, 3);
    // The starting stock is on the device already, with the empty name.
    EXPECT_EQ(rt.prefs().getInt("estrellasP"), 3);
    EXPECT_EQ(rt.prefs().getInt("tijerasP"), 3);
    EXPECT_EQ(rt.prefs().getInt("bombasP"), 3);
    // The stored name is empty, so the presence of the key is checked rather than its text.
    EXPECT_TRUE(rt.prefs().hasKey("nombreP"));
}

TEST_F(StartupTest, TheIdAndTheSecretComeFromTheOperatingSystemNotTheSeed) {
    jugar(0.8);
    const std::string id = m().jugador.idPlayer, clave = rt.prefs().getString("clave");
    ASSERT_EQ(id.size(), 32u);
    // Another install started with the same seed draws these: neither the id nor the secret
    // may be among them, or the two installs would share a player.
    engine::Random mismaSemilla(*rt.settings().seed);
    // 64 draws rather than one, because the game may have drawn ids from the seeded generator
    // before these two. An id taken from any of the first 64 draws would be found.
    std::vector<std::string> sorteos;
    for (int i = 0; i < 64; ++i) sorteos.push_back(mismaSemilla.id128());
    EXPECT_EQ(std::count(sorteos.begin(), sorteos.end(), id), 0) << "the id is a draw of the seed";
    EXPECT_EQ(std::count(sorteos.begin(), sorteos.end(), clave), 0) << "the secret is a draw of the seed";
}

TEST_F(StartupTest, TheIdentityLivesInAFileOfItsOwnThatASaveNeverRewrites) {
    // 5 s takes a new player through registration and the 3.5 s wait to the editor, so the
    // identity has been written by then.
    jugar(5.0);
    ASSERT_EQ(escena().name(), "seleccionAvatar");
    const std::string id = m().jugador.idPlayer, clave = rt.prefs().getString("clave");
    const std::string identidad = archivo("identidad.json");
    EXPECT_NE(identidad.find(id), std::string::npos);
    EXPECT_NE(identidad.find(clave), std::string::npos);
    EXPECT_EQ(archivo("identidad.json.bak"), identidad) << "with its own backup";
    // The inode is noted now to be compared after the saves. The mode must be 0600: the owner may
    // read and write, and nobody else may do either.
    struct stat antes {};
    ASSERT_EQ(::stat((dir_ / "datos" / "identidad.json").c_str(), &antes), 0);
    EXPECT_EQ(antes.st_mode & 0777, 0600u);
    // The driver still reads both through the preferences, the secret masked.
    EXPECT_EQ(rt.prefs().getString("name"), id);
    EXPECT_TRUE(rt.prefs().isSecret("clave"));

    // Two saves with a frame after each, so that both are committed. The puntajeP check at the end
    // shows that the saves did reach the preferences.
    m().jugador.puntaje = 50;
    m().actualizarDatosUsuario();
    frames(1);
    m().actualizarDatosUsuario();
    frames(1);
    struct stat despues {};
    ASSERT_EQ(::stat((dir_ / "datos" / "identidad.json").c_str(), &despues), 0);
    // Writing a new file and renaming it over the old one would change the inode even with
    // identical contents, which comparing the text alone would miss.
    EXPECT_EQ(despues.st_ino, antes.st_ino) << "no save replaces the identity file";
    EXPECT_EQ(archivo("identidad.json"), identidad);
    EXPECT_EQ(rt.prefs().getInt("puntajeP"), 50);
}

// Every way a device can hold its identity: each starts as the same returning player.
TEST_F(StartupTest, TheIdentityIsReadFromItsFileItsBackupOrAnOlderDevicesPreferences) {
    const std::string identidad = std::string(R"({"name":")") + kId + R"(","clave":")" + kClave + R"("})";
    // Kept without its braces so that it can stand alone in prefs.json or follow the identity in
    // the older, single-file form.
    const std::string progreso = R"("nombreP":"Ana","estrellasP":8,"puntajeP":250,"levelP":4,"tijerasP":1,"bombasP":2)";
    struct Caso {
        const char* que;
        std::string principal, copia, preferencias;
    };
    // An empty string means the file is not written. The damaged case keeps 20 characters: 9 up to
    // the opening quote of the id and 11 of its digits, so the JSON breaks off inside the value
    // and cannot be parsed.
    const Caso casos[] = {
        {"the identity file", identidad, identidad, "{" + progreso + "}"},
        {"its backup, the main file damaged", identidad.substr(0, 20), identidad, "{" + progreso + "}"},
        {"its backup, the main file missing", "", identidad, "{" + progreso + "}"},
        {"an older device: only the preferences", "", "",
         std::string(R"({"name":")") + kId + R"(","clave":")" + kClave + R"(",)" + progreso + "}"},
    };
    for (const Caso& c : casos) {
        reiniciar([&] {
            // Each case starts from an empty folder; otherwise the identity files mended by the
            // case before would hide a failure in this one.
            std::filesystem::remove_all(dir_ / "datos");
            if (!c.principal.empty()) escribir("identidad.json", c.principal);
            if (!c.copia.empty()) escribir("identidad.json.bak", c.copia);
            escribir("prefs.json", c.preferencias);
        });
        // The server keeps its requests from one case to the next, so the count is taken before
        // the start and must not have grown after it.
        const std::size_t registros = servidor->a("grabarUsuarioNuevo.php").size();
        jugar(1.0);
        EXPECT_EQ(escena().name(), "indicadornivel2") << c.que;
        EXPECT_EQ(m().jugador.idPlayer, kId) << c.que;
        EXPECT_EQ(m().jugador.puntaje, 250) << c.que;
        EXPECT_EQ(rt.prefs().getString("clave"), kClave) << c.que;
        EXPECT_EQ(servidor->a("grabarUsuarioNuevo.php").size(), registros) << c.que << ": no new player";
        // Whatever source the identity came from, the main file must hold the secret again after
        // one start, so the next start no longer depends on the backup or the old preferences.
        EXPECT_NE(archivo("identidad.json").find(kClave), std::string::npos) << c.que << ": the file is whole again";
        EXPECT_EQ(lineasDeLog(kClave), 0) << c.que;
    }
}

// A 403 to the registration: the id is another player's.
TEST_F(StartupTest, ARefusedIdRegistersAgainUnderANewOne) {
    servidor->responder("grabarUsuarioNuevo.php", R"({"error":"the secret is not this player's"})", "HTTP 403", 403);
    // The request is already in the list when the hook runs, so a size of 2 means the second
    // registration has just arrived. The reply changes in time for that one: the first id is
    // refused and the second accepted.
    servidor->alLlegar = [&](const Pedido& p) {
        if (p.script == "grabarUsuarioNuevo.php" && servidor->a(p.script).size() == 2)
            servidor->responder("grabarUsuarioNuevo.php", R"({"list":[]})");
    };
    jugar(5.0);
    const auto registros = servidor->a("grabarUsuarioNuevo.php"), avatares = servidor->a("crearAvatar.php");
    ASSERT_EQ(registros.size(), 2u);
    ASSERT_EQ(avatares.size(), 2u) << "each id gets its avatar record first";
    // The ids are read from what was sent, because after the second registration the manager holds
    // only the new one.
    const std::string primero = registros[0]->field("usuario"), segundo = registros[1]->field("usuario");
    EXPECT_NE(primero, segundo);
    EXPECT_EQ(avatares[1]->field("idplayer"), segundo);
    // The new id must replace the refused one in all three places: the manager, the preferences
    // and the identity file. A place left behind would bring the refused id back at the next
    // start.
    EXPECT_EQ(m().jugador.idPlayer, segundo);
    EXPECT_EQ(rt.prefs().getString("name"), segundo);
    EXPECT_NE(archivo("identidad.json").find(segundo), std::string::npos);
    EXPECT_EQ(escena().name(), "seleccionAvatar");
}

TEST_F(StartupTest, ARegistrationRefusedEveryTimeShowsTheNoticeAndNoPlayStarts) {
    servidor->responder("grabarUsuarioNuevo.php", R"({"error":"refused"})", "HTTP 403", 403);
    jugar(3.0);
    const auto registros = servidor->a("grabarUsuarioNuevo.php");
    // 1 + 3 = 4 attempts. The limit keeps a server that refuses everything from being asked
    // without end.
    EXPECT_EQ(registros.size(), 4u) << "the first id and at most three new ones before the notice";
    EXPECT_EQ(escena().name(), "Login");
    ASSERT_NE(escena().findOrNull(game::kAvisoSinConexion), nullptr) << "the notice shows";
    EXPECT_EQ(servidor->indice("actualizarDatosUsuario.php"), -1);

    // The notice retries every 5 s, and a registration that goes through takes the player on.
    servidor->responder("grabarUsuarioNuevo.php", R"({"list":[]})");
    // The retry comes within 5 s and the editor 3.5 s after a registration that goes through, so 5
    // + 4 s cover both. Only one more request is expected, 4 + 1 = 5, and the player keeps the id
    // of that last one.
    correr(game::kReintentoSegundos + 4.0);
    EXPECT_EQ(servidor->a("grabarUsuarioNuevo.php").size(), 5u);
    EXPECT_EQ(escena().name(), "seleccionAvatar");
    EXPECT_EQ(m().jugador.idPlayer, servidor->a("grabarUsuarioNuevo.php").back()->field("usuario"));
}

TEST_F(StartupTest, AFailedRegistrationIsLoggedAndTheEditorStillOpens) {
    // Here the server cannot be reached, unlike the 403 above. A refusal means the id cannot be
    // used, so it stops the start; a lost connection is only logged, and the player goes on with
    // the id already stored.
    servidor->caido("grabarUsuarioNuevo.php");
    jugar(5.0);
    EXPECT_EQ(lineasDeLog("Error en la conexión: "), 1);
    EXPECT_EQ(escena().name(), "seleccionAvatar");
}

TEST_F(StartupTest, TwoPressesOnPlayStartOneSequence) {
    cargar("Login");
    ASSERT_TRUE(presionar("btnJugar"));
    // presionar() gives false for a button that takes no press. The request counts below then show
    // that a single sequence ran.
    EXPECT_FALSE(presionar("btnJugar")) << "the first press disables the button";
    correr(5.0);
    EXPECT_EQ(servidor->a("traerTodasLasPreguntas0822.php").size(), 1u);
    EXPECT_EQ(servidor->a("grabarUsuarioNuevo.php").size(), 1u);
}

// ---- returning players ------------------------------------------------------------------------

TEST_F(StartupTest, AReturningPlayerStartsFromThePreferences) {
    // All the progress keys are present and readable, which is why no server read is expected.
    // Note the types: avatarP is text while the counts are numbers.
    preferenciasPrevias(R"({"name":"00112233445566778899aabbccddeeff","nombreP":"Ana","estrellasP":8,"puntajeP":250,)"
                        R"("levelP":4,"tijerasP":1,"bombasP":2,"avatarP":"5","clave":"ffeeddccbbaa99887766554433221100"})");
    jugar(1.0);
    game::manejadorScript& g = m();
    EXPECT_EQ(escena().name(), "indicadornivel2");
    EXPECT_EQ(g.jugador.idPlayer, kId);
    EXPECT_EQ(g.jugador.nombreUsuario, "Ana");
    EXPECT_EQ(g.jugador.estrellas, 8);
    EXPECT_EQ(g.jugador.puntaje, 250);
    EXPECT_EQ(g.jugador.level, 4);
    EXPECT_EQ(g.jugador.tijeras, 1);
    EXPECT_EQ(g.jugador.bombas, 2);
    EXPECT_EQ(g.jugador.avatar, "5") << "the numbered avatar chosen before";
    EXPECT_EQ(servidor->indice("grabarUsuarioNuevo.php"), -1) << "no second registration";
    EXPECT_EQ(servidor->indice("leerDatosUsuario2.php"), -1) << "the preferences were enough";
}

TEST_F(StartupTest, ADeviceClosedOnTheEditorGoesBackToItWithTheStartingStock) {
    // Only "name": closed on the editor or the name panel before anything was saved.
    preferenciasPrevias(R"({"name":"00112233445566778899aabbccddeeff"})");
    jugar(1.0);
    game::manejadorScript& g = m();
    // The stored id alone makes this a returning player, so nothing is registered. With no
    // progress keys the start gives the stock of 3, 3 and 3 and goes to the editor instead of the
    // level screen.
    EXPECT_EQ(escena().name(), "seleccionAvatar");
    EXPECT_EQ(g.jugador.idPlayer, kId);
    EXPECT_EQ(g.jugador.estrellas, 3);
    EXPECT_EQ(g.jugador.tijeras, 3);
    EXPECT_EQ(g.jugador.bombas, 3);
    EXPECT_EQ(g.jugador.level, 0);
    EXPECT_EQ(g.jugador.avatar, "") << "no key, no numbered avatar";
    EXPECT_EQ(servidor->indice("grabarUsuarioNuevo.php"), -1);
}

// The server sends its numbers as text, so each has to be parsed. Stars differ from the
// preferences below, 6 against an unreadable value, and scissors and bombs appear only here, which
// shows where each result came from.
constexpr const char* kFilaServidor =
    R"({"list":[{"usuario":"00112233445566778899aabbccddeeff","nombre":"Ana","estrellas":"6","puntaje":"90",)"
    R"("avatar":"1","level":"3","tijeras":"2","bombas":"5"}]})";
// This is valid JSON, so the file itself loads; only the type of estrellasP is wrong. One
// unreadable value is enough to set the whole device copy aside.
constexpr const char* kPreferenciasDanadas =
    R"({"name":"00112233445566778899aabbccddeeff","nombreP":"Ana","estrellasP":"muchas","puntajeP":90,"levelP":3})";

TEST_F(StartupTest, UnreadablePreferencesFallBackToTheWholeServerCopy) {
    servidor->responder("leerDatosUsuario2.php", kFilaServidor);
    preferenciasPrevias(kPreferenciasDanadas);
    jugar(1.0);
    game::manejadorScript& g = m();
    auto pedidos = servidor->a("leerDatosUsuario2.php");
    // One request, carrying the stored id: the identity is still usable although the progress
    // beside it is not.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0]->request.body, std::string("usuario=") + kId);
    EXPECT_EQ(escena().name(), "indicadornivel2") << "the server copy takes the player on";
    EXPECT_EQ(g.jugador.nombreUsuario, "Ana");
    EXPECT_EQ(g.jugador.estrellas, 6);
    EXPECT_EQ(g.jugador.puntaje, 90);
    EXPECT_EQ(g.jugador.level, 3);
    EXPECT_EQ(g.jugador.tijeras, 2) << "scissors come from the server copy too";
    EXPECT_EQ(g.jugador.bombas, 5) << "bombs too";
    EXPECT_EQ(g.jugador.avatar, "1") << "and the numbered avatar";
    // The values taken are written back to the preferences, so the unreadable "muchas" is gone and
    // the next start can read them.
    EXPECT_EQ(rt.prefs().getInt("estrellasP"), 6) << "the device's copy is mended";
    EXPECT_EQ(rt.prefs().getString("avatarP"), "1");
}

TEST_F(StartupTest, AnIncompleteServerCopyAssignsNothingAndTheNoticeRetries) {
    // "bombas" is not a number: nothing of the row may be taken.
    servidor->responder("leerDatosUsuario2.php",
                        R"({"list":[{"usuario":"x","nombre":"Ana","estrellas":"6","puntaje":"90","avatar":"1","level":"3","tijeras":"2","bombas":""}]})");
    preferenciasPrevias(kPreferenciasDanadas);
    jugar(1.0);
    game::manejadorScript& g = m();
    EXPECT_EQ(escena().name(), "Login");
    // The row's "6" can be read, yet stars stay at 0: the row is checked as a whole before any
    // field is assigned, so a bad last field leaves no half-filled player.
    EXPECT_EQ(g.jugador.estrellas, 0);
    EXPECT_EQ(g.jugador.nombreUsuario, "");
    EXPECT_EQ(rt.prefs().getString("estrellasP"), "muchas") << "nothing written over";
    ASSERT_NE(escena().findOrNull(game::kAvisoSinConexion), nullptr) << "the notice shows";
    EXPECT_EQ(escena().find("txtAviso").get<engine::Text>().text, game::kTextoSinConexion);

    // The same session goes on with a complete row. The extra 0.1 s carries the clock past the
    // retry, and the frame after it lets the scene change take effect.
    servidor->responder("leerDatosUsuario2.php", kFilaServidor);
    correr(game::kReintentoSegundos + 0.1);
    EXPECT_EQ(servidor->a("leerDatosUsuario2.php").size(), 2u) << "retried after 5 s";
    frames(1);
    EXPECT_EQ(escena().name(), "indicadornivel2");
    EXPECT_EQ(g.jugador.bombas, 5);
}

// ---- a progress file that cannot be trusted -------------------------------------------------

constexpr const char* kFila777 =
    R"({"list":[{"usuario":"00112233445566778899aabbccddeeff","nombre":"Ana","estrellas":"4","puntaje":"777",)"
    R"("avatar":"1","level":"6","tijeras":"2","bombas":"1"}]})";

// The backup is one save old and a missing file is no progress at all: the server holds every
// save it acknowledged, so its copy wins, and nothing is sent before it has been read.
TEST_F(StartupTest, ProgressNotFromACleanFileTakesTheServerCopyBeforeAnythingIsSent) {
    const std::string identidad = std::string(R"({"name":")") + kId + R"(","clave":")" + kClave + R"("})";
    // The backup differs from the server's row on purpose: 0 coins and level 5 against 777 and 6.
    // Ending on the backup's values would show that the older copy had won. It also holds the
    // identity, which the first case needs because it has no identity file.
    const std::string viejo = std::string(R"({"name":")") + kId + R"(","clave":")" + kClave +
                              R"(","nombreP":"Ana","estrellasP":3,"puntajeP":0,"levelP":5,"tijerasP":3,"bombasP":3})";
    struct Caso {
        const char* que;
        std::string principal, copia;  // prefs.json and its backup; "-" for no file
        bool conIdentidad;
    };
    // An empty text writes an empty file, while "-" writes none, so "emptied" and "missing" are
    // separate cases. In the last two no preferences file can be read, and the id can come only
    // from the identity file.
    const Caso casos[] = {
        {"prefs.json truncated, an older device", R"({"name":"0011)", viejo, false},
        {"prefs.json truncated", R"({"name":"0011)", viejo, true},
        {"prefs.json emptied", "", viejo, true},
        {"prefs.json missing", "-", viejo, true},
        {"both missing", "-", "-", true},
        {"both damaged", "{", "[1,", true},
    };
    servidor->responder("leerDatosUsuario2.php", kFila777);
    for (const Caso& c : casos) {
        reiniciar([&] {
            std::filesystem::remove_all(dir_ / "datos");
            if (c.conIdentidad) {
                escribir("identidad.json", identidad);
                escribir("identidad.json.bak", identidad);
            }
            if (c.principal != "-") escribir("prefs.json", c.principal);
            if (c.copia != "-") escribir("prefs.json.bak", c.copia);
        });
        // Positions and counts below are per case, so the requests of the case before are dropped.
        servidor->pedidos.clear();
        jugar(1.0);
        const int lectura = servidor->indice("leerDatosUsuario2.php");
        ASSERT_GE(lectura, 0) << c.que << ": the server copy is read";
        const int guardado = servidor->indice("actualizarDatosUsuario.php");
        // A save during the start is allowed, but only after the read. One sent earlier could
        // replace the server's 777 with the backup's 0.
        EXPECT_TRUE(guardado == -1 || guardado > lectura) << c.que;
        EXPECT_EQ(servidor->indice("grabarUsuarioNuevo.php"), -1) << c.que << ": the same player";
        EXPECT_EQ(escena().name(), "indicadornivel2") << c.que;
        EXPECT_EQ(m().jugador.idPlayer, kId) << c.que;
        EXPECT_EQ(m().jugador.puntaje, 777) << c.que;
        EXPECT_EQ(m().jugador.level, 6) << c.que;
        frames(1);
        EXPECT_EQ(rt.prefs().getInt("puntajeP"), 777) << c.que << ": the device's copy is mended";
        // Once the server's copy has been taken, saves go out again. Exactly one is expected,
        // carrying 777.
        m().actualizarDatosUsuario();
        ASSERT_EQ(servidor->a("actualizarDatosUsuario.php").size(), 1u) << c.que;
        EXPECT_EQ(servidor->a("actualizarDatosUsuario.php")[0]->field("puntaje"), "777") << c.que;
        EXPECT_EQ(rt.prefs().getString("clave"), kClave) << c.que;
    }
}

TEST_F(StartupTest, UntilTheServerCopyArrivesSavesStayOnTheDeviceEvenAcrossARestart) {
    // Only the identity is written. With no prefs.json the player is known but the progress is
    // not, so the start has to ask the server, which is down.
    escribir("identidad.json", std::string(R"({"name":")") + kId + R"(","clave":")" + kClave + R"("})");
    servidor->caido("leerDatosUsuario2.php");
    reiniciar();
    jugar(1.0);
    EXPECT_EQ(escena().name(), "Login");
    ASSERT_NE(escena().findOrNull(game::kAvisoSinConexion), nullptr) << "the notice shows";
    // The 5 stands for progress made before the server has answered. Each of the three kinds of
    // save has its own script, and all must be held back while the device keeps its copy.
    m().jugador.puntaje = 5;
    m().actualizarDatosUsuario();
    m().actualizaEstrellas();
    m().RedactualizarModoNormal();
    frames(1);
    EXPECT_EQ(rt.prefs().getInt("puntajeP"), 5) << "kept on the device";
    EXPECT_EQ(servidor->indice("actualizarDatosUsuario.php"), -1);
    EXPECT_EQ(servidor->indice("actualizarEstrellas.php"), -1);
    EXPECT_EQ(servidor->indice("RedActualizarNormal.php"), -1);

    // The program is closed and started again: its own clean file does not make it trusted.
    reiniciar();
    // prefs.json is now well formed and holds 5, so its form alone no longer tells that it was
    // never checked against the server. The mark for that has to survive the restart too, or the 5
    // would be sent over the 777.
    servidor->responder("leerDatosUsuario2.php", kFila777);
    jugar(1.0);
    // One read for each start so far: the first failed and the second succeeded. The first start
    // ran only 1 s, too short for a 5 s retry.
    EXPECT_EQ(servidor->a("leerDatosUsuario2.php").size(), 2u);
    EXPECT_EQ(escena().name(), "indicadornivel2");
    EXPECT_EQ(m().jugador.puntaje, 777);
    m().actualizarDatosUsuario();
    ASSERT_EQ(servidor->a("actualizarDatosUsuario.php").size(), 1u);
    EXPECT_EQ(servidor->a("actualizarDatosUsuario.php")[0]->field("puntaje"), "777");

    // Once taken, the device's file is trusted again.
    reiniciar();
    jugar(1.0);
    // The count stays at 2 although the server would still answer: the stored 777 is enough for
    // this start.
    EXPECT_EQ(servidor->a("leerDatosUsuario2.php").size(), 2u) << "no third read";
    EXPECT_EQ(m().jugador.puntaje, 777);
}

TEST_F(StartupTest, AServerWithoutThePlayerLeavesTheDeviceCopyAsItIs) {
    // Registered but never saved on the server (the registration was lost): nothing there to
    // lower, so the backup is the best copy there is.
    escribir("prefs.json", "{");
    escribir("prefs.json.bak", std::string(R"({"name":")") + kId + R"(","clave":")" + kClave +
                                   R"(","nombreP":"Ana","estrellasP":3,"puntajeP":40,"levelP":2,"tijerasP":3,"bombasP":3})");
    // An empty list is an answer, unlike a failed read: the server has no row for this id. The
    // start therefore goes on with the backup's 40 coins instead of showing the notice.
    servidor->responder("leerDatosUsuario2.php", R"({"list":[]})");
    reiniciar();
    jugar(1.0);
    EXPECT_EQ(servidor->a("leerDatosUsuario2.php").size(), 1u);
    EXPECT_EQ(escena().name(), "indicadornivel2");
    EXPECT_EQ(m().jugador.puntaje, 40);
    m().actualizarDatosUsuario();
    // With nothing on the server to protect, saves are sent again, and the first one gives the
    // server its copy.
    EXPECT_EQ(servidor->a("actualizarDatosUsuario.php").size(), 1u);
}

// ---- downloads --------------------------------------------------------------------------------

TEST_F(StartupTest, TheDownloadsFillBothListsInRowOrder) {
    jugar(0.3);
    game::manejadorScript& g = m();
    // The lists are flat. Two questions of 3 fields make 6 entries, so index 3 is the first field
    // of the second question and index 5 its last.
    ASSERT_EQ(g.listas.listaDePreguntas.size(), 6u);
    EXPECT_EQ(g.listas.listaDePreguntas[3], "2");
    EXPECT_EQ(g.listas.listaDePreguntas[5], "2");
    // Three answers of 14 fields make 42 entries, and field f of row r is at 14 * r + f. So 14 + 2
    // is field 2 of the second answer and 14 + 13 its last field. A change in the number of fields
    // moves every index after the first row.
    ASSERT_EQ(g.listas.listaDeRespuestas.size(), 3u * 14u);
    EXPECT_EQ(g.listas.listaDeRespuestas[14 + 2], "SOMBRILLA");
    EXPECT_EQ(g.listas.listaDeRespuestas[14 + 3], "PARAGUAS");
    EXPECT_EQ(g.listas.listaDeRespuestas[14 + 13], "30");
    EXPECT_EQ(servidor->a("traerTodasLasPreguntas0822.php")[0]->request.body, "") << "a plain read";
}

TEST_F(StartupTest, ADownloadWithoutRowsCountsAsFailedAndIsRetried) {
    servidor->responder("traerTodasLasRespuestas0822.php", R"({"list":[]})");
    cargar("Login");
    // Old contents make the difference visible: an empty download must leave them alone, whereas
    // an empty list here would look the same either way.
    m().listas.listaDeRespuestas = {"viejo"};  // what an earlier start left
    ASSERT_TRUE(presionar("btnJugar"));
    correr(1.0);
    EXPECT_EQ(m().listas.listaDeRespuestas, std::vector<std::string>{"viejo"}) << "never replaced by nothing";
    EXPECT_NE(escena().findOrNull(game::kAvisoSinConexion), nullptr);
    // The button to play offline depends on a stored copy of the lists, and no download has been
    // completed in this test.
    EXPECT_EQ(escena().findOrNull("btnJugarSinConexion"), nullptr) << "no kept copy yet";
    EXPECT_EQ(lineasDeLog("Error al obtener las respuestas: "), 1);
    EXPECT_EQ(escena().name(), "Login");

    servidor->responder("traerTodasLasRespuestas0822.php", kRespuestas);
    // The failure came within the first second, so 5 s more bring exactly one retry and a second
    // request in all.
    correr(game::kReintentoSegundos);
    EXPECT_EQ(servidor->a("traerTodasLasRespuestas0822.php").size(), 2u);
    EXPECT_EQ(m().listas.listaDeRespuestas.size(), 42u);
    EXPECT_EQ(escena().findOrNull(game::kAvisoSinConexion), nullptr) << "the notice goes once both lists are in";
}

TEST_F(StartupTest, AKeptCopyLetsThePlayerStartWhileTheServerIsAway) {
    preferenciasPrevias(R"({"name":"00112233445566778899aabbccddeeff","nombreP":"Ana","estrellasP":8,"puntajeP":2,)"
                        R"("levelP":4,"tijerasP":1,"bombasP":2})");
    jugar(1.0);  // a start that downloads both lists keeps them
    ASSERT_EQ(escena().name(), "indicadornivel2");
    ASSERT_TRUE(m().hayCopiaGuardada());

    // The next program start, with the server away.
    m().listas.listaDePreguntas.clear();
    m().listas.listaDeRespuestas.clear();
    servidor->caido("traerTodasLasPreguntas0822.php");
    servidor->caido("traerTodasLasRespuestas0822.php");
    jugar(1.0);
    EXPECT_EQ(escena().name(), "Login");
    ASSERT_NE(escena().findOrNull("btnJugarSinConexion"), nullptr);
    EXPECT_EQ(lineasDeLog("Error al obtener las preguntas: Couldn't connect to server"), 1);
    // The offline button takes the place of the downloads; the rest of the start is unchanged, so
    // the returning player reaches the level screen.
    EXPECT_TRUE(presionar("btnJugarSinConexion"));
    correr(1.0);
    EXPECT_EQ(escena().name(), "indicadornivel2");
    EXPECT_EQ(m().listas.listaDePreguntas.size(), 6u);
    EXPECT_EQ(m().listas.listaDeRespuestas.size(), 42u);
}

// ---- names ------------------------------------------------------------------------------------

TEST_F(StartupTest, TheNamePanelTakesTheNameAsItReadsAtTheEndOfTheDelay) {
    jugar(5.0);
    ASSERT_EQ(escena().name(), "seleccionAvatar");
    correr(0.5);  // the avatar arrives and the panel fills
    ASSERT_TRUE(presionar("btnSalvar"));
    frames(2);
    auto& campo = escena().find<engine::InputField>("InputField");
    // The press is accepted with an empty field, so the button is not disabled; the check on the
    // name is made after the press. No save and no scene change may follow.
    EXPECT_TRUE(presionar("btnAceptarNombre"));
    frames(1);
    EXPECT_EQ(escena().name(), "seleccionAvatar") << "an empty name does nothing";
    EXPECT_EQ(servidor->indice("actualizarDatosUsuario.php"), -1);

    campo.setText("Ana");
    ASSERT_TRUE(presionar("btnAceptarNombre"));
    // The text changes 0.1 s after the press, inside the delay, which is over by 0.4 s. The field
    // is read at the end, so "Beto" is saved and "Ana" is never sent.
    correr(0.1);
    campo.setText("Beto");
    correr(0.3);
    EXPECT_EQ(escena().name(), "indicadornivel2");
    EXPECT_EQ(m().jugador.nombreUsuario, "Beto");
    auto saves = servidor->a("actualizarDatosUsuario.php");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]->field("nombre"), "Beto");
    EXPECT_EQ(saves[0]->field("estrellas"), "3");
    EXPECT_EQ(rt.prefs().getString("nombreP"), "Beto");
}

TEST_F(StartupTest, TheNameScreenSavesANewNameAndReturnsToTheMenu) {
    cargar("Login");
    // The player already has a name, yet the screen's field starts empty: the first press below
    // does nothing.
    m().jugador.nombreUsuario = "Ana";
    cargar("nombre");
    EXPECT_TRUE(presionar("btnAceptarNombre"));
    frames(1);
    EXPECT_EQ(escena().name(), "nombre") << "an empty name does nothing";
    escena().find<engine::InputField>("InputField").setText("Ana María");
    ASSERT_TRUE(presionar("btnAceptarNombre"));
    frames(1);
    EXPECT_EQ(escena().name(), "yaExisteNombre");
    EXPECT_EQ(m().jugador.nombreUsuario, "Ana María");
    EXPECT_EQ(servidor->a("actualizarDatosUsuario.php").size(), 1u);
    // The menu fills in its greeting after the scene has loaded, so one more frame is needed
    // before the text is read.
    frames(1);
    EXPECT_EQ(escena().find("txtSaludo").get<engine::Text>().text, "Hola, Ana María!!!");
}

// The name goes between "Hola, " and "!!!" with no special case for an empty one, so the comma,
// the space and the marks remain.
TEST_F(StartupTest, AnEmptyNameGetsTheBareGreeting) { EXPECT_EQ(game::saludoPara(""), "Hola, !!!"); }

TEST_F(StartupTest, ThePrivacyLinkOpensTheShippedPage) {
    cargar("Login");
    ASSERT_TRUE(presionar("btnPoliticas"));
    // Headless only logs what it would open.
    EXPECT_EQ(lineasDeLog("open in browser: file://"), 1);
    EXPECT_EQ(lineasDeLog("/data/privacidad.html"), 1);
}

// ---- the player's rows from the server ------------------------------------------------------

TEST_F(StartupTest, LeerDatosCopiesWhatItCanThenOpensTheMenu) {
    servidor->responder("leerDatosUsuario.php",
                        R"({"list":[{"usuario":"x","nombre":"Ana","estrellas":"x7","puntaje":"40","avatar":"3","level":"2"}]})");
    cargar("Login");
    m().jugador.idPlayer = kId;
    // This read copies field by field, unlike the start-up read, which takes the whole row or
    // nothing. Coins and level come before stars, so they are kept; "x7" stops the copy, and the
    // name after it stays empty.
    m().leerDatos();
    frames(1);
    EXPECT_EQ(m().jugador.puntaje, 40);
    EXPECT_EQ(m().jugador.level, 2);
    EXPECT_EQ(m().jugador.estrellas, 0) << "the copy stops at the number that does not parse";
    EXPECT_EQ(m().jugador.nombreUsuario, "");
    EXPECT_EQ(escena().name(), "yaExisteNombre") << "the menu opens either way";
}

TEST_F(StartupTest, LeerNivelKeepsTheLevelWhenTheReplyCannotBeRead) {
    cargar("Login");
    m().jugador.level = 5;
    // An HTML page is not JSON, so the parse fails. The level must stay 5: falling back to 0 would
    // cost the player progress at the next save.
    servidor->responder("leerNivel.php", "<html>500</html>");
    m().leerNivel();
    EXPECT_EQ(m().jugador.level, 5);
    EXPECT_EQ(lineasDeLog("error al leer el nivel"), 1);
    servidor->responder("leerNivel.php", R"({"list":[{"level":"9"}]})");
    m().leerNivel();
    EXPECT_EQ(m().jugador.level, 9);
}

TEST_F(StartupTest, ThePlayerReadsGiveTheRecordOrAFailure) {
    cargar("Login");
    servidor->responder("consultarDatosDeUnPlayer.php",
                        R"({"list":[{"id":"4","usuario":"u","nombre":"N","estrellas":"1","puntaje":"2","fechaVideo":"f","level":"3"}]})");
    const auto dato = m().consultarDatosDePlayer("u");
    // The result may be empty, so this ASSERT must come before it is dereferenced. The fields stay
    // text as the server sent them, numbers included.
    ASSERT_TRUE(dato);
    EXPECT_EQ(dato->id, "4");
    EXPECT_EQ(dato->nombre, "N");
    EXPECT_EQ(dato->fechaVideo, "f");
    EXPECT_EQ(dato->level, "3");
    servidor->responder("consultarDatosDeUnPlayer.php", R"({"list":[]})");
    EXPECT_FALSE(m().consultarDatosDePlayer("u")) << "no row is a failure, never an empty record";
    // The other two reads follow the same rule, one for a list without rows and one for a reply
    // that is not JSON: the caller gets an empty result to test, not a record with blank fields.
    servidor->responder("leerDatosUsuario2.php", R"({"list":[]})");
    EXPECT_FALSE(m().traerDatosDesdeBD("u"));
    servidor->responder("seleccionarUnUsuarioAlAzar.php", "<html>500</html>");
    EXPECT_FALSE(m().traerUsuarioRandomDatosDesdeBD());
}

}  // namespace
}  // namespace gametest
