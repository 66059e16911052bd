// The manager's lifecycle, its fields for the driver, and its own small operations: saving the
// player state and the match counters.
#include "game/manager/manejadorScript.h"

#include "engine/preferences.h"
#include "engine/runtime.h"
#include "game/manager/servidor.h"

namespace game {

manejadorScript* manejadorScript::objeto = nullptr;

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
}

void manejadorScript::start() {
    if (objeto && objeto != this) {
        // The start scene was loaded again: the first manager and its state stay.
        destroy(gameObject());
        return;
    }
    objeto = this;
    scene().surviveSceneChanges(gameObject());
    prefs().markSecret(pref::clave);
    exponerCampos();
}

void manejadorScript::onDestroy() {
    if (objeto == this) objeto = nullptr;
}

manejadorScript::~manejadorScript() {
    if (objeto == this) objeto = nullptr;
}

void manejadorScript::exponerCampos() {
    // Player state.
    exposeField("idPlayer", idPlayer);
    exposeField("level", level);
    exposeField("estrellas", estrellas);
    exposeField("tijeras", tijeras);
    exposeField("bombas", bombas);
    exposeField("puntaje", puntaje);
    exposeField("nombreUsuario", nombreUsuario);
    exposeField("avatar", avatar);
    // Typing and question state.
    exposeField("cantidadMaxLetra", cantidadMaxLetra);
    exposeField("contadorLetra", contadorLetra);
    exposeField("pregunta01", pregunta01);
    exposeField("idPregunta", idPregunta);
    exposeField("conteoPalabras", conteoPalabras);
    exposeField("conteoCorrecto", conteoCorrecto);
    exposeField("conteoIncorrecto", conteoIncorrecto);
    exposeField("palabraManejador", palabraManejador);
    // Leaderboard.
    exposeField("posicionPersonajeNumero", posicionPersonajeNumero);
    exposeField("posicionPersonajeUsuario", posicionPersonajeUsuario);
    exposeField("posicionPersonajePuntaje", posicionPersonajePuntaje);
    exposeField("posicionPeronajeAvatar", posicionPeronajeAvatar);
    exposeField("nombreArriba", nombreArriba);
    exposeField("puntajeArriba", puntajeArriba);
    exposeField("avatarArriba", avatarArriba);
    exposeField("nombreAbajo", nombreAbajo);
    exposeField("puntajeAbajo", puntajeAbajo);
    exposeField("avatarAbajo", avatarAbajo);
    exposeField("posiNumero", posiNumero);
    exposeField("posiNombre", posiNombre);
    exposeField("posiPuntaje", posiPuntaje);
    exposeField("posiAvatar", posiAvatar);
    exposeField("copiaPosicion", copiaPosicion);
    // Hand-over values.
    exposeField("estrellasNecesarias", estrellasNecesarias);
    exposeField("Silencio", Silencio);
    exposeField("pasoNivel", pasoNivel);
    exposeField("terminaLos60Niveles", terminaLos60Niveles);
    exposeField("monedasGanadas", monedasGanadas);
    // Online match.
    exposeField("posibleIdTorneo", posibleIdTorneo);
    exposeField("posibleOponente", posibleOponente);
    exposeField("posibleAvatar", posibleAvatar);
    exposeField("posibleNombre", posibleNombre);
    exposeField("esAnfitrion", esAnfitrion);
    exposeField("slotActivo", slotActivo);
    exposeField("M_slot", M_slot);
    exposeField("M_anfitrion", M_anfitrion);
    exposeField("M_idTorneo", M_idTorneo);
    exposeField("M_idPersona1", M_idPersona1);
    exposeField("M_idPersona2", M_idPersona2);
    exposeField("M_nivel1", M_nivel1);
    exposeField("M_nivel2", M_nivel2);
    exposeField("M_puntaje1", M_puntaje1);
    exposeField("M_puntaje2", M_puntaje2);
    exposeField("M_nombre1", M_nombre1);
    exposeField("M_nombre2", M_nombre2);
    exposeField("M_cantidadJugadas1", M_cantidadJugadas1);
    exposeField("M_cantidadJugadas2", M_cantidadJugadas2);
    exposeField("M_avatar1", M_avatar1);
    exposeField("M_avatar2", M_avatar2);
    exposeField("M_quienjugo", M_quienjugo);
    exposeField("cantidadSlots", cantidadSlots);
    exposeField("RedLlegoALaFinal", RedLlegoALaFinal);
    exposeField("activarRivalidad", activarRivalidad);
    exposeField("jugamosConOponente", jugamosConOponente);
    // Downloaded lists.
    exposeField("listaDePreguntas", listaDePreguntas);
    exposeField("listaDeRespuestas", listaDeRespuestas);
    exposeField("listaDeMisPartidasJugando", listaDeMisPartidasJugando);
    exposeField("listaContrincantePendiente", listaContrincantePendiente);
    exposeField("listaDeMisPartidasPendiente", listaDeMisPartidasPendiente);
    exposeField("listaDeLasPosicionesMejores", listaDeLasPosicionesMejores);
    exposeField("listaDeLasPosicionesArriba", listaDeLasPosicionesArriba);
    exposeField("listaDeLasPosicionesAbajo", listaDeLasPosicionesAbajo);
    exposeField("listaDeAmighosYEnemigos", listaDeAmighosYEnemigos);
}

net::Api& manejadorScript::red() { return servidor(); }

// ---- own operations ---------------------------------------------------------------------------

void manejadorScript::actualizarDatosUsuario() {
    red().actualizarDatosUsuario(idPlayer, nombreUsuario, estrellas, puntaje, level, tijeras, bombas);
    anotarEnPreferencias();
}

void manejadorScript::anotarEnPreferencias() {
    engine::Preferences& p = prefs();
    p.setString(pref::nombreP, nombreUsuario);
    p.setInt(pref::estrellasP, estrellas);
    p.setInt(pref::puntajeP, puntaje);
    p.setInt(pref::levelP, level);
    p.setInt(pref::tijerasP, tijeras);
    p.setInt(pref::bombasP, bombas);
}

void manejadorScript::actualizaEstrellas() { red().actualizarEstrellas(idPlayer, estrellas); }

void manejadorScript::RedactualizarModoNormal() { red().RedActualizarNormal(idPlayer, estrellas, puntaje); }

void manejadorScript::SumarConteoCorrecto() { ++conteoCorrecto; }

bool manejadorScript::SumarConteoIncorrecto() {
    ++conteoIncorrecto;
    return conteoIncorrecto == 3;
}

bool manejadorScript::verificarConteo() { return conteoPalabras == conteoCorrecto; }

// ---- finding the manager ------------------------------------------------------------------

manejadorScript& elManejador(const engine::Behaviour& quien) {
    return quien.find<manejadorScript>("Manejador");
}

manejadorScript* elManejadorOrNull(const engine::Behaviour& quien) {
    return quien.findOrNull<manejadorScript>("Manejador");
}

}  // namespace game
