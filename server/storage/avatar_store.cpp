#include "server/storage/avatar_store.h"

namespace server::avatars {

Result<std::optional<net::Avatar>> find(sql::Connection& db, std::string_view usuario) {
    TRY_ASSIGN(sql::Rows rows, db.query(
        "SELECT usuario, ojos, boca, cabello, nariz, oreja, colorbody, fondo, sombrero, amuleto FROM avatars WHERE usuario = $1",
        {usuario}));
    if (rows.empty()) return std::optional<net::Avatar>{};
    net::Avatar a;
    auto fields = a.fields();
    for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = rows.text(0, static_cast<int>(i));
    return std::optional<net::Avatar>{std::move(a)};
}

Result<void> store(sql::Connection& db, const net::Avatar& a, bool replace) {
    static const std::string kInsert =
        "INSERT INTO avatars (usuario, ojos, boca, cabello, nariz, oreja, colorbody, fondo, sombrero, amuleto) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) ON CONFLICT (usuario) ";
    static const std::string kKeep = kInsert + "DO NOTHING";
    static const std::string kReplace =
        kInsert +
        "DO UPDATE SET ojos = excluded.ojos, boca = excluded.boca, cabello = excluded.cabello, nariz = excluded.nariz, "
        "oreja = excluded.oreja, colorbody = excluded.colorbody, fondo = excluded.fondo, sombrero = excluded.sombrero, "
        "amuleto = excluded.amuleto";
    TRY(db.query(replace ? kReplace : kKeep,
                 {a.idplayer, a.ojos, a.boca, a.cabello, a.nariz, a.oreja, a.colorbody, a.fondo, a.sombrero, a.amuleto}));
    return {};
}

}  // namespace server::avatars
