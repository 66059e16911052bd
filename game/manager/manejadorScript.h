// The game manager: the one long-lived object of the game, on the scene object "Manejador".
// It holds the player's state, the downloaded question and answer lists, the online match at
// hand and the hand-over values between screens, and it makes the game's server calls. The
// screens do their own screen work with what it reads (game/manager/pantallas.h).
//
//   1. scenes, preference keys, start-up constants
//   2. the field groups: player state; typing and question state; leaderboard; hand-over
//      values; online match; downloaded lists
//   3. the manager: its groups, lifecycle, operations (own, start-up, avatars, question play)
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "game/manager/identidad.h"
#include "net/client.h"
#include "net/reply.h"
#include "net/wire.h"

namespace net {
class Api;
}

namespace game {

class pantallaDePartida;
class casillaDePartida;
class buscadorDePartida;
class desafioDePartida;
class tablaFijaDePosiciones;

// ---- 1. scenes, preference keys, start-up constants -------------------------------------------

// Scenes by name: every screen the game moves between.
namespace escena {
inline constexpr const char* Login = "Login";
inline constexpr const char* seleccionAvatar = "seleccionAvatar";
inline constexpr const char* nombre = "nombre";
inline constexpr const char* yaExisteNombre = "yaExisteNombre";
inline constexpr const char* indicadornivel2 = "indicadornivel2";
inline constexpr const char* juego3 = "juego3";
inline constexpr const char* tienda = "tienda";
inline constexpr const char* hazTuPregunta = "hazTuPregunta";
inline constexpr const char* tablaPosiciones = "tablaPosiciones";
inline constexpr const char* RedBuscarOponente = "RedBuscarOponente";
inline constexpr const char* Redindicadornivel = "Redindicadornivel";
inline constexpr const char* RedJuego = "RedJuego";
}  // namespace escena

// Saved preferences: the player state lives under these keys and nowhere else on the device,
// plus the player's secret for the server and the mark of the last sixty-level prize paid.
namespace pref {
inline constexpr const char* name = "name";            // idPlayer, written once at registration
inline constexpr const char* nombreP = "nombreP";      // nombreUsuario
inline constexpr const char* estrellasP = "estrellasP";
inline constexpr const char* puntajeP = "puntajeP";
inline constexpr const char* levelP = "levelP";
inline constexpr const char* tijerasP = "tijerasP";
inline constexpr const char* bombasP = "bombasP";
inline constexpr const char* avatarP = "avatarP";      // avatar, the numbered avatar chosen
inline constexpr const char* clave = "clave";          // the bearer secret, written once at registration
// Set while the progress on the device did not come from a clean file and the server's copy
// has not been read yet: saves then stay on the device. Kept on disk, so a restart asks again.
inline constexpr const char* copiaPendiente = "copiaDelServidorPendiente";
// The last multiple of 60 whose prize the level map has paid: 0 at registration, the level
// rounded down to a multiple of 60 at a start that finds it missing.
inline constexpr const char* premio60P = "premio60P";
// What "premio60P" holds once the prize of `level` is paid: the level rounded down to a
// multiple of 60.
inline int premioPagadoHasta(int level) { return level / 60 * 60; }
// The id of a won match whose close has not reached the server yet; the match list sends it
// when it opens.
inline constexpr const char* cierrePendienteP = "cierrePendienteP";
}  // namespace pref

// Starting stock of a new player.
inline constexpr int kEstrellasIniciales = 3;
inline constexpr int kTijerasIniciales = 3;
inline constexpr int kBombasIniciales = 3;

// The start screen's notice while the server cannot be reached, and how often it retries.
inline constexpr const char* kAvisoSinConexion = "AvisoSinConexion";
inline constexpr const char* kTextoSinConexion = "No podemos conectar con el servidor. Reintentando…";
inline constexpr double kReintentoSegundos = 5.0;
// A registration refused as another player's id is made again under a new id this many times
// before the notice shows (and then once per retry).
inline constexpr int kRegistrosDeNuevo = 3;

// The match board: its squares are numbered 1 to this, and a square sent to the server is
// never past it.
inline constexpr int kCasillasDelTablero = 76;

// ---- 2. the field groups ------------------------------------------------------------------
// Each is exposed to the driver field by field under the field's own name (`get level`).

// Player state (saved, see pref above).
struct EstadoJugador {
    std::string idPlayer;
    int level = 0;
    int estrellas = 0;
    int tijeras = 0;
    int bombas = 0;
    int puntaje = 0;  // the score, which is also the coin balance
    std::string nombreUsuario;
    std::string avatar;  // the numbered avatar chosen, "1" to "11"; empty until one is
};

// Typing and question state of the current question screen.
struct EstadoPregunta {
    int cantidadMaxLetra = 0;  // a setting of the "Manejador" object
    int contadorLetra = 0;
    std::string pregunta01;
    std::string idPregunta;
    int conteoPalabras = 0;
    int conteoCorrecto = 0;
    int conteoIncorrecto = 0;
    std::vector<std::string> palabraManejador;
};

// Leaderboard state.
struct EstadoTabla {
    std::string posicionPersonajeNumero;
    std::string posicionPersonajeUsuario;
    std::string posicionPersonajePuntaje;
    std::string posicionPeronajeAvatar;
    std::vector<std::string> nombreArriba;
    std::vector<std::string> puntajeArriba;
    std::vector<std::string> avatarArriba;
    std::vector<std::string> nombreAbajo;
    std::vector<std::string> puntajeAbajo;
    std::vector<std::string> avatarAbajo;
    std::vector<std::string> posiNumero;
    std::vector<std::string> posiNombre;
    std::vector<std::string> posiPuntaje;
    std::vector<std::string> posiAvatar;
    std::string copiaPosicion;
    // Ours: the leaderboard visit the scrolling list's fetches answer, and the visit each of
    // them last ended for (0: none yet).
    int visitaPosiciones = 0;
    int mejoresTerminadas = 0;
    int arribaTerminadas = 0;
    int abajoTerminadas = 0;
};

// Hand-over values between screens.
struct Traspaso {
    int estrellasNecesarias = 0;
    bool Silencio = false;  // sound is off; not saved between runs
    bool pasoNivel = false;
    bool terminaLos60Niveles = false;
    int monedasGanadas = 0;
    bool preguntaDesdeMapa = false;  // ours: the question form was opened from the level map
};

// Online match state.
struct EstadoPartida {
    std::string posibleIdTorneo;
    std::string posibleOponente;
    std::string posibleAvatar;
    std::string posibleNombre;
    bool esAnfitrion = false;
    std::string slotActivo = "";
    std::string M_slot;
    std::string M_anfitrion;
    std::string M_idTorneo;
    std::string M_idPersona1;
    std::string M_idPersona2;
    std::string M_nivel1;
    std::string M_nivel2;
    std::string M_puntaje1;
    std::string M_puntaje2;
    std::string M_nombre1;
    std::string M_nombre2;
    std::string M_cantidadJugadas1;
    std::string M_cantidadJugadas2;
    std::string M_avatar1;
    std::string M_avatar2;
    std::string M_quienjugo;
    int cantidadSlots = 0;  // declared with the match fields; nothing reads or writes it
    bool RedLlegoALaFinal = false;
    bool activarRivalidad = false;
    bool jugamosConOponente = false;  // a setting of the "Manejador" object
};

// Downloaded lists: flat lists of text, several entries per server row, read through the views
// of game/manager/vistas.h.
struct ListasDescargadas {
    std::vector<std::string> listaDePreguntas;   // 3 per question: id, text, level tag
    std::vector<std::string> listaDeRespuestas;  // 14 per answer: id, question id, word, 10 forms, points
    std::vector<std::string> listaDeMisPartidasJugando;     // 16 per match
    std::vector<std::string> listaContrincantePendiente;    // 16 per match
    std::vector<std::string> listaDeMisPartidasPendiente;   // 16 per match
    std::vector<std::string> listaDeLasPosicionesMejores;   // 3 per row: nombre, puntaje, usuario
    std::vector<std::string> listaDeLasPosicionesArriba;    // 3 per row
    std::vector<std::string> listaDeLasPosicionesAbajo;     // 3 per row
    std::vector<std::string> listaDeAmighosYEnemigos;       // 2 per row: usuario, nombre
};

// A question a player wrote, as the form sends it: the text and the eight answer fields (empty
// ones are not stored).
struct PreguntaPropia {
    std::string pregunta;
    std::array<std::string, 8> respuestas;
};

// ---- 3. the manager -------------------------------------------------------------------------

class manejadorScript : public engine::Behaviour {
public:
    EstadoJugador jugador;
    EstadoPregunta pregunta;
    EstadoTabla tabla;
    Traspaso traspaso;
    EstadoPartida partida;
    ListasDescargadas listas;

