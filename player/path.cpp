/*
 * Parses SVG path data into move, line, cubic and close segments and answers geometric queries on
 * them. A Reader tokenises the text, and parse turns each command and its implicit repeats into
 * segments, raising quadratics to cubics and splitting arcs into cubics through appendArc. flatten
 * samples the cubics with cubicAt into polylines, contains runs a non-zero winding test over those
 * polylines, and bounds finds cubic extrema analytically. Each query carries the current point
 * along the segments, because a cubic starts where the previous segment ended.
 */
#include "player/path.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace player {

namespace {

constexpr double kPi = 3.14159265358979323846;

class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    // Commas count as whitespace, so "1,2" and "1 2" read alike; no separator is needed before a
    // sign, as in "1-2".
    void skipSeparators() {
        while (pos_ < s_.size() && (std::isspace(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == ','))
            ++pos_;
    }
    bool atEnd() {
        skipSeparators();
        return pos_ >= s_.size();
    }
    bool nextIsNumber() {
        skipSeparators();
        if (pos_ >= s_.size()) return false;
        char c = s_[pos_];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }
    char command() {
        skipSeparators();
        char c = s_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) fail("expected a command letter");
        ++pos_;
        return c;
    }
    double number() {
        skipSeparators();
        // At most 64 characters are copied so strtod gets a terminated string, since the view need
        // not end in a null.
        std::string text(s_.substr(pos_, 64));
        char* stop = nullptr;
        double v = std::strtod(text.c_str(), &stop);
        if (stop == text.c_str()) fail("expected a number");
        pos_ += static_cast<size_t>(stop - text.c_str());
        return v;
    }
    bool flag() {
        skipSeparators();
        // Each flag is one character, so a compact arc such as "a5 5 0 1110 10" reads the flags 1
        // and 1 before the x of 10.
        if (pos_ < s_.size() && (s_[pos_] == '0' || s_[pos_] == '1')) return s_[pos_++] == '1';
        fail("expected an arc flag");
        return false;
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw std::invalid_argument("path data: " + what + " at character " + std::to_string(pos_));
    }

private:
    std::string_view s_;
    size_t pos_ = 0;
};

// Appends the arc from `from` as cubics (SVG endpoint parametrisation).
void appendArc(std::vector<Path::Segment>& out, Point from, double rx, double ry, double angleDeg, bool large,
               bool sweep, Point to) {
    // A zero radius leaves no ellipse, so the arc becomes a straight line to its end.
    if (rx == 0 || ry == 0) {
        out.push_back({Path::Verb::Line, {to}});
        return;
    }
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    double phi = angleDeg * kPi / 180.0;
    double cphi = std::cos(phi), sphi = std::sin(phi);
    double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
    double x1p = cphi * dx + sphi * dy, y1p = -sphi * dx + cphi * dy;
    double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    // The radii cannot reach both points, so scaling them by sqrt(lambda) makes the ellipse just
    // span the chord, with lambda at 1 and the centre on the midpoint.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    // The sign picks one of the two possible centres, and equal large and sweep flags take the
    // negative root. The max with 0 absorbs rounding that leaves num slightly negative.
    double coef = std::sqrt(std::max(0.0, num / den)) * (large == sweep ? -1 : 1);
    double cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
    double cx = cphi * cxp - sphi * cyp + (from.x + to.x) / 2;
    double cy = sphi * cxp + cphi * cyp + (from.y + to.y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double t1 = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
    double dt = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
    // The sweep flag sets the direction: dt is made negative for sweep 0 and positive for sweep 1,
    // going the long way round when atan2 gave the other sign.
    if (!sweep && dt > 0) dt -= 2 * kPi;
    if (sweep && dt < 0) dt += 2 * kPi;
    if (!std::isfinite(dt)) {  // infinite coordinates give the arc no shape: a line, as for no radius
        out.push_back({Path::Verb::Line, {to}});
        return;
    }
    // There is one cubic per quarter turn or part of one: a sweep of pi gives 2 and 3pi/2 gives 3,
    // and the small offset keeps an exact pi/2 from rounding up to 2.
    int n = std::max(static_cast<int>(std::ceil(std::fabs(dt) / (kPi / 2) - 1e-9)), 1);  // up to 4
    double step = dt / n;
    // This is the control arm length for a circular arc of angle step; for a quarter turn k is
    // about 0.552.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    auto at = [&](double t) {
        double ex = rx * std::cos(t), ey = ry * std::sin(t);
        return Point{cx + cphi * ex - sphi * ey, cy + sphi * ex + cphi * ey};
    };
    auto deriv = [&](double t) {
        double ex = -rx * std::sin(t), ey = ry * std::cos(t);
        return Point{cphi * ex - sphi * ey, sphi * ex + cphi * ey};
    };
    for (int i = 0; i < n; ++i) {
        double a = t1 + i * step, b = a + step;
        // The last end is snapped to the requested point so rounding in cos and sin leaves no gap
        // before the next segment.
        Point p0 = at(a), p3 = i == n - 1 ? to : at(b);
        Point d0 = deriv(a), d3 = deriv(b);
        out.push_back({Path::Verb::Cubic,
                       {{p0.x + k * d0.x, p0.y + k * d0.y}, {p3.x - k * d3.x, p3.y - k * d3.y}, p3}});
    }
}

