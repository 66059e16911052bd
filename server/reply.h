// The one reply shape: {"list":[{member: "text", ...}, ...]}, every value a JSON string; errors
// add "error" beside an empty list.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// One reply row: the values of the record's members, in the record's member order.
using Row = std::vector<std::string>;

// A row from a wire record (net/wire.h), member by member.
template <class Record>
Row rowOf(const Record& record) {
    Row row;
    for (const std::string* field : record.fields()) row.push_back(*field);
    return row;
}

// Appends text as a JSON string literal (quotes, backslashes and control characters escaped).
void appendJsonString(std::string& out, std::string_view text);

// {"list":[...]} with one object per row, members named in order.
std::string listReply(std::span<const std::string_view> members, const std::vector<Row>& rows);

// {"list":[],"error":"<what>"}
std::string errorReply(std::string_view what);

}  // namespace server
