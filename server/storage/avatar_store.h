// Avatars: one record per player, the part indices as the client sent them.
#pragma once

#include <optional>
#include <string_view>

#include "net/wire.h"
#include "server/storage/database.h"

namespace server::avatars {

// The player's record, if it has one.
Result<std::optional<net::Avatar>> find(sql::Connection& db, std::string_view usuario);
// Writes the record; with replace false an existing record is kept as it is.
Result<void> store(sql::Connection& db, const net::Avatar& avatar, bool replace);

}  // namespace server::avatars
