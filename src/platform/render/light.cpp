/*
 * Reads a light's direction from its object's transform and lists colour and intensity as fields
 * for templates.
 */
#include "platform/render/light.h"

#include "platform/scene/game_object.h"
#include "platform/templates/fields.h"

namespace platform {

void Light::Describe(FieldList<Light>& fields) {
    fields.Add("m_color", &Light::m_color);
    fields.Add("m_intensity", &Light::m_intensity);
}

Vec3 Light::Direction() const {
    return GetTransform().Forward();
}

}  // namespace platform
