/*
 * Cuts a piece of glass by turning a world plane into the mesh's own space, slicing there, and
 * building one new object for each half. Both halves keep the source's local transform, so the
 * sliced vertices need no moving. CutPiece creates objects only after the slice has succeeded, and
 * it leaves the source for the caller to hide or destroy. The two measuring functions place a
 * piece by its mesh rather than its origin, which matters because the pieces of one pane share
 * that origin.
 */
#include "runner/obstacles/glass_cut.h"

#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/slicing/mesh_slicing.h"

namespace skrivo {

namespace {

platform::GameObject* MakePiece(platform::GameObject& source, std::shared_ptr<platform::Mesh> mesh,
                                const char* side, const std::shared_ptr<platform::Material>& capMaterial,
                                int capSubMesh) {
    platform::Transform& from = source.GetTransform();
    // The suffix is added to the source's name, so repeated cuts leave a trail such as "Pane
    // (lower) (upper)".
    platform::GameObject* piece =
        source.GetWorld().CreateGameObject(source.GetName() + side, from.GetParent());
    piece->GetTransform().SetLocalPositionAndRotation(from.GetLocalPosition(), from.GetLocalRotation());
    piece->GetTransform().SetLocalScale(from.GetLocalScale());
    piece->SetLayer(source.GetLayer());
    piece->SetTag(source.GetTag());
    piece->AddComponent<platform::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* renderer = piece->AddComponent<platform::MeshRenderer>();
    if (const auto* sourceRenderer = source.GetComponent<platform::MeshRenderer>()) {
        std::vector<std::shared_ptr<platform::Material>> materials = sourceRenderer->GetSharedMaterials();
        // A negative slot leaves the material list as it was. Otherwise the list must reach the
        // cap slot: with one material and slot 1 it grows to two, the new entry first repeating
        // the last material and then taking the cap material if there is one. On a later cut with
        // the same slot the list is already long enough.
        if (capSubMesh >= 0) {
            if (static_cast<int>(materials.size()) <= capSubMesh)
                materials.resize(static_cast<size_t>(capSubMesh) + 1,
                                 materials.empty() ? nullptr : materials.back());
            if (capMaterial) materials[static_cast<size_t>(capSubMesh)] = capMaterial;
        }
        renderer->SetSharedMaterials(std::move(materials));
        // Per-renderer overrides are not part of the material list, so they are carried over
        // separately or the piece would lose them.
        platform::MaterialPropertyBlock block;
        sourceRenderer->GetPropertyBlock(block);
        if (!block.IsEmpty()) renderer->SetPropertyBlock(block);
    }
    return piece;
}

}  // namespace

std::optional<GlassPieces> CutPiece(platform::GameObject& piece, const platform::Plane& worldPlane,
                                    const std::shared_ptr<platform::Material>& capMaterial, int capSubMesh) {
    const auto* filter = piece.GetComponent<platform::MeshFilter>();
    if (filter == nullptr || !filter->GetSharedMesh()) return std::nullopt;
    const platform::Plane local =
        platform::TransformPlane(worldPlane, piece.GetTransform().WorldToLocalMatrix());
    platform::SliceOptions options;
    options.capSubMesh = capSubMesh;
    auto parts = platform::SliceMesh(*filter->GetSharedMesh(), local, options);
    if (!parts) return std::nullopt;
    GlassPieces pieces;
    pieces.lower = MakePiece(piece, std::move(parts->lower), " (lower)", capMaterial, capSubMesh);
    pieces.upper = MakePiece(piece, std::move(parts->upper), " (upper)", capMaterial, capSubMesh);
    return pieces;
}

platform::Bounds PieceBounds(const platform::GameObject& piece) {
    const auto* filter = piece.GetComponent<platform::MeshFilter>();
    const platform::Transform& transform = piece.GetTransform();
    if (filter == nullptr || !filter->GetSharedMesh()) return {transform.GetPosition(), {}};
    const platform::Bounds& local = filter->GetSharedMesh()->GetBounds();
    platform::Bounds world{transform.TransformPoint(local.center), {}};
    // The three low bits of the counter pick the signs of x, y and z, so corner 5 (binary 101) is
    // (+, -, +). All eight corners are needed because a turned box reaches further: extents of 1
    // by 1 turned 45 degrees about z give a half-width of about 1.41.
    for (int corner = 0; corner < 8; ++corner) {
        const platform::Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                  corner & 4 ? 1.0f : -1.0f};
        world.Encapsulate(
            transform.TransformPoint(local.center + platform::Vec3::Scale(local.extents, sign)));
    }
    return world;
}

platform::Vec3 PieceCentre(const platform::GameObject& piece) {
    const auto* filter = piece.GetComponent<platform::MeshFilter>();
    if (filter == nullptr || !filter->GetSharedMesh()) return piece.GetTransform().GetPosition();
    return piece.GetTransform().TransformPoint(filter->GetSharedMesh()->GetBounds().center);
}

}  // namespace skrivo
