// Form posts: the fields of one script, paired with the catalogue's names in its order, and
// their application/x-www-form-urlencoded body. A form that carries a record is filled from the
// record's member table, by name.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/verify.h"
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

// The form of `script` filled from `record`: each field, in the catalogue's order, takes the
// record's member of the same name; a field the record does not have is a bug.
template <class Record>
Form makeForm(const Script& script, const Record& record) {
    Form form;
    form.reserve(script.fieldCount);
    for (std::size_t i = 0; i < script.fieldCount; ++i) {
        const int m = memberIndex<Record>(script.fields[i]);
        VERIFY(m >= 0, "the record sent to " + std::string(script.name) + " has no member \"" +
                           std::string(script.fields[i]) + "\"");
        form.push_back({std::string(script.fields[i]), record.*(Record::members[m].field)});
    }
    return form;
}

// The form as `name=value&...`: letters, digits and "*-._" as they are, space as "+",
// every other byte (UTF-8 included) as %XX.
std::string encodeForm(const Form& form);

// One text percent-encoded the way encodeForm does it.
std::string encodeFormText(std::string_view text);

// An integer form value: plain decimal text ("0", "-2").
std::string decimal(int value);

}  // namespace net
