// Wire records and the script catalogue shared by the game and its server.
//
//   1. member tables: what a record says about itself
//   2. element and wrapper records (every member is text on the wire)
//   3. walking the tables: names, lookups, records made from records
//   4. the script catalogue: name, request style, form fields in order, reply record
//
// Each record keeps one member table, (name, member) in its wire order, and everything walks
// it: the client reads replies by these names, the server writes rows and fills records from
// store rows and forms with exactly these members. Nothing else lists a record's members.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// ---- 1. member tables ---------------------------------------------------------------------

// One member of a wire record: its name on the wire and where it lives in the record.
template <class Record>
struct Member {
    // Only a view: the text is a string literal in the record's table, so it lasts as long as the
    // program. A row built from a temporary string would dangle.
    std::string_view name;
    // Pointer to a member, read as `record.*m.field`. Its type admits only std::string members, so
    // a number or a nested record cannot enter a table; such values travel as text and are
    // converted by whoever uses them.
    std::string Record::*field;
};

// ---- 2. records ---------------------------------------------------------------------------

struct Usuario {
    // These eight names, in this order, are also the form fields of actualizarDatosUsuario.php in
    // the catalogue. That list is written out separately, so a member added or renamed here has to
    // be changed there by hand.
    std::string usuario;
    std::string nombre;
    std::string estrellas;
    std::string puntaje;
    std::string avatar;
    std::string level;
    std::string tijeras;
    std::string bombas;
    // std::to_array takes the length from the rows, so a new member needs only its declaration and
    // one row. The element type is spelled out because it cannot be deduced from braced rows.
    // Being static, the table adds nothing to sizeof(Usuario), which the size check in
    // completeTable() depends on.
    static constexpr auto members = std::to_array<Member<Usuario>>({
        {"usuario", &Usuario::usuario}, {"nombre", &Usuario::nombre}, {"estrellas", &Usuario::estrellas},
        {"puntaje", &Usuario::puntaje}, {"avatar", &Usuario::avatar}, {"level", &Usuario::level},
        {"tijeras", &Usuario::tijeras}, {"bombas", &Usuario::bombas}
    });
};
// A wrapper has no member table of its own, so memberNames, memberIndex and recordAs work on the
// elements of `list`, not on the wrapper. The catalogue refers to wrappers by type name as text,
// in Script::reply.
struct ListadoUsuario { std::vector<Usuario> list; };

// Shares five names with Usuario, but neither can be made from the other with recordAs: Usuario
// lacks id and fechaVideo, and this one lacks avatar, tijeras and bombas.
struct DatoPlayer {
    std::string id;
    std::string usuario;
    std::string nombre;
    std::string estrellas;
    std::string puntaje;
    std::string fechaVideo;
    std::string level;
    static constexpr auto members = std::to_array<Member<DatoPlayer>>({
        {"id", &DatoPlayer::id}, {"usuario", &DatoPlayer::usuario}, {"nombre", &DatoPlayer::nombre},
        {"estrellas", &DatoPlayer::estrellas}, {"puntaje", &DatoPlayer::puntaje},
        {"fechaVideo", &DatoPlayer::fechaVideo}, {"level", &DatoPlayer::level}
    });
};
struct ListadoDeDatosPlayers { std::vector<DatoPlayer> list; };

// Its one name is also in Usuario and DatoPlayer, so recordAs<Nivelchi> accepts either as a
// source.
struct Nivelchi {
    std::string level;
    static constexpr auto members = std::to_array<Member<Nivelchi>>({
        {"level", &Nivelchi::level}
    });
};
struct ListadoNiveles { std::vector<Nivelchi> list; };

struct Pregunta {
    std::string id;
    std::string pregunta;
    // Spelled with a double l on the wire too, both here and as the form field of
    // mostrarPregunta.php. Lookups are exact: memberIndex<Pregunta>("level") is -1, while "levell"
    // gives 2.
    std::string levell;
    static constexpr auto members = std::to_array<Member<Pregunta>>({
        {"id", &Pregunta::id}, {"pregunta", &Pregunta::pregunta}, {"levell", &Pregunta::levell}
    });
};
struct ListadoDePreguntas { std::vector<Pregunta> list; };

