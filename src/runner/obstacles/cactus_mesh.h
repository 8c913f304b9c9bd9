#pragma once
// The cactus's stage meshes: a ribbed column in three stages of growth (the column, then an
// arm, then a second arm and a flower). Each stage holds everything grown before it at full
// size; blend shape 0, "Grow", takes the part that grows in that stage from a bud to its full
// form. Sub-mesh 0 is the green plant, sub-mesh 1 the flower. The column stands on the origin
// and grows along +Y.

#include <memory>

namespace platform {
class Mesh;
}  // namespace platform

namespace skrivo {

inline constexpr int CactusStageCount = 3;

// Stages outside 0..CactusStageCount-1 are clamped.
std::shared_ptr<platform::Mesh> CactusStageMesh(int stage);

}  // namespace skrivo
