// What request text may look like in the server log: a value quoted in a line has its control
// characters escaped and is cut at kLogValueLimit characters, and a whole line is one line of at
// most kLogLineLimit bytes, so no request can forge a line or flood the log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

inline constexpr std::size_t kLogValueLimit = 100;  // characters
inline constexpr std::size_t kLogLineLimit = 1024;  // bytes, the whole line

// The value with its control characters, backslashes, quotes and bytes that are not UTF-8 escaped
// (\n, \t, \x1b, ...), cut at kLogValueLimit characters ("..." marks the cut).
std::string logEscaped(std::string_view value);
// The same in double quotes: "field \"" + ... for a name the client chose.
std::string logQuoted(std::string_view value);
// A line fit for the log: control characters escaped, at most kLogLineLimit bytes.
std::string logLine(std::string_view line);

}  // namespace server
