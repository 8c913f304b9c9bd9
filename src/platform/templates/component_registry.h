#pragma once
// The component classes that data may name, by type name ("PlayerController"). Templates
// create components through it; the debug console finds a live component's fields with it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/templates/fields.h"

namespace platform {

struct ComponentType {
    std::string name;
    std::type_index type;
    const FieldSet* fields;
    Component* (*add)(GameObject& object);
    // The component as a pointer to its own class, the `owner` its FieldInfo expects.
    void* (*self)(Component& component);
};

class ComponentRegistry {
public:
    // T must be default-constructible. A name or class registered twice is a programming error:
    // logged, and the first registration stays.
    template <typename T>
    requires std::is_base_of_v<Component, T>
    bool Register(std::string typeName) {
        return Add(ComponentType{std::move(typeName), std::type_index(typeid(T)), &FieldSet::Of<T>(),
                                 [](GameObject& object) -> Component* { return object.AddComponent<T>(); },
                                 [](Component& component) -> void* { return static_cast<T*>(&component); }});
    }

    const ComponentType* Find(std::string_view typeName) const;
    template <typename T>
    const ComponentType* Find() const {
        return FindByType(std::type_index(typeid(T)));
    }
    // The registration of the component's own (most derived) class.
    const ComponentType* TypeOf(const Component& component) const {
        return FindByType(std::type_index(typeid(component)));
    }

    // Field access by name for tools (debug console): false with a reason when the component's
    // class is unknown, the field does not exist or the text does not parse.
    bool SetField(Component& component, std::string_view field, std::string_view text,
                  std::string* error = nullptr) const;
    std::string GetFieldText(const Component& component, std::string_view field) const;

    int Count() const { return static_cast<int>(m_byName.size()); }

private:
    bool Add(ComponentType type);
    const ComponentType* FindByType(std::type_index type) const;

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> m_byName;
    std::unordered_map<std::type_index, const ComponentType*> m_byType;
};

}  // namespace platform
