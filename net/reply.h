// Reading replies into the wire records, and the small steps callers build on them.
//
//   1. read<Wrapper>(text): the whole reply, by member name
//   2. rows: row(i), firstRow, firstRows(n), randomRow
//   3. copying: parseInt, Copy (step by step, stops at the first failure), flat lists
//
// A reply is a JSON object whose member "list" is an array of objects, every member a string.
// Members a record does not declare are ignored, missing ones stay empty, order is free, and
// members of the outer object other than "list" are ignored. Anything else fails the read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/result.h"
#include "net/wire.h"

namespace net {

// Reading a reply fails the way the server's work does: one Result for both.
using base::Error;
using base::failure;
using base::Result;

// Element record of a wrapper: Usuario for ListadoUsuario, and so on.
template <class W>
using ElementOf = typename decltype(W::list)::value_type;

// A uniform integer draw in [lo, hi): hi itself is never drawn.
using RandomInt = std::function<int(int lo, int hi)>;

// ---- 1. read ------------------------------------------------------------------------------

namespace detail {

// Streams the reply straight into the records (no JSON tree is built: the start-up
// downloads are tens of thousands of rows).
template <class E>
class ReplyReader {
public:
    using json = nlohmann::json;
    explicit ReplyReader(std::vector<E>& rows) : rows_(rows) {}

    bool null() { return scalar(false, nullptr); }
    bool boolean(bool) { return scalar(false, nullptr); }
    bool number_integer(json::number_integer_t) { return scalar(false, nullptr); }
    bool number_unsigned(json::number_unsigned_t) { return scalar(false, nullptr); }
    bool number_float(json::number_float_t, const json::string_t&) { return scalar(false, nullptr); }
    bool string(json::string_t& s) { return scalar(true, &s); }
    bool binary(json::binary_t&) { return scalar(false, nullptr); }

    bool start_object(std::size_t) {
        if (skip_ > 0) return ++skip_, true;
        switch (at_) {
            case At::Start: at_ = At::Outer; return true;
            case At::OuterValue: return beginSkip(At::Outer);
            case At::ListValue: return fail("\"list\" is not an array");
            case At::List: rows_.emplace_back(); next_ = 0; at_ = At::Row; return true;
            case At::RowValue:
                if (!target_) return beginSkip(At::Row);
                return fail("member \"" + std::string(kMembers[targetIndex_].name) + "\" is not a string");
            default: return fail("unexpected object");
        }
    }
    bool start_array(std::size_t) {
        if (skip_ > 0) return ++skip_, true;
        switch (at_) {
            case At::Start: return fail("reply is not a JSON object");
            case At::OuterValue: return beginSkip(At::Outer);
            case At::ListValue: rows_.clear(); sawList_ = true; at_ = At::List; return true;
            case At::List: return fail("row " + std::to_string(rows_.size()) + " is not an object");
            case At::RowValue:
                if (!target_) return beginSkip(At::Row);
                return fail("member \"" + std::string(kMembers[targetIndex_].name) + "\" is not a string");
            default: return fail("unexpected array");
        }
    }
    bool end_object() {
        if (skip_ > 0) return endSkip();
        if (at_ == At::Row) { at_ = At::List; return true; }
        if (at_ == At::Outer) { at_ = At::Done; return true; }
        return fail("unexpected end of object");
    }
    bool end_array() {
        if (skip_ > 0) return endSkip();
        if (at_ == At::List) { at_ = At::Outer; return true; }
        return fail("unexpected end of array");
    }
    bool key(json::string_t& k) {
        if (skip_ > 0) return true;
        if (at_ == At::Outer) {
            at_ = (k == "list") ? At::ListValue : At::OuterValue;
            return true;
        }
        if (at_ == At::Row) {
            target_ = findField(k);
            at_ = At::RowValue;
            return true;
        }
        return fail("unexpected member");
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        if (error_.empty()) error_ = "reply is not JSON (error at byte " + std::to_string(position) + ")";
        return false;
    }

    // Empty when the whole text was a well-formed reply.
    std::string finish(bool parsed) {
        if (!error_.empty()) return error_;
        if (!parsed || at_ != At::Done) return "reply is not JSON";
        if (!sawList_) return "reply has no \"list\"";
        return {};
    }

private:
    enum class At { Start, Outer, OuterValue, ListValue, List, Row, RowValue, Done };
    static constexpr const auto& kMembers = membersOf<E>();

    bool scalar(bool isString, json::string_t* s) {
        if (skip_ > 0) return true;
        switch (at_) {
            case At::Start: return fail("reply is not a JSON object");
            case At::OuterValue: at_ = At::Outer; return true;
            case At::ListValue: return fail("\"list\" is not an array");
            case At::List: return fail("row " + std::to_string(rows_.size()) + " is not an object");
            case At::RowValue:
                at_ = At::Row;
                if (!target_) return true;
                if (!isString) return fail("member \"" + std::string(kMembers[targetIndex_].name) + "\" is not a string");
                *target_ = std::move(*s);
                return true;
            default: return fail("unexpected value");
        }
    }
    std::string* findField(const std::string& k) {
        // Rows usually list members in the order of the table: try the next one first.
        const std::size_t n = kMembers.size();
        for (std::size_t step = 0; step < n; ++step) {
            const std::size_t i = (next_ + step) % n;
            if (kMembers[i].name == k) {
                targetIndex_ = i;
                next_ = i + 1;
                return &(rows_.back().*kMembers[i].field);
            }
        }
        return nullptr;
    }
    bool beginSkip(At back) { skip_ = 1; back_ = back; return true; }
    bool endSkip() {
        if (--skip_ == 0) at_ = back_;
        return true;
    }
    bool fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        return false;
    }

