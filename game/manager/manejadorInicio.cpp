// The manager's start-up operations: the two downloads, the new player's registration, the
// returning player's load and the reads of one player's data.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "base/atomic_file.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "game/manager/manejadorScript.h"
#include "game/manager/servidor.h"
#include "game/manager/vistas.h"
#include "net/api.h"
#include "net/reply.h"

namespace game {
namespace fs = std::filesystem;

namespace {

// The last pair of downloads that both succeeded, kept in the data directory so a start
// without the server can still play.
constexpr const char* kArchivoCopia = "descargas.json";

// Reads a list of texts whose length is a non-zero multiple of `porFila`.
bool leerLista(const nlohmann::json& j, const char* clave, std::size_t porFila, std::vector<std::string>& out) {
    auto it = j.find(clave);
    if (it == j.end() || !it->is_array() || it->empty() || it->size() % porFila != 0) return false;
    std::vector<std::string> lista;
    lista.reserve(it->size());
    for (const auto& v : *it) {
        if (!v.is_string()) return false;
        lista.push_back(v.get<std::string>());
    }
    out = std::move(lista);
    return true;
}

// A preference read strictly: a key that holds the other kind of value cannot be read.
bool leerTexto(const engine::Preferences& p, const char* clave, std::string& out) {
    if (!p.hasKey(clave)) {
        out.clear();
        return true;
    }
    if (p.describe(clave) != p.getString(clave)) return false;  // an integer under a text key
    out = p.getString(clave);
    return true;
}

bool leerEntero(const engine::Preferences& p, const char* clave, int& out) {
    if (!p.hasKey(clave)) {
        out = 0;
        return true;
    }
    const int v = p.getInt(clave);
    if (p.describe(clave) != std::to_string(v)) return false;  // a text under an integer key
    out = v;
    return true;
}

}  // namespace

// ---- downloads ------------------------------------------------------------------------------

namespace {

// Takes a finished download of `que` into `lista`. An error, or a reply that cannot be read or
// has no rows, returns false and leaves the list and the kept copy as they were.
template <class Listado>
bool tomarDescarga(const net::Request& peticion, const char* que, std::vector<std::string>& lista) {
    if (!peticion.error().empty()) {
        engine::debugLog(std::string("Error al obtener las ") + que + ": " + peticion.error());
        return false;
    }
    auto leido = net::read<Listado>(peticion.text());
    if (!leido || leido->list.empty()) {
        engine::debugLog(std::string("Error al obtener las ") + que + ": " +
                         (leido ? std::string("la respuesta no trae filas") : leido.error().message));
        return false;
    }
    lista.clear();
    net::appendRows(lista, *leido);
    return true;
}

}  // namespace

engine::Routine manejadorScript::ObtenerTodasLasPreguntas() {
    estadoPreguntas_ = Descarga::EnCurso;
    preguntasFrescas_ = false;
    net::Request peticion = red().traerTodasLasPreguntas0822();
    co_await engine::awaitRequest(peticion);
    preguntasFrescas_ = tomarDescarga<net::ListadoDePreguntas>(peticion, "preguntas", listas.listaDePreguntas);
    estadoPreguntas_ = preguntasFrescas_ ? Descarga::Hecha : Descarga::Fallida;
    guardarCopiaDescargas();
}

engine::Routine manejadorScript::ObtenerTodasLasRespuestas() {
    estadoRespuestas_ = Descarga::EnCurso;
    respuestasFrescas_ = false;
    net::Request peticion = red().traerTodasLasRespuestas0822();
    co_await engine::awaitRequest(peticion);
    respuestasFrescas_ = tomarDescarga<net::ListadoDeRespuetas>(peticion, "respuestas", listas.listaDeRespuestas);
    estadoRespuestas_ = respuestasFrescas_ ? Descarga::Hecha : Descarga::Fallida;
    guardarCopiaDescargas();
}

void manejadorScript::guardarCopiaDescargas() {
    if (!preguntasFrescas_ || !respuestasFrescas_) return;  // only a pair that both just arrived
    nlohmann::json j;
    j["listaDePreguntas"] = listas.listaDePreguntas;
    j["listaDeRespuestas"] = listas.listaDeRespuestas;
    const fs::path archivo = runtime().settings().dataDir / kArchivoCopia;
    std::error_code ec;
    fs::create_directories(archivo.parent_path(), ec);
    if (auto escrito = base::writeFileAtomically(archivo, j.dump(), {.mode = 0600}); !escrito)
        engine::debugLog("no se pudo guardar la copia de las descargas: " + escrito.error().message);
}

bool manejadorScript::hayCopiaGuardada() const {
    std::error_code ec;
    return fs::is_regular_file(runtime().settings().dataDir / kArchivoCopia, ec);
}

bool manejadorScript::usarCopiaGuardada() {
    std::ifstream in(runtime().settings().dataDir / kArchivoCopia, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, /*allow_exceptions=*/false);
    std::vector<std::string> preguntas, respuestas;
    if (!j.is_object() || !leerLista(j, "listaDePreguntas", VistaPregunta::kEntradas, preguntas) ||
        !leerLista(j, "listaDeRespuestas", VistaRespuesta::kEntradas, respuestas)) {
        engine::debugLog("la copia de las descargas no se puede leer");
        return false;
    }
    // A list the server has just filled stays as it is.
    if (!preguntasFrescas_) listas.listaDePreguntas = std::move(preguntas);
    if (!respuestasFrescas_) listas.listaDeRespuestas = std::move(respuestas);
    return true;
}

// ---- the identity -----------------------------------------------------------------------------

void manejadorScript::cargarIdentidad() {
    engine::Preferences& p = prefs();
    const fs::path carpeta = runtime().settings().dataDir;
    std::optional<Identidad> leida = recuperarIdentidad(carpeta);
    if (!leida && !p.getString(pref::name).empty()) {
        // A device from before the identity file: its preferences hold the id and the secret.
        leida = Identidad{p.getString(pref::name), p.getString(pref::clave)};
        if (auto escrito = guardarIdentidad(carpeta, *leida); !escrito)
            engine::debugLog("no se pudo guardar la identidad: " + escrito.error().message);
    }
    if (!leida) return;  // a new device
    // Progress read from the backup (one save old), from nothing or from another player's file
    // may be behind the server, which holds every save it acknowledged.
    const bool otroJugador = p.hasKey(pref::name) && p.getString(pref::name) != leida->idPlayer;
    if (p.source() != engine::Preferences::Source::Main || otroJugador) p.setInt(pref::copiaPendiente, 1);
    identidad_ = std::move(*leida);
    anotarIdentidad();
}

void manejadorScript::anotarIdentidad() {
    engine::Preferences& p = prefs();
    if (!p.hasKey(pref::name) || p.getString(pref::name) != identidad_.idPlayer) p.setString(pref::name, identidad_.idPlayer);
    if (p.getString(pref::clave) != identidad_.clave) p.setString(pref::clave, identidad_.clave);
}

void manejadorScript::registrarIdentidad(Identidad nueva) {
    identidad_ = std::move(nueva);
    jugador.idPlayer = identidad_.idPlayer;
    if (auto escrito = guardarIdentidad(runtime().settings().dataDir, identidad_); !escrito)
        engine::debugLog("no se pudo guardar la identidad: " + escrito.error().message);
    anotarIdentidad();
    // The starting stock too: a device closed on the editor still has it at the next start.
    anotarEnPreferencias();
    prefs().setInt(pref::premio60P, 0);
    prefs().save();
}

// ---- the kind of player -----------------------------------------------------------------------

void manejadorScript::verificarSiExiste() {
    if (identidad_.idPlayer.empty()) startRoutine(inventar2());
    else leerDatos2(identidad_.idPlayer);
}

std::string manejadorScript::GenerateUUID() { return engine::osRandomHex(16); }

engine::Routine manejadorScript::inventar2() {
    jugador.bombas = kBombasIniciales;
    jugador.estrellas = kEstrellasIniciales;
    jugador.tijeras = kTijerasIniciales;
    // The id and the secret come from the operating system, never from the seedable game
    // random, so two installs with one seed are two players.
    const std::string clave = engine::osRandomHex(16);
    for (int rechazos = 0;;) {
        registrarIdentidad(Identidad{GenerateUUID(), clave});
        CrearAvatar(caraPorDefecto());
        net::Request registro = red().grabarUsuarioNuevo(jugador.idPlayer);
        co_await engine::awaitRequest(registro);
        if (!registro.error().empty()) engine::debugLog("Error en la conexión: " + registro.error());
        // Any other failure leaves a player the first save brings in; a refused id never would.
        if (registro.status() != 403) break;
        if (++rechazos > kRegistrosDeNuevo) {
            mostrarAvisoSinConexion(true);
            co_await engine::wait(kReintentoSegundos);
        }
    }
    mostrarAvisoSinConexion(false);
    co_await engine::wait(3.5);
    loadScene(escena::seleccionAvatar);
}

// A key never written is empty.
struct manejadorScript::ProgresoLocal {
    std::string nombre;
    std::string avatar;
    std::optional<int> estrellas, puntaje, level, tijeras, bombas;
};

namespace {

bool leerEnteroOpcional(const engine::Preferences& p, const char* clave, std::optional<int>& out) {
    int v = 0;
    if (!leerEntero(p, clave, v)) return false;
    out = p.hasKey(clave) ? std::optional<int>(v) : std::nullopt;
    return true;
}

}  // namespace

bool manejadorScript::leerProgreso(const engine::Preferences& p, ProgresoLocal& out) {
    return leerTexto(p, pref::nombreP, out.nombre) && leerTexto(p, pref::avatarP, out.avatar) &&
           leerEnteroOpcional(p, pref::estrellasP, out.estrellas) &&
           leerEnteroOpcional(p, pref::puntajeP, out.puntaje) && leerEnteroOpcional(p, pref::levelP, out.level) &&
           leerEnteroOpcional(p, pref::tijerasP, out.tijeras) && leerEnteroOpcional(p, pref::bombasP, out.bombas);
}

void manejadorScript::leerDatos2(std::string id) {
    jugador.idPlayer = id;
    engine::Preferences& p = prefs();
    ProgresoLocal local;
    const bool legible = leerProgreso(p, local);
    if (legible && p.getInt(pref::copiaPendiente) == 0) {
        empezarCon(local);
        return;
    }
    engine::debugLog(legible ? "el progreso no viene de un archivo limpio: se pide la copia del servidor"
                             : "las preferencias no se pueden leer: se pide la copia del servidor");
    p.setInt(pref::copiaPendiente, 1);
    if (cargarCopiaDelServidor(jugador.idPlayer)) return;
    mostrarAvisoSinConexion(true);
    if (!esperandoServidor_) startRoutine(esperarCopiaDelServidor(jugador.idPlayer));
}

void manejadorScript::empezarCon(const ProgresoLocal& local) {
    const bool sinNombre = local.nombre.empty();
    // Registered but closed before giving a name: back to the editor, with the starting stock
    // where the device never saved one.
    jugador.nombreUsuario = local.nombre;
    jugador.avatar = local.avatar;
    jugador.estrellas = local.estrellas.value_or(sinNombre ? kEstrellasIniciales : 0);
    jugador.puntaje = local.puntaje.value_or(0);
    jugador.level = local.level.value_or(0);
    jugador.tijeras = local.tijeras.value_or(sinNombre ? kTijerasIniciales : 0);
    jugador.bombas = local.bombas.value_or(sinNombre ? kBombasIniciales : 0);
    anotarPremioSiFalta();
    loadScene(sinNombre ? escena::seleccionAvatar : escena::indicadornivel2);
}

bool manejadorScript::cargarCopiaDelServidor(const std::string& id) {
    // The request of traerDatosDesdeBD, read here so that "no such player" is told apart from
    // a reply that did not arrive.
    net::Request r = red().leerDatosUsuario2(id);
    if (!r.error().empty()) return false;
    auto leido = net::read<net::ListadoUsuario>(r.text());
    if (!leido) return false;
    if (leido->list.empty()) {
        // The server never heard of this player, so it acknowledged no save: the device's copy
        // is all there is (nothing of it when it cannot be read).
        engine::debugLog("el servidor no tiene copia del jugador: sigue la del dispositivo");
        ProgresoLocal local;
        if (!leerProgreso(prefs(), local)) local = ProgresoLocal{};
        prefs().deleteKey(pref::copiaPendiente);
        mostrarAvisoSinConexion(false);
        empezarCon(local);
        anotarEnPreferencias();
        return true;
    }
    const net::Usuario& u = leido->list.front();
    // Every number parses before anything is assigned: half a player is worse than none.
    auto e = net::parseInt(u.estrellas), pu = net::parseInt(u.puntaje), l = net::parseInt(u.level),
         t = net::parseInt(u.tijeras), b = net::parseInt(u.bombas);
    if (!e || !pu || !l || !t || !b) return false;
    jugador.nombreUsuario = u.nombre;
    jugador.avatar = u.avatar;
    jugador.estrellas = *e;
    jugador.puntaje = *pu;
    jugador.level = *l;
    jugador.tijeras = *t;
    jugador.bombas = *b;
    // Mend the device's copy in the same commit that clears the mark, so the next start does
    // not depend on the server again.
    prefs().deleteKey(pref::copiaPendiente);
    anotarEnPreferencias();
    anotarPremioSiFalta();
    mostrarAvisoSinConexion(false);
    loadScene(jugador.nombreUsuario.empty() ? escena::seleccionAvatar : escena::indicadornivel2);
    return true;
}

engine::Routine manejadorScript::esperarCopiaDelServidor(std::string id) {
    esperandoServidor_ = true;
    do {
        co_await engine::wait(kReintentoSegundos);
    } while (!cargarCopiaDelServidor(id));
    esperandoServidor_ = false;
}

void manejadorScript::mostrarAvisoSinConexion(bool visible) {
    if (engine::GameObject* aviso = scene().findAnyOrNull(kAvisoSinConexion)) aviso->setActive(visible);
}

// ---- one player's data --------------------------------------------------------------------

net::Result<net::Usuario> manejadorScript::traerDatosDesdeBD(std::string iiiddP) {
    net::Request r = red().leerDatosUsuario2(iiiddP);
    return net::firstRow<net::ListadoUsuario>(r.text());
}

net::Result<net::Usuario> manejadorScript::traerUsuarioRandomDatosDesdeBD() {
    net::Request r = red().seleccionarUnUsuarioAlAzar(jugador.idPlayer);
    return net::firstRow<net::ListadoUsuario>(r.text());
}

net::Result<net::DatoPlayer> manejadorScript::consultarDatosDePlayer(std::string idPlayer_) {
    net::Request r = red().consultarDatosDeUnPlayer(idPlayer_);
    return net::firstRow<net::ListadoDeDatosPlayers>(r.text());
}

void manejadorScript::leerDatos() {
    net::Request r = red().leerDatosUsuario(jugador.idPlayer);
    auto u = net::firstRow<net::ListadoUsuario>(r.text());
    net::Copy c;
    c.need(u);
    if (u)
        c.integer(jugador.puntaje, u->puntaje)
            .integer(jugador.level, u->level)
            .integer(jugador.estrellas, u->estrellas)
            .text(jugador.nombreUsuario, u->nombre)
            .text(jugador.avatar, u->avatar);
    loadScene(escena::yaExisteNombre);
}

void manejadorScript::leerNivel() {
    net::Request r = red().leerNivel(jugador.idPlayer);
    auto n = net::firstRow<net::ListadoNiveles>(r.text());
    net::Copy c;
    c.need(n);
    if (n) c.integer(jugador.level, n->level);
    if (!c) engine::debugLog("error al leer el nivel");
}

}  // namespace game
