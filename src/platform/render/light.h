#pragma once
// A directional light: it shines along its object's forward axis. The renderer uses the
// brightest active one.

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class FieldList;

class Light : public Component {
public:
    static void Describe(FieldList<Light>& fields);

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // Templates may hold a negative number; it shines as none.
    float GetIntensity() const { return m_intensity < 0.0f ? 0.0f : m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity < 0.0f ? 0.0f : intensity; }
    // The way the light travels, in the world.
    Vec3 Direction() const;

private:
    Color m_color = Color::White();
    float m_intensity = 1.0f;
};

}  // namespace platform
