// End to end: a real server on loopback and the headless game from a fresh data folder through
// registration, the avatar editor and the name panel to the level map; then a second run of the
// same folder as a returning player; progress that survives a damaged preferences file; two
// installs started with the same seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>

#include "net/reply.h"
#include "tests/e2e/support.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

// A fresh install registers, takes the default avatar and names itself; prints its id.
std::string registrar(const ServidorReal& servidor, const fs::path& datos, const std::string& nombre, int semilla) {
    const std::vector<std::string> salida =
        jugar(servidor.url(), datos, guionDeRegistro(nombre) + "get idPlayer\nquit\n", semilla);
    return salida.empty() ? std::string() : salida.back();
}

// The player's record as the server has it.
std::optional<net::Usuario> enElServidor(ServidorReal& servidor, const std::string& id) {
    net::Request fila = servidor.api().leerDatosUsuario(id);
    auto u = net::firstRow<net::ListadoUsuario>(fila.text());
    if (!u) return std::nullopt;
    return *u;
}

std::string contenido(const fs::path& archivo) {
    std::ifstream in(archivo, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(StartupEndToEnd, ANewPlayerRegistersNamesHimselfAndComesBackAsAReturningPlayer) {
    ServidorReal servidor;
    ASSERT_TRUE(servidor.listo()) << servidor.error();
    Carpeta datos;

    const std::vector<std::string> primera = jugar(servidor.url(), datos.ruta(), R"(scene
press btnJugar
wait 5
scene
count btnSelCuerpo
press btnSalvar
wait 0.5
input InputField Ana
press btnAceptarNombre
wait 1
scene
get idPlayer
get nombreUsuario
log
quit
)");
    ASSERT_GE(primera.size(), 7u);
    EXPECT_EQ(primera[0], "Login");
    EXPECT_EQ(primera[1], "seleccionAvatar");
    EXPECT_EQ(primera[2], "28") << "the light tone's part buttons: 9 hair, 7 mouths, 4 noses, 4 eyes, 4 ears";
    EXPECT_EQ(primera[3], "indicadornivel2");
    const std::string id = primera[4];
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(primera[5], "Ana");
    // The log: no failed download, registration or save.
    for (std::size_t i = 6; i < primera.size(); ++i) {
        EXPECT_EQ(primera[i].find("Error"), std::string::npos) << primera[i];
        EXPECT_EQ(primera[i].find("failed"), std::string::npos) << primera[i];
    }

    // The server has the player with that name and the starting stock, and the saved avatar.
    net::Request fila = servidor.api().leerDatosUsuario2(id);
    auto u = net::firstRow<net::ListadoUsuario>(fila.text());
    ASSERT_TRUE(u) << fila.text();
    EXPECT_EQ(u->nombre, "Ana");
    EXPECT_EQ(u->estrellas, "3");
    EXPECT_EQ(u->tijeras, "3");
    EXPECT_EQ(u->bombas, "3");
    EXPECT_EQ(u->level, "0");
    EXPECT_EQ(u->puntaje, "0");
    net::Request avatar = servidor.api().leerAvatares2(id);  // awaited: poll until it is done
    for (int i = 0; i < 200 && !avatar.done(); ++i) {
        servidor.api().client().waitForAny(0.05);
        servidor.api().client().poll();
    }
    auto a = net::firstRow<net::ListadoDeAvatares>(avatar.text());
    ASSERT_TRUE(a) << avatar.text();
    EXPECT_EQ(a->colorbody, "0");
    EXPECT_EQ(a->fondo, "0");

    // The same data folder again: a returning player, straight to the level map.
    const std::vector<std::string> segunda = jugar(servidor.url(), datos.ruta(), R"(press btnJugar
wait 2
scene
get idPlayer
get nombreUsuario
get estrellas
log
quit
)",
                                                   2);
    ASSERT_GE(segunda.size(), 4u);
    EXPECT_EQ(segunda[0], "indicadornivel2");
    EXPECT_EQ(segunda[1], id) << "the same player, not a new registration";
    EXPECT_EQ(segunda[2], "Ana");
    EXPECT_EQ(segunda[3], "3");
}

// A save of 777, then the progress file damaged: the next start takes the server's copy, keeps
// the identity, and its next save leaves 777 on the server.
TEST(StartupEndToEnd, ADamagedProgressFileKeepsTheScoreAndTheIdentity) {
    ServidorReal servidor;
    ASSERT_TRUE(servidor.listo()) << servidor.error();
    struct Caso {
        const char* que;
        void (*danar)(const fs::path& datos);
        int semilla;  // a seed of its own: the two cases are two players
    };
    const Caso casos[] = {
        {"prefs.json truncated",
         [](const fs::path& d) {
             const std::string texto = contenido(d / "prefs.json");
             std::ofstream(d / "prefs.json", std::ios::binary | std::ios::trunc) << texto.substr(0, texto.size() / 2);
         },
         1},
        {"prefs.json and its backup removed",
         [](const fs::path& d) {
             fs::remove(d / "prefs.json");
             fs::remove(d / "prefs.json.bak");
         },
         3},
    };
    for (const Caso& c : casos) {
        Carpeta datos;
        const std::string id = registrar(servidor, datos.ruta(), "Ana", c.semilla);
        ASSERT_EQ(id.size(), 32u) << c.que;
        jugar(servidor.url(), datos.ruta(), R"(press btnJugar
wait 3
set puntaje 777
load nombre
wait 0.2
input InputField Ana
press btnAceptarNombre
wait 1
quit
)",
              c.semilla);
        auto antes = enElServidor(servidor, id);
        ASSERT_TRUE(antes) << c.que;
        ASSERT_EQ(antes->puntaje, "777") << c.que;
        const std::string identidad = contenido(datos.ruta() / "identidad.json");

        c.danar(datos.ruta());
        const std::vector<std::string> despues = jugar(servidor.url(), datos.ruta(), R"(press btnJugar
wait 3
scene
get idPlayer
get puntaje
load nombre
wait 0.2
input InputField Ana Luisa
press btnAceptarNombre
wait 1
quit
)",
                                                       c.semilla + 1);
        ASSERT_EQ(despues.size(), 3u) << c.que;
        EXPECT_EQ(despues[0], "indicadornivel2") << c.que;
        EXPECT_EQ(despues[1], id) << c.que << ": the same player";
        EXPECT_EQ(despues[2], "777") << c.que;
        auto u = enElServidor(servidor, id);
        ASSERT_TRUE(u) << c.que;
        EXPECT_EQ(u->nombre, "Ana Luisa") << c.que << ": the next save reached the server";
        EXPECT_EQ(u->puntaje, "777") << c.que;
        EXPECT_FALSE(identidad.empty()) << c.que;
        EXPECT_EQ(contenido(datos.ruta() / "identidad.json"), identidad) << c.que << ": the identity unchanged";
    }
}

TEST(StartupEndToEnd, TwoFreshInstallsWithTheSameSeedGetDifferentIdsAndBothSave) {
    ServidorReal servidor;
    ASSERT_TRUE(servidor.listo()) << servidor.error();
    Carpeta una, otra;
    const std::string ana = registrar(servidor, una.ruta(), "Ana", 7);
    const std::string beto = registrar(servidor, otra.ruta(), "Beto", 7);
    ASSERT_EQ(ana.size(), 32u);
    ASSERT_EQ(beto.size(), 32u);
    EXPECT_NE(ana, beto);
    auto a = enElServidor(servidor, ana), b = enElServidor(servidor, beto);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(a->nombre, "Ana");
    EXPECT_EQ(b->nombre, "Beto") << "the second install's save was taken";
}

}  // namespace
}  // namespace e2e