Point cubicAt(Point a, Point b, Point c, Point d, double t) {
    double u = 1 - t;
    return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

}  // namespace

Path Path::parse(std::string_view data) {
    Path path;
    auto& out = path.segments_;
    Reader in(data);
    // cur starts at the origin, so a leading relative "m" reads as absolute.
    Point cur{}, start{}, lastControl{};
    char prev = 0;
    while (!in.atEnd()) {
        char cmd = in.command();
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
        auto pt = [&](double x, double y) { return rel ? Point{cur.x + x, cur.y + y} : Point{x, y}; };
        bool first = true;
        do {
            switch (up) {
                case 'M': {
                    double x = in.number(), y = in.number();
                    cur = pt(x, y);
                    if (first) {
                        out.push_back({Verb::Move, {cur}});
                        start = cur;
                    } else {
                        out.push_back({Verb::Line, {cur}});  // extra pairs after M are lines
                    }
                    break;
                }
                case 'L': {
                    double x = in.number(), y = in.number();
                    cur = pt(x, y);
                    out.push_back({Verb::Line, {cur}});
                    break;
                }
                case 'H': {
                    double x = in.number();
                    cur = {rel ? cur.x + x : x, cur.y};
                    out.push_back({Verb::Line, {cur}});
                    break;
                }
                case 'V': {
                    double y = in.number();
                    cur = {cur.x, rel ? cur.y + y : y};
                    out.push_back({Verb::Line, {cur}});
                    break;
                }
                case 'C':
                case 'S': {
                    Point c1;
                    if (up == 'C') {
                        double x = in.number(), y = in.number();
                        c1 = pt(x, y);
                    } else {
                        // Without a preceding C or S, the first control point is the current point
                        // itself.
                        bool smooth = prev == 'C' || prev == 'S';
                        // This reflects the previous second control point about cur: cur (10,0)
                        // and a previous control of (8,2) give (12,-2).
                        c1 = smooth ? Point{2 * cur.x - lastControl.x, 2 * cur.y - lastControl.y} : cur;
                    }
                    double x2 = in.number(), y2 = in.number();
                    Point c2 = pt(x2, y2);
                    double x = in.number(), y = in.number();
                    Point end = pt(x, y);
                    out.push_back({Verb::Cubic, {c1, c2, end}});
                    lastControl = c2;
                    cur = end;
                    break;
                }
                case 'Q':
                case 'T': {
                    Point q;
                    if (up == 'Q') {
                        double x = in.number(), y = in.number();
                        q = pt(x, y);
                    } else {
                        bool smooth = prev == 'Q' || prev == 'T';
                        q = smooth ? Point{2 * cur.x - lastControl.x, 2 * cur.y - lastControl.y} : cur;
                    }
                    double x = in.number(), y = in.number();
                    Point end = pt(x, y);
                    // The quadratic is raised to a cubic by placing each control two thirds of the
                    // way from its end point to q. For cur (0,0), q (3,3) and end (6,0), the
                    // controls are (2,2) and (4,2).
                    out.push_back({Verb::Cubic,
                                   {{cur.x + 2.0 / 3 * (q.x - cur.x), cur.y + 2.0 / 3 * (q.y - cur.y)},
                                    {end.x + 2.0 / 3 * (q.x - end.x), end.y + 2.0 / 3 * (q.y - end.y)},
                                    end}});
                    // The quadratic's own control is stored, not the cubic's, so a following T
                    // reflects the right point.
                    lastControl = q;
                    cur = end;
                    break;
                }
                case 'A': {
                    double rx = in.number(), ry = in.number(), rot = in.number();
                    bool large = in.flag(), sweep = in.flag();
                    double x = in.number(), y = in.number();
                    Point end = pt(x, y);
                    appendArc(out, cur, rx, ry, rot, large, sweep, end);
                    cur = end;
                    break;
                }
                case 'Z':
                    out.push_back({Verb::Close, {}});
                    cur = start;
                    break;
                default:
                    in.fail(std::string("unknown command '") + cmd + "'");
            }
            if (up == 'M') up = 'L';  // implicit repeats of a move are lines
            // prev tells S and T whether the segment before was a curve of their kind; after H, V,
            // L, A or Z the control point falls back to cur.
            prev = up;
            first = false;
        } while (up != 'Z' && in.nextIsNumber());
        // This is checked after every command, so data that begins with anything but M or m throws
        // after its first command.
        if (out.empty() || out.front().verb != Verb::Move) in.fail("path must start with a move");
    }
    return path;
}