    // The one live manager (empty until the first manager starts).
    static manejadorScript* objeto;

    // Lifecycle.
    void registerOperations(engine::Operations& ops) override;
    // The first manager survives every scene change; a later copy destroys its own object.
    void start() override;
    void onDestroy() override;
    ~manejadorScript() override;

    // Own operations.
    // Saves the player state: to the server (send-only) and to the preferences.
    void actualizarDatosUsuario();
    // Sends the stars alone (send-only); preferences untouched.
    void actualizaEstrellas();
    // Sends stars and score after a won match question (send-only); preferences untouched.
    void RedactualizarModoNormal();
    // conteoCorrecto += 1.
    void SumarConteoCorrecto();
    // conteoIncorrecto += 1; true when it is now exactly 3.
    bool SumarConteoIncorrecto();
    // True when every answer of the match question has been found.
    bool verificarConteo();

    // Start-up (game/manager/manejadorInicio.cpp).
    // Downloads every question into listaDePreguntas (a routine of the start screen).
    engine::Routine ObtenerTodasLasPreguntas();
    // Downloads every answer into listaDeRespuestas (a routine of the start screen).
    engine::Routine ObtenerTodasLasRespuestas();
    // New device (no identity): registers; otherwise loads the returning player.
    void verificarSiExiste();
    // Registers a new player, then opens the avatar editor (a routine of the manager). An id
    // the server refuses as another player's is replaced by a new one.
    engine::Routine inventar2();
    // A new player id: 32 lowercase hexadecimal digits from the operating system's randomness.
    std::string GenerateUUID();
    // Loads a returning player from the preferences, or from the server copy when they cannot
    // be read or did not come from a clean file.
    void leerDatos2(std::string id);
    // One player's record from the server (blocking); a failure when the reply cannot be read
    // or has no row.
    net::Result<net::Usuario> traerDatosDesdeBD(std::string iiiddP);
    // Another player drawn at random by the server (blocking); a failure as above.
    net::Result<net::Usuario> traerUsuarioRandomDatosDesdeBD();
    // A player's data row (blocking); a failure as above.
    net::Result<net::DatoPlayer> consultarDatosDePlayer(std::string idPlayer);
    // Refreshes the player from the server, then opens the menu (blocking).
    void leerDatos();
    // Refreshes the level from the server (blocking).
    void leerNivel();

