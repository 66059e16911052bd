// A value or the reason there is none: what reading a reply and parsing a field give back.
#pragma once

#include <cassert>
#include <string>
#include <utility>

namespace net {

template <class T>
class Result {
public:
    // A successful result holding `value`.
    static Result success(T value) { return Result(std::move(value), {}, true); }
    // A failed result; `why` says what was wrong (never empty).
    static Result failure(std::string why) { return Result(T{}, std::move(why), false); }

    // True when the result holds a value.
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Why it failed; empty on success.
    const std::string& error() const { return error_; }

    // The value; only on success.
    const T& value() const { assert(ok_ && "value() of a failed Result"); return value_; }
    T& value() { assert(ok_ && "value() of a failed Result"); return value_; }
    const T& operator*() const { return value(); }
    T& operator*() { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

private:
    Result(T value, std::string error, bool ok) : value_(std::move(value)), error_(std::move(error)), ok_(ok) {}
    T value_;
    std::string error_;
    bool ok_;
};

}  // namespace net
