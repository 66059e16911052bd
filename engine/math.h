// Small value types of the runtime and the two movement rules every flying object shares.
//
//   1. Vec2, Vec3, Color
//   2. movement rules: stepTowards (never past the point), glide (timed, clamped)
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// ---- 1. value types -----------------------------------------------------------------------

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Distance between two points.
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

// Colour with alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

// ---- 2. movement rules --------------------------------------------------------------------

// Moves `from` straight towards `to` by at most `maxStep` and never past it (a negative step
// does not move). Call with speed × deltaTime() once per frame.
inline Vec3 stepTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = d.length();
    if (len <= maxStep || len == 0.0f) return to;
    if (maxStep <= 0.0f) return from;
    return from + d * (maxStep / len);
}

// Fraction of a timed move done: elapsed / duration clamped to [0, 1]; a duration of 0 or less
// is done at once (no 0/0).
inline float glideProgress(float elapsed, float duration) {
    if (!(duration > 0.0f)) return 1.0f;
    return std::clamp(elapsed / duration, 0.0f, 1.0f);
}

// The timed glide: start + (end − start) × clamp(elapsed / duration, 0, 1).
inline Vec3 glide(Vec3 start, Vec3 end, float elapsed, float duration) {
    return start + (end - start) * glideProgress(elapsed, duration);
}

// A glide that keeps its own clock: call advance(deltaTime()) once per frame.
struct Glide {
    Vec3 start, end;
    float duration = 0;
    float elapsed = 0;
    // Adds a frame's time and returns the position for this frame.
    Vec3 advance(float dt) { elapsed += dt; return position(); }
    Vec3 position() const { return glide(start, end, elapsed, duration); }
    bool done() const { return glideProgress(elapsed, duration) >= 1.0f; }
};

}  // namespace engine
