/*
 * Writes the failure line and aborts; the message is printed by length because a string_view need
 * not be zero-terminated.
 */
#include "base/verify.h"

#include <cstdio>
#include <cstdlib>

namespace base {

void verifyFailed(const char* condition, std::string_view message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: VERIFY(%s) failed: %.*s\n", file, line, condition, static_cast<int>(message.size()),
                 message.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace base
