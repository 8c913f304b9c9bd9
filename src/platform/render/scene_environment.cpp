/*
 * Turns the scene look described by a template into one EnvironmentSettings value and writes it
 * over the render system's environment when the component wakes.
 */
#include "platform/render/scene_environment.h"

#include "platform/render/render_system.h"
#include "platform/templates/fields.h"

namespace platform {

void SceneEnvironment::Describe(FieldList<SceneEnvironment>& fields) {
    fields.Add("m_ambient", &SceneEnvironment::m_ambient);
    fields.Add("m_sky", &SceneEnvironment::m_sky);
    fields.Add("m_skyColor", &SceneEnvironment::m_skyColor);
    fields.Add("m_skyTop", &SceneEnvironment::m_skyTop);
    fields.Add("m_skyBottom", &SceneEnvironment::m_skyBottom);
    fields.Add("m_fog", &SceneEnvironment::m_fog);
    fields.Add("m_fogColor", &SceneEnvironment::m_fogColor);
    fields.Add("m_fogStart", &SceneEnvironment::m_fogStart);
    fields.Add("m_fogEnd", &SceneEnvironment::m_fogEnd);
    fields.Add("m_fogDensity", &SceneEnvironment::m_fogDensity);
}

// The sky and fog braces fill their members by position, so the order of the values matters.
EnvironmentSettings SceneEnvironment::Settings() const {
    EnvironmentSettings settings;
    settings.ambient = m_ambient;
    settings.sky = {m_sky, m_skyColor, m_skyTop, m_skyBottom};
    settings.fog = {m_fog, m_fogColor, m_fogStart, m_fogEnd, m_fogDensity};
    return settings;
}

// The whole value is replaced, not merged, and only at this moment; fields changed afterwards do
// not reach the render system from here.
void SceneEnvironment::Awake() {
    RenderSystem::Of(GetWorld()).Environment() = Settings();
}

}  // namespace platform
