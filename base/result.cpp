/*
 * Lets an Error be streamed as its message, without its kind.
 */
#include "base/result.h"

#include <ostream>

namespace base {

std::ostream& operator<<(std::ostream& out, const Error& error) { return out << error.message; }

}  // namespace base
