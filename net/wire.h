// Wire records and the script catalogue shared by the game and its server.
//
//   1. element and wrapper records (every member is text on the wire)
//   2. the script catalogue: name, request style, form fields in order, reply record
//
// The member lists here are the single source of truth for both sides: the client reads
// replies by these names, the server writes rows with exactly these members.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// ---- 1. records ---------------------------------------------------------------------------

struct Usuario {
    std::string usuario;
    std::string nombre;
    std::string estrellas;
    std::string puntaje;
    std::string avatar;
    std::string level;
    std::string tijeras;
    std::string bombas;
    static constexpr std::array<std::string_view, 8> members{"usuario", "nombre", "estrellas", "puntaje", "avatar", "level", "tijeras", "bombas"};
    std::array<std::string*, 8> fields() { return {&usuario, &nombre, &estrellas, &puntaje, &avatar, &level, &tijeras, &bombas}; }
    std::array<const std::string*, 8> fields() const { return {&usuario, &nombre, &estrellas, &puntaje, &avatar, &level, &tijeras, &bombas}; }
};
struct ListadoUsuario { std::vector<Usuario> list; };

struct DatoPlayer {
    std::string id;
    std::string usuario;
    std::string nombre;
    std::string estrellas;
    std::string puntaje;
    std::string fechaVideo;
    std::string level;
    static constexpr std::array<std::string_view, 7> members{"id", "usuario", "nombre", "estrellas", "puntaje", "fechaVideo", "level"};
    std::array<std::string*, 7> fields() { return {&id, &usuario, &nombre, &estrellas, &puntaje, &fechaVideo, &level}; }
    std::array<const std::string*, 7> fields() const { return {&id, &usuario, &nombre, &estrellas, &puntaje, &fechaVideo, &level}; }
};
struct ListadoDeDatosPlayers { std::vector<DatoPlayer> list; };

struct Nivelchi {
    std::string level;
    static constexpr std::array<std::string_view, 1> members{"level"};
    std::array<std::string*, 1> fields() { return {&level}; }
    std::array<const std::string*, 1> fields() const { return {&level}; }
};
struct ListadoNiveles { std::vector<Nivelchi> list; };

struct Pregunta {
    std::string id;
    std::string pregunta;
    std::string levell;
    static constexpr std::array<std::string_view, 3> members{"id", "pregunta", "levell"};
    std::array<std::string*, 3> fields() { return {&id, &pregunta, &levell}; }
    std::array<const std::string*, 3> fields() const { return {&id, &pregunta, &levell}; }
};
struct ListadoDePreguntas { std::vector<Pregunta> list; };

struct Respuesta {
    std::string id;
    std::string pregunta;
    std::string palabra;
    std::string palabra1;
    std::string palabra2;
    std::string palabra3;
    std::string palabra4;
    std::string palabra5;
    std::string palabra6;
    std::string palabra7;
    std::string palabra8;
    std::string palabra9;
    std::string palabra10;
    std::string valor;
    static constexpr std::array<std::string_view, 14> members{"id", "pregunta", "palabra", "palabra1", "palabra2", "palabra3", "palabra4", "palabra5", "palabra6", "palabra7", "palabra8", "palabra9", "palabra10", "valor"};
    std::array<std::string*, 14> fields() { return {&id, &pregunta, &palabra, &palabra1, &palabra2, &palabra3, &palabra4, &palabra5, &palabra6, &palabra7, &palabra8, &palabra9, &palabra10, &valor}; }
    std::array<const std::string*, 14> fields() const { return {&id, &pregunta, &palabra, &palabra1, &palabra2, &palabra3, &palabra4, &palabra5, &palabra6, &palabra7, &palabra8, &palabra9, &palabra10, &valor}; }
};
struct ListadoDeRespuetas { std::vector<Respuesta> list; };

struct preguntas {
    std::string id;
    std::string pregunta;
    static constexpr std::array<std::string_view, 2> members{"id", "pregunta"};
    std::array<std::string*, 2> fields() { return {&id, &pregunta}; }
    std::array<const std::string*, 2> fields() const { return {&id, &pregunta}; }
};
struct ListadoPregunta { std::vector<preguntas> list; };

