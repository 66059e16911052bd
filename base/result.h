// A value or the reason there is none: what loading, parsing, storage and reading a reply give
// back in net/ and server/ (and what they never throw).
//
//   1. Error: a message and a kind
//   2. Result<T> and Result<void>
//   3. TRY and TRY_ASSIGN: pass a failure on to the caller
//
// A failure never reads as an empty success: value() of a failed Result aborts with its message.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "base/verify.h"

namespace base {

// ---- 1. Error -----------------------------------------------------------------------------

enum class ErrorKind {
    Failure,         // anything else: a bug, a full disk, a broken schema, a bad reply
    Conflict,        // the store asks to run the transaction again (busy, deadlock, serialization)
    Duplicate,       // a unique key is already taken
    ConnectionLost,  // the store went away; the next use reconnects
};

struct Error {
    std::string message;
    ErrorKind kind = ErrorKind::Failure;
    bool operator==(const Error&) const = default;
};

// An error of kind Failure.
inline Error failure(std::string message) { return Error{std::move(message), ErrorKind::Failure}; }

// Writes the message (for logs and test output).
std::ostream& operator<<(std::ostream& out, const Error& error);

// ---- 2. Result ----------------------------------------------------------------------------

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; aborts with the error's message on a failure.
    T& value() {
        VERIFY(ok(), "value() of a failed Result: " + std::get<1>(v_).message);
        return std::get<0>(v_);
    }
    const T& value() const {
        VERIFY(ok(), "value() of a failed Result: " + std::get<1>(v_).message);
        return std::get<0>(v_);
    }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Why it failed; aborts on a success.
    const Error& error() const {
        VERIFY(!ok(), "error() of a successful Result");
        return std::get<1>(v_);
    }

private:
    std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : e_(std::move(error)) {}

    bool ok() const { return !e_; }
    explicit operator bool() const { return ok(); }
    // Why it failed; aborts on a success.
    const Error& error() const {
        VERIFY(e_.has_value(), "error() of a successful Result");
        return *e_;
    }

private:
    std::optional<Error> e_;
};

}  // namespace base

// ---- 3. TRY -------------------------------------------------------------------------------

// Evaluates `expr`, a Result, and returns its error from the enclosing function when it failed.
// The function returns a Result (or anything else an Error converts to).
#define TRY(expr)                                                         \
    do {                                                                  \
        auto&& base_try_result_ = (expr);                                 \
        if (!base_try_result_) return base_try_result_.error();           \
    } while (false)

// Evaluates `expr`, a Result<T>; returns its error from the enclosing function when it failed,
// else moves the value into `target`: a declaration (`sql::Rows rows`) or something assignable.
// It expands to several statements, so it stands on its own in a block (never the body of an
// unbraced if or loop).
#define TRY_ASSIGN(target, expr)                                          \
    auto BASE_TRY_NAME(__LINE__) = (expr);                                \
    if (!BASE_TRY_NAME(__LINE__)) return BASE_TRY_NAME(__LINE__).error(); \
    target = std::move(*BASE_TRY_NAME(__LINE__))

#define BASE_TRY_JOIN(a, b) a##b
#define BASE_TRY_NAME_AT(line) BASE_TRY_JOIN(base_try_value_, line)
#define BASE_TRY_NAME(line) BASE_TRY_NAME_AT(line)
