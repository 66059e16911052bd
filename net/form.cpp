/*
 * Pairs a script's field names with values and encodes them as a form body. makeForm() builds the
 * list and encodeForm() joins it, passing each name and value through encodeFormText().
 */
#include "net/form.h"

#include <cstdio>

#include "base/verify.h"

namespace net {

Form makeForm(const Script& script, std::initializer_list<std::string_view> values) {
    // Has to come first: the loop below indexes script.fields by position.
    VERIFY(values.size() == script.fieldCount, "the form of " + std::string(script.name) + " has " +
                                                   std::to_string(values.size()) + " values for " +
                                                   std::to_string(script.fieldCount) + " fields");
    Form form;
    form.reserve(values.size());
    std::size_t i = 0;
    for (std::string_view v : values) {
        form.push_back({std::string(script.fields[i]), std::string(v)});
        ++i;
    }
    return form;
}

std::string encodeFormText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '*' || c == '-' || c == '.' || c == '_';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // c is unsigned, so the index stays within 0 to 15: the UTF-8 bytes C3 A9 give
            // "%C3%A9".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string encodeForm(const Form& form) {
    std::string body;
    for (const FormField& f : form) {
        // Each pair adds at least "=", so the body is empty only before the first.
        if (!body.empty()) body += '&';
        body += encodeFormText(f.name);
        body += '=';
        body += encodeFormText(f.value);
    }
    return body;
}

std::string decimal(int value) { return std::to_string(value); }

}  // namespace net
