#pragma once
// One cut of a glass piece: the piece's mesh cut by a plane into two new pieces that stand
// exactly where it stood (same parent, place, rotation, scale, layer), wear its materials and
// give the cut faces the cross-section material. The piece itself is left as it is.

#include <memory>
#include <optional>

#include "platform/core/math.h"

namespace platform {
class GameObject;
class Material;
}  // namespace platform

namespace skrivo {

struct GlassPieces {
    platform::GameObject* lower = nullptr;  // the side the plane's normal points away from
    platform::GameObject* upper = nullptr;
};

// Nothing when the piece has no mesh or the plane (in world space) misses it.
// `capSubMesh` is the material slot of the cut faces; every cut of one pane passes the same.
std::optional<GlassPieces> CutPiece(platform::GameObject& piece, const platform::Plane& worldPlane,
                                    const std::shared_ptr<platform::Material>& capMaterial, int capSubMesh);

// World bounds of the piece's mesh as drawn (its mesh bounds through its transform); an empty
// box at the object when it has no mesh.
platform::Bounds PieceBounds(const platform::GameObject& piece);
// World position of the centre of the piece's mesh bounds.
platform::Vec3 PieceCentre(const platform::GameObject& piece);

}  // namespace skrivo
