// One call per server script, each building that script's form in the catalogue's order and
// using its request style. Send-only calls return nothing; blocking calls return a finished
// Request; awaited calls return a Request that a routine waits on.
//
//   1. player state and player data      4. rankings
//   2. questions, answers, wrong words    5. player-written questions
//   3. avatars                            6. online matches
//
// Parameters are named after the manager field or the operation parameter they carry.
// Integers go out as decimal text; every other value is sent as it is.
#pragma once

#include <initializer_list>
#include <string_view>

#include "net/client.h"
#include "net/reply.h"

namespace net {

class Api {
public:
    // `random` draws the "valor" of resGrabarRespuestas; a uniform [lo, hi) draw. When empty,
    // a generator seeded from the system is used.
    explicit Api(Client& client, RandomInt random = {});

    Client& client() { return client_; }

    // ---- 1. player state and player data ------------------------------------------------
    // Registers a new player id (awaited; only its error is looked at).
    Request grabarUsuarioNuevo(std::string_view usuario);
    // Saves the whole player state (send-only); `avatar` is the numbered avatar's text.
    void actualizarDatosUsuario(std::string_view idPlayer, std::string_view nombreUsuario, int estrellas, int puntaje,
                                std::string_view avatar, int level, int tijeras, int bombas);
    // Saves the stars alone (send-only).
    void actualizarEstrellas(std::string_view idPlayer, int estrellas);
    // Saves stars and score after a won match question (send-only).
    void RedActualizarNormal(std::string_view idPlayer, int estrellas, int puntaje);
    // The player's own record (blocking; ListadoUsuario).
    Request leerDatosUsuario(std::string_view idPlayer);
    // Any player's record by id (blocking; ListadoUsuario).
    Request leerDatosUsuario2(std::string_view iiiddP);
    // A random player other than the sender (blocking; ListadoUsuario).
    Request seleccionarUnUsuarioAlAzar(std::string_view idPlayer);
    // A player's data row (blocking; ListadoDeDatosPlayers).
    Request consultarDatosDeUnPlayer(std::string_view idPlayer);
    // The player's level (blocking; ListadoNiveles).
    Request leerNivel(std::string_view idPlayer);

    // ---- 2. questions, answers, wrong words ---------------------------------------------
    // Every question (awaited plain read; ListadoDePreguntas).
    Request traerTodasLasPreguntas0822();
    // Every answer (awaited plain read; ListadoDeRespuetas).
    Request traerTodasLasRespuestas0822();
    // A match question of the host's level tag when esAnfitrion, else of the guest's
    // (blocking; ListadoPregunta).
    Request mostrarPregunta(bool esAnfitrion, std::string_view M_nivel1, std::string_view M_nivel2);
    // The answers of a match question (blocking; ListadoRespuesta).
    Request recuperarLetras(std::string_view idPregunta);
    // Other players' wrong words for a question (blocking; ListadoRespuestaIncorrecta).
    Request traerRespuestasIncorrectas(std::string_view idpreguntita);
    // Stores a wrong word (send-only).
    void guardarPalabraIncorrecta(std::string_view idPregunta, std::string_view palabraIncorrecta,
                                  std::string_view idPlayer);

    // ---- 3. avatars ---------------------------------------------------------------------
    // Creates the avatar record (send-only); the form's fields are the record's members.
    void crearAvatar(const Avatar& avatar);
    // Updates the avatar record (send-only); the form's fields are the record's members.
    void actualizarAvatar(const Avatar& avatar);
    // The avatar rows of a player (awaited; ListadoDeAvatares).
    Request leerAvatares2(std::string_view miId);

    // ---- 4. rankings --------------------------------------------------------------------
    // The player's position (awaited; ListadoPosicionPersonaje).
    Request posicionPersonaje(std::string_view idPlayer);
    // Players above a score text (awaited; ListadoPosicionArriba).
    Request posicionesPersonajesDeArriba(std::string_view posicionPersonajePuntaje);
    // Players below a score text (awaited; ListadoPosicionAbajo).
    Request posicionesPersonajeDeAbajo(std::string_view posicionPersonajePuntaje);
    // The best three (awaited plain read; ListadoMejores).
    Request posicionesLasMejores();
    // The best positions (awaited plain read; ListadoDePosicionesEnTabla).
    Request buscarMejoresPosiciones();
    // Positions above a score (awaited; ListadoDePosicionesEnTabla).
    Request buscarPosicionesArriba11042022(int puntaje);
    // Positions below a score (awaited; ListadoDePosicionesEnTabla).
    Request buscarPosicionesAbajo11042022(int puntaje);
    // Friends and rivals (awaited; ListadoDeAmigosYEnemigos).
    Request obtenerAmigosyContrincantes(std::string_view idPlayer);

    // ---- 5. player-written questions ----------------------------------------------------
    // The highest question id in use (awaited plain read; ListadoidPreguntas).
    Request resLeeultimoIDPregunta();
    // Stores a written question (awaited; only the outcome is looked at).
    Request resGrabarNuevaPregunta(std::string_view idpregu, std::string_view pregu);
    // Stores one answer (awaited; only the outcome is looked at); "valor" is drawn from 1 to
    // 58 for each call.
    Request resGrabarRespuestas(std::string_view idpregu, std::string_view pala);

