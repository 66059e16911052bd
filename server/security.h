// Player secrets: the bearer secret a client sends, kept only as its SHA-256, compared in
// constant time. A secret is 32 hexadecimal digits (128 random bits), so a plain hash suffices.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// The secret of an "Authorization: Bearer <clave>" header value; nothing when the header is
// missing or the secret is not 32 hexadecimal digits.
std::optional<std::string_view> bearerSecret(std::string_view authorization);

// SHA-256 of the secret as 64 lowercase hexadecimal digits: what the store keeps.
std::string secretHash(std::string_view secret);

// Whether two stored hashes are equal, in time that does not depend on where they differ.
bool sameHash(std::string_view a, std::string_view b);

}  // namespace server
