// Store rows read straight into wire records: a statement that lists its columns in the order
// of a record's member table fills the record column by column.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/verify.h"
#include "net/wire.h"
#include "server/storage/database.h"

namespace server::sql {

// Row `r` as a Record: column i into the i-th member of its table.
template <class Record>
Record recordAt(const Rows& rows, std::size_t r) {
    const auto& table = net::membersOf<Record>();
    VERIFY(rows.columns() == static_cast<int>(table.size()),
           "a statement read as a record has " + std::to_string(rows.columns()) + " columns for " +
               std::to_string(table.size()) + " members");
    Record record;
    for (std::size_t c = 0; c < table.size(); ++c) record.*table[c].field = rows.text(r, static_cast<int>(c));
    return record;
}

// Every row as a Record.
template <class Record>
std::vector<Record> recordsOf(const Rows& rows) {
    std::vector<Record> out;
    out.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) out.push_back(recordAt<Record>(rows, r));
    return out;
}

// The record's members in table order, as the parameters of a statement that writes them.
template <class Record>
std::vector<Value> valuesOf(const Record& record) {
    std::vector<Value> values;
    values.reserve(net::membersOf<Record>().size());
    for (const auto& m : net::membersOf<Record>()) values.emplace_back(std::string_view(record.*m.field));
    return values;
}

}  // namespace server::sql