    // ---- 6. online matches --------------------------------------------------------------
    // Looks for an open challenge (awaited; ListadoOponentes).
    Request RedBuscarContrincante(std::string_view idPlayer);
    // Opens a challenge in a slot (send-only).
    void RedGrabarRegistro(std::string_view idPlayer, int internalNumber, std::string_view avatar,
                           std::string_view nombreUsuario);
    // Locks a challenge (send-only).
    void RedBloquearTorneo(std::string_view idTorneo);
    // Withdraws the player's challenge in a slot (send-only).
    void RedCancelarMiSolicitud(std::string_view idPlayer, int slot);
    // Whether a challenge is still open (blocking; ListadoExiste).
    Request RedVerificarABIERTO(std::string_view idDesafio);
    // Accepts a challenge as player 2 (send-only).
    void RedConfirmarPartida(std::string_view idDesafio, std::string_view idPlayer, std::string_view avatar,
                             std::string_view nombreUsuario, std::string_view posicion2);
    // The match record of a challenge (awaited; ListadoDesafios).
    Request RedObtenerDatosTorneo(std::string_view idDesafio);
    // Player 1's match in a slot (awaited; ListadoDesafios).
    Request RedObtenerDatosJugador1(std::string_view jugador1, std::string_view posicion1);
    // Player 2's match in a slot (awaited; ListadoDesafios).
    Request RedObtenerDatosJugador2(std::string_view jugador2, std::string_view posicion2);
    // Whether the player has a challenge out in a slot (awaited; ListadoExiste).
    Request RedObtenerSolicitudEnviada(std::string_view jugador1solicitaa, std::string_view posicion1);
    // Frees a locked challenge (send-only).
    void RedLiberarTorneo(std::string_view torneo);
    // Player 1's move with its level (send-only).
    void RedactualizarJugada1(std::string_view M_nivel1, std::string_view M_cantidadJugadas1,
                              std::string_view idPlayer, std::string_view M_idTorneo);
    // Player 2's move with its level (send-only).
    void RedActualizarJugada2(std::string_view M_nivel2, std::string_view M_cantidadJugadas2,
                              std::string_view idPlayer, std::string_view M_idTorneo);
    // Player 1's move without a level (send-only).
    void RedActualizarJugada1SinLevel(std::string_view M_cantidadJugadas1, std::string_view idPlayer,
                                      std::string_view M_idTorneo);
    // Player 2's move without a level (send-only).
    void RedActualizarJugada2SinLevel(std::string_view M_cantidadJugadas2, std::string_view idPlayer,
                                      std::string_view M_idTorneo);
    // Closes a match (send-only).
    void RedCerrarPartida(std::string_view idTorneoo);
    // Closes a match with the player as winner (awaited; only its status is looked at).
    Request RedCerrarTorneoYPonerGanador(std::string_view M_idTorneo, std::string_view idPlayer);
    // Host and guest of a match (blocking; ListadoAnfitrion).
    Request RedObtenerAnfitrion(std::string_view M_idTorneo);
    // Whether the player has already played the turn (awaited; ListadoExiste).
    Request RedDevolverSiYaJugo(std::string_view idPlayer, std::string_view idTorneoo);
    // Deletes the player's old matches (send-only).
    void redEliminarMisPartidasViejas092022(std::string_view idPlayer);
    // The player's matches being played (awaited; ListadoPartidas).
    Request redMisPartidasMenos3DiasJugando(std::string_view idPlayer);
    // Rivals' pending matches of the last minutes (awaited; ListadoPartidas).
    Request redConsultarContrincantePendienteMenos2Min(std::string_view idPlayer);
    // The player's own pending match (awaited; ListadoPartidas).
    Request redConsultarMiRegistroPendiente(std::string_view idPlayer);
    // Refreshes the date of a pending match (send-only).
    void redActualizarFechaDePendiente(std::string_view idPartidita);
    // Pending to pre-playing (send-only).
    void redActualizarPartidaPrejugando092022(std::string_view idPartidita, std::string_view idPlayer,
                                              std::string_view nombreUsuario);
    // Pre-playing to playing (send-only).
    void redActualizarPartidaPrejugandoAJugando(std::string_view idPartidita, std::string_view idPlayer);
    // Pre-playing back to pending (send-only).
    void redActualizarPartidaAPendiente(std::string_view idPartidita, std::string_view idPlayer);
    // Creates a pending match (send-only).
    void redCrearPartidaPendiente(std::string_view idPartidita, std::string_view idPlayer,
                                  std::string_view nombreUsuario);

private:
    using Values = std::initializer_list<std::string_view>;
    void send(std::string_view script, Values values);
    Request blocking(std::string_view script, Values values);
    Request awaited(std::string_view script, Values values);

    Client& client_;
    RandomInt random_;
};

}  // namespace net
