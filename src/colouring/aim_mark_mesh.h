#pragma once
// The pencil gun's aim mark as a flat mesh: a ring with four crosshair ticks and a centre dot
// in the mark's colour, each laid on a slightly wider white outline so that it reads on light
// paper and on dark paint alike. It lies in the local XY plane and faces local -Z, like the
// engine's quad, and is coloured through its vertex colours.

#include <memory>

#include "platform/core/math.h"

namespace platform {
class Mesh;
}

namespace skrivo {

// `radius` is the outer radius of the white outline; the mark lies at local z = `depth` (the
// outline) and a hair towards -Z (the mark's colour).
std::shared_ptr<platform::Mesh> BuildAimMarkMesh(float radius, platform::Color mark, float depth = 0.0f);

}  // namespace skrivo
