// The shattering of a glass: where the pane is cut, how often, which parts stay standing and
// how the shards are thrown.

#include <vector>

#include "framework/utilities/global_random.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_resources.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "runner/level/prefab.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/level_items/level_items.h"
#include "runner/obstacles/glass.h"
#include "runner/obstacles/glass_cut.h"
#include "runner/obstacles/obstacle_setup.h"

namespace skrivo {

namespace {

// A part whose bounds are at most this big (the length of their size) is thrown, not left standing.
constexpr float StandingPartMinimumSize = 1.7f;
constexpr float VerticalCutMaxTilt = 10.0f;

void GiveConvexCollider(platform::GameObject& piece) {
    const auto* filter = piece.GetComponent<platform::MeshFilter>();
    if (filter == nullptr || !filter->GetSharedMesh()) return;
    auto* collider = piece.AddComponent<platform::MeshCollider>();
    collider->SetConvex(true);
    collider->SetMeshFrom(*filter->GetSharedMesh());
}

// A flying shard collides as the box of its mesh in its own frame (the pane's, so the box is
// as thin as the glass): convex mesh hulls on moving bodies sink into the track in our physics.
void GiveShardCollider(platform::GameObject& shard) {
    const auto* filter = shard.GetComponent<platform::MeshFilter>();
    if (filter == nullptr || !filter->GetSharedMesh()) return;
    const platform::Bounds& bounds = filter->GetSharedMesh()->GetBounds();
    auto* collider = shard.AddComponent<platform::BoxCollider>();
    collider->SetCenter(bounds.center);
    collider->SetSize(bounds.Size());
}

}  // namespace

void Glass::PlayShatterFx() {
    if (!m_fxPrefab.IsSet() || m_container == nullptr) return;
    platform::InstantiateOptions options;
    options.position = GetTransform().GetPosition();
    options.rotation = GetTransform().GetRotation();
    platform::GameObject* fx =
        InstantiatePrefab(*m_container, GetWorld(), m_fxPrefab, options, ObjectPath(*GetGameObject()));
    if (fx == nullptr) return;
    if (auto* controller = fx->GetComponent<FxController>()) controller->Play();
}

void Glass::SliceSingleParts() {
    platform::GameObject& pane = *GetGameObject();
    if (m_capSubMesh < 0) {
        const auto* filter = pane.GetComponent<platform::MeshFilter>();
        m_capSubMesh =
            filter != nullptr && filter->GetSharedMesh() ? filter->GetSharedMesh()->SubMeshCount() : 1;
        if (m_material.IsSet() && m_renderResources)
            m_capMaterial = m_renderResources->GetMaterial(m_material, ObjectPath(pane));
    }
    PlayShatterFx();
    m_parts.clear();

    std::vector<platform::GameObject*> shards;
    platform::Bounds reference = m_startBounds;
    auto standOrThrow = [&](platform::GameObject* part) {
        if (!CreateGlassPart(*part)) shards.push_back(part);
    };
    if (!m_partSlice) {
        shards = RecursiveCut(pane, m_startPoint);
    } else {
        const platform::Quat rotation = GetTransform().GetRotation();
        const platform::Vec3 across = rotation * GetTransform().Right();
        const float r1 = GlobalRandom::Range(0.3f, 0.7f);
        const float r2 = GlobalRandom::Range(0.3f, 0.7f);
        bool paneWasCut = true;
        const auto first = CutVertically(pane, m_startPoint - across * r1);
        if (first.size() == 2) {
            platform::GameObject* left = first[0];
            platform::GameObject* rest = first[1];
            const auto second = CutVertically(*rest, m_startPoint + across * r2);
            if (second.size() == 2) {
                reference = PieceBounds(*second[0]);
                shards = RecursiveCut(*second[0], m_startPoint);
                standOrThrow(left);
                GetWorld().Destroy(rest);
                standOrThrow(second[1]);
            } else {
                reference = PieceBounds(*rest);
                shards = RecursiveCut(*rest, m_startPoint);
                standOrThrow(left);
            }
        } else {
            const auto second = CutVertically(pane, m_startPoint + across * r2);
            if (second.size() == 2) {
                reference = PieceBounds(*second[0]);
                shards = RecursiveCut(*second[0], m_startPoint);
                standOrThrow(second[1]);
            } else {
                shards = RecursiveCut(pane, m_startPoint);
                paneWasCut = false;
            }
        }
        // The level controller keeps this glass in its list until the level goes: the pane is
        // hidden rather than destroyed, and the level takes it along.
        if (paneWasCut) pane.SetActive(false);
    }
    for (platform::GameObject* shard : shards) {
        ThrowShard(*shard, reference);
        m_parts.emplace_back(shard);
    }
    // The shards start face to face; among themselves they only tumble apart.
    auto& physics = platform::PhysicsSystem::Of(GetWorld());
    for (size_t i = 0; i < shards.size(); ++i)
        for (size_t j = i + 1; j < shards.size(); ++j)
            physics.IgnoreCollision(*shards[i]->GetComponent<platform::Collider>(),
                                    *shards[j]->GetComponent<platform::Collider>());
}

std::vector<platform::GameObject*> Glass::CutVertically(platform::GameObject& piece, platform::Vec3 point) {
    const float tilt = GlobalRandom::Range(-VerticalCutMaxTilt, VerticalCutMaxTilt);
    const platform::Vec3 normal =
        (GetTransform().GetRotation() * platform::Quat::Euler(0, 0, tilt)) * platform::Vec3::Right();
    const auto pieces =
        CutPiece(piece, platform::Plane::FromNormalAndPoint(normal, point), m_capMaterial, m_capSubMesh);
    if (!pieces) return {};
    return {pieces->lower, pieces->upper};
}

std::vector<platform::GameObject*> Glass::FourWayCut(platform::GameObject& piece, platform::Vec3 point) {
    const platform::Quat rotation = GetTransform().GetRotation();
    auto planeAt = [&](float degrees) {
        const platform::Vec3 normal =
            (rotation * platform::Quat::Euler(0, 0, degrees)) * platform::Vec3::Up();
        return platform::Plane::FromNormalAndPoint(normal, point);
    };
    const platform::Plane first = planeAt(GlobalRandom::Range(0.0f, 360.0f));
    const platform::Plane second = planeAt(GlobalRandom::Range(0.0f, 360.0f));

    // A plane that misses a piece leaves it whole: no glass is lost to a cut that does not
    // reach it.
    std::vector<platform::GameObject*> halves;
    if (const auto pieces = CutPiece(piece, first, m_capMaterial, m_capSubMesh)) {
        halves = {pieces->lower, pieces->upper};
    } else {
        halves = {&piece};
    }
    std::vector<platform::GameObject*> quarters;
    for (platform::GameObject* half : halves) {
        if (const auto pieces = CutPiece(*half, second, m_capMaterial, m_capSubMesh)) {
            quarters.push_back(pieces->lower);
            quarters.push_back(pieces->upper);
            if (half != &piece) GetWorld().Destroy(half);
        } else {
            quarters.push_back(half);
        }
    }
    const bool kept = quarters.size() == 1 && quarters.front() == &piece;
    // A pane no plane reaches stays as it stands; it is not thrown whole.
    if (kept && &piece == GetGameObject()) return {};
    if (!kept) {
        // The pane itself only hides (this glass lives on it); pieces made by earlier cuts go.
        if (&piece == GetGameObject()) {
            piece.SetActive(false);
        } else {
            GetWorld().Destroy(&piece);
        }
    }
    return quarters;
}

std::vector<platform::GameObject*> Glass::RecursiveCut(platform::GameObject& piece, platform::Vec3 point) {
    std::vector<platform::GameObject*> parts = FourWayCut(piece, point);
    for (int round = 0; round < m_iterations; ++round) {
        std::vector<platform::GameObject*> next;
        for (platform::GameObject* part : parts) {
            // Left standing where it is, and not thrown.
            if (GlobalRandom::Value() <= m_noize) continue;
            const auto cut = FourWayCut(*part, PieceCentre(*part));
            next.insert(next.end(), cut.begin(), cut.end());
        }
        parts = std::move(next);
    }
    return parts;
}

bool Glass::CreateGlassPart(platform::GameObject& part) {
    if (PieceBounds(part).Size().Length() <= StandingPartMinimumSize) return false;
    auto* glass = part.AddComponent<Glass>();
    glass->CopySettingsFrom(*this);
    GiveConvexCollider(part);
    return true;
}

void Glass::ThrowShard(platform::GameObject& shard, const platform::Bounds& reference) {
    platform::Transform& transform = shard.GetTransform();
    platform::Transform* root = m_root.Get();
    transform.SetParent(root != nullptr ? root : GetTransform().GetParent(), true);
    const platform::Vec3 centre = PieceCentre(shard);
    const float side = m_startPoint.x - centre.x > 0 ? 1.0f : -1.0f;
    const platform::Vec3 direction =
        (centre + transform.Forward() * 10.0f - transform.Right() * (2.0f * side) - m_startPoint)
            .Normalized();
    const float distance = platform::Vec3::Distance(centre, m_startPoint);
    const float halfWidth = reference.extents.x;
    // Shards are scenery once they fly: they no longer break the pencils they touch.
    shard.SetLayer(platform::Layers::Default);
    GiveShardCollider(shard);
    auto* body = shard.AddComponent<platform::Rigidbody>();
    const float strength = halfWidth > 0 ? distance / halfWidth : 0.0f;
    body->AddForce(direction * ((distance > halfWidth ? -1.0f : 1.0f) * strength * m_force),
                   platform::ForceMode::Force);
}

}  // namespace skrivo
