/*
 * Turns each typed call into the form of one named server script and passes it to the shared
 * Client. Most methods only list their values and go through send, blocking or awaited, which look
 * up the script, check its request style and build the form before choosing the Client call. The
 * avatar writes repeat those steps themselves because their form comes from a record. Values carry
 * no field names, so their order in each list decides which field they fill. The Client is held by
 * reference and must outlive this object.
 */
#include "net/api.h"

#include <memory>
#include <random>

#include "base/verify.h"

namespace net {
namespace {

// Finds the catalogue entry and checks that the caller's style agrees with it. The missing-entry
// check has to come first, because the style check reads through the pointer. Asking for a
// Blocking script through send, for example, fails the second check before any form is built.
const Script& scriptNamed(std::string_view name, Style style) {
    const Script* s = findScript(name);
    VERIFY(s, "script " + std::string(name) + " is missing from the catalogue");
    VERIFY(s->style == style, "script " + std::string(name) + " called in a style the catalogue does not give it");
    return *s;
}

// "valor" of a player-written answer: 1 to 58, both included.
constexpr int kValorMin = 1;
// Inclusive, while the random draw excludes its upper bound, so the caller of the draw adds 1.
constexpr int kValorMax = 58;

}  // namespace

// The body tests the member random_, not the parameter, which has already been moved from.
Api::Api(Client& client, RandomInt random) : client_(client), random_(std::move(random)) {
    if (!random_) {
        // Held by shared pointer so that copies of the lambda advance one common generator instead
        // of each repeating the same sequence. It also lets the lambda, whose call operator is
        // const, change the generator's state.
        auto engine = std::make_shared<std::mt19937>(std::random_device{}());
        // uniform_int_distribution includes both ends, hence hi - 1: a call with 1 and 59 yields 1
        // to 58. lo must be less than hi, or the distribution's range is invalid.
        random_ = [engine](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(*engine); };
    }
}

// Gives the caller no Request, so a method built on this cannot report an outcome through its
// return value.
void Api::send(std::string_view script, Values values) {
    const Script& s = scriptNamed(script, Style::SendOnly);
    client_.sendOnly(s, makeForm(s, values));
}

// The values are views into the caller's text. The form is built within this call, while
// temporaries made in the argument list still exist.
Request Api::blocking(std::string_view script, Values values) {
    const Script& s = scriptNamed(script, Style::Blocking);
    return client_.runBlocking(s, makeForm(s, values));
}

// The form is built before the request starts, so makeForm reads the caller's views before any
// waiting begins.
Request Api::awaited(std::string_view script, Values values) {
    const Script& s = scriptNamed(script, Style::Awaited);
    return client_.startAwaited(s, makeForm(s, values));
}

// ---- 1. player state and player data ----------------------------------------------------

Request Api::grabarUsuarioNuevo(std::string_view usuario) { return awaited("grabarUsuarioNuevo.php", {usuario}); }

// Eight values in a fixed order. Four neighbouring parameters are plain ints or numbers in text
// form, so a swapped pair would compile and be stored under the wrong field.
void Api::actualizarDatosUsuario(std::string_view idPlayer, std::string_view nombreUsuario, int estrellas,
                                 int puntaje, std::string_view avatar, int level, int tijeras, int bombas) {
    send("actualizarDatosUsuario.php", {idPlayer, nombreUsuario, decimal(estrellas), decimal(puntaje), avatar,
                                        decimal(level), decimal(tijeras), decimal(bombas)});
}

void Api::actualizarEstrellas(std::string_view idPlayer, int estrellas) {
    send("actualizarEstrellas.php", {idPlayer, decimal(estrellas)});
}

// Sends only stars and score; name, avatar, level, scissors and bombs are not part of this list,
// unlike in actualizarDatosUsuario.
void Api::RedActualizarNormal(std::string_view idPlayer, int estrellas, int puntaje) {
    send("RedActualizarNormal.php", {idPlayer, decimal(estrellas), decimal(puntaje)});
}

Request Api::leerDatosUsuario(std::string_view idPlayer) { return blocking("leerDatosUsuario.php", {idPlayer}); }
Request Api::leerDatosUsuario2(std::string_view iiiddP) { return blocking("leerDatosUsuario2.php", {iiiddP}); }
Request Api::seleccionarUnUsuarioAlAzar(std::string_view idPlayer) {
    return blocking("seleccionarUnUsuarioAlAzar.php", {idPlayer});
}
Request Api::consultarDatosDeUnPlayer(std::string_view idPlayer) {
    return blocking("consultarDatosDeUnPlayer.php", {idPlayer});
}
Request Api::leerNivel(std::string_view idPlayer) { return blocking("leerNivel.php", {idPlayer}); }

// ---- 2. questions, answers, wrong words -------------------------------------------------

Request Api::traerTodasLasPreguntas0822() { return awaited("traerTodasLasPreguntas0822.php", {}); }
// An empty list still passes through the catalogue lookup and the style check.
Request Api::traerTodasLasRespuestas0822() { return awaited("traerTodasLasRespuestas0822.php", {}); }

// The choice of side is made here and the script receives a single level. With esAnfitrion false,
// M_nivel2 is sent and M_nivel1 is ignored.
Request Api::mostrarPregunta(bool esAnfitrion, std::string_view M_nivel1, std::string_view M_nivel2) {
    return blocking("mostrarPregunta.php", {esAnfitrion ? M_nivel1 : M_nivel2});
}

Request Api::recuperarLetras(std::string_view idPregunta) { return blocking("recuperarLetras.php", {idPregunta}); }
Request Api::traerRespuestasIncorrectas(std::string_view idpreguntita) {
    return blocking("traerRespuestasIncorrectas.php", {idpreguntita});
}

void Api::guardarPalabraIncorrecta(std::string_view idPregunta, std::string_view palabraIncorrecta,
                                   std::string_view idPlayer) {
    send("guardarPalabraIncorrecta.php", {idPregunta, palabraIncorrecta, idPlayer});
}

// ---- 3. avatars -------------------------------------------------------------------------

void Api::crearAvatar(const Avatar& avatar) {
    // send takes a positional list, so the lookup and style check are repeated here for the
    // makeForm call that takes the whole avatar.
    const Script& s = scriptNamed("crearAvatar.php", Style::SendOnly);
    client_.sendOnly(s, makeForm(s, avatar));
}

void Api::actualizarAvatar(const Avatar& avatar) {
    // Same steps and same record type as crearAvatar; only the script name separates an update
    // from a creation.
    const Script& s = scriptNamed("actualizarAvatar.php", Style::SendOnly);
    client_.sendOnly(s, makeForm(s, avatar));
}

Request Api::leerAvatares2(std::string_view miId) { return awaited("leerAvatares2.php", {miId}); }

// ---- 4. rankings ------------------------------------------------------------------------

Request Api::posicionPersonaje(std::string_view idPlayer) { return awaited("posicionPersonaje.php", {idPlayer}); }
// The score is already text here and goes out unchanged, while buscarPosicionesArriba11042022
// takes an int and formats it.
Request Api::posicionesPersonajesDeArriba(std::string_view posicionPersonajePuntaje) {
    return awaited("posicionesPersonajesDeArriba.php", {posicionPersonajePuntaje});
}
Request Api::posicionesPersonajeDeAbajo(std::string_view posicionPersonajePuntaje) {
    return awaited("posicionesPersonajeDeAbajo.php", {posicionPersonajePuntaje});
}
Request Api::posicionesLasMejores() { return awaited("posicionesLasMejores.php", {}); }
Request Api::buscarMejoresPosiciones() { return awaited("buscarMejoresPosiciones.php", {}); }
Request Api::buscarPosicionesArriba11042022(int puntaje) {
    return awaited("buscarPosicionesArriba11042022.php", {decimal(puntaje)});
}
Request Api::buscarPosicionesAbajo11042022(int puntaje) {
    return awaited("buscarPosicionesAbajo11042022.php", {decimal(puntaje)});
}
Request Api::obtenerAmigosyContrincantes(std::string_view idPlayer) {
    return awaited("obtenerAmigosyContrincantes.php", {idPlayer});
}

// ---- 5. player-written questions --------------------------------------------------------

Request Api::resLeeultimoIDPregunta() { return awaited("resLeeultimoIDPregunta.php", {}); }

// The id is chosen by the caller and not checked here. The answers are stored separately through
// resGrabarRespuestas, which takes an id of its own for each call.
Request Api::resGrabarNuevaPregunta(std::string_view idpregu, std::string_view pregu) {
    return awaited("resGrabarNuevaPregunta.php", {idpregu, pregu});
}

Request Api::resGrabarRespuestas(std::string_view idpregu, std::string_view pala) {
    // The bound passed is 58 + 1 = 59, so 58 can still be drawn. Each call draws again, so
    // repeating a call for the same answer may send another number.
    return awaited("resGrabarRespuestas.php", {idpregu, pala, decimal(random_(kValorMin, kValorMax + 1))});
}

// ---- 6. online matches ------------------------------------------------------------------

Request Api::RedBuscarContrincante(std::string_view idPlayer) {
    return awaited("RedBuscarContrincante.php", {idPlayer});
}

void Api::RedGrabarRegistro(std::string_view idPlayer, int internalNumber, std::string_view avatar,
                            std::string_view nombreUsuario) {
    send("RedGrabarRegistro.php", {idPlayer, decimal(internalNumber), avatar, nombreUsuario});
}

void Api::RedBloquearTorneo(std::string_view idTorneo) { send("RedBloquearTorneo.php", {idTorneo}); }

// The slot is an int here and in RedGrabarRegistro, but the queries by player and slot below take
// it as text.
void Api::RedCancelarMiSolicitud(std::string_view idPlayer, int slot) {
    send("RedCancelarMiSolicitud.php", {idPlayer, decimal(slot)});
}

Request Api::RedVerificarABIERTO(std::string_view idDesafio) { return blocking("RedVerificarABIERTO.php", {idDesafio}); }

// Five text values in a row: the compiler cannot notice two of them exchanged, so callers must
// keep this order.
void Api::RedConfirmarPartida(std::string_view idDesafio, std::string_view idPlayer, std::string_view avatar,
                              std::string_view nombreUsuario, std::string_view posicion2) {
    send("RedConfirmarPartida.php", {idDesafio, idPlayer, avatar, nombreUsuario, posicion2});
}

Request Api::RedObtenerDatosTorneo(std::string_view idDesafio) {
    return awaited("RedObtenerDatosTorneo.php", {idDesafio});
}
// Differs from RedObtenerDatosJugador2 only in the script, so the caller must already know which
// side the player is on.
Request Api::RedObtenerDatosJugador1(std::string_view jugador1, std::string_view posicion1) {
    return awaited("RedObtenerDatosJugador1.php", {jugador1, posicion1});
}
Request Api::RedObtenerDatosJugador2(std::string_view jugador2, std::string_view posicion2) {
    return awaited("RedObtenerDatosJugador2.php", {jugador2, posicion2});
}
Request Api::RedObtenerSolicitudEnviada(std::string_view jugador1solicitaa, std::string_view posicion1) {
    return awaited("RedObtenerSolicitudEnviada.php", {jugador1solicitaa, posicion1});
}

void Api::RedLiberarTorneo(std::string_view torneo) { send("RedLiberarTorneo.php", {torneo}); }

// The level comes first and the match id last. RedActualizarJugada2 keeps the same order for the
// other side.
void Api::RedactualizarJugada1(std::string_view M_nivel1, std::string_view M_cantidadJugadas1,
                               std::string_view idPlayer, std::string_view M_idTorneo) {
    send("RedactualizarJugada1.php", {M_nivel1, M_cantidadJugadas1, idPlayer, M_idTorneo});
}
void Api::RedActualizarJugada2(std::string_view M_nivel2, std::string_view M_cantidadJugadas2,
                               std::string_view idPlayer, std::string_view M_idTorneo) {
    send("RedActualizarJugada2.php", {M_nivel2, M_cantidadJugadas2, idPlayer, M_idTorneo});
}
// Three values against four in RedactualizarJugada1: the level is left out of the list, not sent
// as empty text.
void Api::RedActualizarJugada1SinLevel(std::string_view M_cantidadJugadas1, std::string_view idPlayer,
                                       std::string_view M_idTorneo) {
    send("RedActualizarJugada1SinLevel.php", {M_cantidadJugadas1, idPlayer, M_idTorneo});
}
void Api::RedActualizarJugada2SinLevel(std::string_view M_cantidadJugadas2, std::string_view idPlayer,
                                       std::string_view M_idTorneo) {
    send("RedActualizarJugada2SinLevel.php", {M_cantidadJugadas2, idPlayer, M_idTorneo});
}

void Api::RedCerrarPartida(std::string_view idTorneoo) { send("RedCerrarPartida.php", {idTorneoo}); }
// Match id first, player second, and unlike RedCerrarPartida it returns a Request the caller can
// wait on.
Request Api::RedCerrarTorneoYPonerGanador(std::string_view M_idTorneo, std::string_view idPlayer) {
    return awaited("RedCerrarTorneoYPonerGanador.php", {M_idTorneo, idPlayer});
}

Request Api::RedObtenerAnfitrion(std::string_view M_idTorneo) {
    return blocking("RedObtenerAnfitrion.php", {M_idTorneo});
}
// Player first, match second, the reverse of RedCerrarTorneoYPonerGanador. Both are text, so a
// mix-up compiles.
Request Api::RedDevolverSiYaJugo(std::string_view idPlayer, std::string_view idTorneoo) {
    return awaited("RedDevolverSiYaJugo.php", {idPlayer, idTorneoo});
}

void Api::redEliminarMisPartidasViejas092022(std::string_view idPlayer) {
    send("redEliminarMisPartidasViejas092022.php", {idPlayer});
}
Request Api::redMisPartidasMenos3DiasJugando(std::string_view idPlayer) {
    return awaited("redMisPartidasMenos3DiasJugando.php", {idPlayer});
}
Request Api::redConsultarContrincantePendienteMenos2Min(std::string_view idPlayer) {
    return awaited("redConsultarContrincantePendienteMenos2Min.php", {idPlayer});
}
Request Api::redConsultarMiRegistroPendiente(std::string_view idPlayer) {
    return awaited("redConsultarMiRegistroPendiente.php", {idPlayer});
}

void Api::redActualizarFechaDePendiente(std::string_view idPartidita) {
    send("redActualizarFechaDePendiente.php", {idPartidita});
}
// Carries the player's name along with both ids; the two later state changes send the ids alone.
void Api::redActualizarPartidaPrejugando092022(std::string_view idPartidita, std::string_view idPlayer,
                                               std::string_view nombreUsuario) {
    send("redActualizarPartidaPrejugando092022.php", {idPartidita, idPlayer, nombreUsuario});
}
void Api::redActualizarPartidaPrejugandoAJugando(std::string_view idPartidita, std::string_view idPlayer) {
    send("redActualizarPartidaPrejugandoAJugando.php", {idPartidita, idPlayer});
}
// Takes the same two values as redActualizarPartidaPrejugandoAJugando, so the script name alone
// decides whether the match goes forward or back.
void Api::redActualizarPartidaAPendiente(std::string_view idPartidita, std::string_view idPlayer) {
    send("redActualizarPartidaAPendiente.php", {idPartidita, idPlayer});
}
// The match id is supplied by the caller, and no Request comes back to confirm the creation.
void Api::redCrearPartidaPendiente(std::string_view idPartidita, std::string_view idPlayer,
                                   std::string_view nombreUsuario) {
    send("redCrearPartidaPendiente.php", {idPartidita, idPlayer, nombreUsuario});
}

}  // namespace net
