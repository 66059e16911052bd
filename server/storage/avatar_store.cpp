/*
 * Reads and writes one avatar row per player, letting the generic record helpers turn a
 * net::Avatar into bound values and a row back into a record. Both functions run a single
 * statement on the caller's connection, so they take part in whatever transaction it has open.
 */
#include "server/storage/avatar_store.h"

#include "server/storage/wire_rows.h"

namespace server::avatars {

// The columns are in the order of the record's member table ("usuario" holds "idplayer").
Result<std::optional<net::Avatar>> find(sql::Connection& db, std::string_view usuario) {
    TRY_ASSIGN(sql::Rows rows, db.query(
        "SELECT usuario, ojos, boca, cabello, nariz, oreja, colorbody, fondo, sombrero, amuleto FROM avatars WHERE usuario = $1",
        {usuario}));
    // No row is a success with an empty optional, which keeps a player without an avatar apart
    // from a failed query.
    if (rows.empty()) return std::optional<net::Avatar>{};
    return std::optional<net::Avatar>{sql::recordAt<net::Avatar>(rows, 0)};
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
    // The order of these values must match $1 to $10 in the insert.
    const std::vector<sql::Value> values = sql::valuesOf(a);
    TRY(db.query(replace ? kReplace : kKeep, values));
    return {};
}

}  // namespace server::avatars
