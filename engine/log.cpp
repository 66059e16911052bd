/*
 * Collects the game's log lines in memory behind one mutex, masking secrets first. One shared
 * instance takes all of debugLog's text, and a read mark separates lines already taken from new
 * ones. A secret must be added before text holding it is written.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void debugLog(std::string_view text) { DebugLog::instance().write(text); }

DebugLog& DebugLog::instance() {
    static DebugLog log;
    return log;
}

void DebugLog::write(std::string_view text) {
    std::lock_guard lock(mutex_);
    std::string masked(text);
    // Masking comes before the split, so a secret containing a newline is still found whole.
    for (const std::string& s : secrets_)
        for (std::size_t at = masked.find(s); at != std::string::npos; at = masked.find(s, at + 3))
            masked.replace(at, s.size(), "***");
    std::size_t start = 0;
    while (true) {
        std::size_t nl = masked.find('\n', start);
        std::string line = masked.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (verbose_) std::fprintf(stderr, "[log] %s\n", line.c_str());
        lines_.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
}

std::vector<std::string> DebugLog::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> DebugLog::takeUnread() {
    std::lock_guard lock(mutex_);
    // With 5 lines kept and unread_ at 3, this copies the last 2.
    std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(unread_), lines_.end());
    unread_ = lines_.size();
    return out;
}

void DebugLog::setVerbose(bool on) {
    std::lock_guard lock(mutex_);
    verbose_ = on;
}

void DebugLog::addSecret(std::string value) {
    // This also keeps out empty strings, which would match everywhere and keep the masking loop
    // from ending.
    if (value.size() < 4) return;
    std::lock_guard lock(mutex_);
    if (std::find(secrets_.begin(), secrets_.end(), value) == secrets_.end()) secrets_.push_back(std::move(value));
}

void DebugLog::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    unread_ = 0;
}

}  // namespace engine