struct Respuestas {
    std::string palabra;
    std::string palabra1;
    std::string palabra2;
    std::string palabra3;
    std::string palabra4;
    std::string palabra5;
    std::string palabra6;
    std::string palabra7;
    std::string palabra8;
    std::string palabra9;
    std::string palabra10;
    std::string valor;
    static constexpr std::array<std::string_view, 12> members{"palabra", "palabra1", "palabra2", "palabra3", "palabra4", "palabra5", "palabra6", "palabra7", "palabra8", "palabra9", "palabra10", "valor"};
    std::array<std::string*, 12> fields() { return {&palabra, &palabra1, &palabra2, &palabra3, &palabra4, &palabra5, &palabra6, &palabra7, &palabra8, &palabra9, &palabra10, &valor}; }
    std::array<const std::string*, 12> fields() const { return {&palabra, &palabra1, &palabra2, &palabra3, &palabra4, &palabra5, &palabra6, &palabra7, &palabra8, &palabra9, &palabra10, &valor}; }
};
struct ListadoRespuesta { std::vector<Respuestas> list; };

struct RespuestasIncorrectas {
    std::string idpregunta;
    std::string incorrecta;
    std::string fecha;
    std::string idplayer;
    static constexpr std::array<std::string_view, 4> members{"idpregunta", "incorrecta", "fecha", "idplayer"};
    std::array<std::string*, 4> fields() { return {&idpregunta, &incorrecta, &fecha, &idplayer}; }
    std::array<const std::string*, 4> fields() const { return {&idpregunta, &incorrecta, &fecha, &idplayer}; }
};
struct ListadoRespuestaIncorrecta { std::vector<RespuestasIncorrectas> list; };

struct Avatar {
    std::string idplayer;
    std::string ojos;
    std::string boca;
    std::string cabello;
    std::string nariz;
    std::string oreja;
    std::string colorbody;
    std::string fondo;
    std::string sombrero;
    std::string amuleto;
    static constexpr std::array<std::string_view, 10> members{"idplayer", "ojos", "boca", "cabello", "nariz", "oreja", "colorbody", "fondo", "sombrero", "amuleto"};
    std::array<std::string*, 10> fields() { return {&idplayer, &ojos, &boca, &cabello, &nariz, &oreja, &colorbody, &fondo, &sombrero, &amuleto}; }
    std::array<const std::string*, 10> fields() const { return {&idplayer, &ojos, &boca, &cabello, &nariz, &oreja, &colorbody, &fondo, &sombrero, &amuleto}; }
};
struct ListadoDeAvatares { std::vector<Avatar> list; };

struct ListMejor {
    std::string nombre;
    std::string puntaje;
    static constexpr std::array<std::string_view, 2> members{"nombre", "puntaje"};
    std::array<std::string*, 2> fields() { return {&nombre, &puntaje}; }
    std::array<const std::string*, 2> fields() const { return {&nombre, &puntaje}; }
};
struct ListadoMejores { std::vector<ListMejor> list; };

struct PosicionTabla {
    std::string nombre;
    std::string puntaje;
    std::string usuario;
    static constexpr std::array<std::string_view, 3> members{"nombre", "puntaje", "usuario"};
    std::array<std::string*, 3> fields() { return {&nombre, &puntaje, &usuario}; }
    std::array<const std::string*, 3> fields() const { return {&nombre, &puntaje, &usuario}; }
};
struct ListadoDePosicionesEnTabla { std::vector<PosicionTabla> list; };

struct posicionPErsonaje {
    std::string posicion;
    std::string nombre;
    std::string puntaje;
    std::string avatar;
    static constexpr std::array<std::string_view, 4> members{"posicion", "nombre", "puntaje", "avatar"};
    std::array<std::string*, 4> fields() { return {&posicion, &nombre, &puntaje, &avatar}; }
    std::array<const std::string*, 4> fields() const { return {&posicion, &nombre, &puntaje, &avatar}; }
};
struct ListadoPosicionPersonaje { std::vector<posicionPErsonaje> list; };

