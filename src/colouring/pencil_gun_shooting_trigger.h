#pragma once
// The pencil gun's trigger: while the finger is down it raises EventTimeToShoot at most once
// every m_shootingFrequency seconds of game time, the first time on the first frame down.
#include <limits>

#include "platform/core/events.h"
#include "platform/scene/component.h"

namespace platform {
template <class T>
class FieldList;
}  // namespace platform

namespace skrivo {

class PencilGunShootingTrigger : public platform::Component {
public:
    static void Describe(platform::FieldList<PencilGunShootingTrigger>& fields);
    // Resets the interval and switches the per-frame check on or off.
    void IsActive(bool value);
    platform::Event<> EventTimeToShoot;

protected:
    void Awake() override;
    void Update() override;

private:
    float m_shootingFrequency = 0.15f;
    float m_lastShootTime = -std::numeric_limits<float>::infinity();
};

}  // namespace skrivo
