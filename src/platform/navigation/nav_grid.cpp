/*
 * Keeps a flat floor as a grid of walkable cells and finds paths across it. A grid starts open or
 * is cut from a polygon, shapes are then blocked out, and Erode widens the blocked areas by a
 * radius. FindPath snaps its ends to the floor with SamplePosition, runs A* over the cells, and
 * straightens the resulting chain with HasLineOfSight. World x and z map to columns and rows, a
 * Vec2's y stands for world z, and the one height of the grid plays no part in the search.
 */
#include "platform/navigation/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <tuple>

namespace platform {

namespace {

constexpr float kDiagonal = 1.41421356f;

// Even-odd test: counts the edges crossed by a ray from p towards larger x, an odd count meaning
// inside. An edge counts only if exactly one end lies above p, so a shared vertex is not counted
// twice and horizontal edges never reach the division. For an empty polygon the size() - 1 wraps
// round, but the loop does not run.
bool InsidePolygon(const std::vector<Vec2>& polygon, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 &a = polygon[i], &b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return !polygon.empty() && inside;
}

float FlatDistance(Vec3 a, Vec3 b) {
    return Vec2::Distance({a.x, a.z}, {b.x, b.z});
}

}  // namespace

float NavPath::Length() const {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += Vec3::Distance(corners[i - 1], corners[i]);
    return length;
}

// Negative sizes give an empty grid, and a cell size that is not positive becomes 1, as later code
// divides by it. Cells start walkable.
NavGrid::NavGrid(Vec2 origin, int width, int depth, float cellSize, float height)
    : m_origin(origin),
      m_width(std::max(0, width)),
      m_depth(std::max(0, depth)),
      m_cellSize(cellSize > 0 ? cellSize : 1.0f),
      m_height(height),
      m_walkable(static_cast<size_t>(m_width) * static_cast<size_t>(m_depth), 1) {}

NavGrid NavGrid::FromPolygon(const std::vector<Vec2>& outline, const std::vector<std::vector<Vec2>>& holes,
                             float cellSize, float height) {
    if (outline.size() < 3 || !(cellSize > 0)) return {};
    Vec2 lo = outline[0], hi = outline[0];
    for (Vec2 p : outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Rounded up so that a partly covered last row or column is kept: 10.2 units at a cell size of
    // 0.5 make 21 cells.
    NavGrid grid(lo, static_cast<int>(std::ceil((hi.x - lo.x) / cellSize)),
                 static_cast<int>(std::ceil((hi.y - lo.y) / cellSize)), cellSize, height);
    for (int z = 0; z < grid.m_depth; ++z) {
        for (int x = 0; x < grid.m_width; ++x) {
            Vec3 c = grid.CellCentre(x, z);
            Vec2 p{c.x, c.z};
            // A cell is decided by its centre alone, so holes or gaps that miss the centres leave
            // no trace.
            bool walkable = InsidePolygon(outline, p);
            for (const auto& hole : holes) walkable = walkable && !InsidePolygon(hole, p);
            grid.SetWalkable(x, z, walkable);
        }
    }
    return grid;
}

// Cells outside the grid count as blocked, which lets the neighbour loops below go over the edge
// without their own bounds checks.
bool NavGrid::IsWalkable(int x, int z) const {
    return InGrid(x, z) && m_walkable[static_cast<size_t>(Index(x, z))];
}

void NavGrid::SetWalkable(int x, int z, bool walkable) {
    if (InGrid(x, z)) m_walkable[static_cast<size_t>(Index(x, z))] = walkable ? 1 : 0;
}

// Turns the bounding box into a range of cells, clamped to the grid, and blocks those whose centre
// passes the test. With origin 0 and cell size 0.5, the span 1.2 to 2.3 covers columns 2 to 4,
// with centres 1.25, 1.75 and 2.25. It never reopens a cell, so overlapping shapes add up.
template <typename Inside>
void NavGrid::BlockWhere(Vec2 min, Vec2 max, Inside inside) {
    int x0 = static_cast<int>(std::floor((min.x - m_origin.x) / m_cellSize));
    int x1 = static_cast<int>(std::floor((max.x - m_origin.x) / m_cellSize));
    int z0 = static_cast<int>(std::floor((min.y - m_origin.y) / m_cellSize));
    int z1 = static_cast<int>(std::floor((max.y - m_origin.y) / m_cellSize));
    for (int z = std::max(0, z0); z <= std::min(m_depth - 1, z1); ++z) {
        for (int x = std::max(0, x0); x <= std::min(m_width - 1, x1); ++x) {
            Vec3 c = CellCentre(x, z);
            if (inside(Vec2{c.x, c.z})) SetWalkable(x, z, false);
        }
    }
}

void NavGrid::BlockRect(Vec2 min, Vec2 max) {
    // The two corners may come in either order.
    Vec2 lo{std::min(min.x, max.x), std::min(min.y, max.y)},
        hi{std::max(min.x, max.x), std::max(min.y, max.y)};
    BlockWhere(lo, hi, [&](Vec2 p) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; });
}

void NavGrid::BlockCircle(Vec2 centre, float radius) {
    Vec2 r{radius, radius};
    BlockWhere(centre - r, centre + r, [&](Vec2 p) { return (p - centre).SqrLength() <= radius * radius; });
}

void NavGrid::BlockPolygon(const std::vector<Vec2>& polygon) {
    if (polygon.size() < 3) return;
    Vec2 lo = polygon[0], hi = polygon[0];
    for (Vec2 p : polygon) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    BlockWhere(lo, hi, [&](Vec2 p) { return InsidePolygon(polygon, p); });
}

void NavGrid::Erode(float radius) {
    if (!(radius > 0) || IsEmpty()) return;
    // Enough cells to look at: the gap to a cell beyond this reach is already more than the
    // radius.
    const int reach = static_cast<int>(std::ceil(radius / m_cellSize));
    // Results go to a copy while the tests read the old mask; otherwise freshly blocked cells
    // would block their neighbours in turn and the erosion would spread.
    std::vector<uint8_t> eroded = m_walkable;
    for (int z = 0; z < m_depth; ++z) {
        for (int x = 0; x < m_width; ++x) {
            if (!IsWalkable(x, z)) continue;
            bool clear = true;
            for (int dz = -reach; dz <= reach && clear; ++dz) {
                for (int dx = -reach; dx <= reach && clear; ++dx) {
                    if (IsWalkable(x + dx, z + dz)) continue;
                    // Distance from this cell's centre to the nearest point of the blocked cell.
                    float gx = std::max(0.0f, (std::fabs(static_cast<float>(dx)) - 0.5f) * m_cellSize);
                    float gz = std::max(0.0f, (std::fabs(static_cast<float>(dz)) - 0.5f) * m_cellSize);
                    // With cell size 0.5 and radius 0.6, a blocked cell next door is 0.25 away and
                    // too near, while one two columns off is 0.75 away and does no harm. The
                    // outside of the grid counts as blocked, so the rim is eroded too.
                    clear = gx * gx + gz * gz >= radius * radius;
                }
            }
            if (!clear) eroded[static_cast<size_t>(Index(x, z))] = 0;
        }
    }
    m_walkable = std::move(eroded);
}

bool NavGrid::WorldToCell(Vec3 position, int& x, int& z) const {
    // Converting a non-finite value to int is undefined, so it is refused first.
    if (!std::isfinite(position.x) || !std::isfinite(position.z)) return false;
    // floor, not a plain cast, sends a point just left of the origin to column -1 instead of 0.
    // Both indices are written even when the result is false because the cell lies outside.
    x = static_cast<int>(std::floor((position.x - m_origin.x) / m_cellSize));
    z = static_cast<int>(std::floor((position.z - m_origin.y) / m_cellSize));
    return InGrid(x, z);
}

Vec3 NavGrid::CellCentre(int x, int z) const {
    return {m_origin.x + (static_cast<float>(x) + 0.5f) * m_cellSize, m_height,
            m_origin.y + (static_cast<float>(z) + 0.5f) * m_cellSize};
}

Vec3 NavGrid::ClampIntoCell(Vec3 p, int x, int z) const {
    // A hair inside, so the point maps back to the same cell.
    const float margin = m_cellSize * 1e-3f;
    float x0 = m_origin.x + static_cast<float>(x) * m_cellSize,
          z0 = m_origin.y + static_cast<float>(z) * m_cellSize;
    return {Clamp(p.x, x0 + margin, x0 + m_cellSize - margin), m_height,
            Clamp(p.z, z0 + margin, z0 + m_cellSize - margin)};
}

// Finds the nearest walkable point in the horizontal plane; the height of the position is ignored.
// A position already over a walkable cell keeps its x and z whatever maxDistance is. The content
// of hit counts only when the result is true, as a candidate that is too far may have been written
// to it.
bool NavGrid::SamplePosition(Vec3 position, float maxDistance, Vec3& hit) const {
    if (IsEmpty() || !std::isfinite(position.x) || !std::isfinite(position.z) || maxDistance < 0)
        return false;
    int cx = static_cast<int>(std::floor((position.x - m_origin.x) / m_cellSize));
    int cz = static_cast<int>(std::floor((position.z - m_origin.y) / m_cellSize));
    if (IsWalkable(cx, cz)) {
        hit = OnPlane(position);
        return true;
    }
    // One more than the distance in cells, because a position near the border of its cell is
    // almost touching the next one.
    const int reach = static_cast<int>(std::ceil(maxDistance / m_cellSize)) + 1;
    float best = std::numeric_limits<float>::infinity();
    for (int z = std::max(0, cz - reach); z <= std::min(m_depth - 1, cz + reach); ++z) {
        for (int x = std::max(0, cx - reach); x <= std::min(m_width - 1, cx + reach); ++x) {
            if (!IsWalkable(x, z)) continue;
            Vec3 p = ClampIntoCell(position, x, z);
            float d = FlatDistance(p, position);
            if (d < best) {
                best = d;
                hit = p;
            }
        }
    }
    return best <= maxDistance;
}

// Walks the cells that the segment passes through, from border to border, and fails at the first
// blocked one. Coordinates are in cell units, so the borders lie at whole numbers.
bool NavGrid::HasLineOfSight(Vec3 from, Vec3 to) const {
    const double fx = (from.x - m_origin.x) / m_cellSize, fz = (from.z - m_origin.y) / m_cellSize;
    const double tx = (to.x - m_origin.x) / m_cellSize, tz = (to.z - m_origin.y) / m_cellSize;
    int x = static_cast<int>(std::floor(fx)), z = static_cast<int>(std::floor(fz));
    const int endX = static_cast<int>(std::floor(tx)), endZ = static_cast<int>(std::floor(tz));
    const double dx = tx - fx, dz = tz - fz;
    const int stepX = dx > 0 ? 1 : -1, stepZ = dz > 0 ? 1 : -1;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // tMaxX and tMaxZ are the fractions of the segment at which it meets the next border on each
    // axis, and tDelta is the fraction needed to cross a whole cell. From x 0.5 to 2.5, tMaxX
    // starts at 0.25 and tDeltaX is 0.5, giving crossings at 0.25 and 0.75. An axis without
    // movement gets infinity and is never stepped.
    double tMaxX =
        dx != 0 ? ((stepX > 0 ? std::floor(fx) + 1 - fx : fx - std::floor(fx)) / std::fabs(dx)) : kInf;
    double tMaxZ =
        dz != 0 ? ((stepZ > 0 ? std::floor(fz) + 1 - fz : fz - std::floor(fz)) / std::fabs(dz)) : kInf;
    const double tDeltaX = dx != 0 ? 1.0 / std::fabs(dx) : kInf,
                 tDeltaZ = dz != 0 ? 1.0 / std::fabs(dz) : kInf;
    // The number of borders between the end cells plus some slack, so that rounding cannot keep
    // the walk going forever.
    const int limit = std::abs(endX - x) + std::abs(endZ - z) + 2;
    for (int i = 0; i <= limit; ++i) {
        if (!IsWalkable(x, z)) return false;
        if (x == endX && z == endZ) return true;
        // An end point exactly on a cell border can leave the walk one rounding short.
        if (std::min(tMaxX, tMaxZ) > 1.0 + 1e-9) return IsWalkable(endX, endZ);
        if (std::fabs(tMaxX - tMaxZ) < 1e-9) {
            // Through a cell corner: both cells beside the corner must be open.
            if (!IsWalkable(x + stepX, z) || !IsWalkable(x, z + stepZ)) return false;
            x += stepX;
            z += stepZ;
            tMaxX += tDeltaX;
            tMaxZ += tDeltaZ;
        } else if (tMaxX < tMaxZ) {
            x += stepX;
            tMaxX += tDeltaX;
        } else {
            z += stepZ;
            tMaxZ += tDeltaZ;
        }
    }
    return false;
}

// A* over the eight neighbours of a cell, with costs in cell widths. The path stays empty if the
// start cannot be snapped to the floor. If the goal is off the floor or cut off, the search runs
// through the cells it can reach and the path leads to the one nearest the aim, marked Partial.
NavPath NavGrid::FindPath(Vec3 from, Vec3 to) const {
    NavPath path;
    Vec3 start;
    if (IsEmpty() || !SamplePosition(from, SnapDistance(), start)) return path;
    const Vec3 target = OnPlane(to);
    Vec3 goal;
    const bool goalOnFloor =
        std::isfinite(to.x) && std::isfinite(to.z) && SamplePosition(to, SnapDistance(), goal);

    int sx = 0, sz = 0, gx = -1, gz = -1;
    WorldToCell(start, sx, sz);
    if (goalOnFloor) WorldToCell(goal, gx, gz);
    // -1 matches no cell, so without a goal on the floor the loop below ends only when the queue
    // is empty.
    const int goalIndex = goalOnFloor ? Index(gx, gz) : -1;
    const Vec3 aim = goalOnFloor ? goal : target;

    const size_t cells = m_walkable.size();
    std::vector<float> g(cells, std::numeric_limits<float>::infinity());
    std::vector<int> parent(cells, -1);
    std::vector<uint8_t> closed(cells, 0);
    auto heuristic = [&](int x, int z) {
        if (goalOnFloor) {
            float ax = static_cast<float>(std::abs(x - gx)), az = static_cast<float>(std::abs(z - gz));
            // The cost on an open grid: 3 columns and 1 row make one diagonal and two straight
            // steps, 3.414. It does not overestimate, so the goal's cost is the lowest when it is
            // taken from the queue.
            return std::max(ax, az) + (kDiagonal - 1.0f) * std::min(ax, az);
        }
        return FlatDistance(CellCentre(x, z), aim) / m_cellSize;
    };
    using Entry = std::tuple<float, float, uint32_t, int>;  // f, h, insertion order, cell
    // std::greater puts the lowest f on top. Ties go to the smaller h and then to the earlier
    // entry, which makes the chosen path repeatable.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    uint32_t order = 0;
    const int startIndex = Index(sx, sz);
    g[static_cast<size_t>(startIndex)] = 0;
    open.emplace(heuristic(sx, sz), heuristic(sx, sz), order++, startIndex);

    int reached = -1, closest = startIndex;
    float closestDistance = std::numeric_limits<float>::infinity();
    while (!open.empty()) {
        const int current = std::get<3>(open.top());
        open.pop();
        // A cell is queued again whenever a cheaper way to it is found, instead of changing its
        // old entry. The cheapest comes out first; later ones are skipped here.
        if (closed[static_cast<size_t>(current)]) continue;
        closed[static_cast<size_t>(current)] = 1;
        const int x = current % m_width, z = current / m_width;
        float distance = FlatDistance(CellCentre(x, z), aim);
        if (distance < closestDistance) {
            closestDistance = distance;
            closest = current;
        }
        if (current == goalIndex) {
            reached = current;
            break;
        }
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                const int nx = x + dx, nz = z + dz;
                if (!IsWalkable(nx, nz)) continue;
                // No cutting across the corner of a blocked cell.
                if (dx != 0 && dz != 0 && (!IsWalkable(x + dx, z) || !IsWalkable(x, z + dz))) continue;
                const int next = Index(nx, nz);
                if (closed[static_cast<size_t>(next)]) continue;
                float cost = g[static_cast<size_t>(current)] + (dx != 0 && dz != 0 ? kDiagonal : 1.0f);
                if (cost < g[static_cast<size_t>(next)]) {
                    g[static_cast<size_t>(next)] = cost;
                    parent[static_cast<size_t>(next)] = current;
                    float hn = heuristic(nx, nz);
                    open.emplace(cost + hn, hn, order++, next);
                }
            }
        }
    }

    const int last = reached >= 0 ? reached : closest;
    path.status = reached >= 0 ? NavPathStatus::Complete : NavPathStatus::Partial;
    // A complete path ends at the snapped goal itself, a partial one at the point of the closest
    // cell nearest to the target.
    const Vec3 end = reached >= 0 ? goal : ClampIntoCell(target, last % m_width, last / m_width);

    std::vector<Vec3> points;
    // Follows the parents back from the last cell, leaving out that cell and the start cell,
    // because the exact end and start points replace their centres. If both are the same cell, its
    // parent is -1 and nothing is added.
    for (int cell = parent[static_cast<size_t>(last)]; cell >= 0 && cell != startIndex;
         cell = parent[static_cast<size_t>(cell)]) {
        points.push_back(CellCentre(cell % m_width, cell / m_width));
    }
    points.push_back(start);
    std::reverse(points.begin(), points.end());
    points.push_back(end);

    // Pull the cell chain tight: from each corner, go straight to the farthest point in sight.
    path.corners.push_back(points.front());
    // There are at least two points, start and end, so a found path has at least two corners even
    // when the agent is already there.
    size_t anchor = 0;
    while (anchor + 1 < points.size()) {
        // The next point is accepted without a sight test, so the anchor moves forward each round
        // and the loop ends. If point 0 sees 2 and 3 but not 4, the next corner is 3 and the scan
        // resumes from there.
        size_t farthest = anchor + 1;
        for (size_t j = anchor + 2; j < points.size(); ++j) {
            if (!HasLineOfSight(points[anchor], points[j])) break;
            farthest = j;
        }
        path.corners.push_back(points[farthest]);
        anchor = farthest;
    }
    return path;
}

}  // namespace platform
