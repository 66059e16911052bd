// Form bodies (application/x-www-form-urlencoded) as the tests write and read them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// Fields in the order sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// name=value pairs joined by '&', every byte but the unreserved ones percent-encoded.
std::string encodeForm(const FormFields& fields);
// The fields of a body, in order: percent escapes decoded, '+' read as a space. A field without
// '=' has an empty value; a broken escape is kept as it is.
FormFields decodeForm(std::string_view body);
// The value of the first field `name` of a body, or nullopt.
std::optional<std::string> formField(std::string_view body, std::string_view name);

}  // namespace testsupport