// Holds every member of Respuestas plus id and pregunta, so a Respuestas can be made from it but
// not the reverse.
struct Respuesta {
    std::string id;
    std::string pregunta;
    std::string palabra;
    // The numbered members stay separate strings rather than an array, because a table row can
    // point at one std::string only.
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
    static constexpr auto members = std::to_array<Member<Respuesta>>({
        {"id", &Respuesta::id}, {"pregunta", &Respuesta::pregunta}, {"palabra", &Respuesta::palabra},
        {"palabra1", &Respuesta::palabra1}, {"palabra2", &Respuesta::palabra2}, {"palabra3", &Respuesta::palabra3},
        {"palabra4", &Respuesta::palabra4}, {"palabra5", &Respuesta::palabra5}, {"palabra6", &Respuesta::palabra6},
        {"palabra7", &Respuesta::palabra7}, {"palabra8", &Respuesta::palabra8}, {"palabra9", &Respuesta::palabra9},
        {"palabra10", &Respuesta::palabra10}, {"valor", &Respuesta::valor}
    });
};
// The catalogue entry of traerTodasLasRespuestas0822.php carries this exact spelling as text;
// rename both together or neither.
struct ListadoDeRespuetas { std::vector<Respuesta> list; };

// Differs from Pregunta by more than letter case: it has no levell. recordAs<preguntas> from a
// Pregunta compiles and drops that member; the other direction is refused.
struct preguntas {
    std::string id;
    std::string pregunta;
    static constexpr auto members = std::to_array<Member<preguntas>>({
        {"id", &preguntas::id}, {"pregunta", &preguntas::pregunta}
    });
};
struct ListadoPregunta { std::vector<preguntas> list; };

// Respuesta without id and pregunta. That shifts the positions: palabra is row 0 here and row 2
// there, so an index found in one table must not be used in the other.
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
    static constexpr auto members = std::to_array<Member<Respuestas>>({
        {"palabra", &Respuestas::palabra}, {"palabra1", &Respuestas::palabra1}, {"palabra2", &Respuestas::palabra2},
        {"palabra3", &Respuestas::palabra3}, {"palabra4", &Respuestas::palabra4},
        {"palabra5", &Respuestas::palabra5}, {"palabra6", &Respuestas::palabra6},
        {"palabra7", &Respuestas::palabra7}, {"palabra8", &Respuestas::palabra8},
        {"palabra9", &Respuestas::palabra9}, {"palabra10", &Respuestas::palabra10}, {"valor", &Respuestas::valor}
    });
};
struct ListadoRespuesta { std::vector<Respuestas> list; };

// guardarPalabraIncorrecta.php sends idpregunta, incorrecta and idplayer; fecha is a member here
// but not a field of that form.
struct RespuestasIncorrectas {
    std::string idpregunta;
    std::string incorrecta;
    std::string fecha;
    std::string idplayer;
    static constexpr auto members = std::to_array<Member<RespuestasIncorrectas>>({
        {"idpregunta", &RespuestasIncorrectas::idpregunta}, {"incorrecta", &RespuestasIncorrectas::incorrecta},
        {"fecha", &RespuestasIncorrectas::fecha}, {"idplayer", &RespuestasIncorrectas::idplayer}
    });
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
    // The row order differs from the forms of crearAvatar.php and actualizarAvatar.php: boca is
    // row 2 here but field 5 there. Pair the two by name; pairing by position would put boca's
    // text into cabello and displace its neighbours.
    static constexpr auto members = std::to_array<Member<Avatar>>({
        {"idplayer", &Avatar::idplayer}, {"ojos", &Avatar::ojos}, {"boca", &Avatar::boca},
        {"cabello", &Avatar::cabello}, {"nariz", &Avatar::nariz}, {"oreja", &Avatar::oreja},
        {"colorbody", &Avatar::colorbody}, {"fondo", &Avatar::fondo}, {"sombrero", &Avatar::sombrero},
        {"amuleto", &Avatar::amuleto}
    });
};
struct ListadoDeAvatares { std::vector<Avatar> list; };

// Both names are in PosicionTabla as well, so a row of that kind can be narrowed to this one;
// usuario is dropped.
struct ListMejor {
    std::string nombre;
    std::string puntaje;
    static constexpr auto members = std::to_array<Member<ListMejor>>({
        {"nombre", &ListMejor::nombre}, {"puntaje", &ListMejor::puntaje}
    });
};
struct ListadoMejores { std::vector<ListMejor> list; };

