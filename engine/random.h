// Seedable random numbers for the game: the same seed gives the same draws on every machine.
// Never use it for secrets (see osRandomHex).
#pragma once

#include <cstdint>
#include <string>

#include "engine/math.h"

namespace engine {

class Random {
public:
    // Seeds from the operating system's random source.
    Random();
    explicit Random(std::uint64_t seed);
    // Restarts the sequence from a seed.
    void seed(std::uint64_t seed);

    // Integer in [a, b): never b; an empty range (a >= b) gives a.
    int range(int a, int b);
    // Real number in [a, b]: both ends can come out (also when a > b: then in [b, a]).
    float range(float a, float b);
    // Real number in [0, 1], both ends included.
    float value();
    // A point inside the unit circle (length <= 1).
    Vec2 insideUnitCircle();
    // A point inside the unit sphere (length <= 1).
    Vec3 insideUnitSphere();
    // 128 random bits written as 32 lowercase hexadecimal digits (from this seeded sequence).
    std::string id128();
    // The next raw 64 bits.
    std::uint64_t next();
    // How value() maps raw bits to [0, 1]: all zeros give 0, all ones give 1.
    static float unitFromBits(std::uint64_t bits);

private:
    std::uint64_t s_[4]{};
};

// n random bytes from the operating system (getrandom), as 2n lowercase hex digits: for secrets
// that a seed must never repeat.
std::string osRandomHex(std::size_t bytes);

}  // namespace engine