std::vector<std::vector<Point>> Path::flatten(double tolerance) const {
    std::vector<std::vector<Point>> polys;
    Point cur{};
    for (const auto& s : segments_) {
        switch (s.verb) {
            case Verb::Move:
                polys.push_back({s.p[0]});
                cur = s.p[0];
                break;
            case Verb::Line:
                if (polys.empty()) polys.push_back({cur});
                polys.back().push_back(s.p[0]);
                cur = s.p[0];
                break;
            case Verb::Cubic: {
                if (polys.empty()) polys.push_back({cur});
                double len = std::hypot(s.p[0].x - cur.x, s.p[0].y - cur.y) +
                             std::hypot(s.p[1].x - s.p[0].x, s.p[1].y - s.p[0].y) +
                             std::hypot(s.p[2].x - s.p[1].x, s.p[2].y - s.p[1].y);
                // Bounded before the cast: coordinates are not, and a double past int's range
                // (or NaN, from infinite ones) is no int at all.
                double steps = std::sqrt(len / tolerance);
                // Steps grow with the square root of the control polygon's length over the
                // tolerance. A length of 100 at tolerance 0.05 gives sqrt(2000), about 44.7, so 44
                // steps, and the count is held between 2 and 256.
                int n = steps >= 256 ? 256 : steps >= 2 ? static_cast<int>(steps) : 2;
                for (int i = 1; i <= n; ++i)
                    polys.back().push_back(cubicAt(cur, s.p[0], s.p[1], s.p[2], double(i) / n));
                cur = s.p[2];
                break;
            }
            case Verb::Close:
                // A close returns to the subpath's first point and starts a new polyline there for
                // any lines that follow.
                if (!polys.empty()) cur = polys.back().front();
                polys.push_back({cur});
                break;
        }
    }
    // Single-point polylines, such as the one left by a close followed directly by a move, have no
    // edge and are dropped.
    std::erase_if(polys, [](const auto& p) { return p.size() < 2; });
    return polys;
}

Rect Path::bounds() const {
    Rect r;
    Point cur{};
    for (const auto& s : segments_) {
        switch (s.verb) {
            case Verb::Move:
            case Verb::Line:
                cur = s.p[0];
                r.include(cur);
                break;
            case Verb::Cubic: {
                // Extrema of each coordinate: roots of the derivative, a quadratic in t.
                r.include(s.p[2]);
                for (int axis = 0; axis < 2; ++axis) {
                    auto c = [&](Point p) { return axis == 0 ? p.x : p.y; };
                    double p0 = c(cur), p1 = c(s.p[0]), p2 = c(s.p[1]), p3 = c(s.p[2]);
                    // The derivative divided by 3 is a t^2 + b t + k in these coefficients.
                    double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), k = p1 - p0;
                    std::vector<double> ts;
                    // When a is near zero the derivative is linear, with one root at -k/b, or with
                    // none if b is near zero too.
                    if (std::fabs(a) < 1e-12) {
                        if (std::fabs(b) > 1e-12) ts.push_back(-k / b);
                    } else {
                        double disc = b * b - 4 * a * k;
                        if (disc >= 0) {
                            ts.push_back((-b + std::sqrt(disc)) / (2 * a));
                            ts.push_back((-b - std::sqrt(disc)) / (2 * a));
                        }
                    }
                    for (double t : ts) {
                        // Only roots strictly inside the segment matter, because the end points
                        // are already included.
                        if (t > 0 && t < 1) r.include(cubicAt(cur, s.p[0], s.p[1], s.p[2], t));
                    }
                }
                cur = s.p[2];
                break;
            }
            case Verb::Close:
                break;
        }
    }
    return r;
}

bool Path::contains(Point p) const {
    int winding = 0;
    // The point is tested against polylines at tolerance 0.1, coarser than the flatten default of
    // 0.05.
    for (const auto& poly : flatten(0.1)) {
        for (size_t i = 0; i < poly.size(); ++i) {
            // The modulo joins the last point back to the first, which closes open subpaths as a
            // fill would.
            Point a = poly[i], b = poly[(i + 1) % poly.size()];
            if (a.y <= p.y) {
                // An edge crossing the point's row upward with the point on its left adds 1, and
                // one crossing downward with the point on its right subtracts 1. The cross product
                // gives the side.
                if (b.y > p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) > 0) ++winding;
            } else if (b.y <= p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) < 0) {
                --winding;
            }
        }
    }
    return winding != 0;
}

}  // namespace player
