#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace player {

struct Point {
    double x = 0;
    double y = 0;
};

// An upright rectangle; an empty one has no area and unions as nothing.
struct Rect {
    double xMin = std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    static Rect of(double x0, double y0, double x1, double y1) { return {x0, y0, x1, y1}; }
    bool empty() const { return !(xMin <= xMax && yMin <= yMax); }
    double width() const { return empty() ? 0 : xMax - xMin; }
    double height() const { return empty() ? 0 : yMax - yMin; }
    void include(Point p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    void include(const Rect& r) {
        if (r.empty()) return;
        include(Point{r.xMin, r.yMin});
        include(Point{r.xMax, r.yMax});
    }
    bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    // Rectangles that only share an edge do not overlap.
    bool overlaps(const Rect& o) const {
        return !empty() && !o.empty() && xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `inner`: (this * inner)(p) = this(inner(p)).
    Matrix operator*(const Matrix& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // None for a map that squashes the plane onto a line or a point (a scale of 0): no point
    // of the stage comes from a point of such an object.
    std::optional<Matrix> inverse() const {
        double det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) return std::nullopt;
        return Matrix{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    // The upright rectangle around the mapped corners of r.
    Rect apply(const Rect& r) const {
        Rect out;
        if (r.empty()) return out;
        out.include(apply(Point{r.xMin, r.yMin}));
        out.include(apply(Point{r.xMax, r.yMin}));
        out.include(apply(Point{r.xMin, r.yMax}));
        out.include(apply(Point{r.xMax, r.yMax}));
        return out;
    }
};

// Position, scale, rotation and skew as a timeline or a script sets them. Rotation is in
// degrees clockwise (y grows downward); skew tilts the vertical axis further by that many degrees.
struct Transform {
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;
    double skew = 0;

    Matrix matrix() const {
        constexpr double kRad = 3.14159265358979323846 / 180.0;
        double ry = rotation * kRad;
        double rx = (rotation + skew) * kRad;
        return {scaleX * std::cos(ry),
                scaleX * std::sin(ry),
                -scaleY * std::sin(rx),
                scaleY * std::cos(rx),
                x,
                y};
    }
    friend bool operator==(const Transform&, const Transform&) = default;
};

}  // namespace player
