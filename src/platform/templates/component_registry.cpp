/*
 * Keeps the registered component classes in two indexes, by name and by C++ type, which Add fills
 * together so that they always agree. Field access starts from a live component: its dynamic type
 * leads to the ComponentType, whose FieldSet finds the field by name, and the FieldInfo then
 * converts between text and the value.
 */
#include "platform/templates/component_registry.h"

#include "platform/core/log.h"
#include "platform/core/type_name.h"

namespace platform {

// Both checks come before either map is touched, so a refused type leaves the registry unchanged.
bool ComponentRegistry::Add(ComponentType type) {
    if (m_byName.contains(type.name)) {
        Log::Error("Component type \"{0}\" is registered twice; the first registration stays.", type.name);
        return false;
    }
    if (m_byType.contains(type.type)) {
        Log::Error("The class {0} is already registered under another name; \"{1}\" is ignored.",
                   TypeName(type.type), type.name);
        return false;
    }
    // The entry lives on the heap, so its address survives the move of the unique_ptr below:
    // m_byName owns it and m_byType keeps a plain pointer to it.
    auto stored = std::make_unique<ComponentType>(std::move(type));
    m_byType.emplace(stored->type, stored.get());
    m_byName.emplace(stored->name, std::move(stored));
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = m_byName.find(typeName);
    return it == m_byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

bool ComponentRegistry::SetField(Component& component, std::string_view field, std::string_view text,
                                 std::string* error) const {
    // The lookup is by exact class: an unregistered subclass of a registered class is not found.
    const ComponentType* type = TypeOf(component);
    if (!type) {
        if (error) *error = "the component's class is not registered";
        return false;
    }
    const FieldInfo* info = type->fields->Find(field);
    if (!info) {
        if (error) *error = type->name + " has no field \"" + std::string(field) + "\"";
        return false;
    }
    return info->SetFromText(type->self(component), text, error);
}

std::string ComponentRegistry::GetFieldText(const Component& component, std::string_view field) const {
    const ComponentType* type = TypeOf(component);
    const FieldInfo* info = type ? type->fields->Find(field) : nullptr;
    if (!info) return {};
    // The const_cast is needed because `self` takes a mutable component; ToText takes the owner as
    // const. An empty result can also mean an unknown class or field.
    return info->ToText(type->self(const_cast<Component&>(component)));
}

}  // namespace platform
