// Text helpers that count characters, not bytes: "Ñ" is one character. Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Number of characters (code points) of a UTF-8 text.
std::size_t length(std::string_view s);
// The characters of a text, each as its own UTF-8 string.
std::vector<std::string> chars(std::string_view s);
// Character i (from 0) of a text, or "" past the end.
std::string at(std::string_view s, std::size_t i);
// Up to n characters starting at character pos.
std::string substr(std::string_view s, std::size_t pos, std::size_t n = std::string::npos);
// Removes the last character in place; does nothing on an empty text.
void popBack(std::string& s);
// The first n characters (all when shorter).
std::string left(std::string_view s, std::size_t n);
// Upper case of the Spanish letters (a-z, ñ, accented vowels, ü); other characters unchanged.
std::string upperSpanish(std::string_view s);

}  // namespace engine::utf8