struct PosicionTabla {
    std::string nombre;
    std::string puntaje;
    std::string usuario;
    static constexpr auto members = std::to_array<Member<PosicionTabla>>({
        {"nombre", &PosicionTabla::nombre}, {"puntaje", &PosicionTabla::puntaje},
        {"usuario", &PosicionTabla::usuario}
    });
};
// Three catalogue entries name this wrapper, so changing PosicionTabla changes what is read for
// buscarMejoresPosiciones.php, buscarPosicionesArriba11042022.php and
// buscarPosicionesAbajo11042022.php.
struct ListadoDePosicionesEnTabla { std::vector<PosicionTabla> list; };

// Adds posicion in front of the three members of posicionArriba and posicionAbajo. Either of those
// can be made from this record, but not the reverse, since they have no posicion to supply.
struct posicionPErsonaje {
    std::string posicion;
    std::string nombre;
    std::string puntaje;
    std::string avatar;
    static constexpr auto members = std::to_array<Member<posicionPErsonaje>>({
        {"posicion", &posicionPErsonaje::posicion}, {"nombre", &posicionPErsonaje::nombre},
        {"puntaje", &posicionPErsonaje::puntaje}, {"avatar", &posicionPErsonaje::avatar}
    });
};
struct ListadoPosicionPersonaje { std::vector<posicionPErsonaje> list; };

struct posicionArriba {
    std::string nombre;
    std::string puntaje;
    std::string avatar;
    static constexpr auto members = std::to_array<Member<posicionArriba>>({
        {"nombre", &posicionArriba::nombre}, {"puntaje", &posicionArriba::puntaje},
        {"avatar", &posicionArriba::avatar}
    });
};
struct ListadoPosicionArriba { std::vector<posicionArriba> list; };

// Same names in the same order as posicionArriba, yet a separate type: the compiler keeps the two
// lists apart, and recordAs converts an element in either direction.
struct posicionAbajo {
    std::string nombre;
    std::string puntaje;
    std::string avatar;
    static constexpr auto members = std::to_array<Member<posicionAbajo>>({
        {"nombre", &posicionAbajo::nombre}, {"puntaje", &posicionAbajo::puntaje}, {"avatar", &posicionAbajo::avatar}
    });
};
struct ListadoPosicionAbajo { std::vector<posicionAbajo> list; };

// A subset of Usuario, DatoPlayer and PosicionTabla, so recordAs can build it from any of these.
struct AmigoYEnemigo {
    std::string usuario;
    std::string nombre;
    static constexpr auto members = std::to_array<Member<AmigoYEnemigo>>({
        {"usuario", &AmigoYEnemigo::usuario}, {"nombre", &AmigoYEnemigo::nombre}
    });
};
struct ListadoDeAmigosYEnemigos { std::vector<AmigoYEnemigo> list; };

// Its four names are rows 0, 1, 12 and 14 of both Desafioo and Partida, so it can be filled from
// either by name.
struct Oponente {
    std::string id;
    std::string jugador1solicita;
    std::string avatar1;
    std::string nombre1;
    static constexpr auto members = std::to_array<Member<Oponente>>({
        {"id", &Oponente::id}, {"jugador1solicita", &Oponente::jugador1solicita}, {"avatar1", &Oponente::avatar1},
        {"nombre1", &Oponente::nombre1}
    });
};
struct ListadoOponentes { std::vector<Oponente> list; };

// Has the same sixteen names as Partida in another order: here jugador1nivel is row 4 and
// jugador2puntaje row 5, in Partida they are rows 5 and 4. Copying by position would swap a level
// with a score text without any error, because both are strings; convert with recordAs.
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
    static constexpr auto members = std::to_array<Member<Desafioo>>({
        {"id", &Desafioo::id}, {"jugador1solicita", &Desafioo::jugador1solicita},
        {"jugador2recibe", &Desafioo::jugador2recibe}, {"jugador1puntaje", &Desafioo::jugador1puntaje},
        {"jugador1nivel", &Desafioo::jugador1nivel}, {"jugador2puntaje", &Desafioo::jugador2puntaje},
        {"jugador2nivel", &Desafioo::jugador2nivel}, {"quienjugo", &Desafioo::quienjugo},
        {"cantidadjugadas1", &Desafioo::cantidadjugadas1}, {"cantidadjugadas2", &Desafioo::cantidadjugadas2},
        {"posicion1", &Desafioo::posicion1}, {"posicion2", &Desafioo::posicion2}, {"avatar1", &Desafioo::avatar1},
        {"avatar2", &Desafioo::avatar2}, {"nombre1", &Desafioo::nombre1}, {"nombre2", &Desafioo::nombre2}
    });
};
struct ListadoDesafios { std::vector<Desafioo> list; };

