// The manager's lifecycle, its fields for the driver, and its own small operations: saving the
// player state and the match counters.
#include "game/manager/manejadorScript.h"

#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/runtime.h"
#include "game/manager/servidor.h"

namespace game {

// This pointer names the one manager that lives across scenes: the first to start claims it, keeps
// its object alive through scene changes, loads the identity and exposes the state under plain
// names. A later manager destroys itself and leaves pointer and state alone. Saves have two
// targets: the device is written on each full save, while the server is skipped as long as
// copiaPendiente says its copy has not been read. The counters at the end work on the question
// state that the question operations fill.
manejadorScript* manejadorScript::objeto = nullptr;

// The strings are the names under which callers reach these methods, so renaming a method does not
// require changing its string, but changing a string breaks whoever calls by it.
void manejadorScript::registerOperations(engine::Operations& ops) {
    ops.add("actualizarDatosUsuario", &manejadorScript::actualizarDatosUsuario);
    ops.add("actualizaEstrellas", &manejadorScript::actualizaEstrellas);
    ops.add("RedactualizarModoNormal", &manejadorScript::RedactualizarModoNormal);
    ops.add("SumarConteoCorrecto", &manejadorScript::SumarConteoCorrecto);
    ops.add("SumarConteoIncorrecto", &manejadorScript::SumarConteoIncorrecto);
    ops.add("verificarConteo", &manejadorScript::verificarConteo);
    ops.add("verificarSiExiste", &manejadorScript::verificarSiExiste);
    ops.add("inventar2", &manejadorScript::inventar2);
    ops.add("leerDatos2", &manejadorScript::leerDatos2);
    ops.add("leerDatos", &manejadorScript::leerDatos);
    ops.add("leerNivel", &manejadorScript::leerNivel);
    // The win panel of the match question sends the side's update by name.
    ops.add("redActualizarJugada1", &manejadorScript::redActualizarJugada1);
    ops.add("redActualizarJugada2", &manejadorScript::redActualizarJugada2);
    ops.add("redActualizarJugada1SinNivel", &manejadorScript::redActualizarJugada1SinNivel);
    ops.add("redActualizarJugada2SinNivel", &manejadorScript::redActualizarJugada2SinNivel);
    ops.add("RedCerrarJuegoYPonerGanador", &manejadorScript::RedCerrarJuegoYPonerGanador);
    ops.add("RedEliminarMisPartidasViejasFuncion", &manejadorScript::RedEliminarMisPartidasViejasFuncion);
}

void manejadorScript::start() {
    if (objeto && objeto != this) {
        // The start scene was loaded again: the first manager and its state stay.
        destroy(gameObject());
        // Leaves before anything is claimed or exposed, so the duplicate never becomes `objeto`
        // and the names keep pointing at the first manager's state.
        return;
    }
    objeto = this;
    scene().surviveSceneChanges(gameObject());
    prefs().markSecret(pref::clave);
    cargarIdentidad();
    exponerCampos();
}

void manejadorScript::onDestroy() {
    // The test matters for a duplicate: its destruction must not clear the pointer to the manager
    // that stays.
    if (objeto == this) objeto = nullptr;
}

manejadorScript::~manejadorScript() {
    // Covers an object that is deleted without onDestroy having run; after onDestroy the test
    // fails and nothing happens.
    if (objeto == this) objeto = nullptr;
}

// The exposed names do not carry the group they come from (jugador, pregunta, tabla and so on), so
// a new field needs a name that no other group uses. The spelling is part of the contract with the
// reader, odd forms included.
void manejadorScript::exponerCampos() {
    // Player state.
    exposeField("idPlayer", jugador.idPlayer);
    exposeField("level", jugador.level);
    exposeField("estrellas", jugador.estrellas);
    exposeField("tijeras", jugador.tijeras);
    exposeField("bombas", jugador.bombas);
    exposeField("puntaje", jugador.puntaje);
    exposeField("nombreUsuario", jugador.nombreUsuario);
    exposeField("avatar", jugador.avatar);
    // Typing and question state.
    exposeField("cantidadMaxLetra", pregunta.cantidadMaxLetra);
    exposeField("contadorLetra", pregunta.contadorLetra);
    exposeField("pregunta01", pregunta.pregunta01);
    exposeField("idPregunta", pregunta.idPregunta);
    exposeField("conteoPalabras", pregunta.conteoPalabras);
    exposeField("conteoCorrecto", pregunta.conteoCorrecto);
    exposeField("conteoIncorrecto", pregunta.conteoIncorrecto);
    exposeField("palabraManejador", pregunta.palabraManejador);
    // Leaderboard.
    exposeField("posicionPersonajeNumero", tabla.posicionPersonajeNumero);
    exposeField("posicionPersonajeUsuario", tabla.posicionPersonajeUsuario);
    exposeField("posicionPersonajePuntaje", tabla.posicionPersonajePuntaje);
    exposeField("posicionPeronajeAvatar", tabla.posicionPeronajeAvatar);
    exposeField("nombreArriba", tabla.nombreArriba);
    exposeField("puntajeArriba", tabla.puntajeArriba);
    exposeField("avatarArriba", tabla.avatarArriba);
    exposeField("nombreAbajo", tabla.nombreAbajo);
    exposeField("puntajeAbajo", tabla.puntajeAbajo);
    exposeField("avatarAbajo", tabla.avatarAbajo);
    exposeField("posiNumero", tabla.posiNumero);
    exposeField("posiNombre", tabla.posiNombre);
    exposeField("posiPuntaje", tabla.posiPuntaje);
    exposeField("posiAvatar", tabla.posiAvatar);
    exposeField("copiaPosicion", tabla.copiaPosicion);
    exposeField("visitaPosiciones", tabla.visitaPosiciones);
    exposeField("mejoresTerminadas", tabla.mejoresTerminadas);
    exposeField("arribaTerminadas", tabla.arribaTerminadas);
    exposeField("abajoTerminadas", tabla.abajoTerminadas);
    // Hand-over values.
    exposeField("estrellasNecesarias", traspaso.estrellasNecesarias);
    exposeField("Silencio", traspaso.Silencio);
    exposeField("pasoNivel", traspaso.pasoNivel);
    exposeField("terminaLos60Niveles", traspaso.terminaLos60Niveles);
    exposeField("monedasGanadas", traspaso.monedasGanadas);
    exposeField("preguntaDesdeMapa", traspaso.preguntaDesdeMapa);
    // Online match.
    exposeField("posibleIdTorneo", partida.posibleIdTorneo);
    exposeField("posibleOponente", partida.posibleOponente);
    exposeField("posibleAvatar", partida.posibleAvatar);
    exposeField("posibleNombre", partida.posibleNombre);
    exposeField("esAnfitrion", partida.esAnfitrion);
    exposeField("slotActivo", partida.slotActivo);
    exposeField("M_slot", partida.M_slot);
    exposeField("M_anfitrion", partida.M_anfitrion);
    exposeField("M_idTorneo", partida.M_idTorneo);
    exposeField("M_idPersona1", partida.M_idPersona1);
    exposeField("M_idPersona2", partida.M_idPersona2);
    exposeField("M_nivel1", partida.M_nivel1);
    exposeField("M_nivel2", partida.M_nivel2);
    exposeField("M_puntaje1", partida.M_puntaje1);
    exposeField("M_puntaje2", partida.M_puntaje2);
    exposeField("M_nombre1", partida.M_nombre1);
    exposeField("M_nombre2", partida.M_nombre2);
    exposeField("M_cantidadJugadas1", partida.M_cantidadJugadas1);
    exposeField("M_cantidadJugadas2", partida.M_cantidadJugadas2);
    exposeField("M_avatar1", partida.M_avatar1);
    exposeField("M_avatar2", partida.M_avatar2);
    exposeField("M_quienjugo", partida.M_quienjugo);
    exposeField("cantidadSlots", partida.cantidadSlots);
    exposeField("RedLlegoALaFinal", partida.RedLlegoALaFinal);
    exposeField("activarRivalidad", partida.activarRivalidad);
    exposeField("jugamosConOponente", partida.jugamosConOponente);
    // Downloaded lists.
    exposeField("listaDePreguntas", listas.listaDePreguntas);
    exposeField("listaDeRespuestas", listas.listaDeRespuestas);
    exposeField("listaDeMisPartidasJugando", listas.listaDeMisPartidasJugando);
    exposeField("listaContrincantePendiente", listas.listaContrincantePendiente);
    exposeField("listaDeMisPartidasPendiente", listas.listaDeMisPartidasPendiente);
    exposeField("listaDeLasPosicionesMejores", listas.listaDeLasPosicionesMejores);
    exposeField("listaDeLasPosicionesArriba", listas.listaDeLasPosicionesArriba);
    exposeField("listaDeLasPosicionesAbajo", listas.listaDeLasPosicionesAbajo);
    exposeField("listaDeAmighosYEnemigos", listas.listaDeAmighosYEnemigos);
}

// The manager's methods get the server through here, so the choice of server lies in one place.
net::Api& manejadorScript::red() { return servidor(); }

// ---- own operations ---------------------------------------------------------------------------

void manejadorScript::actualizarDatosUsuario() {
    const EstadoJugador& j = jugador;
    // Only the send depends on this test. The device copy below is written either way, so progress
    // made before the server's copy is read is not lost.
    if (!copiaPendiente())
        red().actualizarDatosUsuario(j.idPlayer, j.nombreUsuario, j.estrellas, j.puntaje, avatarParaGuardar(), j.level,
                                     j.tijeras, j.bombas);
    anotarEnPreferencias();
}

// Stores the avatar as it is, even empty; the replacement by "0" applies to what goes to the
// server, not to the device.
void manejadorScript::anotarEnPreferencias() {
    engine::Preferences& p = prefs();
    p.setString(pref::nombreP, jugador.nombreUsuario);
    p.setInt(pref::estrellasP, jugador.estrellas);
    p.setInt(pref::puntajeP, jugador.puntaje);
    p.setInt(pref::levelP, jugador.level);
    p.setInt(pref::tijerasP, jugador.tijeras);
    p.setInt(pref::bombasP, jugador.bombas);
    p.setString(pref::avatarP, jugador.avatar);
}

// The server keeps "0" for a player who has not chosen a numbered avatar.
std::string manejadorScript::avatarParaGuardar() const { return jugador.avatar.empty() ? "0" : jugador.avatar; }

// Until the server's copy has been read, nothing goes out that could lower it.
bool manejadorScript::copiaPendiente() {
    // A missing or zero entry means that nothing is pending. Any other value holds back the three
    // sends that ask here: the full save, the stars, and the stars with points.
    if (prefs().getInt(pref::copiaPendiente) == 0) return false;
    engine::debugLog("sin la copia del servidor el guardado queda en el dispositivo");
    return true;
}

void manejadorScript::actualizaEstrellas() {
    // Sends the stars alone and writes nothing on the device; when the send is held back, the new
    // value lives in `jugador` until actualizarDatosUsuario or anotarEnPreferencias stores it.
    if (!copiaPendiente()) red().actualizarEstrellas(jugador.idPlayer, jugador.estrellas);
}

void manejadorScript::anotarPremioSiFalta() {
    // Written once, from the level the player has at that moment. An existing entry is left alone,
    // so calling this again after the level has risen does not change the record.
    if (!prefs().hasKey(pref::premio60P)) prefs().setInt(pref::premio60P, pref::premioPagadoHasta(jugador.level));
}

void manejadorScript::RedactualizarModoNormal() {
    if (!copiaPendiente()) red().RedActualizarNormal(jugador.idPlayer, jugador.estrellas, jugador.puntaje);
}

void manejadorScript::SumarConteoCorrecto() { ++pregunta.conteoCorrecto; }

bool manejadorScript::SumarConteoIncorrecto() {
    ++pregunta.conteoIncorrecto;
    // True exactly on the third wrong answer: the second gives false, the third true, the fourth
    // false again. A caller therefore gets the signal once per count and must act on it then.
    return pregunta.conteoIncorrecto == 3;
}

// Meaningful only after recuperarRespuestas has set the number of answers: before that both counts
// can be zero, which compares as complete. With 5 answers it turns true at the fifth correct one.
bool manejadorScript::verificarConteo() { return pregunta.conteoPalabras == pregunta.conteoCorrecto; }

// ---- finding the manager ------------------------------------------------------------------

manejadorScript& elManejador(const engine::Behaviour& quien) {
    // Looks the manager up by its object's name and not through `objeto`, so the object must keep
    // the name "Manejador". This form returns a reference and is for callers that cannot work
    // without the manager.
    return quien.find<manejadorScript>("Manejador");
}

manejadorScript* elManejadorOrNull(const engine::Behaviour& quien) {
    // For callers that can run without a manager; they must test the result for null before use.
    return quien.findOrNull<manejadorScript>("Manejador");
}

}  // namespace game
