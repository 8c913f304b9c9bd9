#pragma once
// Fills a planar region bounded by closed loops with triangles: outer boundaries and holes
// are told apart by nesting (a loop inside one other loop is a hole, inside two it is an
// island again), whatever the loops' own orientation.

#include <cstddef>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct LoopVertex {
    size_t loop = 0;
    size_t index = 0;
};

struct TriangulatedIndex {
    LoopVertex a, b, c;
};

// Triangles are counter-clockwise (positive area in x, y). Every loop vertex is used, so the
// fill meets the loops edge for edge; loops with no area are skipped.
std::vector<TriangulatedIndex> TriangulateLoops(const std::vector<std::vector<Vec2>>& loops);

}  // namespace platform