    // Start-up state the start screen shows (ours: the notice and the kept copy).
    enum class Descarga { Nunca, EnCurso, Hecha, Fallida };
    Descarga estadoPreguntas() const { return estadoPreguntas_; }
    Descarga estadoRespuestas() const { return estadoRespuestas_; }
    // True when a copy of an earlier successful pair of downloads is kept in the data directory.
    bool hayCopiaGuardada() const;
    // Fills the lists that the last downloads did not fill from the kept copy; false when there
    // is none or it cannot be read.
    bool usarCopiaGuardada();

    // Avatars (game/manager/manejadorAvatar.cpp).
    // Fetches the avatar of `miId` and builds a view of it under `parent`; with
    // `muestraBotonera` it opens the editor panel too. The caller starts it as its own
    // routine, so the view's fetch dies with the screen that asked.
    engine::Routine leerDatosDelAvatar(std::string miId, engine::Template avatarObjetoVacio, engine::GameObject* parent,
                                       float xx, float yy, float sizeX, float sizeY, bool muestraBotonera);
    // Creates the player's avatar record on the server (send-only), as the player's own.
    void CrearAvatar(net::Avatar avatar);
    // Replaces the player's avatar record on the server (send-only), as the player's own.
    void ActualizarAvatar(net::Avatar avatar);