    std::vector<E>& rows_;
    At at_ = At::Start;
    At back_ = At::Start;
    int skip_ = 0;  // depth inside an ignored object or array
    std::string* target_ = nullptr;
    std::size_t targetIndex_ = 0;
    std::size_t next_ = 0;
    bool sawList_ = false;
    std::string error_;
};

// Room for the rows the text can hold: one per "{" past the outer one, so the list is not
// regrown (and briefly held twice) for the tens of thousands of rows of a download. Braces
// inside texts only overestimate, and never past a few times the text's own size.
template <class E>
std::size_t rowEstimate(std::string_view text) {
    const auto braces = static_cast<std::size_t>(std::count(text.begin(), text.end(), '{'));
    const std::size_t bound = 4 * text.size() / sizeof(E);
    return std::min(braces > 0 ? braces - 1 : 0, bound);
}

}  // namespace detail

// The reply `text` read as wrapper W, or why it is not one.
template <class W>
Result<W> read(std::string_view text) {
    W wrapper;
    detail::ReplyReader<ElementOf<W>> reader(wrapper.list);
    bool parsed = false;
    try {
        wrapper.list.reserve(detail::rowEstimate<ElementOf<W>>(text));
        parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const std::exception& e) {
        return failure(std::string("reply is not JSON: ") + e.what());
    }
    std::string why = reader.finish(parsed);
    if (!why.empty()) return failure(std::move(why));
    return wrapper;
}

// ---- 2. rows ------------------------------------------------------------------------------

// Row `index` of a read reply; fails when the read failed or the list has no such row.
template <class W>
Result<ElementOf<W>> row(const Result<W>& reply, std::size_t index) {
    TRY(reply);
    if (index >= reply->list.size())
        return failure("reply has " + std::to_string(reply->list.size()) + " rows, row " + std::to_string(index) +
                       " was asked for");
    return reply->list[index];
}

// Row 0 of `text` read as W: what most blocking callers take.
template <class W>
Result<ElementOf<W>> firstRow(std::string_view text) {
    return row(read<W>(text), 0);
}

// Rows 0 .. n-1 as far as the list has them.
template <class E>
struct Rows {
    std::vector<E> rows;  // the rows present, in order, at most n
    std::string error;    // empty when all n were there (or the read failed: then rows is empty)
    bool ok() const { return error.empty(); }
};

// The first `n` rows; a shorter list still gives the rows it has, so a caller copying row by
// row copies those before it stops.
template <class W>
Rows<ElementOf<W>> firstRows(const Result<W>& reply, std::size_t n) {
    Rows<ElementOf<W>> out;
    if (!reply) {
        out.error = reply.error().message;
        return out;
    }
    const std::size_t have = std::min(n, reply->list.size());
    out.rows.assign(reply->list.begin(), reply->list.begin() + static_cast<std::ptrdiff_t>(have));
    if (have < n)
        out.error = "reply has " + std::to_string(reply->list.size()) + " rows, " + std::to_string(n) + " were asked for";
    return out;
}

// One row chosen uniformly with `random`; fails on a failed read or an empty list.
template <class W>
Result<ElementOf<W>> randomRow(const Result<W>& reply, const RandomInt& random) {
    TRY(reply);
    if (reply->list.empty()) return failure("reply has no rows");
    const int i = random(0, static_cast<int>(reply->list.size()));
    return row(reply, static_cast<std::size_t>(i));
}

// ---- 3. copying ---------------------------------------------------------------------------

// A decimal 32-bit integer: optional sign and digits, nothing else ("" and " 1" fail).
Result<int> parseInt(std::string_view text);

// Copies fields one after another and stops at the first that fails; what was copied before
// stays, the way a guarded read leaves it:
//     net::Copy c;
//     c.text(nombreUsuario, u->nombre).integer(estrellas, u->estrellas);
//     if (!c) ... c.error() ...
class Copy {
public:
    // Continues only when `r` succeeded (a read or a row): chains a failure into the copy.
    template <class T>
    Copy& need(const Result<T>& r) {
        if (ok() && !r) error_ = r.error().message;
        return *this;
    }
    // dst = src, unless an earlier step failed.
    Copy& text(std::string& dst, const std::string& src);
    // dst = src parsed as a decimal integer; fails (leaving dst) when it does not parse.
    Copy& integer(int& dst, const std::string& src);

    bool ok() const { return error_.empty(); }
    explicit operator bool() const { return ok(); }
    // The first failure; empty while every step succeeded.
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

// Appends the members of `element` to a flat list, in the order of the record's table.
template <class E>
void appendRow(std::vector<std::string>& flat, const E& element) {
    for (const auto& m : membersOf<E>()) flat.push_back(element.*m.field);
}

// Appends every row of `wrapper`, each in the order of the record's table.
template <class W>
void appendRows(std::vector<std::string>& flat, const W& wrapper) {
    flat.reserve(flat.size() + wrapper.list.size() * membersOf<ElementOf<W>>().size());
    for (const auto& e : wrapper.list) appendRow(flat, e);
}

}  // namespace net