// A member added to Desafioo alone makes recordAs<Desafioo> from a Partida stop compiling, so the
// two are extended together wherever that conversion is used.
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
    static constexpr auto members = std::to_array<Member<Partida>>({
        {"id", &Partida::id}, {"jugador1solicita", &Partida::jugador1solicita},
        {"jugador2recibe", &Partida::jugador2recibe}, {"jugador1puntaje", &Partida::jugador1puntaje},
        {"jugador2puntaje", &Partida::jugador2puntaje}, {"jugador1nivel", &Partida::jugador1nivel},
        {"jugador2nivel", &Partida::jugador2nivel}, {"quienjugo", &Partida::quienjugo},
        {"cantidadjugadas1", &Partida::cantidadjugadas1}, {"cantidadjugadas2", &Partida::cantidadjugadas2},
        {"posicion1", &Partida::posicion1}, {"posicion2", &Partida::posicion2}, {"avatar1", &Partida::avatar1},
        {"avatar2", &Partida::avatar2}, {"nombre1", &Partida::nombre1}, {"nombre2", &Partida::nombre2}
    });
};
struct ListadoPartidas { std::vector<Partida> list; };

// All four names are in Desafioo and Partida, which makes either one a valid source for recordAs.
struct Anfitrioon {
    std::string jugador1solicita;
    std::string jugador2recibe;
    std::string jugador1nivel;
    std::string jugador2nivel;
    static constexpr auto members = std::to_array<Member<Anfitrioon>>({
        {"jugador1solicita", &Anfitrioon::jugador1solicita}, {"jugador2recibe", &Anfitrioon::jugador2recibe},
        {"jugador1nivel", &Anfitrioon::jugador1nivel}, {"jugador2nivel", &Anfitrioon::jugador2nivel}
    });
};
struct ListadoAnfitrion { std::vector<Anfitrioon> list; };

// The answer arrives as text, not as a bool. A filled string says only that something was sent, so
// callers have to look at its content.
struct Eexiste {
    std::string existe;
    static constexpr auto members = std::to_array<Member<Eexiste>>({
        {"existe", &Eexiste::existe}
    });
};
// Read for three scripts: RedVerificarABIERTO.php, RedObtenerSolicitudEnviada.php and
// RedDevolverSiYaJugo.php.
struct ListadoExiste { std::vector<Eexiste> list; };

struct IdPreguntita {
    std::string id;
    static constexpr auto members = std::to_array<Member<IdPreguntita>>({
        {"id", &IdPreguntita::id}
    });
};
struct ListadoidPreguntas { std::vector<IdPreguntita> list; };

// ---- 3. walking the tables ----------------------------------------------------------------

// True when the table names every member of Record once, each under a name of its own.
template <class Record>
constexpr bool completeTable() {
    // The size test below holds only while a record is nothing but std::string members. Another
    // member type, a base class with data or a virtual function would change sizeof(Record) and
    // fail it. Usuario has eight rows and eight strings, so both sides are 8 *
    // sizeof(std::string).
    const auto& table = Record::members;
    // Every member is a text: a member left out of the table shows in the size.
    if (table.size() * sizeof(std::string) != sizeof(Record)) return false;
    // The size alone would accept a table that lists one member twice and leaves another out. With
    // as many rows as members and no field repeated, every member must be present.
    for (std::size_t i = 0; i < table.size(); ++i) {
        // An empty name could never be matched to a real key on the wire.
        if (table[i].name.empty()) return false;
        // Starting each comparison below i visits every pair of rows once: the sixteen rows of
        // Partida take 120 comparisons, done at compile time when called from membersOf().
        for (std::size_t j = 0; j < i; ++j)
            if (table[j].name == table[i].name || table[j].field == table[i].field) return false;
    }
    // What has been proved is completeness and uniqueness, not that a wire name equals the C++
    // name beside it. A row pairing "nombre" with another member's pointer passes if the rest is
    // still unique.
    return true;
}

