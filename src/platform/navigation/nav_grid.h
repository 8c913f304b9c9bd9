#pragma once
// The walkable floor of a room as a grid of cells on a horizontal plane, and the paths
// across it: A* over the cells, pulled tight into straight runs between corners.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class NavPathStatus {
    Complete,  // the path ends at the requested destination
    Partial,   // the destination cannot be reached; the path ends as close to it as possible
    Invalid,   // no path at all (the start is not on the walkable floor)
};

struct NavPath {
    std::vector<Vec3> corners;  // from the start to the end, on the grid's plane
    NavPathStatus status = NavPathStatus::Invalid;

    float Length() const;
};

class NavGrid {
public:
    NavGrid() = default;
    // Cells of `cellSize` in x and z, `width` along +X and `depth` along +Z from the corner
    // (origin.x, origin.y) (x and z of the world), on the plane y == height. All walkable.
    NavGrid(Vec2 origin, int width, int depth, float cellSize, float height = 0);

    // The floor inside `outline` and outside every hole (world x, z), covering the outline's
    // bounds; a cell is walkable when its centre is.
    static NavGrid FromPolygon(const std::vector<Vec2>& outline, const std::vector<std::vector<Vec2>>& holes,
                               float cellSize, float height = 0);

    int Width() const { return m_width; }
    int Depth() const { return m_depth; }
    float CellSize() const { return m_cellSize; }
    float Height() const { return m_height; }
    bool IsEmpty() const { return m_width == 0 || m_depth == 0; }

    bool IsWalkable(int x, int z) const;
    void SetWalkable(int x, int z, bool walkable);
    // Obstacles, in world x, z: cells whose centre lies inside become blocked.
    void BlockRect(Vec2 min, Vec2 max);
    void BlockCircle(Vec2 centre, float radius);
    void BlockPolygon(const std::vector<Vec2>& polygon);
    // Blocks every cell closer than `radius` to a blocked cell or the grid's edge, so that an
    // agent of that radius walking through cell centres keeps clear of walls.
    void Erode(float radius);

    bool WorldToCell(Vec3 position, int& x, int& z) const;
    Vec3 CellCentre(int x, int z) const;

    // How far a start or destination off the walkable floor is moved onto it before a path is
    // searched (like a character standing half on a rug edge); twice the cell size by default.
    void SetSnapDistance(float distance) { m_snapDistance = distance; }
    float SnapDistance() const { return m_snapDistance < 0 ? 2.0f * m_cellSize : m_snapDistance; }
    // Nearest walkable point within `maxDistance` of `position` (same height as the grid).
    bool SamplePosition(Vec3 position, float maxDistance, Vec3& hit) const;

    // True when the straight segment crosses walkable cells only.
    bool HasLineOfSight(Vec3 from, Vec3 to) const;

    NavPath FindPath(Vec3 from, Vec3 to) const;

private:
    int Index(int x, int z) const { return z * m_width + x; }
    bool InGrid(int x, int z) const { return x >= 0 && z >= 0 && x < m_width && z < m_depth; }
    Vec3 OnPlane(Vec3 p) const { return {p.x, m_height, p.z}; }
    Vec3 ClampIntoCell(Vec3 p, int x, int z) const;
    template <typename Inside>
    void BlockWhere(Vec2 min, Vec2 max, Inside inside);

    Vec2 m_origin;
    int m_width = 0;
    int m_depth = 0;
    float m_cellSize = 1;
    float m_height = 0;
    float m_snapDistance = -1;
    std::vector<uint8_t> m_walkable;
};

}  // namespace platform
