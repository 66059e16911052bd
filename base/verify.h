// Invariant checks that stay on in every build, whatever NDEBUG says: a broken one writes what
// failed and where to stderr, then aborts.
#pragma once

#include <string_view>

namespace base {

// Writes "FILE:LINE: VERIFY(condition) failed: message" to stderr and aborts.
[[noreturn]] void verifyFailed(const char* condition, std::string_view message, const char* file, int line);

}  // namespace base

// Aborts with `message` when `cond` is false. The message is built only when the check fails.
#define VERIFY(cond, message)                                                          \
    do {                                                                               \
        if (!(cond)) [[unlikely]]                                                      \
            ::base::verifyFailed(#cond, (message), __FILE__, __LINE__);                \
    } while (false)
