/*
 * Polls the input's screen size and raises events when it differs from the last values stored.
 * Awake records the starting values without raising anything, so a listener hears only of later
 * changes. Update gathers unscaled time, so polling does not depend on the game's time scale.
 */
#include "framework/utilities/device_change.h"

#include "platform/scene/world.h"

namespace skrivo {
namespace {

DeviceOrientation OrientationOf(platform::Vec2 size) {
    // A square screen counts as portrait.
    return size.x > size.y ? DeviceOrientation::Landscape : DeviceOrientation::Portrait;
}

}  // namespace

void DeviceChange::Awake() {
    m_resolution = GetWorld().GetInput().ScreenSize();
    m_orientation = OrientationOf(m_resolution);
}

void DeviceChange::Update() {
    m_sinceCheck += GetWorld().GetTime().UnscaledDeltaTime();
    if (m_sinceCheck >= CheckDelay) {
        m_sinceCheck = 0.0f;
        Check();
    }
}

void DeviceChange::Check() {
    const platform::Vec2 resolution = GetWorld().GetInput().ScreenSize();
    // The new size is stored before the event, so a listener reading Resolution() gets the current
    // value.
    if (resolution.x != m_resolution.x || resolution.y != m_resolution.y) {
        m_resolution = resolution;
        OnResolutionChange.Invoke(resolution);
    }
    const DeviceOrientation orientation = OrientationOf(resolution);
    if (orientation != m_orientation) {
        m_orientation = orientation;
        OnOrientationChange.Invoke(orientation);
    }
}

}  // namespace skrivo
