// Avatars: create (only when the player has none), replace, and read.
#include "server/endpoint.h"
#include "server/storage/avatar_store.h"
#include "server/storage/player_store.h"

namespace server {

namespace {

// The form's fields carry the record's own member names, so the record is filled member by member.
net::Avatar fromForm(Request& req) {
    net::Avatar a;
    for (const auto& m : net::membersOf<net::Avatar>()) a.*m.field = req.text(m.name);
    return a;
}

// Every player has a face: one without a record of its own has every part at "0".
net::Avatar defaultFace(std::string_view id) {
    net::Avatar a;
    for (const auto& m : net::membersOf<net::Avatar>()) a.*m.field = "0";
    a.idplayer = id;
    return a;
}

Outcome write(Request& req, bool replace) {
    TRY(avatars::store(req.db(), fromForm(req), replace));
    return std::vector<Row>{};
}

// The registration sends its all-"0" face, and may arrive after the face the player just saved:
// it must not wipe it.
Outcome crear(Request& req) { return write(req, false); }
Outcome actualizar(Request& req) { return write(req, true); }

Outcome leer(Request& req) {
    std::string_view id = req.text("idplayer1");
    TRY_ASSIGN(std::optional<net::Avatar> avatar, avatars::find(req.db(), id));
    std::vector<Row> rows;
    if (avatar) {
        rows.push_back(rowOf(*avatar));
        return rows;
    }
    TRY_ASSIGN(std::optional<players::Player> player, players::find(req.db(), id));
    if (player) rows.push_back(rowOf(defaultFace(id)));
    return rows;
}

}  // namespace

std::vector<Endpoint> avatarEndpoints() {
    return {
        define("crearAvatar.php", "creates the player's avatar when it has none").signedBy("idplayer").handle(crear),
        define("actualizarAvatar.php", "creates or replaces the player's avatar").signedBy("idplayer").handle(actualizar),
        define("leerAvatares2.php", "the player's avatar").replies<net::Avatar>().handle(leer),
    };
}

}  // namespace server
