#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "player/geometry.h"

namespace player {

// A vector outline parsed from SVG path data. Every curve is kept as a cubic (quadratics and
// elliptical arcs are converted once, at parse time) so drawing and hit testing share one form.
class Path {
public:
    enum class Verb { Move, Line, Cubic, Close };
    struct Segment {
        Verb verb;
        Point p[3];  // Move/Line use p[0]; Cubic uses control points p[0], p[1] and end p[2]
    };

    // Throws std::invalid_argument naming the offending position on malformed data.
    static Path parse(std::string_view svgPathData);

    const std::vector<Segment>& segments() const { return segments_; }
    bool empty() const { return segments_.empty(); }

    // Exact bounds of the outline (curves included via their extrema).
    Rect bounds() const;
    // Non-zero fill rule; unclosed subpaths count as closed, as a fill treats them.
    bool contains(Point p) const;
    // The outline as closed polygons, curves split into short lines.
    std::vector<std::vector<Point>> flatten(double tolerance = 0.05) const;

private:
    std::vector<Segment> segments_;
};

}  // namespace player
