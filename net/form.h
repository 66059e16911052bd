// Form posts: the fields of one script, paired with the catalogue's names in its order, and
// their application/x-www-form-urlencoded body.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/wire.h"

namespace net {

struct FormField {
    std::string name;
    std::string value;
};
using Form = std::vector<FormField>;

// The form of `script` with `values` given in the catalogue's field order; asserts that the
// count matches, so a typed function cannot drop or add a field.
Form makeForm(const Script& script, std::initializer_list<std::string_view> values);

// The form as `name=value&...`: letters, digits and "*-._" as they are, space as "+",
// every other byte (UTF-8 included) as %XX.
std::string encodeForm(const Form& form);

// One text percent-encoded the way encodeForm does it.
std::string encodeFormText(std::string_view text);

// An integer form value: plain decimal text ("0", "-2").
std::string decimal(int value);

}  // namespace net
