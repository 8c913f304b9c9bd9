#pragma once
// The seam between clips and the things they animate: a clip track names a property
// ("localPosition", "CanvasGroup.alpha") and this registry knows how to write that property on
// an object. The transform properties and the active flag are built in; interface and render
// code register their own (colours, canvas alpha, material values) at start-up, so clips can
// animate them without this library knowing their types.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class GameObject;

class AnimationPropertyRegistry {
public:
    // Writes `count` values (1 to 4) to the property on `target`; answers false when the
    // object lacks what the property needs (the component is missing, say).
    using Setter = std::function<bool(GameObject& target, const float* values, int count)>;

    struct Entry {
        int components = 1;
        Setter setter;
    };

    // With the built-in properties: "localPosition", "localRotation" (Euler degrees),
    // "localScale", "position" (world), "active".
    AnimationPropertyRegistry();

    void Register(std::string property, int components, Setter setter);
    // nullptr for an unknown property.
    const Entry* Find(std::string_view property) const;

    // The built-in properties alone, for animators and clip players that are given no
    // registry and find none in the project container. Read-only: a property of the interface
    // or the renderer is registered in the container's registry, never here.
    static const std::shared_ptr<const AnimationPropertyRegistry>& BuiltIn();

private:
    std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace platform
