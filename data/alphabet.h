// The keyboard's letters: A to Z, Ñ and the space. There are no accented keys.
// The game's keyboard makes one key per entry, and the question bank refuses an answer
// that no sequence of these keys can spell, so both read the set from here and nowhere else.
#pragma once

#include <array>
#include <string_view>

namespace alphabet {

// The text each key puts into the word, in alphabetical order (Ñ is two bytes of UTF-8).
inline constexpr std::array<std::string_view, 28> kKeys = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N",
    "Ñ", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", " "};

// The space key; a word never starts with it.
inline constexpr std::string_view kSpace = " ";

// True when `text` is the text of one key.
constexpr bool isKey(std::string_view text) {
  for (std::string_view key : kKeys) {
    if (key == text) return true;
  }
  return false;
}

// True when `word` is not empty and can be spelled key by key.
constexpr bool isTypeable(std::string_view word) {
  if (word.empty()) return false;
  while (!word.empty()) {
    bool matched = false;
    for (std::string_view key : kKeys) {
      if (word.starts_with(key)) {
        word.remove_prefix(key.size());
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return true;
}

}  // namespace alphabet
