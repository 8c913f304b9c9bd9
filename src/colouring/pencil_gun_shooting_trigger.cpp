/*
 * Turns a held pointer into a series of shot events, with IsActive deciding whether Update runs at
 * all and the time of the last shot spacing the events.
 */
#include "colouring/pencil_gun_shooting_trigger.h"

#include "colouring/primary_pointer.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"

namespace skrivo {

void PencilGunShootingTrigger::Describe(platform::FieldList<PencilGunShootingTrigger>& fields) {
    fields.Add("m_shootingFrequency", &PencilGunShootingTrigger::m_shootingFrequency);
}

void PencilGunShootingTrigger::Awake() {
    SetEnabled(false);
}

void PencilGunShootingTrigger::IsActive(bool value) {
    m_lastShootTime = -std::numeric_limits<float>::infinity();
    SetEnabled(value);
}

void PencilGunShootingTrigger::Update() {
    if (!PrimaryPointer::Read(GetWorld().GetInput()).held) return;
    const float now = GetWorld().GetTime().GameTime();
    // With 0.15, a shot at 2.00 allows the next on the first frame after 2.15. Counting restarts
    // from that frame's time, so a slow frame brings one event and no catching up.
    if (now > m_lastShootTime + m_shootingFrequency) {
        EventTimeToShoot.Invoke();
        m_lastShootTime = now;
    }
}

}  // namespace skrivo
