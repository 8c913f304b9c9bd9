/*
 * Copies a live object tree by writing it as a JSON template and instantiating that in the
 * source's world. Collect lists the tree, Clone gives each object an id, and WriteCloneFields and
 * WriteCloneValue call each other to turn component fields into JSON. References within the tree
 * are written as ids, so they lead to the copies and not back to the originals.
 */
#include "ui/object_cloner.h"

#include <map>
#include <string>
#include <vector>

#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/field_json.h"
#include "platform/templates/template.h"

namespace skrivo {

namespace {

using Ids = std::map<const platform::GameObject*, std::string>;

// Walks depth first with each object ahead of its children, so the source comes first and a
// parent's entry precedes those of its children.
void Collect(const platform::GameObject& object, std::vector<const platform::GameObject*>& out) {
    out.push_back(&object);
    for (int i = 0; i < object.GetTransform().ChildCount(); ++i) {
        Collect(*object.GetTransform().GetChild(i)->GetGameObject(), out);
    }
}

// Declared ahead because a record value calls it, while it calls WriteCloneValue for each field.
platform::Json WriteCloneFields(const platform::FieldSet& fields, const void* owner, const Ids& ids);

// The template form of one value; references become {"ref": id} inside the copied tree.
platform::Json WriteCloneValue(const platform::ValueType& type, const void* value, const Ids& ids) {
    switch (type.kind) {
        case platform::ValueKind::Reference: {
            // A reference is matched by the game object it leads to. With no target, or one
            // outside the copied tree, null is written: a panel's reference to its own label
            // survives, one to an object elsewhere in the scene does not.
            const platform::GameObject* target = type.referenced(value);
            auto found = target != nullptr ? ids.find(target) : ids.end();
            if (found == ids.end()) return nullptr;
            return platform::Json{{"ref", found->second}};
        }
        case platform::ValueKind::List: {
            platform::Json list = platform::Json::array();
            for (size_t i = 0; i < type.listSize(value); ++i) {
                // A reference that cannot be kept still adds a null entry, so the list keeps its
                // length and the other elements their indexes.
                list.push_back(WriteCloneValue(type.element(), type.listAtConst(value, i), ids));
            }
            return list;
        }
        case platform::ValueKind::Record:
            return WriteCloneFields(type.recordFields(), value, ids);
        default:
            return platform::WriteValue(type, value);
    }
}

platform::Json WriteCloneFields(const platform::FieldSet& fields, const void* owner, const Ids& ids) {
    platform::Json out = platform::Json::object();
    for (const platform::FieldInfo& field : fields.Fields()) {
        out[field.Name()] = WriteCloneValue(field.Type(), field.Locate(owner), ids);
    }
    return out;
}

}  // namespace

platform::GameObject* ObjectCloner::Clone(const platform::GameObject& source,
                                          platform::Transform* parent) const {
    std::vector<const platform::GameObject*> objects;
    Collect(source, objects);
    Ids ids;
    // A source with two childless children gives o0, o1 and o2. The ids need to be unique only
    // within this one template.
    for (size_t i = 0; i < objects.size(); ++i) ids[objects[i]] = "o" + std::to_string(i);

    platform::Json list = platform::Json::array();
    for (const platform::GameObject* object : objects) {
        const platform::Transform& transform = object->GetTransform();
        // Local values are taken, so the copy has the same pose relative to its new parent, which
        // under a different parent can be another place in the world.
        const platform::Vec3 p = transform.GetLocalPosition();
        const platform::Quat r = transform.GetLocalRotation();
        const platform::Vec3 s = transform.GetLocalScale();
        platform::Json entry{{"id", ids[object]},
                             {"name", object->GetName()},
                             {"active", object->IsActiveSelf()},
                             {"layer", object->GetLayer()},
                             {"tag", object->GetTag()},
                             {"position", {p.x, p.y, p.z}},
                             {"rotation", {r.x, r.y, r.z, r.w}},
                             {"scale", {s.x, s.y, s.z}}};
        // The source's own parent lies outside the tree and has no id; the copy's root gets its
        // parent from the options below.
        if (object != &source) entry["parent"] = ids[transform.GetParent()->GetGameObject()];
        platform::Json components = platform::Json::array();
        for (size_t c = 0; c < object->ComponentCount(); ++c) {
            platform::Component& component = *object->GetComponentAt(c);
            // One unregistered component anywhere in the tree fails the whole copy. This happens
            // before anything is instantiated, so no partial copy is left in the world.
            const platform::ComponentType* type = m_registry.TypeOf(component);
            if (type == nullptr) {
                platform::Log::Error(
                    "Cannot copy '{0}': one of its components is not registered for templates",
                    object->GetName());
                return nullptr;
            }
            platform::Json fields = WriteCloneFields(*type->fields, type->self(component), ids);
            // These two keys share one JSON object with the component's own fields and are written
            // last, so a described field must not be named "type" or "enabled".
            fields["type"] = type->name;
            fields["enabled"] = component.IsEnabled();
            components.push_back(std::move(fields));
        }
        entry["components"] = std::move(components);
        list.push_back(std::move(entry));
    }
    auto copy = platform::Template::FromJson(platform::Json{{"objects", std::move(list)}},
                                             "copy of " + source.GetName());
    if (copy == nullptr) return nullptr;
    platform::TemplateInstantiator instantiator(m_registry);
    platform::InstantiateOptions options;
    options.parent = parent;
    return instantiator.Instantiate(*copy, source.GetWorld(), m_container, options);
}

}  // namespace skrivo
