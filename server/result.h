// Errors as values for the server: storage, loading and parsing return a Result, never throw.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace server {

enum class ErrorKind {
    Failure,         // anything else: a bug, a full disk, a broken schema
    Conflict,        // the store asks to run the transaction again (busy, deadlock, serialization)
    Duplicate,       // a unique key is already taken
    ConnectionLost,  // the store went away; the next use reconnects
};

struct Error {
    std::string message;
    ErrorKind kind = ErrorKind::Failure;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { assert(ok()); return std::get<0>(v_); }
    const T& value() const { assert(ok()); return std::get<0>(v_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { assert(!ok()); return std::get<1>(v_); }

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
    const Error& error() const { assert(e_); return *e_; }

private:
    std::optional<Error> e_;
};

inline Error failure(std::string message) { return Error{std::move(message), ErrorKind::Failure}; }

}  // namespace server
