// The manager's operations of online matches: the search and the hold of a challenge, offers
// in the slots of the match list, the confirmation of a challenge, the reads that fill the list
// and the board, the turn updates, the close of a won match, and the pending-match family.
#include <string>

#include "engine/log.h"
#include "engine/preferences.h"
#include "game/manager/manejadorScript.h"
#include "game/manager/pantallas.h"
#include "net/api.h"
#include "net/reply.h"

namespace game {

namespace {

// A square as it goes to the server: never past the last square of the board. A text that is
// no number goes as it is (the server refuses it).
std::string casillaParaEnviar(const std::string& nivel) {
    auto n = net::parseInt(nivel);
    if (n && *n > kCasillasDelTablero) return std::to_string(kCasillasDelTablero);
    return nivel;
}

// The number an Eexiste reply holds, or the reason it holds none.
net::Result<int> existe(const net::Request& r) {
    auto e = net::firstRow<net::ListadoExiste>(r.text());
    if (!e) return net::Result<int>(e.error());
    return net::parseInt(e->existe);
}

}  // namespace

void manejadorScript::limpiarPosibles() {
    partida.posibleIdTorneo.clear();
    partida.posibleOponente.clear();
    partida.posibleAvatar.clear();
    partida.posibleNombre.clear();
}

// ---- the search and the hold ----------------------------------------------------------------

engine::Routine manejadorScript::buscarOponentes(buscadorDePartida* buscador) {
    // One hold at a time: the challenge an earlier search offered goes back first (the send
    // leaves before the search does).
    if (!partida.posibleIdTorneo.empty()) redLiberarTorneo(partida.posibleIdTorneo);
    limpiarPosibles();
    net::Request r = red().RedBuscarContrincante(jugador.idPlayer);
    co_await engine::awaitRequest(r);
    auto o = net::firstRow<net::ListadoOponentes>(r.text());
    if (!o || o->id.empty()) {
        engine::debugLog("A1 - No hubo oponentes");
        if (buscador) buscador->noHuboOponentes();
        co_return;
    }
    partida.posibleIdTorneo = o->id;
    partida.posibleOponente = o->jugador1solicita;
    partida.posibleAvatar = o->avatar1;
    partida.posibleNombre = o->nombre1;
    RedBloquearTorneo(partida.posibleIdTorneo);
}

void manejadorScript::RedBloquearTorneo(std::string idTorneo) { red().RedBloquearTorneo(idTorneo); }

void manejadorScript::redLiberarTorneo(std::string torneo) { red().RedLiberarTorneo(torneo); }

// ---- offers in the slots --------------------------------------------------------------------

void manejadorScript::redGrabarNuevaPartida(int internalNumber) {
    red().RedGrabarRegistro(jugador.idPlayer, internalNumber, jugador.avatar, jugador.nombreUsuario);
}

void manejadorScript::RedCancelarMiSolicitud(int slot) { red().RedCancelarMiSolicitud(jugador.idPlayer, slot); }

engine::Routine manejadorScript::RedVerificarSolicitudesEnviadas(std::string posicion1, std::string jugador1solicitaa,
                                                                 casillaDePartida* casilla) {
    net::Request r = red().RedObtenerSolicitudEnviada(jugador1solicitaa, posicion1);
    co_await engine::awaitRequest(r);
    net::Result<int> n = existe(r);
    if (!n) engine::debugLog("no se pudo leer la solicitud enviada del slot " + posicion1 + ": " + n.error().message);
    if (casilla) casilla->ponerSolicitudEnviada(n && *n != 0);
}

// ---- playing a challenge ----------------------------------------------------------------------

engine::Routine manejadorScript::redConfirmarPartida(std::string idDesafio, std::string posicion2,
                                                     desafioDePartida* desafio) {
    red().RedConfirmarPartida(idDesafio, jugador.idPlayer, jugador.avatar, jugador.nombreUsuario, posicion2);
    bool confirmado = false;
    engine::Routine lectura = RedObtenerDatosDesafio(idDesafio, posicion2, &confirmado);
    co_await std::move(lectura);
    if (confirmado) {
        partida.M_anfitrion = "NO";
        partida.slotActivo = posicion2;
    } else {
        // Refused (the hold lapsed, the offer was withdrawn): the challenge is not the player's.
        redLiberarTorneo(idDesafio);
        limpiarPosibles();
    }
    if (desafio) desafio->desafioConfirmado(confirmado);
}

engine::Routine manejadorScript::RedObtenerDatosDesafio(std::string idDesafio, std::string posicion, bool* confirmado) {
    for (int intento = 1; intento <= intentosDeDesafio; ++intento) {
        // The confirmation was sent before this read, so the read sees what the server made of it.
        net::Request r = red().RedObtenerDatosTorneo(idDesafio);
        co_await engine::awaitRequest(r);
        auto d = net::firstRow<net::ListadoDesafios>(r.text());
        // Only a record with the player as guest is a match of his.
        if (d && net::parseInt(posicion) && d->jugador2recibe == jugador.idPlayer) {
            EstadoPartida& p = partida;
            p.M_slot = posicion;
            p.M_idTorneo = idDesafio;
            p.M_idPersona2 = d->jugador2recibe;
            p.M_nivel2 = d->jugador2nivel;
            p.M_puntaje2 = d->jugador2puntaje;
            p.M_nombre2 = d->nombre2;
            p.M_quienjugo = d->quienjugo;
            p.M_cantidadJugadas2 = d->cantidadjugadas2;
            p.M_avatar2 = d->avatar2;
            p.M_puntaje1 = d->jugador1puntaje;
            p.M_nivel1 = d->jugador1nivel;
            p.M_cantidadJugadas1 = d->cantidadjugadas1;
            p.M_nombre1 = d->nombre1;
            p.M_idPersona1 = d->jugador1solicita;
            p.M_avatar1 = d->avatar1;
            if (confirmado) *confirmado = true;
            co_return;
        }
        if (intento < intentosDeDesafio) co_await engine::wait(pausaDeDesafio);
    }
    engine::debugLog("el desafio " + idDesafio + " no quedo para el jugador");
}

// ---- the match list's reads -----------------------------------------------------------------

bool manejadorScript::llenarCasilla(const std::string& respuesta, const std::string& posicion, bool anfitrion) {
    auto d = net::firstRow<net::ListadoDesafios>(respuesta);
    auto n = net::parseInt(posicion);
    if (!d || !n) return false;
    partida.esAnfitrion = anfitrion;
    auto* casilla = findOrNull<casillaDePartida>("slot" + std::to_string(*n));
    if (!casilla) return false;
    casilla->completarDesdeServidor(*d, anfitrion);
    return true;
}

engine::Routine manejadorScript::RedObtenerDatosJugador1(std::string jugador1, std::string posicion1) {
    net::Request r = red().RedObtenerDatosJugador1(jugador1, posicion1);
    co_await engine::awaitRequest(r);
    if (!llenarCasilla(r.text(), posicion1, true)) engine::debugLog("no hay registros 1");
}

engine::Routine manejadorScript::RedObtenerDatosJugador2(std::string jugador2, std::string posicion2) {
    net::Request r = red().RedObtenerDatosJugador2(jugador2, posicion2);
    co_await engine::awaitRequest(r);
    if (!llenarCasilla(r.text(), posicion2, false)) engine::debugLog("no hay registros 2");
}

engine::Routine manejadorScript::RedLeTocaONoLeTocaJugarFuncion(std::string idTorneoo, std::string posic) {
    net::Request r = red().RedDevolverSiYaJugo(jugador.idPlayer, idTorneoo);
    co_await engine::awaitRequest(r);
    // Anything but a clear 0 (the opponent played since) leaves the slot as it is.
    net::Result<int> n = existe(r);
    auto slot = net::parseInt(posic);
    if (!n || *n != 0 || !slot) co_return;
    if (auto* casilla = findOrNull<casillaDePartida>("slot" + std::to_string(*slot))) casilla->leTocaJugar();
}

engine::Routine manejadorScript::RedMisPartidasMenos3DiasJugandoFuncion() {
    // Emptied first: a screen that reads the list before the reply sees no old matches.
    listas.listaDeMisPartidasJugando.clear();
    net::Request r = red().redMisPartidasMenos3DiasJugando(jugador.idPlayer);
    co_await engine::awaitRequest(r);
    auto filas = net::read<net::ListadoPartidas>(r.text());
    if (filas) net::appendRows(listas.listaDeMisPartidasJugando, *filas);
}

engine::Routine manejadorScript::RedConsultarContrincantePendienteMenos2MinFuncion() {
    net::Request r = red().redConsultarContrincantePendienteMenos2Min(jugador.idPlayer);
    co_await engine::awaitRequest(r);
    auto filas = net::read<net::ListadoPartidas>(r.text());
    if (!filas) co_return;
    listas.listaContrincantePendiente.clear();
    net::appendRows(listas.listaContrincantePendiente, *filas);
}

engine::Routine manejadorScript::redConsultarMiRegistroPendiente() {
    net::Request r = red().redConsultarMiRegistroPendiente(jugador.idPlayer);
    co_await engine::awaitRequest(r);
    auto filas = net::read<net::ListadoPartidas>(r.text());
    if (!filas) co_return;
    listas.listaDeMisPartidasPendiente.clear();
    net::appendRows(listas.listaDeMisPartidasPendiente, *filas);
}

void manejadorScript::RedEliminarMisPartidasViejasFuncion() { red().redEliminarMisPartidasViejas092022(jugador.idPlayer); }

void manejadorScript::RedCerrarJuego(std::string idTorneoo) { red().RedCerrarPartida(idTorneoo); }

// ---- the board and the turns ------------------------------------------------------------------

bool manejadorScript::RedObtenerAnfitrion() {
    net::Request r = red().RedObtenerAnfitrion(partida.M_idTorneo);
    auto a = net::firstRow<net::ListadoAnfitrion>(r.text());
    if (!a) {
        engine::debugLog("error al leer el anfitrion de la partida " + partida.M_idTorneo + ": " + a.error().message);
        return false;
    }
    if (a->jugador1solicita != jugador.idPlayer && a->jugador2recibe != jugador.idPlayer) {
        engine::debugLog("la partida " + partida.M_idTorneo + " no es del jugador");
        return false;
    }
    partida.M_idPersona1 = a->jugador1solicita;
    partida.M_idPersona2 = a->jugador2recibe;
    partida.M_nivel2 = a->jugador2nivel;
    partida.M_nivel1 = a->jugador1nivel;
    partida.esAnfitrion = jugador.idPlayer == partida.M_idPersona1;
    return true;
}

void manejadorScript::redActualizarJugada1SinNivel() {
    red().RedActualizarJugada1SinLevel(partida.M_cantidadJugadas1, jugador.idPlayer, partida.M_idTorneo);
}

void manejadorScript::redActualizarJugada2SinNivel() {
    red().RedActualizarJugada2SinLevel(partida.M_cantidadJugadas2, jugador.idPlayer, partida.M_idTorneo);
}

void manejadorScript::redActualizarJugada1() {
    red().RedactualizarJugada1(casillaParaEnviar(partida.M_nivel1), partida.M_cantidadJugadas1, jugador.idPlayer,
                               partida.M_idTorneo);
}

void manejadorScript::redActualizarJugada2() {
    red().RedActualizarJugada2(casillaParaEnviar(partida.M_nivel2), partida.M_cantidadJugadas2, jugador.idPlayer,
                               partida.M_idTorneo);
}

// ---- the close of a won match -----------------------------------------------------------------

void manejadorScript::RedCerrarJuegoYPonerGanador() {
    if (partida.M_idTorneo.empty()) return;
    // Kept until the server has answered, also across a restart.
    prefs().setString(pref::cierrePendienteP, partida.M_idTorneo);
    if (cierreEnCurso_ == partida.M_idTorneo) return;
    startRoutine(cerrarConGanador(partida.M_idTorneo));
}

void manejadorScript::enviarCierrePendiente() {
    const std::string id = prefs().getString(pref::cierrePendienteP);
    if (id.empty() || cierreEnCurso_ == id) return;
    startRoutine(cerrarConGanador(id));
}

engine::Routine manejadorScript::cerrarConGanador(std::string idTorneo) {
    cierreEnCurso_ = idTorneo;
    for (int intento = 1;; ++intento) {
        net::Request r = red().RedCerrarTorneoYPonerGanador(idTorneo, jugador.idPlayer);
        co_await engine::awaitRequest(r);
        // Answered, or refused (a match no longer in play, 409, or not the player's): asking
        // again would change nothing.
        const bool rehusada = r.status() >= 400 && r.status() < 500;
        if (r.error().empty() || rehusada) {
            if (rehusada) engine::debugLog("el cierre de la partida " + idTorneo + " fue rehusado: " + r.error());
            if (prefs().getString(pref::cierrePendienteP) == idTorneo) prefs().deleteKey(pref::cierrePendienteP);
            break;
        }
        if (intento >= intentosDeCierre) {
            engine::debugLog("el cierre de la partida " + idTorneo + " queda pendiente: " + r.error());
            break;
        }
        co_await engine::wait(pausaDeCierre);
    }
    cierreEnCurso_.clear();
}

// ---- the pending-match family -----------------------------------------------------------------

bool manejadorScript::verificarSiContinuaAbiertoDesafio(std::string idDesafio) {
    engine::debugLog("id desafio: " + idDesafio);
    net::Request r = red().RedVerificarABIERTO(idDesafio);
    auto e = net::firstRow<net::ListadoExiste>(r.text());
    return e && e->existe == "1";
}

void manejadorScript::RedCrearPartidaFuncion(std::string idPartidita) {
    red().redCrearPartidaPendiente(idPartidita, jugador.idPlayer, jugador.nombreUsuario);
}

void manejadorScript::RedActualizarFechaDeMiPendientePartidaFuncion(std::string idPartidita) {
    red().redActualizarFechaDePendiente(idPartidita);
}

void manejadorScript::RedActualizarPartidaPendienteAPrejugandoFuncion(std::string idPartidita) {
    red().redActualizarPartidaPrejugando092022(idPartidita, jugador.idPlayer, jugador.nombreUsuario);
}

void manejadorScript::RedActualizarPartidaPrejugandoAJugandoFuncion(std::string idPartidita) {
    red().redActualizarPartidaPrejugandoAJugando(idPartidita, jugador.idPlayer);
}

void manejadorScript::RedActualizarPartidaPrejugandoAPendienteFuncion(std::string idPartidita) {
    red().redActualizarPartidaAPendiente(idPartidita, jugador.idPlayer);
}

}  // namespace game