struct posicionArriba {
    std::string nombre;
    std::string puntaje;
    std::string avatar;
    static constexpr std::array<std::string_view, 3> members{"nombre", "puntaje", "avatar"};
    std::array<std::string*, 3> fields() { return {&nombre, &puntaje, &avatar}; }
    std::array<const std::string*, 3> fields() const { return {&nombre, &puntaje, &avatar}; }
};
struct ListadoPosicionArriba { std::vector<posicionArriba> list; };

struct posicionAbajo {
    std::string nombre;
    std::string puntaje;
    std::string avatar;
    static constexpr std::array<std::string_view, 3> members{"nombre", "puntaje", "avatar"};
    std::array<std::string*, 3> fields() { return {&nombre, &puntaje, &avatar}; }
    std::array<const std::string*, 3> fields() const { return {&nombre, &puntaje, &avatar}; }
};
struct ListadoPosicionAbajo { std::vector<posicionAbajo> list; };

struct AmigoYEnemigo {
    std::string usuario;
    std::string nombre;
    static constexpr std::array<std::string_view, 2> members{"usuario", "nombre"};
    std::array<std::string*, 2> fields() { return {&usuario, &nombre}; }
    std::array<const std::string*, 2> fields() const { return {&usuario, &nombre}; }
};
struct ListadoDeAmigosYEnemigos { std::vector<AmigoYEnemigo> list; };

struct Oponente {
    std::string id;
    std::string jugador1solicita;
    std::string avatar1;
    std::string nombre1;
    static constexpr std::array<std::string_view, 4> members{"id", "jugador1solicita", "avatar1", "nombre1"};
    std::array<std::string*, 4> fields() { return {&id, &jugador1solicita, &avatar1, &nombre1}; }
    std::array<const std::string*, 4> fields() const { return {&id, &jugador1solicita, &avatar1, &nombre1}; }
};
struct ListadoOponentes { std::vector<Oponente> list; };

struct Desafioo {
    std::string id;
    std::string jugador1solicita;
    std::string jugador2recibe;
    std::string jugador1puntaje;
    std::string jugador1nivel;
    std::string jugador2puntaje;
    std::string jugador2nivel;
    std::string quienjugo;
    std::string cantidadjugadas1;
    std::string cantidadjugadas2;
    std::string posicion1;
    std::string posicion2;
    std::string avatar1;
    std::string avatar2;
    std::string nombre1;
    std::string nombre2;
    static constexpr std::array<std::string_view, 16> members{"id", "jugador1solicita", "jugador2recibe", "jugador1puntaje", "jugador1nivel", "jugador2puntaje", "jugador2nivel", "quienjugo", "cantidadjugadas1", "cantidadjugadas2", "posicion1", "posicion2", "avatar1", "avatar2", "nombre1", "nombre2"};
    std::array<std::string*, 16> fields() { return {&id, &jugador1solicita, &jugador2recibe, &jugador1puntaje, &jugador1nivel, &jugador2puntaje, &jugador2nivel, &quienjugo, &cantidadjugadas1, &cantidadjugadas2, &posicion1, &posicion2, &avatar1, &avatar2, &nombre1, &nombre2}; }
    std::array<const std::string*, 16> fields() const { return {&id, &jugador1solicita, &jugador2recibe, &jugador1puntaje, &jugador1nivel, &jugador2puntaje, &jugador2nivel, &quienjugo, &cantidadjugadas1, &cantidadjugadas2, &posicion1, &posicion2, &avatar1, &avatar2, &nombre1, &nombre2}; }
};
struct ListadoDesafios { std::vector<Desafioo> list; };