// The member table of Record, checked; every walk of a record starts here.
template <class Record>
constexpr const auto& membersOf() {
    // Checked here and not inside the record because sizeof needs a complete type. The check runs
    // when this function is instantiated, so a record that nothing walks is not checked.
    static_assert(completeTable<Record>(), "a wire record's table must name each of its members once");
    // A reference to the static table, valid for the whole program; nothing is copied.
    return Record::members;
}

// The member names of Record in table order (the members of a reply row).
template <class Record>
inline constexpr auto memberNames = [] {
    // Taking the size through membersOf() brings the completeness check along, so the loop may
    // then read Record::members directly.
    std::array<std::string_view, membersOf<Record>().size()> names{};
    // Keeps the table order, so names[i] and members[i] describe the same member. For ListMejor
    // this gives "nombre", "puntaje".
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = Record::members[i].name;
    return names;
}();

// The position of the member called `name` in Record's table, or -1 when it has none.
template <class Record>
constexpr int memberIndex(std::string_view name) {
    // Rows are compared one after another, exactly and with letter case. With at most sixteen rows
    // per record no index structure is needed.
    const auto& table = membersOf<Record>();
    // Names are unique in a checked table, so the first match is the only one. "level" gives 5 in
    // Usuario and 6 in DatoPlayer: an index belongs to its own record type.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name) return static_cast<int>(i);
    // Test for this before indexing; converted to an unsigned subscript, -1 becomes a huge
    // position far outside the table.
    return -1;
}

// True when every member of To has a member of the same name in From.
template <class To, class From>
constexpr bool coveredBy() {
    // One-way test: members that only From has are ignored. It holds for Oponente from Partida and
    // fails for Partida from Oponente, where jugador2recibe is the first name not found.
    for (const auto& m : membersOf<To>())
        if (memberIndex<From>(m.name) < 0) return false;
    return true;
}

// A To filled from `from` member by member, matched by name (Desafioo from Partida, say).
template <class To, class From>
To recordAs(const From& from) {
    // Guarantees that memberIndex never returns -1 in the loop below, which uses the result as a
    // subscript unchecked. A mismatch therefore stops the build instead of reading outside the
    // table.
    static_assert(coveredBy<To, From>(), "every member of the record made must be a member of the source");
    To to;
    // The name comes from To's table and the position from From's, so differing orders do not
    // matter. Making a Desafioo from a Partida, "jugador1nivel" is looked up as row 5 of Partida
    // and stored in row 4 of Desafioo. Each text is copied and the source is left as it was.
    for (const auto& m : membersOf<To>()) to.*m.field = from.*(From::members[memberIndex<From>(m.name)].field);
    return to;
}

// ---- 4. catalogue -------------------------------------------------------------------------

enum class Style { SendOnly, Blocking, Awaited };
// In the catalogue each Get entry has no fields and each Post entry has at least one. HttpRequest
// starts out as Get, so a Post has to be set explicitly.
enum class Method { Post, Get };

// A plain aggregate filled by position in kScripts: adding or reordering a member means revising
// every row.
struct Script {
    // Also the key for findScript(). Letter case counts: RedactualizarJugada1.php and
    // RedActualizarJugada2.php differ in more than the digit.
    std::string_view name;       // path segment after /sondeomax/
    // Goes together with `reply` in the table: SendOnly rows name no record, Blocking rows all
    // name one, and Awaited rows do either.
    Style style;
    Method method;
    // Written by hand and not derived from `fields`, so it must be changed with it. It tells used
    // slots from unused ones: with a count of 2, only fields[0] and fields[1] mean anything.
    std::size_t fieldCount;
    // Slots past fieldCount are empty views, so loop to fieldCount and not to size(). The two
    // avatar forms use all ten slots; a form with an eleventh field needs a larger array.
    std::array<std::string_view, 10> fields;  // form fields in the order they are added
    // Text, not a type: the compiler does not notice when a wrapper is renamed and this is not.
    std::string_view reply;      // wrapper record read from the reply, "" when not read
};