    // Question play (game/manager/manejadorPregunta.cpp).
    // Reads of the match question and of its answers: each is made again after a failure ("no
    // hay Datos" in the log), at most intentosDeLectura times, pausaEntreIntentos seconds of
    // game time apart.
    int intentosDeLectura = 10;
    double pausaEntreIntentos = 0.5;
    // A match question of the square's level (M_nivel1 for the host, M_nivel2 for the guest)
    // into pregunta01 and idPregunta, then its answers (recuperarRespuestas); `pantalla` shows
    // them. The screen starts it as its own routine, so the reads end with the screen.
    engine::Routine RedleerPregunta(pantallaDePartida* pantalla);
    // The answers of idPregunta into conteoPalabras and palabraManejador; `pantalla` shows them.
    // A reply without answers is a failed read: such a question has no board to play.
    engine::Routine recuperarRespuestas(pantallaDePartida* pantalla);
    // Other players' wrong words for a question, in the server's order (blocking; empty when
    // the reply cannot be read).
    std::vector<std::string> traerRespuestasIncorrectas(std::string idpreguntita);
    // Counted typing of the match keyboard: one more letter, unless cantidadMaxLetra are
    // typed. True when the letter counts (the keyboard then writes it).
    bool letraPresionada();
    // One letter fewer, unless none is typed. True when one was taken (the keyboard then
    // deletes it).
    bool letraBorrada();
    // Reports a wrong word of the player for a question (send-only).
    void guardarPalabraIncorrecta(std::string idPregunta, std::string palabraIncorrecta);

    // Online matches (game/manager/manejadorPartida.cpp). Routines are started by the screen
    // that asks, so their reads end with it; what they read goes to the screen part named.
    // The search: the first challenge the server offers into the posible fields, held for the
    // player; none (an unreadable reply too) clears them and tells `buscador`. A hold of an
    // earlier search is released first.
    engine::Routine buscarOponentes(buscadorDePartida* buscador);
    // Empties the four posible fields: no challenge on offer.
    void limpiarPosibles();
    // Confirms the player's hold of a challenge (send-only).
    void RedBloquearTorneo(std::string idTorneo);
    // Releases it (send-only).
    void redLiberarTorneo(std::string torneo);
    // Offers a match from the player in a slot of his list (send-only).
    void redGrabarNuevaPartida(int internalNumber);
    // Withdraws the player's offer in a slot (send-only).
    void RedCancelarMiSolicitud(int slot);
    // Whether a challenge of jugador1solicitaa is out in the slot posicion1, to `casilla`; an
    // unreadable reply counts as none (logged).
    engine::Routine RedVerificarSolicitudesEnviadas(std::string posicion1, std::string jugador1solicitaa,
                                                    casillaDePartida* casilla);
    // Plays a held challenge in the player's slot posicion2: the confirmation (send-only), then
    // the match record (RedObtenerDatosDesafio); `desafio` learns whether it became the
    // player's. A challenge that never did is released.
    engine::Routine redConfirmarPartida(std::string idDesafio, std::string posicion2, desafioDePartida* desafio);
    // The match record of a challenge into the M_ fields, read until it names the player as
    // guest: intentosDeDesafio times, pausaDeDesafio seconds apart. `confirmado` tells how it
    // ended (true once read).
    engine::Routine RedObtenerDatosDesafio(std::string idDesafio, std::string posicion, bool* confirmado);
    int intentosDeDesafio = 10;
    double pausaDeDesafio = 0.5;
    // The match in play in slot posicion1 of jugador1's list, jugador1 hosting it (side 1), or
    // in posicion2 of jugador2's as guest (side 2), to the slot "slot" + its number.
    engine::Routine RedObtenerDatosJugador1(std::string jugador1, std::string posicion1);
    engine::Routine RedObtenerDatosJugador2(std::string jugador2, std::string posicion2);
    // Whether the opponent has played since the player in match idTorneoo; if so, the slot
    // "slot" + posic learns it is the player's turn.
    engine::Routine RedLeTocaONoLeTocaJugarFuncion(std::string idTorneoo, std::string posic);
    // Both players and both squares of M_idTorneo, and esAnfitrion (blocking). False, with the
    // fields as they were, when the reply cannot be read or names the player on neither side.
    bool RedObtenerAnfitrion();
    // A roll of the host (1) or the guest (2): roll count and last player (send-only).
    void redActualizarJugada1SinNivel();
    void redActualizarJugada2SinNivel();
    // A won question of the host or the guest: the square (clamped to the board), roll count
    // and last player (send-only).
    void redActualizarJugada1();
    void redActualizarJugada2();
    // Closes a match from the list (send-only).
    void RedCerrarJuego(std::string idTorneoo);
    // Closes M_idTorneo with the player as winner: a routine of the manager, so leaving the
    // screen does not stop it. Tried intentosDeCierre times, pausaDeCierre seconds apart, until
    // the server answers (a refusal, 409, ends the tries too); the id waits in the preference
    // cierrePendienteP until then.
    void RedCerrarJuegoYPonerGanador();
    int intentosDeCierre = 3;
    double pausaDeCierre = 1.0;
    // Sends the close that cierrePendienteP keeps, if any (the match list, when it opens).
    void enviarCierrePendiente();
    // Deletes the player's old matches on the server (send-only).
    void RedEliminarMisPartidasViejasFuncion();
    // The player's matches in play of the last three days into listaDeMisPartidasJugando
    // (emptied first: an unreadable reply leaves it empty).
    engine::Routine RedMisPartidasMenos3DiasJugandoFuncion();
    // Other players' pending matches of the last two minutes into listaContrincantePendiente,
    // and the player's own pending match into listaDeMisPartidasPendiente; an unreadable reply
    // leaves the list as it was.
    engine::Routine RedConsultarContrincantePendienteMenos2MinFuncion();
    engine::Routine redConsultarMiRegistroPendiente();
    // The pending-match family (no screen calls them). True while a challenge is still open
    // (blocking; only "1" counts).
    bool verificarSiContinuaAbiertoDesafio(std::string idDesafio);
    // A pending match of the player; the server reads idPartidita as the slot of his list the
    // match takes once in play (send-only, as the four below).
    void RedCrearPartidaFuncion(std::string idPartidita);
    void RedActualizarFechaDeMiPendientePartidaFuncion(std::string idPartidita);
    void RedActualizarPartidaPendienteAPrejugandoFuncion(std::string idPartidita);
    void RedActualizarPartidaPrejugandoAJugandoFuncion(std::string idPartidita);
    void RedActualizarPartidaPrejugandoAPendienteFuncion(std::string idPartidita);