struct Partida {
    std::string id;
    std::string jugador1solicita;
    std::string jugador2recibe;
    std::string jugador1puntaje;
    std::string jugador2puntaje;
    std::string jugador1nivel;
    std::string jugador2nivel;
    std::string quienjugo;
    std::string cantidadjugadas1;
    std::string cantidadjugadas2;
    std::string posicion1;
    std::string posicion2;
    std::string avatar1;
    std::string avatar2;
    std::string nombre1;
    std::string nombre2;
    static constexpr std::array<std::string_view, 16> members{"id", "jugador1solicita", "jugador2recibe", "jugador1puntaje", "jugador2puntaje", "jugador1nivel", "jugador2nivel", "quienjugo", "cantidadjugadas1", "cantidadjugadas2", "posicion1", "posicion2", "avatar1", "avatar2", "nombre1", "nombre2"};
    std::array<std::string*, 16> fields() { return {&id, &jugador1solicita, &jugador2recibe, &jugador1puntaje, &jugador2puntaje, &jugador1nivel, &jugador2nivel, &quienjugo, &cantidadjugadas1, &cantidadjugadas2, &posicion1, &posicion2, &avatar1, &avatar2, &nombre1, &nombre2}; }
    std::array<const std::string*, 16> fields() const { return {&id, &jugador1solicita, &jugador2recibe, &jugador1puntaje, &jugador2puntaje, &jugador1nivel, &jugador2nivel, &quienjugo, &cantidadjugadas1, &cantidadjugadas2, &posicion1, &posicion2, &avatar1, &avatar2, &nombre1, &nombre2}; }
};
struct ListadoPartidas { std::vector<Partida> list; };

struct Anfitrioon {
    std::string jugador1solicita;
    std::string jugador2recibe;
    std::string jugador1nivel;
    std::string jugador2nivel;
    static constexpr std::array<std::string_view, 4> members{"jugador1solicita", "jugador2recibe", "jugador1nivel", "jugador2nivel"};
    std::array<std::string*, 4> fields() { return {&jugador1solicita, &jugador2recibe, &jugador1nivel, &jugador2nivel}; }
    std::array<const std::string*, 4> fields() const { return {&jugador1solicita, &jugador2recibe, &jugador1nivel, &jugador2nivel}; }
};
struct ListadoAnfitrion { std::vector<Anfitrioon> list; };

struct Eexiste {
    std::string existe;
    static constexpr std::array<std::string_view, 1> members{"existe"};
    std::array<std::string*, 1> fields() { return {&existe}; }
    std::array<const std::string*, 1> fields() const { return {&existe}; }
};
struct ListadoExiste { std::vector<Eexiste> list; };

struct IdPreguntita {
    std::string id;
    static constexpr std::array<std::string_view, 1> members{"id"};
    std::array<std::string*, 1> fields() { return {&id}; }
    std::array<const std::string*, 1> fields() const { return {&id}; }
};
struct ListadoidPreguntas { std::vector<IdPreguntita> list; };

// ---- 2. catalogue -------------------------------------------------------------------------

enum class Style { SendOnly, Blocking, Awaited };
enum class Method { Post, Get };

struct Script {
    std::string_view name;       // path segment after /sondeomax/
    Style style;
    Method method;
    std::size_t fieldCount;
    std::array<std::string_view, 10> fields;  // form fields in the order they are added
    std::string_view reply;      // wrapper record read from the reply, "" when not read
};

