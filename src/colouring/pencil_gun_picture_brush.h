#pragma once
// Decides for the pencil gun which mask part lies under the aim, colours it when the shot
// lands, and from the moment five or fewer mask parts are left uncoloured marks each of them
// with a glow until it is coloured.
#include <map>
#include <vector>

#include "colouring/pencil_gun_shoot_info.h"
#include "platform/scene/ref.h"
#include "platform/scene/task.h"
#include "platform/templates/asset_ref.h"

namespace platform {
class Container;
class GameObject;
class Transform;
class World;
}  // namespace platform

namespace skrivo {

struct ColoringPartData {
    ColoringPart* Part = nullptr;
    int32_t PartId = -1;
    bool operator<(const ColoringPartData& other) const {
        return Part != other.Part ? Part < other.Part : PartId < other.PartId;
    }
    bool operator==(const ColoringPartData&) const = default;
};

class PencilGunPictureBrush {
public:
    static constexpr int32_t MinCountToIlluminate = 5;

    PencilGunPictureBrush(const std::vector<ColoringPart*>& parts, platform::AssetRef illuminationFx,
                          platform::Transform* illuminationRoot, platform::Container* container,
                          platform::World& world);
    ~PencilGunPictureBrush();

    // The first point, in part order then point order, nearer than `radius` whose mask part
    // is free.
    PencilGunShootInfo GetShootInfo(platform::Vec3 aim, float radius) const;
    // Reserves the target's mask part at once, colours it when `animation` completes.
    platform::Task<void> ColorPart(platform::Task<void> animation, PencilGunShootInfo target);
    int32_t CountNotReservedParts() const;
    int32_t CountLockedParts() const;
    void IsActive(bool value);
    size_t IlluminationCount() const { return m_illumination.size(); }

private:
    void TryCreateIllumination();
    void RemoveIllumination(const ColoringPartData& key);

    const std::vector<ColoringPart*>& m_parts;
    std::map<ColoringPartData, platform::Ref<platform::GameObject>> m_illumination;
    platform::AssetRef m_illuminationFx;
    platform::Transform* m_illuminationRoot;
    bool m_illuminationCreated = false;
    platform::Container* m_container;
    platform::World& m_world;
};

}  // namespace skrivo
