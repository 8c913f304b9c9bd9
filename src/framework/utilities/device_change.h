#pragma once
// Tells interface code when the screen resolution or the device orientation changed, checked
// every CheckDelay seconds of real time.

#include "platform/core/events.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace skrivo {

enum class DeviceOrientation { Portrait, Landscape };

class DeviceChange : public platform::Component {
public:
    static constexpr float CheckDelay = 0.5f;

    platform::Event<platform::Vec2> OnResolutionChange;
    platform::Event<DeviceOrientation> OnOrientationChange;

    platform::Vec2 Resolution() const { return m_resolution; }
    DeviceOrientation Orientation() const { return m_orientation; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Check();

    platform::Vec2 m_resolution;
    DeviceOrientation m_orientation = DeviceOrientation::Portrait;
    float m_sinceCheck = 0.0f;
};

}  // namespace skrivo
