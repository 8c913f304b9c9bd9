#pragma once
// The level's pencil-gun pieces, handed to the gun-mode colouring controller: the gun, the
// aim marker, the trigger, and the glow that marks the last free mask parts.
#include "platform/scene/component.h"
#include "platform/templates/asset_ref.h"

namespace platform {
template <class T>
class FieldList;
class Transform;
}  // namespace platform

namespace skrivo {

class PencilGun;
class PencilsGunAim;
class PencilGunShootingTrigger;

class PencilGunComponentsStorage : public platform::Component {
public:
    static void Describe(platform::FieldList<PencilGunComponentsStorage>& fields);

    skrivo::PencilGun* PencilGun() const { return m_pencilGun; }
    skrivo::PencilsGunAim* Aim() const { return m_aim; }
    PencilGunShootingTrigger* ShootingTrigger() const { return m_shootingTrigger; }
    const platform::AssetRef& IlluminationFx() const { return m_illuminationFx; }
    platform::Transform* IlluminationRoot() const { return m_illuminationRoot; }

private:
    skrivo::PencilGun* m_pencilGun = nullptr;
    PencilsGunAim* m_aim = nullptr;
    PencilGunShootingTrigger* m_shootingTrigger = nullptr;
    platform::AssetRef m_illuminationFx;
    platform::Transform* m_illuminationRoot = nullptr;
};

}  // namespace skrivo
