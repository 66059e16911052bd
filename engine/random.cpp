/*
 * Produces repeatable draws from a four-word state and, separately, bytes from the operating
 * system. The constructors fill the state through seed() and next() advances it; the ranges,
 * points and id128() all draw from next(), so adding, dropping or reordering a draw changes what
 * follows for the same seed. osRandomHex() does not touch that state.
 */
#include "engine/random.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace engine {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 63: with 0 the right shift would be by 64, which is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

void fillOsRandom(void* buf, std::size_t n) {
    auto* p = static_cast<unsigned char*>(buf);
    while (n > 0) {
        // The call may deliver fewer bytes than asked, so the loop moves on by what came and asks
        // for the rest; an interrupting signal just repeats it.
        ssize_t got = getrandom(p, n, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("getrandom failed");
        }
        p += got;
        n -= static_cast<std::size_t>(got);
    }
}

const char* kHex = "0123456789abcdef";

}  // namespace

Random::Random() {
    std::uint64_t s;
    fillOsRandom(&s, sizeof s);
    seed(s);
}

Random::Random(std::uint64_t s) { seed(s); }

void Random::seed(std::uint64_t s) {
    // Each call advances s, so the four words come from different inputs. The mixing is
    // one-to-one, so at most one word can be zero; with all four zero, next() would return 0 for
    // ever.
    for (auto& v : s_) v = splitmix(s);
}

// xoshiro256**: small, fast and the same everywhere (std distributions are not).
std::uint64_t Random::next() {
    std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::range(int a, int b) {
    if (a >= b) return a;
    // Widened first because b - a can overflow an int: from -2147483648 to 2147483647 the span is
    // 4294967295.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely; the loop ends with probability > 1/2 per turn.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = next(); while (r >= limit);
    // For range(-2, 3) the span is 5, so the remainders 0 to 4 give -2 to 2.
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::unitFromBits(std::uint64_t bits) {
    // 24 bits over 2^24 − 1 so that both 0 and 1 are reachable.
    return static_cast<float>(bits >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::value() { return unitFromBits(next()); }

float Random::range(float a, float b) {
    float v = a + (b - a) * value();
    // Rounding must not step outside the closed range.
    float lo = std::min(a, b), hi = std::max(a, b);
    return std::clamp(v, lo, hi);
}

Vec2 Random::insideUnitCircle() {
    while (true) {
        // Points in the square's corners are drawn again, so the number of draws varies. Braces
        // evaluate from left to right, which fixes x as the first draw.
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vec3 Random::insideUnitSphere() {
    while (true) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

std::string Random::id128() {
    std::string out;
    for (int w = 0; w < 2; ++w) {
        std::uint64_t v = next();
        // The highest four bits go first and leading zeros stay, so each word gives exactly 16
        // digits.
        for (int i = 15; i >= 0; --i) out += kHex[(v >> (i * 4)) & 0xF];
    }
    return out;
}

std::string osRandomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    fillOsRandom(raw.data(), bytes);
    std::string out;
    for (unsigned char c : raw) {
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

}  // namespace engine
