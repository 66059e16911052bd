// Reading request forms (application/x-www-form-urlencoded) and checking their values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"

namespace server {

// The server's errors are the shared ones.
using base::Error;
using base::ErrorKind;
using base::failure;
using base::Result;

// The decoded fields of a form, in the order they came.
class Form {
public:
    // The value of a field, or nullptr when the form does not have it.
    const std::string* find(std::string_view name) const;
    void add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
    std::size_t size() const { return fields_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// Decodes a form body; a bad percent escape or a field given twice is an error.
Result<Form> parseForm(std::string_view body);

// A 32-bit decimal integer: an optional minus sign and digits, nothing else.
std::optional<std::int32_t> parseInt32(std::string_view text);

// A player id: 32 lowercase hexadecimal digits.
bool isPlayerId(std::string_view text);

// Well-formed UTF-8 without NUL (what both stores can keep as text).
bool isStorableText(std::string_view text);

// Why text that other players will see is refused (too long, a control character), or nothing
// when it is fine. Length is counted in characters, not bytes. The text must be storable.
std::optional<std::string> shownTextProblem(std::string_view text, std::size_t maxCharacters);

}  // namespace server
