/*
 * Works on two per-point values held by the ColoringPart objects: a reservation, taken when a shot
 * is fired, and an unlock value, changed when it lands. GetShootInfo looks for an unreserved
 * point; ColorPart reserves it, waits and unlocks it. The number of points still locked then
 * decides whether the glows are created, and their map is keyed by part and point so that a
 * landing shot finds its own.
 */
#include "colouring/pencil_gun_picture_brush.h"

#include "platform/scene/world.h"
#include "runner/level/prefab.h"

namespace skrivo {

// `parts` is kept as a reference, so the caller's vector must outlive the brush.
PencilGunPictureBrush::PencilGunPictureBrush(const std::vector<ColoringPart*>& parts,
                                             platform::AssetRef illuminationFx,
                                             platform::Transform* illuminationRoot,
                                             platform::Container* container, platform::World& world)
    : m_parts(parts),
      m_illuminationFx(std::move(illuminationFx)),
      m_illuminationRoot(illuminationRoot),
      m_container(container),
      m_world(world) {}

PencilGunPictureBrush::~PencilGunPictureBrush() {
    for (auto& [key, fx] : m_illumination)
        if (platform::GameObject* object = fx.Get()) m_world.Destroy(object);
}

PencilGunShootInfo PencilGunPictureBrush::GetShootInfo(platform::Vec3 aim, float radius) const {
    for (ColoringPart* part : m_parts) {
        const auto& points = part->PointsPositions();
        for (size_t k = 0; k < points.size(); ++k) {
            if (points[k] == nullptr) continue;
            if (platform::Vec3::Distance(points[k]->GetPosition(), aim) < radius &&
                !part->IsReserved(static_cast<int32_t>(k)))
                return PencilGunShootInfo::SingleShoot(part, static_cast<int32_t>(k));
        }
    }
    return PencilGunShootInfo::CantShoot();
}

platform::Task<void> PencilGunPictureBrush::ColorPart(platform::Task<void> animation,
                                                      PencilGunShootInfo target) {
    // The part can be destroyed while the animation runs, so a Ref is taken before the wait and
    // asked again after it; the raw pointer in `target` is not used past that point.
    platform::Ref<ColoringPart> part(target.TargetPart());
    target.TargetPart()->ReservePart(target.PointId(), 1);
    co_await animation;
    ColoringPart* alive = part.Get();
    if (alive == nullptr) co_return;
    // Unlocking comes before the count in TryCreateIllumination. With six points locked, this one
    // brings the count to 5, which is not above the limit, so the other five can get a glow and
    // this one does not.
    alive->UnlockPart(target.PointId());
    TryCreateIllumination();
    if (m_illuminationCreated) RemoveIllumination({alive, target.PointId()});
}

int32_t PencilGunPictureBrush::CountNotReservedParts() const {
    int32_t count = 0;
    for (ColoringPart* part : m_parts)
        for (int32_t v : part->ReservedParts()) count += v == 0 ? 1 : 0;
    return count;
}

int32_t PencilGunPictureBrush::CountLockedParts() const {
    int32_t count = 0;
    for (ColoringPart* part : m_parts)
        for (int32_t v : part->UnlockParts()) count += v == -1 ? 1 : 0;
    return count;
}

void PencilGunPictureBrush::IsActive(bool value) {
    if (value) TryCreateIllumination();
}

void PencilGunPictureBrush::TryCreateIllumination() {
    if (m_illuminationCreated || CountLockedParts() > MinCountToIlluminate) return;
    for (ColoringPart* part : m_parts) {
        for (size_t k = 0; k < part->UnlockParts().size(); ++k) {
            if (part->UnlockParts()[k] != -1 || k >= part->PointsPositions().size()) continue;
            if (!m_illuminationFx.IsSet() || m_container == nullptr) continue;
            platform::InstantiateOptions options;
            options.parent = m_illuminationRoot;
            platform::GameObject* fx =
                InstantiatePrefab(*m_container, m_world, m_illuminationFx, options, "PencilGunPictureBrush");
            if (fx == nullptr) continue;
            // The effect sits 0.1 units out on the side opposite the part's forward, with its up
            // axis turned that way.
            const platform::Vec3 front = part->GetTransform().Forward() * -1.0f;
            fx->GetTransform().SetPosition(part->PointsPositions()[k]->GetPosition() + front * 0.1f);
            fx->GetTransform().SetRotation(platform::Quat::FromToRotation(platform::Vec3::Up(), front));
            m_illumination[{part, static_cast<int32_t>(k)}] = platform::Ref<platform::GameObject>(fx);
        }
    }
    // Set even when no effect could be made, so the creation pass is not repeated.
    m_illuminationCreated = true;
}

// A point coloured before the glows existed has no entry and is passed over.
void PencilGunPictureBrush::RemoveIllumination(const ColoringPartData& key) {
    auto it = m_illumination.find(key);
    if (it == m_illumination.end()) return;
    if (platform::GameObject* object = it->second.Get()) m_world.Destroy(object);
    m_illumination.erase(it);
}

}  // namespace skrivo
