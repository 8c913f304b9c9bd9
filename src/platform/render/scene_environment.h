#pragma once
// The look of a whole scene as a template describes it: ambient light, the sky behind it and
// fog, handed to the render system when the object wakes (the last one to wake wins).

#include "platform/render/render_frame.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class FieldList;

class SceneEnvironment : public Component {
public:
    static void Describe(FieldList<SceneEnvironment>& fields);

    EnvironmentSettings Settings() const;

protected:
    void Awake() override;

private:
    Color m_ambient{0.4f, 0.4f, 0.45f, 1.0f};
    SkyMode m_sky = SkyMode::Gradient;
    Color m_skyColor{0.55f, 0.75f, 0.95f, 1.0f};
    Color m_skyTop{0.55f, 0.75f, 0.95f, 1.0f};
    Color m_skyBottom{0.95f, 0.95f, 0.9f, 1.0f};
    FogMode m_fog = FogMode::Off;
    Color m_fogColor{0.8f, 0.85f, 0.9f, 1.0f};
    float m_fogStart = 20.0f;
    float m_fogEnd = 120.0f;
    float m_fogDensity = 0.02f;
};

}  // namespace platform