    // Leaderboard (game/manager/manejadorPosiciones.cpp).
    // Seconds of game time a leaderboard read waits for its reply; then it counts as failed.
    double limiteDeEspera = 10;
    // The scrolling list's three lists.
    enum class ListaDePosiciones { Mejores, Arriba, Abajo };
    // Begins a visit of the leaderboard: the three lists are emptied and replies to the fetches
    // of earlier visits are no longer read. Returns the visit's number.
    int nuevaVisitaDePosiciones();
    // The three fetches, each for the visit current when it starts. Each is a routine of the
    // manager (started with startRoutine on it) and ends within limiteDeEspera seconds, read or
    // not, marking its list ended for its visit. The best list keeps nothing from a reply that
    // cannot be read; the lists above and below get one empty row instead.
    engine::Routine generarListaDeMejoresPosiciones();
    engine::Routine generarListaDeArribaPosiciones();
    engine::Routine generarListaDeAbajoPosiciones();
    // True once the fetch of `lista` for visit `visita` has ended, read or not.
    bool listaTerminada(ListaDePosiciones lista, int visita) const;
    // Fills listaDeAmighosYEnemigos (id and name per person; one empty person when the reply
    // cannot be read); ends within limiteDeEspera seconds.
    engine::Routine devolverSeisPersonasAlAzar();
    // The fixed-row table, for `tabla`: the player's rank, the players above and below it, the
    // table assembled (organizarPosiciones), its rows shown (completarListadoPosicion), then the
    // best three (lasMejores3Posiciones). The screen starts it as its own routine, so the reads
    // end with the screen. A rank that cannot be read leaves the table unfilled.
    engine::Routine posiciones(tablaFijaDePosiciones* tabla);
    // The posi… arrays from the player and the players above and below.
    void organizarPosiciones();
    // Rows from 1, 2 or 3 when the table begins at that rank, else from 4; rows past 10 are
    // left out.
    void completarListadoPosicion(tablaFijaDePosiciones* tabla);
    // Rows 1 to 3 get the names and scores of the best three.
    engine::Routine lasMejores3Posiciones(tablaFijaDePosiciones* tabla);

