/*
 * Turns closed loops into triangles by ear clipping. TriangulateLoops puts the points of all loops
 * into one array and works on rings of indices into it, measuring each ring's signed area and
 * nesting depth. Rings at even depth become outer boundaries; Bridge joins the holes directly
 * inside one to it, and EarClip cuts the resulting single ring into triangles. Outer rings have to
 * run counter-clockwise and holes clockwise before Bridge sees them, because the later tests
 * depend on the sign of Cross.
 */
#include "platform/slicing/polygon_triangulator.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The source travels with the coordinates, so triangles can name the caller's loop and index
// rather than a position in the flattened array.
struct Point {
    double x, y;
    LoopVertex source;
};

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero on a line. For (0,
// 0), (1, 0), (0, 1) it is 1.
double Cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// Exact comparison is enough here: the copies a bridge makes repeat the same index, so their
// coordinates are identical.
bool SamePlace(const Point& a, const Point& b) {
    return a.x == b.x && a.y == b.y;
}

// Shoelace sum, positive for a counter-clockwise ring. TriangulateLoops uses the sign for
// orientation and the magnitude for nesting.
double SignedArea(const std::vector<Point>& pts, const std::vector<int>& loop) {
    double area = 0;
    for (size_t i = 0, n = loop.size(); i < n; ++i) {
        const Point& a = pts[static_cast<size_t>(loop[i])];
        const Point& b = pts[static_cast<size_t>(loop[(i + 1) % n])];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5;
}

// Even-odd count of the edges crossed by a ray towards +x. Using the same strict comparison for
// both ends counts a vertex on the ray once, and it rules out horizontal edges before the division
// by b.y - a.y.
bool Inside(const std::vector<Point>& pts, const std::vector<int>& loop, double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const Point& a = pts[static_cast<size_t>(loop[i])];
        const Point& b = pts[static_cast<size_t>(loop[j])];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Needs a, b, c in counter-clockwise order; points on the border count as inside.
bool InTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Is the target (seen from the corner) inside the polygon's interior wedge at a corner whose
// outgoing edge is `next` and incoming edge comes from `prev` (counter-clockwise polygon)?
bool InWedge(const Point& corner, const Point& prev, const Point& next, const Point& target) {
    const bool convex = Cross(prev, corner, next) >= 0;
    const double toNext = Cross(corner, next, target), fromPrev = Cross(corner, target, prev);
    // A convex corner's wedge is the overlap of two half-planes, so both tests must pass. A reflex
    // corner's wedge is their union, so one is enough.
    return convex ? (toNext >= 0 && fromPrev >= 0) : !(toNext < 0 && fromPrev < 0);
}

// Joins a hole (clockwise) into the outer polygon (counter-clockwise) by a two-way bridge
// from the hole's rightmost vertex to a vertex of the polygon it can see.
void Bridge(const std::vector<Point>& pts, std::vector<int>& outer, const std::vector<int>& hole) {
    // No part of the hole lies to the right of its rightmost vertex, so the ray cast below cannot
    // cross the hole itself.
    size_t m = 0;
    for (size_t i = 1; i < hole.size(); ++i) {
        if (pts[static_cast<size_t>(hole[i])].x > pts[static_cast<size_t>(hole[m])].x) m = i;
    }
    const Point& M = pts[static_cast<size_t>(hole[m])];
    auto at = [&](size_t i) -> const Point& { return pts[static_cast<size_t>(outer[i % outer.size()])]; };

    // Nearest crossing of the ray from M towards +x with the outer polygon.
    double bestX = INFINITY;
    size_t candidate = 0;
    bool found = false;
    for (size_t i = 0; i < outer.size(); ++i) {
        const Point &a = at(i), &b = at(i + 1);
        // Horizontal edges are skipped: their end points are met through the edges beside them.
        if (a.y == b.y || M.y < std::min(a.y, b.y) || M.y > std::max(a.y, b.y)) continue;
        double x = a.x + (M.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x < M.x || x >= bestX) continue;
        bestX = x;
        found = true;
        // A ray through an end point takes that vertex. Otherwise the end with the larger x is
        // taken: from M (1, 1) the edge (3, 0) to (5, 2) is crossed at x = 4, and the candidate is
        // (5, 2).
        if (a.y == M.y)
            candidate = i;
        else if (b.y == M.y)
            candidate = i + 1;
        else
            candidate = a.x > b.x ? i : i + 1;
    }
    if (!found) {
        // Not strictly inside (numerical edge case): bridge to the nearest outer vertex.
        double best = INFINITY;
        for (size_t i = 0; i < outer.size(); ++i) {
            double d = (at(i).x - M.x) * (at(i).x - M.x) + (at(i).y - M.y) * (at(i).y - M.y);
            if (d < best) {
                best = d;
                candidate = i;
            }
        }
        bestX = at(candidate).x;
    }
    // On the closing edge, i + 1 equals outer.size() and has to wrap to 0 before it serves as an
    // offset into the ring.
    candidate %= outer.size();

    // A reflex vertex inside the triangle (M, crossing, candidate) would hide the candidate;
    // the one at the smallest angle from the ray is visible instead.
    const Point I{bestX, M.y, {}};
    const Point P = at(candidate);
    double bestAngle = INFINITY, bestDistance = INFINITY;
    for (size_t i = 0; i < outer.size(); ++i) {
        const Point& r = at(i);
        if (SamePlace(r, P) || r.x < M.x) continue;
        if (Cross(at(i + outer.size() - 1), r, at(i + 1)) >= 0) continue;  // not reflex
        // The corner order depends on the side of the ray P lies on, because InTriangle expects
        // counter-clockwise corners.
        bool inside = P.y < M.y ? InTriangle(r, M, P, I) : InTriangle(r, M, I, P);
        if (!inside) continue;
        double dx = r.x - M.x, dy = r.y - M.y;
        double angle = std::fabs(std::atan2(dy, dx)), dist = dx * dx + dy * dy;
        // At equal angles the nearer vertex wins, since it would hide the farther one from M.
        if (angle < bestAngle || (angle == bestAngle && dist < bestDistance)) {
            bestAngle = angle;
            bestDistance = dist;
            candidate = i;
        }
    }
    // Among copies of the chosen point (left by earlier bridges) take the one whose corner
    // opens towards M.
    const Point chosen = at(candidate);
    // Copies share a place but have different neighbours, and a bridge attached to the wrong one
    // would make the ring cross itself. If no copy passes, the earlier candidate stays.
    for (size_t i = 0; i < outer.size(); ++i) {
        if (!SamePlace(at(i), chosen)) continue;
        if (InWedge(at(i), at(i + outer.size() - 1), at(i + 1), M)) {
            candidate = i;
            break;
        }
    }

    // Both bridge ends appear twice, hence the two extra entries. With outer 0 1 2 3, candidate 1,
    // hole 4 5 6 7 and m = 2, the result is 0 1 6 7 4 5 6 1 2 3.
    std::vector<int> merged;
    merged.reserve(outer.size() + hole.size() + 2);
    merged.insert(merged.end(), outer.begin(), outer.begin() + static_cast<std::ptrdiff_t>(candidate) + 1);
    for (size_t k = 0; k <= hole.size(); ++k) merged.push_back(hole[(m + k) % hole.size()]);
    merged.push_back(outer[candidate]);
    merged.insert(merged.end(), outer.begin() + static_cast<std::ptrdiff_t>(candidate) + 1, outer.end());
    outer = std::move(merged);
}

// Each pass cuts off one corner and removes its vertex, so a ring of n vertices yields n - 2
// triangles. The ring is taken by value because it is used up; fewer than three vertices yield
// nothing.
void EarClip(const std::vector<Point>& pts, std::vector<int> poly, std::vector<TriangulatedIndex>& out) {
    auto emit = [&](int a, int b, int c) {
        out.push_back({pts[static_cast<size_t>(a)].source, pts[static_cast<size_t>(b)].source,
                       pts[static_cast<size_t>(c)].source});
    };
    while (poly.size() > 3) {
        const size_t n = poly.size();
        size_t ear = n;
        size_t mostConvex = 0;
        double bestCross = -INFINITY;
        for (size_t i = 0; i < n; ++i) {
            const Point& a = pts[static_cast<size_t>(poly[(i + n - 1) % n])];
            const Point& b = pts[static_cast<size_t>(poly[i])];
            const Point& c = pts[static_cast<size_t>(poly[(i + 1) % n])];
            double cross = Cross(a, b, c);
            if (cross > bestCross) {
                bestCross = cross;
                mostConvex = i;
            }
            // Straight and reflex corners are no ears yet; removing neighbours can make them
            // convex in a later pass.
            if (cross <= 0) continue;
            bool blocked = false;
            for (size_t j = 0; j < n && !blocked; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                const Point& q = pts[static_cast<size_t>(poly[j])];
                // Bridge vertices occur twice in the ring. Without this skip a copy sitting on one
                // of the triangle's own corners would block it, as InTriangle includes the border.
                if (SamePlace(q, a) || SamePlace(q, b) || SamePlace(q, c)) continue;
                blocked = InTriangle(q, a, b, c);
            }
            if (!blocked) {
                ear = i;
                break;
            }
        }
        // Rounding can leave no clean ear; clipping the most convex corner still terminates
        // and keeps every boundary edge covered.
        if (ear == n) ear = mostConvex;
        emit(poly[(ear + n - 1) % n], poly[ear], poly[(ear + 1) % n]);
        poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (poly.size() == 3) emit(poly[0], poly[1], poly[2]);
}

}  // namespace

std::vector<TriangulatedIndex> TriangulateLoops(const std::vector<std::vector<Vec2>>& loops) {
    std::vector<Point> pts;
    std::vector<std::vector<int>> rings;
    for (size_t l = 0; l < loops.size(); ++l) {
        std::vector<int> ring;
        for (size_t k = 0; k < loops[l].size(); ++k) {
            ring.push_back(static_cast<int>(pts.size()));
            pts.push_back({loops[l][k].x, loops[l][k].y, {l, k}});
        }
        rings.push_back(std::move(ring));
    }

    std::vector<double> area(rings.size());
    std::vector<bool> usable(rings.size());
    for (size_t i = 0; i < rings.size(); ++i) {
        usable[i] = rings[i].size() >= 3;
        area[i] = usable[i] ? SignedArea(pts, rings[i]) : 0.0;
        // A ring without area has no orientation to normalise, so it is neither an outline nor a
        // hole.
        if (area[i] == 0) usable[i] = false;
    }

    // Nesting depth and the innermost enclosing loop of each loop.
    std::vector<int> depth(rings.size(), 0), parent(rings.size(), -1);
    for (size_t i = 0; i < rings.size(); ++i) {
        if (!usable[i]) continue;
        // One vertex stands for the whole ring, which holds only while the loops do not cross each
        // other.
        const Point& probe = pts[static_cast<size_t>(rings[i][0])];
        for (size_t j = 0; j < rings.size(); ++j) {
            // An enclosing ring must have the larger area. The test also stops two identical rings
            // from each counting as inside the other.
            if (j == i || !usable[j] || std::fabs(area[j]) <= std::fabs(area[i])) continue;
            if (!Inside(pts, rings[j], probe.x, probe.y)) continue;
            ++depth[i];
            if (parent[i] < 0 || std::fabs(area[j]) < std::fabs(area[static_cast<size_t>(parent[i])])) {
                parent[i] = static_cast<int>(j);
            }
        }
    }

    std::vector<TriangulatedIndex> out;
    for (size_t i = 0; i < rings.size(); ++i) {
        // For nested rings of area 100, 25 and 4 the depths are 0, 1 and 2: the first is filled
        // with the second as its hole, and the third is filled as an island of its own.
        if (!usable[i] || depth[i] % 2 != 0) continue;
        std::vector<int> outer = rings[i];
        if (area[i] < 0) std::reverse(outer.begin(), outer.end());

        std::vector<std::vector<int>> holes;
        for (size_t j = 0; j < rings.size(); ++j) {
            if (!usable[j] || parent[j] != static_cast<int>(i) || depth[j] % 2 == 0) continue;
            std::vector<int> hole = rings[j];
            if (area[j] > 0) std::reverse(hole.begin(), hole.end());
            holes.push_back(std::move(hole));
        }
        auto maxX = [&](const std::vector<int>& ring) {
            double x = -INFINITY;
            for (int id : ring) x = std::max(x, pts[static_cast<size_t>(id)].x);
            return x;
        };
        // Rightmost holes go first. A hole whose ray meets another hole can connect to it only
        // once that one is already part of the outer ring.
        std::sort(holes.begin(), holes.end(),
                  [&](const std::vector<int>& a, const std::vector<int>& b) { return maxX(a) > maxX(b); });
        for (const auto& hole : holes) Bridge(pts, outer, hole);
        EarClip(pts, std::move(outer), out);
    }
    return out;
}

}  // namespace platform
