/*
 * Runs one slot of the match list as it moves between free, request sent and match in play. The
 * manager's reads do not draw the match: they store its record in the slot's fields, and the next
 * update finds which side the player is on and opens the match box from them. The add button and
 * the marker stay hidden until the opening reads have ended, and both give way to the box. Once
 * the box is up, the periodic refresh stops reading the match and only asks about the turn. Within
 * this code usado only ever goes from false to true.
 */
#include "game/match/cuadroOponenteScript.h"

#include "game/manager/manejadorScript.h"
#include "game/match/fotos.h"

namespace game {

void cuadroOponenteScript::registerOperations(engine::Operations& ops) {
    ops.add("GrabarNuevaPArtida", &cuadroOponenteScript::GrabarNuevaPArtida);
    ops.add("CancelarMiSolicitud", &cuadroOponenteScript::CancelarMiSolicitud);
    ops.add("JugarPartidaDesdeSlot", &cuadroOponenteScript::JugarPartidaDesdeSlot);
    ops.add("BorrarJugadaActiva", &cuadroOponenteScript::BorrarJugadaActiva);
    ops.add("actualizarSlot", &cuadroOponenteScript::actualizarSlot);
}

// Skips an unset object and one without a text, so a slot with only some of its labels set still
// fills the rest.
void cuadroOponenteScript::escribir(engine::GameObject* o, const std::string& texto) {
    if (o)
        if (auto* t = o->getOrNull<engine::Text>()) t->text = texto;
}

void cuadroOponenteScript::start() {
    // Nothing shows until the server has said what the slot holds.
    for (engine::GameObject* o : {botonAgregar, solicitudEnviadaBoton, cuadroOponentee})
        if (o) o->setActive(false);
    manejadorScript& m = elManejador(*this);
    // The request-sent check and the two fill reads go out side by side.
    const std::uint64_t solicitud =
        startRoutine(m.RedVerificarSolicitudesEnviadas(std::to_string(posicion), m.jugador.idPlayer, this));
    const auto [anfitrion, invitado] = obtenerJugadasEnCurso();
    startRoutine(mostrarAlResponder(solicitud, anfitrion, invitado));
}

engine::Routine cuadroOponenteScript::mostrarAlResponder(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    // A read counts as answered once its routine has ended, whatever it brought, so a slot without
    // a match does not wait forever.
    co_await engine::waitUntil([this, a, b, c] { return !routineRunning(a) && !routineRunning(b) && !routineRunning(c); });
    // Set ahead of the early return: VerificarSiEstaLibre needs it even when the match box is
    // already up.
    respondio_ = true;
    if (cuadroOponentee && cuadroOponentee->activeSelf()) co_return;  // the match box replaces both
    if (botonAgregar) botonAgregar->setActive(!enviada_);
    if (solicitudEnviadaBoton) solicitudEnviadaBoton->setActive(enviada_);
}

std::pair<std::uint64_t, std::uint64_t> cuadroOponenteScript::obtenerJugadasEnCurso() {
    manejadorScript& m = elManejador(*this);
    // The player may be host or guest of the match in this slot, so both sides are asked. The
    // braces run left to right, so the pair is host read first, guest read second.
    return {startRoutine(m.RedObtenerDatosJugador1(m.jugador.idPlayer, std::to_string(posicion))),
            startRoutine(m.RedObtenerDatosJugador2(m.jugador.idPlayer, std::to_string(posicion)))};
}

// The ids are dropped because nobody waits here: whatever the reads store is picked up by
// completarCuadroSlot on a later frame.
void cuadroOponenteScript::actualizarSlot() { obtenerJugadasEnCurso(); }

bool cuadroOponenteScript::VerificarSiEstaLibre() const { return respondio_ && !usado; }

void cuadroOponenteScript::ponerSolicitudEnviada(bool enviada) {
    enviada_ = enviada;
    // A match in play answers "none" here: the fill reads keep the slot held.
    usado = usado || enviada;
}

// Takes a copy of the record and marks the slot as held; it draws nothing. Side 1 is the player
// who asked for the match, side 2 the one who received it. While the box is showing, a new copy
// changes the fields but not the texts, because completarCuadroSlot returns early.
void cuadroOponenteScript::completarDesdeServidor(const net::Desafioo& p, bool anfitrion) {
    usado = true;
    esAnfitrionEnEsteSlot = anfitrion;
    _slot = std::to_string(posicion);
    _idTorneo = p.id;
    _idPersona2 = p.jugador2recibe;
    _nivel2 = p.jugador2nivel;
    _puntaje2 = p.jugador2puntaje;
    _nombre2 = p.nombre2;
    _quienjugo = p.quienjugo;
    _cantidadJugadas2 = p.cantidadjugadas2;
    _avatar2 = p.avatar2;
    _puntaje1 = p.jugador1puntaje;
    _nivel1 = p.jugador1nivel;
    _cantidadJugadas1 = p.cantidadjugadas1;
    _nombre1 = p.nombre1;
    _idPersona1 = p.jugador1solicita;
    _avatar1 = p.avatar1;
}

void cuadroOponenteScript::update() {
    completarCuadroSlot();
    time += deltaTime();
    // With cadaCuanto at 7, the refresh falls on the first frame whose total passes 7 s, and the
    // count then restarts from 0.
    if (time <= cadaCuanto) return;
    time = 0;
    if (cuadroOponentee && cuadroOponentee->activeSelf()) verificarSiLeTocaJugarFuncion();
    else obtenerJugadasEnCurso();
}

void cuadroOponenteScript::verificarSiLeTocaJugarFuncion() {
    manejadorScript& m = elManejador(*this);
    // Asks only while the player himself made the last move. Once leTocaJugar has put "NADIE"
    // there, the ids no longer match and the asking stops.
    if (_quienjugo == m.jugador.idPlayer) startRoutine(m.RedLeTocaONoLeTocaJugarFuncion(_idTorneo, _slot));
}

void cuadroOponenteScript::mostrarTurno(bool miTurno) {
    if (estado) {
        auto& t = estado->get<engine::Text>();
        t.text = miTurno ? kTuTurno : kTurnoDelOponente;
        t.color = miTurno ? kColorTuTurno : kColorTurnoDelOponente;
    }
    if (botonPlay) botonPlay->setActive(miTurno);
}

void cuadroOponenteScript::completarCuadroSlot() {
    if (!cuadroOponentee || cuadroOponentee->activeSelf()) return;
    const std::string& yo = elManejador(*this).jugador.idPlayer;
    // An empty id never counts as a match, so a slot not yet filled, or one just cleared by
    // BorrarJugadaActiva, stays closed.
    const bool anfitrion = !_idPersona1.empty() && _idPersona1 == yo;
    const bool invitado = !_idPersona2.empty() && _idPersona2 == yo;
    if (!anfitrion && !invitado) return;
    // The host sees the guest as his opponent, the guest the host.
    escribir(nombreOponente, anfitrion ? _nombre2 : _nombre1);
    escribir(tuPuntaje, "Tu Puntaje: " + (anfitrion ? _puntaje1 : _puntaje2));
    escribir(puntajeOponente, "Puntaje Oponente: " + (anfitrion ? _puntaje2 : _puntaje1));
    if (jugadasDelOponente) jugadasDelOponente->text = anfitrion ? _cantidadJugadas2 : _cantidadJugadas1;
    if (jugadasMias) jugadasMias->text = anfitrion ? _cantidadJugadas1 : _cantidadJugadas2;
    ponerImagen(anfitrion ? 2 : 1);
    const std::string& mio = anfitrion ? _idPersona1 : _idPersona2;
    // _quienjugo names whoever rolled last. With host "7", guest "9" and _quienjugo "9", the host
    // sees his own turn and the guest sees the opponent's; "NADIE" gives the turn to whoever is
    // looking.
    mostrarTurno(_quienjugo == "NADIE" || _quienjugo != mio);
    // The match box takes the slot: no add button, no marker beside it.
    cuadroOponentee->setActive(true);
    if (botonAgregar) botonAgregar->setActive(false);
    if (solicitudEnviadaBoton) solicitudEnviadaBoton->setActive(false);
    // Playing and deleting each switch their own button off, so a box that opens again has to
    // switch both back on.
    for (engine::GameObject* b : {botonPlay, botonBorrar})
        if (b) b->get<engine::Button>().interactable = true;
}

void cuadroOponenteScript::leTocaJugar() {
    _quienjugo = "NADIE";
    mostrarTurno(true);
}

void cuadroOponenteScript::ponerImagen(int x) {
    // An x other than 1 or 2, or an avatar number without a picture, leaves the picture shown as
    // it was.
    if (!imagen || (x != 1 && x != 2)) return;
    if (const std::string* foto = fotoDeAvatar(sprites, x == 2 ? _avatar2 : _avatar1)) imagen->picture = *foto;
}

void cuadroOponenteScript::GrabarNuevaPArtida() {
    if (botonAgregar) botonAgregar->get<engine::Button>().interactable = false;
    elManejador(*this).redGrabarNuevaPartida(posicion);
    // Held from the press on, without waiting for the server, so that the slot is not taken for
    // free in the meantime.
    usado = true;
    if (botonAgregar) botonAgregar->setActive(false);
    if (solicitudEnviadaBoton) solicitudEnviadaBoton->setActive(true);
}

void cuadroOponenteScript::CancelarMiSolicitud() {
    elManejador(*this).RedCancelarMiSolicitud(posicion);
    // Held until the list opens again: a slot just withdrawn is not offered to a challenge.
    if (botonAgregar) {
        botonAgregar->setActive(true);
        botonAgregar->get<engine::Button>().interactable = true;
    }
    if (solicitudEnviadaBoton) solicitudEnviadaBoton->setActive(false);
}

void cuadroOponenteScript::JugarPartidaDesdeSlot() {
    if (botonPlay) botonPlay->get<engine::Button>().interactable = false;
    // The board works on the manager's record and not on this slot, so the whole copy must be in
    // place before the scene changes.
    EstadoPartida& p = elManejador(*this).partida;
    p.M_idTorneo = _idTorneo;
    p.M_idPersona2 = _idPersona2;
    p.M_nivel2 = _nivel2;
    p.M_puntaje2 = _puntaje2;
    p.M_nombre2 = _nombre2;
    p.M_quienjugo = _quienjugo;
    p.M_cantidadJugadas2 = _cantidadJugadas2;
    p.M_avatar2 = _avatar2;
    p.M_puntaje1 = _puntaje1;
    p.M_nivel1 = _nivel1;
    p.M_cantidadJugadas1 = _cantidadJugadas1;
    p.M_nombre1 = _nombre1;
    p.M_idPersona1 = _idPersona1;
    p.M_avatar1 = _avatar1;
    loadScene(escena::Redindicadornivel);
}

void cuadroOponenteScript::BorrarJugadaActiva() {
    if (botonBorrar) botonBorrar->get<engine::Button>().interactable = false;
    elManejador(*this).RedCerrarJuego(_idTorneo);
    // Without clearing both ids, completarCuadroSlot would open the box again on the next frame
    // from the old copy.
    _idPersona1.clear();
    _idPersona2.clear();
    if (cuadroOponentee) cuadroOponentee->setActive(false);
    if (solicitudEnviadaBoton) solicitudEnviadaBoton->setActive(false);
    if (botonAgregar) {
        botonAgregar->setActive(true);
        botonAgregar->get<engine::Button>().interactable = true;
    }
}

}  // namespace game
