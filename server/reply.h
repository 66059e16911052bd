// The one reply shape: {"list":[{member: "text", ...}, ...]}, every value a JSON string; errors
// add "error" beside an empty list.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire.h"

namespace server {

// One reply row: the values of the record's members, in the order of its member table.
using Row = std::vector<std::string>;

// A row from a wire record, walking its member table.
template <class Record>
Row rowOf(const Record& record) {
    Row row;
    row.reserve(net::membersOf<Record>().size());
    for (const auto& m : net::membersOf<Record>()) row.push_back(record.*m.field);
    return row;
}

// Appends text as a JSON string literal (quotes, backslashes and control characters escaped).
void appendJsonString(std::string& out, std::string_view text);

// {"list":[...]} with one object per row, members named in order.
std::string listReply(std::span<const std::string_view> members, const std::vector<Row>& rows);

// {"list":[],"error":"<what>"}
std::string errorReply(std::string_view what);

}  // namespace server
