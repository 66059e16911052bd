// Player state and player data: registration, the three saves and the reads of one player.
#include "server/endpoint.h"
#include "server/storage/player_store.h"

namespace server {

namespace {

using players::Player;

// The reply records carry text, so numbers go out as decimal digits, 12 as "12"; the 64-bit
// parameter takes narrower integers without loss.
std::string num(std::int64_t n) { return std::to_string(n); }

// Shared by leerUsuario and usuarioAlAzar, so a field changed here changes the replies of both.
Row usuarioRow(const Player& p) {
    return rowOf(net::Usuario{.usuario = p.usuario,
                              .nombre = p.nombre,
                              .estrellas = num(p.estrellas),
                              .puntaje = num(p.puntaje),
                              .avatar = p.avatar,
                              .level = num(p.level),
                              .tijeras = num(p.tijeras),
                              .bombas = num(p.bombas)});
}

// A save: the signer's row as the dispatcher read and locked it, changed and stored.
template <class Change>
Outcome change(Request& req, Change&& apply) {
    TRY_ASSIGN(const Player* before, req.signerRow());
    // The three saves that come through here all declare signedBy("usuario"), so a missing row is
    // a fault in how a script is wired, not in the request; hence a failure and not a Refusal with
    // a status.
    if (!before) return failure("a save ran without its signer's row");
    // Working on a copy keeps every field that apply does not touch, and leaves the old state
    // intact for save, which takes both. With estrellas 5 and puntaje 40 stored, guardarEstrellas
    // sending 7 gives 7 and 40.
    Player after = *before;
    apply(after);
    // TRY returns early on an error, so the empty list is answered only once save has succeeded.
    TRY(players::save(req.db(), *before, after));
    return std::vector<Row>{};
}

Outcome registrar(Request&) {
    // The dispatcher has checked the secret: a new id is created with it, a known id with the same
    // secret stays as it is (a late registration never resets progress).
    return std::vector<Row>{};
}

// The request carries totals, not increments: estrellas 12 sent over a stored 10 leaves 12, not
// 22.
Outcome guardarDatos(Request& req) {
    return change(req, [&](Player& p) {
        p.nombre = req.text("nombre");
        p.estrellas = req.integer("estrellas");
        p.puntaje = req.integer("puntaje");
        p.avatar = req.text("avatar");
        p.level = req.integer("level");
        p.tijeras = req.integer("tijeras");
        p.bombas = req.integer("bombas");
    });
}

Outcome guardarEstrellas(Request& req) {
    return change(req, [&](Player& p) { p.estrellas = req.integer("estrellas"); });
}

// Sets two fields only; name, avatar, level, tijeras and bombas keep the values of the signer's
// row.
Outcome guardarNormal(Request& req) {
    return change(req, [&](Player& p) {
        p.estrellas = req.integer("estrellas");
        p.puntaje = req.integer("puntaje");
    });
}

// The reads answer {"list":[]} for an unknown player.
template <class MakeRow>
Outcome leer(Request& req, std::string_view field, MakeRow&& makeRow) {
    // The field parameter names the request field that holds the player's id, since the scripts
    // differ: "usuario" or "idplayer". A failed lookup leaves here as an error, while an absent
    // player goes on as an empty optional.
    TRY_ASSIGN(std::optional<Player> p, players::find(req.db(), req.text(field)));
    std::vector<Row> rows;
    if (p) rows.push_back(makeRow(*p));
    return rows;
}

Outcome leerUsuario(Request& req) { return leer(req, "usuario", usuarioRow); }

Outcome leerNivel(Request& req) {
    return leer(req, "usuario", [](const Player& p) { return rowOf(net::Nivelchi{.level = num(p.level)}); });
}

Outcome consultarPlayer(Request& req) {
    // Here id is the row number, num; the id that players are looked up by goes out as usuario.
    return leer(req, "idplayer", [](const Player& p) {
        // No script records a video date, so it is always empty.
        return rowOf(net::DatoPlayer{.id = num(p.num),
                                     .usuario = p.usuario,
                                     .nombre = p.nombre,
                                     .estrellas = num(p.estrellas),
                                     .puntaje = num(p.puntaje),
                                     .fechaVideo = "",
                                     .level = num(p.level)});
    });
}

Outcome usuarioAlAzar(Request& req) {
    // The sender's own id is the one entry in the exclusion list. When no player qualifies, the
    // loop below adds nothing and the list is empty.
    TRY_ASSIGN(std::vector<Player> others,
               players::randomNamed(req.db(), req.random(), 1, {std::string(req.text("usuario"))}));
    std::vector<Row> rows;
    for (const Player& p : others) rows.push_back(usuarioRow(p));
    return rows;
}

}  // namespace

// Ties each script name to its handler. The saves need their signedBy, because change starts from
// the signer's row, and the type in replies must stay the one the handler's row is built from,
// such as net::Usuario for usuarioRow.
std::vector<Endpoint> playerEndpoints() {
    return {
        define("grabarUsuarioNuevo.php", "registers a player with the secret it is sent with")
            .signedBy("usuario")
            .handle(registrar),
        define("actualizarDatosUsuario.php", "stores every field of the player's state")
            .field("nombre", Field::ShownText)
            .field("avatar", Field::ShownText)
            .integers({"estrellas", "puntaje", "level", "tijeras", "bombas"})
            .signedBy("usuario")
            .handle(guardarDatos),
        define("actualizarEstrellas.php", "stores the player's stars")
            .integers({"estrellas"})
            .signedBy("usuario")
            .handle(guardarEstrellas),
        define("RedActualizarNormal.php", "stores the player's stars and score")
            .integers({"estrellas", "puntaje"})
            .signedBy("usuario")
            .handle(guardarNormal),
        define("leerDatosUsuario.php", "one player's state").replies<net::Usuario>().handle(leerUsuario),
        define("leerDatosUsuario2.php", "one player's state").replies<net::Usuario>().handle(leerUsuario),
        define("seleccionarUnUsuarioAlAzar.php", "a random named player other than the sender")
            .replies<net::Usuario>()
            .handle(usuarioAlAzar),
        define("consultarDatosDeUnPlayer.php", "one player's data with the row number")
            .replies<net::DatoPlayer>()
            .handle(consultarPlayer),
        define("leerNivel.php", "one player's level").replies<net::Nivelchi>().handle(leerNivel),
    };
}

}  // namespace server
