// The debug log: every line the game writes is kept (the driver's `log` reads them) and, with
// --verbose, printed to standard error. Registered secrets are masked before a line is kept.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes one line (a text with newlines becomes several lines) to the debug log.
void debugLog(std::string_view text);

class DebugLog {
public:
    // The one log of the process.
    static DebugLog& instance();

    // Appends lines; a registered secret anywhere in them is replaced by "***".
    void write(std::string_view text);
    // Every line kept so far.
    std::vector<std::string> lines() const;
    // The lines written since the previous call (the driver's `log`).
    std::vector<std::string> takeUnread();
    // Prints each new line to standard error as it is written.
    void setVerbose(bool on);
    // A value that must never appear in the log (texts shorter than 4 characters are ignored).
    void addSecret(std::string value);
    // Forgets every line (tests); secrets stay registered.
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::size_t unread_ = 0;
    bool verbose_ = false;
    std::vector<std::string> secrets_;
};

}  // namespace engine
