/*
 * Measures a polyline and finds the point at a distance along it. The free functions work on a
 * bare list of points; the Path members feed them the component's own points, and
 * pointAtDistance() carries the result into the world.
 */
#include "engine/path.h"

#include <cmath>

namespace engine {

float pathLength(const std::vector<Vec3>& pts, bool closed) {
    float total = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) total += distance(pts[i - 1], pts[i]);
    if (closed && pts.size() > 1) total += distance(pts.back(), pts.front());
    return total;
}

Vec3 pointAlong(const std::vector<Vec3>& pts, bool closed, float d) {
    if (pts.empty()) return {};
    float total = pathLength(pts, closed);
    if (!(total > 0)) return pts.front();
    // A distance equal to the total wraps to the start as well. On the open path (0,0), (3,0),
    // (3,4) the total is 7, so -2 becomes 5, which uses up the first 3 and stops at (3,2).
    d = std::fmod(d, total);
    if (d < 0) d += total;
    std::size_t n = pts.size();
    std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        Vec3 a = pts[i], b = pts[(i + 1) % n];
        float len = distance(a, b);
        if (d <= len) return len > 0 ? a + (b - a) * (d / len) : a;
        d -= len;
    }
    return closed ? pts.front() : pts.back();
}

float Path::length() const { return pathLength(points, closed); }

Vec3 Path::localPointAtDistance(float d) const { return pointAlong(points, closed, d); }

Vec3 Path::pointAtDistance(float d) const {
    Vec3 l = localPointAtDistance(d);
    const GameObject& o = gameObject();
    Vec3 s = o.worldScale();
    float r = o.worldRotation() * 3.14159265358979f / 180.0f;
    // Scaling comes before turning, so an uneven scale acts along the object's own axes.
    Vec3 scaled{l.x * s.x, l.y * s.y, l.z * s.z};
    Vec3 rot{scaled.x * std::cos(r) - scaled.y * std::sin(r), scaled.x * std::sin(r) + scaled.y * std::cos(r), scaled.z};
    return o.worldPosition() + rot;
}

}  // namespace engine
