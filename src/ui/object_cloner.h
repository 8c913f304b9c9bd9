#pragma once
// Copies a live object with its children and components (their serialised fields), the way a
// template would have made it: references between objects of the copied tree point into the
// copy, references outside it keep their target, and the copy's components are injected from
// the container. Layout cells and pools use it to make more of their first child.

namespace platform {
class ComponentRegistry;
class Container;
class GameObject;
class Transform;
}  // namespace platform

namespace skrivo {

class ObjectCloner {
public:
    ObjectCloner(const platform::ComponentRegistry& registry, platform::Container& container)
        : m_registry(registry), m_container(container) {}

    // The copy under `parent`, active as the source is; nullptr (logged) when a component of
    // the source is not known to the registry or its fields do not read back.
    platform::GameObject* Clone(const platform::GameObject& source, platform::Transform* parent) const;

private:
    const platform::ComponentRegistry& m_registry;
    platform::Container& m_container;
};

}  // namespace skrivo
