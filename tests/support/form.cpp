/*
 * Converts between field lists and form bodies for the tests. Decoding splits at "&" and at the
 * first "=" before it undoes escapes, so an escaped separator stays part of its name or value.
 * Looking up one field decodes the whole body and takes the first match.
 */
#include "tests/support/form.h"

#include <cctype>

namespace testsupport {
namespace {

// The -1 for anything but a hex digit is how decodePart spots a broken escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "%2B" gives 2 * 16 + 11 = 43, a plus sign, while a bare "+" gives a space. "%4" at the end lacks
// a digit and is copied unchanged.
std::string decodePart(std::string_view part) {
    std::string out;
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '+') {
            out.push_back(' ');
        } else if (part[i] == '%' && i + 2 < part.size() && hexValue(part[i + 1]) >= 0 && hexValue(part[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(part[i + 1]) * 16 + hexValue(part[i + 2])));
            i += 2;
        } else {
            out.push_back(part[i]);
        }
    }
    return out;
}

}  // namespace

std::string encodeForm(const FormFields& fields) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out.push_back('&');
        for (const std::string* part : {&name, &value}) {
            // Unsigned bytes keep isalnum within its valid range and the shift below non-negative:
            // 0xC3 becomes "%C3".
            for (unsigned char c : *part) {
                if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out.push_back(static_cast<char>(c));
                else {
                    out.push_back('%');
                    out.push_back(kDigits[c >> 4]);
                    out.push_back(kDigits[c & 15]);
                }
            }
            if (part == &name) out.push_back('=');
        }
    }
    return out;
}

FormFields decodeForm(std::string_view body) {
    FormFields fields;
    // "a=1&&b" yields three fields, the middle one with empty name and value; a trailing "&" adds
    // none.
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        const std::size_t eq = pair.find('=');
        fields.emplace_back(decodePart(pair.substr(0, eq)),
                            eq == std::string_view::npos ? std::string() : decodePart(pair.substr(eq + 1)));
        if (amp == std::string_view::npos) break;
        body.remove_prefix(amp + 1);
    }
    return fields;
}

std::optional<std::string> formField(std::string_view body, std::string_view name) {
    for (auto& [n, v] : decodeForm(body))
        if (n == name) return std::move(v);
    return std::nullopt;
}

}  // namespace testsupport