    // Player-written questions (game/manager/manejadorPreguntaPropia.cpp).
    // Reads the last question id and stores the question under the next one (grabarPregunta).
    // A routine of the manager (started with startRoutine on it), so a send that has begun ends
    // even when the form is left; `formulario`, the object of a formularioDePregunta, hears
    // how it ended.
    engine::Routine RespuestaLeeultimoId(PreguntaPropia pregunta, engine::GameObject* formulario);
    // Stores the question row, then each non-empty answer in order; each request is awaited and
    // the next goes only after the last one was stored. `formulario` hears whether all were.
    engine::Routine grabarPregunta(std::string idpregu, PreguntaPropia pregunta, engine::GameObject* formulario);
    // Starts storing one answer; the returned request tells how it went.
    net::Request grabarRespuesta(std::string idpregu, std::string pala);

private:
    net::Api& red();
    void exponerCampos();
    void guardarCopiaDescargas();
    // The player's name, stock and numbered avatar into the device's preferences (not saved to
    // disk here).
    void anotarEnPreferencias();
    // The avatar as a save sends it.
    std::string avatarParaGuardar() const;
    // The identity from its file (or an older device's preferences) at the first start.
    void cargarIdentidad();
    // A new player's identity: into its file, then mirrored into the preferences with the
    // starting stock, all on disk before a request carries it.
    void registrarIdentidad(Identidad nueva);
    // The identity's two values in the preferences, where the driver and the client read them.
    void anotarIdentidad();
    // True while saves must stay on the device (see pref::copiaPendiente).
    bool copiaPendiente();
    // The player's progress as the device keeps it (game/manager/manejadorInicio.cpp).
    struct ProgresoLocal;
    // False when a key holds the other kind of value.
    static bool leerProgreso(const engine::Preferences& p, ProgresoLocal& out);
    // Takes the device's progress and opens the level map, or the editor for a player without
    // a name.
    void empezarCon(const ProgresoLocal& local);
    // A device without "premio60P" (an older one, or one restored from the server) has been
    // paid every prize up to its level.
    void anotarPremioSiFalta();
    engine::Routine esperarCopiaDelServidor(std::string id);
    engine::Routine cerrarConGanador(std::string idTorneo);
    // A slot's match record, read from a reply, to the slot "slot" + posicion; false when the
    // reply holds none or there is no such slot.
    bool llenarCasilla(const std::string& respuesta, const std::string& posicion, bool anfitrion);
    // Waits for `peticion` at most limiteDeEspera seconds of game time.
    engine::Routine esperarRespuesta(const net::Request* peticion);
    // Marks a leaderboard list ended for `visita`.
    void terminarLista(ListaDePosiciones lista, int visita);
    bool cargarCopiaDelServidor(const std::string& id);
    void mostrarAvisoSinConexion(bool visible);

    Identidad identidad_;

    Descarga estadoPreguntas_ = Descarga::Nunca;
    Descarga estadoRespuestas_ = Descarga::Nunca;
    bool preguntasFrescas_ = false;  // filled by the server's last download
    bool respuestasFrescas_ = false;
    bool esperandoServidor_ = false;  // the returning player's server copy is being retried
    std::string cierreEnCurso_;       // the won match whose close is being sent
};

// The default face: every part at picture 0.
net::Avatar caraPorDefecto();

// The manager of the running game: the object named "Manejador" (loud: a screen without one
// is a bug).
manejadorScript& elManejador(const engine::Behaviour& quien);
// The same, or nullptr where a screen may run without one (tests of a single screen).
manejadorScript* elManejadorOrNull(const engine::Behaviour& quien);

}  // namespace game
