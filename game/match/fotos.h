// The players' pictures of the match screens: the avatar numbers "1" to "11" (the manager's
// `avatar`, and avatar1 / avatar2 of a match) choose one of eleven pictures.
#pragma once

#include <string>
#include <vector>

namespace game {

// The picture chosen by an avatar number among `fotos` (the pictures for "1", "2", ...), or
// nullptr for any other text: the picture shown then stays as it was.
inline const std::string* fotoDeAvatar(const std::vector<std::string>& fotos, const std::string& avatar) {
    if (avatar.empty() || avatar.size() > 2 || avatar[0] == '0') return nullptr;
    int n = 0;
    for (char c : avatar) {
        if (c < '0' || c > '9') return nullptr;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 11 || static_cast<std::size_t>(n) > fotos.size()) return nullptr;
    return &fotos[static_cast<std::size_t>(n - 1)];
}

}  // namespace game
