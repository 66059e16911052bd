// The server's one clock. Handlers take the time from here, so tests move it instead of sleeping.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>

namespace server {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01 UTC.
    virtual std::int64_t nowMillis() const = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t nowMillis() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

// A clock that only moves when told to; safe to move from one thread while others read it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startMillis = 1'700'000'000'000) : now_(startMillis) {}
    std::int64_t nowMillis() const override { return now_.load(); }
    void set(std::int64_t millis) { now_.store(millis); }
    void advance(std::int64_t millis) { now_.fetch_add(millis); }

private:
    std::atomic<std::int64_t> now_;
};

// "YYYY-MM-DD HH:MM:SS" in UTC, the form dates take on the wire.
inline std::string formatUtc(std::int64_t millis) {
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm t{};
    gmtime_r(&seconds, &t);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &t);
    return text;
}

}  // namespace server
