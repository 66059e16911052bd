// A path through points (a polyline, closed or open) with its length and the point at a
// distance along it; a distance past the end wraps back to the start (and a negative one from
// the end).
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Path : public Component {
public:
    Path() = default;
    explicit Path(std::vector<Vec3> pts, bool isClosed = false) : points(std::move(pts)), closed(isClosed) {}
    std::vector<Vec3> points;  // relative to the object
    bool closed = false;       // the last point joins the first

    // Total length, in local units.
    float length() const;
    // The point at `distance` along the path, relative to the object.
    Vec3 localPointAtDistance(float distance) const;
    // The same point in world coordinates.
    Vec3 pointAtDistance(float distance) const;
};

// The same for a bare list of points.
float pathLength(const std::vector<Vec3>& points, bool closed);
Vec3 pointAlong(const std::vector<Vec3>& points, bool closed, float distance);

}  // namespace engine
