// The players' pictures of the match screens: an avatar number "1" to "11" (the manager's
// `avatar`, and avatar1 / avatar2 of a match) chooses one of eleven pictures.
#pragma once

#include <string>
#include <vector>

#include "game/avatar/avataresNumerados.h"

namespace game {

// The picture chosen by an avatar number among `fotos` (the pictures for "1", "2", ...), or
// nullptr for any other text: the picture shown then stays as it was.
inline const std::string* fotoDeAvatar(const std::vector<std::string>& fotos, const std::string& avatar) {
    const int n = numeroDeAvatar(avatar);
    if (n < 1 || static_cast<std::size_t>(n) > fotos.size()) return nullptr;
    return &fotos[static_cast<std::size_t>(n - 1)];
}

// The numbered avatars' pictures, for "1" to "11" in order.
inline std::vector<std::string> fotosDeAvatares() {
    std::vector<std::string> fotos;
    for (int n = 1; n <= kAvataresNumerados; ++n) fotos.push_back(avatarNumerado(n));
    return fotos;
}

// The picture shown while a player's avatar number is unknown.
inline constexpr const char* kSinAvatar = "avatar_sin_numero";

}  // namespace game