inline constexpr std::array<Script, 57> kScripts{{
    {"grabarUsuarioNuevo.php", Style::Awaited, Method::Post, 1, {"usuario"}, ""},
    {"actualizarDatosUsuario.php", Style::SendOnly, Method::Post, 8, {"usuario", "nombre", "estrellas", "puntaje", "avatar", "level", "tijeras", "bombas"}, ""},
    {"actualizarEstrellas.php", Style::SendOnly, Method::Post, 2, {"usuario", "estrellas"}, ""},
    {"RedActualizarNormal.php", Style::SendOnly, Method::Post, 3, {"usuario", "estrellas", "puntaje"}, ""},
    {"leerDatosUsuario.php", Style::Blocking, Method::Post, 1, {"usuario"}, "ListadoUsuario"},
    {"leerDatosUsuario2.php", Style::Blocking, Method::Post, 1, {"usuario"}, "ListadoUsuario"},
    {"seleccionarUnUsuarioAlAzar.php", Style::Blocking, Method::Post, 1, {"usuario"}, "ListadoUsuario"},
    {"consultarDatosDeUnPlayer.php", Style::Blocking, Method::Post, 1, {"idplayer"}, "ListadoDeDatosPlayers"},
    {"leerNivel.php", Style::Blocking, Method::Post, 1, {"usuario"}, "ListadoNiveles"},
    {"traerTodasLasPreguntas0822.php", Style::Awaited, Method::Get, 0, {}, "ListadoDePreguntas"},
    {"traerTodasLasRespuestas0822.php", Style::Awaited, Method::Get, 0, {}, "ListadoDeRespuetas"},
    {"mostrarPregunta.php", Style::Blocking, Method::Post, 1, {"levell"}, "ListadoPregunta"},
    {"recuperarLetras.php", Style::Blocking, Method::Post, 1, {"pregunta"}, "ListadoRespuesta"},
    {"traerRespuestasIncorrectas.php", Style::Blocking, Method::Post, 1, {"idpregunta"}, "ListadoRespuestaIncorrecta"},
    {"guardarPalabraIncorrecta.php", Style::SendOnly, Method::Post, 3, {"idpregunta", "incorrecta", "idplayer"}, ""},
    {"crearAvatar.php", Style::SendOnly, Method::Post, 10, {"idplayer", "ojos", "cabello", "nariz", "oreja", "boca", "colorbody", "fondo", "sombrero", "amuleto"}, ""},
    {"actualizarAvatar.php", Style::SendOnly, Method::Post, 10, {"idplayer", "ojos", "cabello", "nariz", "oreja", "boca", "colorbody", "fondo", "sombrero", "amuleto"}, ""},
    {"leerAvatares2.php", Style::Awaited, Method::Post, 1, {"idplayer1"}, "ListadoDeAvatares"},
    {"posicionPersonaje.php", Style::Blocking, Method::Post, 1, {"usuario"}, "ListadoPosicionPersonaje"},
    {"posicionesPersonajesDeArriba.php", Style::Blocking, Method::Post, 1, {"puntaje"}, "ListadoPosicionArriba"},
    {"posicionesPersonajeDeAbajo.php", Style::Blocking, Method::Post, 1, {"puntaje"}, "ListadoPosicionAbajo"},
    {"posicionesLasMejores.php", Style::Blocking, Method::Get, 0, {}, "ListadoMejores"},
    {"buscarMejoresPosiciones.php", Style::Awaited, Method::Get, 0, {}, "ListadoDePosicionesEnTabla"},
    {"buscarPosicionesArriba11042022.php", Style::Awaited, Method::Post, 1, {"puntaje"}, "ListadoDePosicionesEnTabla"},
    {"buscarPosicionesAbajo11042022.php", Style::Awaited, Method::Post, 1, {"puntaje"}, "ListadoDePosicionesEnTabla"},
    {"obtenerAmigosyContrincantes.php", Style::Awaited, Method::Post, 1, {"idplayer"}, "ListadoDeAmigosYEnemigos"},
    {"resLeeultimoIDPregunta.php", Style::Blocking, Method::Get, 0, {}, "ListadoidPreguntas"},
    {"resGrabarNuevaPregunta.php", Style::SendOnly, Method::Post, 2, {"id", "pregunta"}, ""},
    {"resGrabarRespuestas.php", Style::SendOnly, Method::Post, 3, {"pregu", "pala", "valor"}, ""},
    {"RedBuscarContrincante.php", Style::Awaited, Method::Post, 1, {"jugador1solicita"}, "ListadoOponentes"},
    {"RedGrabarRegistro.php", Style::SendOnly, Method::Post, 4, {"jugador1solicita", "posicion1", "avatar1", "nombre1"}, ""},
    {"RedBloquearTorneo.php", Style::SendOnly, Method::Post, 1, {"id"}, ""},
    {"RedCancelarMiSolicitud.php", Style::SendOnly, Method::Post, 2, {"jugador1solicita", "posicion1"}, ""},
    {"RedVerificarABIERTO.php", Style::Blocking, Method::Post, 1, {"id"}, "ListadoExiste"},
    {"RedConfirmarPartida.php", Style::SendOnly, Method::Post, 5, {"idDesafio", "jugador2recibe", "avatar2", "nombre2", "posicion2"}, ""},
    {"RedObtenerDatosTorneo.php", Style::Blocking, Method::Post, 1, {"idDesafio"}, "ListadoDesafios"},
    {"RedObtenerDatosJugador1.php", Style::Awaited, Method::Post, 2, {"jugador1solicita", "posicion1"}, "ListadoDesafios"},
    {"RedObtenerDatosJugador2.php", Style::Awaited, Method::Post, 2, {"jugador2recibe", "posicion2"}, "ListadoDesafios"},
    {"RedObtenerSolicitudEnviada.php", Style::Blocking, Method::Post, 2, {"jugador1solicita", "posicion1"}, "ListadoExiste"},
    {"RedLiberarTorneo.php", Style::SendOnly, Method::Post, 1, {"M_idTorneo"}, ""},
    {"RedactualizarJugada1.php", Style::SendOnly, Method::Post, 4, {"M_nivel1", "M_cantidadJugadas1", "M_quienjugo", "M_idTorneo"}, ""},
    {"RedActualizarJugada2.php", Style::SendOnly, Method::Post, 4, {"M_nivel2", "M_cantidadJugadas2", "M_quienjugo", "M_idTorneo"}, ""},
    {"RedActualizarJugada1SinLevel.php", Style::SendOnly, Method::Post, 3, {"M_cantidadJugadas1", "M_quienjugo", "M_idTorneo"}, ""},
    {"RedActualizarJugada2SinLevel.php", Style::SendOnly, Method::Post, 3, {"M_cantidadJugadas2", "M_quienjugo", "M_idTorneo"}, ""},
    {"RedCerrarPartida.php", Style::SendOnly, Method::Post, 1, {"M_idTorneo"}, ""},
    {"RedCerrarTorneoYPonerGanador.php", Style::SendOnly, Method::Post, 2, {"M_idTorneo", "idganador"}, ""},
    {"RedObtenerAnfitrion.php", Style::Blocking, Method::Post, 1, {"idDesafio"}, "ListadoAnfitrion"},
    {"RedDevolverSiYaJugo.php", Style::Awaited, Method::Post, 2, {"quienjugo", "id"}, "ListadoExiste"},
    {"redEliminarMisPartidasViejas092022.php", Style::SendOnly, Method::Post, 1, {"jugador1solicita"}, ""},
    {"redMisPartidasMenos3DiasJugando.php", Style::Awaited, Method::Post, 1, {"jugador1solicita"}, "ListadoPartidas"},
    {"redConsultarContrincantePendienteMenos2Min.php", Style::Awaited, Method::Post, 1, {"jugador1solicita"}, "ListadoPartidas"},
    {"redConsultarMiRegistroPendiente.php", Style::Awaited, Method::Post, 1, {"jugador1solicita"}, "ListadoPartidas"},
    {"redActualizarFechaDePendiente.php", Style::SendOnly, Method::Post, 1, {"idpartida"}, ""},
    {"redActualizarPartidaPrejugando092022.php", Style::SendOnly, Method::Post, 3, {"idpartida", "jugador1solicita", "nombre1"}, ""},
    {"redActualizarPartidaPrejugandoAJugando.php", Style::SendOnly, Method::Post, 2, {"idpartida", "jugador1solicita"}, ""},
    {"redActualizarPartidaAPendiente.php", Style::SendOnly, Method::Post, 2, {"idpartida", "jugador1solicita"}, ""},
    {"redCrearPartidaPendiente.php", Style::SendOnly, Method::Post, 3, {"idpartida", "jugador1solicita", "nombre1"}, ""},
}};

// The catalogue entry of a script, or nullptr when the name is unknown.
inline const Script* findScript(std::string_view name) {
    for (const Script& s : kScripts)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace net
