/*
 * Builds an object's scene path by walking up its parents, and uses it to log unset fields.
 * Reporting only logs, so the caller must itself return before using the missing value.
 */
#include "runner/obstacles/obstacle_setup.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace skrivo {

std::string ObjectPath(const platform::GameObject& object) {
    std::vector<const platform::Transform*> chain;
    for (const platform::Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent())
        chain.push_back(t);
    std::string path;
    // The chain was gathered from the object upwards, so it is read backwards to put the top
    // object first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->GetGameObject()->GetName();
    }
    return path;
}

void ReportMissingField(const platform::Component& component, std::string_view type, std::string_view field) {
    platform::Log::Error("{0}: {1}.{2} is not set", ObjectPath(*component.GetGameObject()), type, field);
}

}  // namespace skrivo