// The length is fixed, so adding a script means raising 57 as well. A row too many fails to
// compile, but a length too large compiles and leaves blank entries at the end, which
// findScript("") would then match.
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
    {"posicionPersonaje.php", Style::Awaited, Method::Post, 1, {"usuario"}, "ListadoPosicionPersonaje"},
    {"posicionesPersonajesDeArriba.php", Style::Awaited, Method::Post, 1, {"puntaje"}, "ListadoPosicionArriba"},
    {"posicionesPersonajeDeAbajo.php", Style::Awaited, Method::Post, 1, {"puntaje"}, "ListadoPosicionAbajo"},
    {"posicionesLasMejores.php", Style::Awaited, Method::Get, 0, {}, "ListadoMejores"},
    {"buscarMejoresPosiciones.php", Style::Awaited, Method::Get, 0, {}, "ListadoDePosicionesEnTabla"},
    {"buscarPosicionesArriba11042022.php", Style::Awaited, Method::Post, 1, {"puntaje"}, "ListadoDePosicionesEnTabla"},
    {"buscarPosicionesAbajo11042022.php", Style::Awaited, Method::Post, 1, {"puntaje"}, "ListadoDePosicionesEnTabla"},
    {"obtenerAmigosyContrincantes.php", Style::Awaited, Method::Post, 1, {"idplayer"}, "ListadoDeAmigosYEnemigos"},
    {"resLeeultimoIDPregunta.php", Style::Awaited, Method::Get, 0, {}, "ListadoidPreguntas"},
    {"resGrabarNuevaPregunta.php", Style::Awaited, Method::Post, 2, {"id", "pregunta"}, ""},
    {"resGrabarRespuestas.php", Style::Awaited, Method::Post, 3, {"pregu", "pala", "valor"}, ""},
    {"RedBuscarContrincante.php", Style::Awaited, Method::Post, 1, {"jugador1solicita"}, "ListadoOponentes"},
    {"RedGrabarRegistro.php", Style::SendOnly, Method::Post, 4, {"jugador1solicita", "posicion1", "avatar1", "nombre1"}, ""},
    {"RedBloquearTorneo.php", Style::SendOnly, Method::Post, 1, {"id"}, ""},
    {"RedCancelarMiSolicitud.php", Style::SendOnly, Method::Post, 2, {"jugador1solicita", "posicion1"}, ""},
    {"RedVerificarABIERTO.php", Style::Blocking, Method::Post, 1, {"id"}, "ListadoExiste"},
    {"RedConfirmarPartida.php", Style::SendOnly, Method::Post, 5, {"idDesafio", "jugador2recibe", "avatar2", "nombre2", "posicion2"}, ""},
    {"RedObtenerDatosTorneo.php", Style::Awaited, Method::Post, 1, {"idDesafio"}, "ListadoDesafios"},
    {"RedObtenerDatosJugador1.php", Style::Awaited, Method::Post, 2, {"jugador1solicita", "posicion1"}, "ListadoDesafios"},
    {"RedObtenerDatosJugador2.php", Style::Awaited, Method::Post, 2, {"jugador2recibe", "posicion2"}, "ListadoDesafios"},
    {"RedObtenerSolicitudEnviada.php", Style::Awaited, Method::Post, 2, {"jugador1solicita", "posicion1"}, "ListadoExiste"},
    {"RedLiberarTorneo.php", Style::SendOnly, Method::Post, 1, {"M_idTorneo"}, ""},
    {"RedactualizarJugada1.php", Style::SendOnly, Method::Post, 4, {"M_nivel1", "M_cantidadJugadas1", "M_quienjugo", "M_idTorneo"}, ""},
    {"RedActualizarJugada2.php", Style::SendOnly, Method::Post, 4, {"M_nivel2", "M_cantidadJugadas2", "M_quienjugo", "M_idTorneo"}, ""},
    {"RedActualizarJugada1SinLevel.php", Style::SendOnly, Method::Post, 3, {"M_cantidadJugadas1", "M_quienjugo", "M_idTorneo"}, ""},
    {"RedActualizarJugada2SinLevel.php", Style::SendOnly, Method::Post, 3, {"M_cantidadJugadas2", "M_quienjugo", "M_idTorneo"}, ""},
    {"RedCerrarPartida.php", Style::SendOnly, Method::Post, 1, {"M_idTorneo"}, ""},
    {"RedCerrarTorneoYPonerGanador.php", Style::Awaited, Method::Post, 2, {"M_idTorneo", "idganador"}, ""},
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
    // Iterates by reference because the address is handed out: it points into kScripts, stays
    // valid for the whole program and is not the caller's to free. A copy in the loop would leave
    // a dangling pointer. If a name were listed twice, the earlier row would win.
    for (const Script& s : kScripts)
        if (s.name == name) return &s;
    // Reached also when only letter case or the .php ending differs, so callers must check for
    // null before using the entry.
    return nullptr;
}

}  // namespace net
