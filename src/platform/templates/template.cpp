/*
 * Turns JSON text into templates and builds game objects from them in a world. Parsing checks the
 * structure and gathers problems with their JSON paths; a template is handed out only when none
 * was found. Instantiation looks up the component types, creates the objects, adds and fills the
 * components, resolves references between objects, then injects, places and activates. That order
 * matters: each stage relies on what the one before it set up. Problems collect in a local list,
 * which goes to the log and to the caller's vector when a stage gives up.
 */
#include "platform/templates/template.h"

#include <array>
#include <cfloat>
#include <cmath>

#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/templates/field_json.h"

namespace platform {
namespace {

// Keys in a component's JSON that are handled here and are not fields; they go to the field reader
// together with the data.
constexpr std::array<std::string_view, 2> kComponentKeys{"type", "enabled"};

// Build skips such keys at the top level and inside objects, so "$note" may hold any value there.
bool IsComment(std::string_view key) {
    return key.starts_with('$');
}


// Stamps each error with the same file name. It keeps references to the name and the vector, so
// both must outlive it.
class ErrorList {
public:
    ErrorList(const std::string& file, std::vector<TemplateError>& errors) : m_file(file), m_errors(errors) {}
    void Add(std::string path, std::string reason) {
        m_errors.push_back({m_file, std::move(path), std::move(reason)});
    }

private:
    const std::string& m_file;
    std::vector<TemplateError>& m_errors;
};

// Logs the errors from index `from` onwards and appends them to `out`, which may be null. Entries
// already in `out` stay.
void Report(const std::vector<TemplateError>& errors, size_t from, std::vector<TemplateError>* out) {
    for (size_t i = from; i < errors.size(); ++i) {
        Log::Error("{0}", errors[i].ToString());
        if (out) out->push_back(errors[i]);
    }
}

}  // namespace

// An empty path stands for the whole document and prints as "/", as in "a.json: /: the file is not
// valid JSON".
std::string TemplateError::ToString() const {
    return Format("{0}: {1}: {2}", file, path.empty() ? "/" : path, reason);
}

// ---- parsing ----

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string file,
                                                std::vector<TemplateError>* errors) {
    std::string parseError;
    std::optional<Json> json = ParseJson(text, &parseError);
    if (!json) {
        // `file` can be moved from here because this branch returns and does not reach the use
        // below.
        std::vector<TemplateError> found{{std::move(file), "", "the file is not valid JSON: " + parseError}};
        Report(found, 0, errors);
        return nullptr;
    }
    return FromJson(std::move(*json), std::move(file), errors);
}

std::shared_ptr<const Template> Template::FromJson(Json json, std::string file,
                                                   std::vector<TemplateError>* errors) {
    return FromJson(std::make_shared<const Json>(std::move(json)), std::move(file), errors);
}

std::shared_ptr<const Template> Template::FromJson(std::shared_ptr<const Json> json, std::string file,
                                                   std::vector<TemplateError>* errors) {
    std::shared_ptr<Template> result(new Template());
    result->m_file = std::move(file);
    // A null pointer becomes a JSON null, which Build rejects because it is not an object. The
    // template shares ownership of the JSON since its component descriptions point into it.
    result->m_json = json ? std::move(json) : std::make_shared<const Json>();
    std::vector<TemplateError> found;
    if (!result->Build(found)) {
        Report(found, 0, errors);
        return nullptr;
    }
    return result;
}

// Linear search that returns the index, or -1. Objects without an id are passed over, so an empty
// `id` finds nothing. During Build the list holds just the objects before the current one, and the
// id and parent checks depend on that.
int Template::FindId(std::string_view id) const {
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (!m_objects[i].id.empty() && m_objects[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// Carries on after most errors so that one run reports as many as it can. Success means that no
// error was added during this call; entries already in `errors` do not count.
bool Template::Build(std::vector<TemplateError>& errors) {
    ErrorList error(m_file, errors);
    const size_t before = errors.size();
    const Json& json = *m_json;
    if (!json.is_object()) {
        error.Add("", "expected an object with \"objects\"");
        return false;
    }
    for (const auto& member : json.items()) {
        if (member.key() != "objects" && !IsComment(member.key()))
            error.Add("/" + member.key(), "unknown member");
    }
    const Json* objects = FindMember(json, "objects");
    if (!objects || !objects->is_array() || objects->empty()) {
        error.Add("/objects", "expected a non-empty array of objects");
        return false;
    }

    m_objects.reserve(objects->size());
    for (size_t i = 0; i < objects->size(); ++i) {
        const Json& data = (*objects)[i];
        ObjectDesc desc;
        desc.path = JoinJsonPath("/objects", i);
        desc.name = "GameObject";
        if (!data.is_object()) {
            error.Add(desc.path, "expected an object");
            // A bad entry still takes its place, so that indices in m_objects keep matching
            // positions in the JSON array.
            m_objects.push_back(std::move(desc));
            continue;
        }
        for (const auto& member : data.items()) {
            const std::string& key = member.key();
            const Json& value = member.value();
            const std::string path = JoinJsonPath(desc.path, key);
            if (IsComment(key)) continue;
            // The current object is not in m_objects yet, so of two equal ids the later one is
            // reported.
            if (key == "id") {
                if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                    error.Add(path, "expected a non-empty string");
                } else if (FindId(value.get_ref<const std::string&>()) >= 0) {
                    error.Add(path,
                              Format("the id \"{0}\" is used twice", value.get_ref<const std::string&>()));
                } else {
                    desc.id = value.get<std::string>();
                }
            } else if (key == "name") {
                if (value.is_string()) {
                    desc.name = value.get<std::string>();
                } else {
                    error.Add(path, "expected a string");
                }
            } else if (key == "parent") {
                // A parent must stand earlier in the array, which rules out cycles and lets Create
                // make the objects in one pass. An object cannot name itself either, as its own id
                // is not searchable yet.
                if (i == 0) {
                    error.Add(path, "the first object is the root and has no parent");
                } else if (!value.is_string()) {
                    error.Add(path, "expected the id of an earlier object");
                } else if ((desc.parent = FindId(value.get_ref<const std::string&>())) < 0) {
                    error.Add(path, Format("no earlier object has the id \"{0}\"",
                                           value.get_ref<const std::string&>()));
                }
            } else if (key == "active") {
                if (value.is_boolean()) {
                    desc.active = value.get<bool>();
                } else {
                    error.Add(path, "expected true or false");
                }
            } else if (key == "layer") {
                // The type test comes first, so 3.0 is refused although its value is in range,
                // because JSON parsing stores it as a float.
                if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 31) {
                    desc.layer = value.get<int>();
                } else {
                    error.Add(path, "expected a layer number from 0 to 31");
                }
            } else if (key == "tag") {
                if (value.is_string()) {
                    desc.tag = value.get<std::string>();
                } else {
                    error.Add(path, "expected a string");
                }
            } else if (key == "position") {
                // Writes three floats starting at x, which relies on x, y and z lying next to each
                // other in Vec3.
                if (!ReadFloats(value, &desc.position.x, 3)) error.Add(path, "expected [x, y, z]");
            } else if (key == "rotation") {
                // The array's length selects the form: three numbers are Euler angles, four a
                // quaternion. A quaternion is scaled to length 1, so [0, 0, 0, 2] becomes [0, 0,
                // 0, 1]. One with a squared length of 1e-8 or less, such as [0, 0, 0, 0], is an
                // error because it has no usable direction to normalise.
                float r[4] = {0, 0, 0, 1};
                if (value.is_array() && value.size() == 3 && ReadFloats(value, r, 3)) {
                    desc.rotation = Quat::Euler(r[0], r[1], r[2]);
                } else if (value.is_array() && value.size() == 4 && ReadFloats(value, r, 4) &&
                           r[0] * r[0] + r[1] * r[1] + r[2] * r[2] + r[3] * r[3] > 1e-8f) {
                    desc.rotation = Quat(r[0], r[1], r[2], r[3]).Normalized();
                } else {
                    error.Add(path,
                              "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
                }
            } else if (key == "scale") {
                // A single number scales all axes alike: 2 gives (2, 2, 2).
                if (value.is_number()) {
                    const float s = value.get<float>();
                    desc.scale = Vec3(s, s, s);
                } else if (!ReadFloats(value, &desc.scale.x, 3)) {
                    error.Add(path, "expected [x, y, z] or one number");
                }
            } else if (key == "components") {
                if (!value.is_array()) {
                    error.Add(path, "expected an array of components");
                    continue;
                }
                for (size_t c = 0; c < value.size(); ++c) {
                    const Json& component = value[c];
                    ComponentDesc cs;
                    cs.path = JoinJsonPath(path, c);
                    // Points into the template's own JSON, so it is valid for as long as the
                    // template lives.
                    cs.data = &component;
                    const Json* type = FindMember(component, "type");
                    if (!component.is_object()) {
                        error.Add(cs.path, "expected a component object");
                        continue;
                    }
                    if (!type || !type->is_string() || type->get_ref<const std::string&>().empty()) {
                        error.Add(JoinJsonPath(cs.path, "type"), "expected the component's type name");
                        continue;
                    }
                    cs.type = type->get<std::string>();
                    if (const Json* enabled = FindMember(component, "enabled")) {
                        if (enabled->is_boolean()) {
                            cs.enabled = enabled->get<bool>();
                        } else {
                            error.Add(JoinJsonPath(cs.path, "enabled"), "expected true or false");
                        }
                    }
                    desc.components.push_back(std::move(cs));
                }
            } else {
                error.Add(path, "unknown member");
            }
        }
        // Objects without a parent go directly under the root at index 0. An unresolved parent
        // also lands here, but its error already makes Build fail.
        if (i > 0 && desc.parent < 0) desc.parent = 0;
        m_objects.push_back(std::move(desc));
    }
    return errors.size() == before;
}

// ---- instantiation ----

namespace {

// A component of the new instance, remembered in creation order so that injection can wait until
// all fields and references are set.
struct Created {
    Component* component;
    const ComponentType* type;
};

}  // namespace

// Returns an index into the template's objects, or -1 with `reason` filled in. "ref" chooses the
// starting object, the root if absent, and "path" walks down from there. With {"ref": "arm",
// "path": "hand/tip"} it starts at the id "arm", takes its child "hand" and then that object's
// child "tip".
int TemplateInstantiator::ResolveReference(const Template& source, const Json& value, std::string& reason) {
    const Json* ref = nullptr;
    const Json* path = nullptr;
    for (const auto& member : value.items()) {
        if (member.key() == "ref") {
            ref = &member.value();
        } else if (member.key() == "path") {
            path = &member.value();
        } else {
            reason = Format("unknown reference member \"{0}\" (use \"ref\" and/or \"path\")", member.key());
            return -1;
        }
    }
    if (!ref && !path) {
        reason = "a reference needs \"ref\" (an object id) or \"path\" (object names from the root)";
        return -1;
    }

    int current = 0;
    if (ref) {
        if (!ref->is_string()) {
            reason = "\"ref\" must be an object id";
            return -1;
        }
        current = source.FindId(ref->get_ref<const std::string&>());
        if (current < 0) {
            reason = Format("dangling reference: no object has the id \"{0}\"",
                            ref->get_ref<const std::string&>());
            return -1;
        }
    }
    if (path) {
        if (!path->is_string()) {
            reason = "\"path\" must be object names separated by '/'";
            return -1;
        }
        // Names below the starting object, first match in template order at each step.
        std::string_view rest = path->get_ref<const std::string&>();
        // Each pass cuts off one name. "a//b/" yields "a", an empty name that is skipped, then
        // "b", after which nothing is left. An empty path stays at the starting object. ".." has
        // no special meaning and is looked up as a child's name.
        while (!rest.empty()) {
            const size_t slash = rest.find('/');
            const std::string_view name = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            if (name.empty() || name == ".") continue;
            int found = -1;
            for (size_t i = 0; i < source.m_objects.size() && found < 0; ++i) {
                if (source.m_objects[i].parent == current && source.m_objects[i].name == name)
                    found = static_cast<int>(i);
            }
            if (found < 0) {
                reason = Format("dangling reference: no object at the path \"{0}\"",
                                path->get_ref<const std::string&>());
                return -1;
            }
            current = found;
        }
    }
    return current;
}

GameObject* TemplateInstantiator::Instantiate(const Template& source, World& world, Container& container,
                                              const InstantiateOptions& options,
                                              std::vector<TemplateError>* errors) const {
    return Create(source, world, container, options, errors, nullptr);
}

// Returns the root, or nullptr after reporting. With a `requirement`, the root must also pass its
// test, or the instance is discarded.
GameObject* TemplateInstantiator::Create(const Template& source, World& world, Container& container,
                                         const InstantiateOptions& options,
                                         std::vector<TemplateError>* errors,
                                         const RootRequirement* requirement) const {
    std::vector<TemplateError> found;
    ErrorList error(source.File(), found);

    // Unknown component types fail before anything exists.
    std::vector<std::vector<const ComponentType*>> types(source.m_objects.size());
    for (size_t i = 0; i < source.m_objects.size(); ++i) {
        for (const Template::ComponentDesc& desc : source.m_objects[i].components) {
            const ComponentType* type = m_registry.Find(desc.type);
            if (!type)
                error.Add(JoinJsonPath(desc.path, "type"),
                          Format("unknown component type \"{0}\"", desc.type));
            // Null is stored too, so that types[i][c] stays in step with components[c]; the return
            // below keeps a null from being used.
            types[i].push_back(type);
        }
    }
    if (!found.empty()) {
        Report(found, 0, errors);
        return nullptr;
    }

    // Objects, the root inactive so that no component wakes before it has its data.
    std::vector<GameObject*> objects;
    objects.reserve(source.m_objects.size());
    // Build guarantees that a parent's index is lower than its child's, so objects[desc.parent] is
    // already filled when it is read.
    for (size_t i = 0; i < source.m_objects.size(); ++i) {
        const Template::ObjectDesc& desc = source.m_objects[i];
        Transform* parent =
            i == 0 ? options.parent : &objects[static_cast<size_t>(desc.parent)]->GetTransform();
        GameObject* object = world.CreateGameObject(desc.name, parent);
        object->SetActive(i == 0 ? false : desc.active);
        if (desc.layer) object->SetLayer(*desc.layer);
        if (desc.tag) object->SetTag(*desc.tag);
        Transform& transform = object->GetTransform();
        transform.SetLocalPosition(desc.position);
        transform.SetLocalRotation(desc.rotation);
        transform.SetLocalScale(desc.scale);
        objects.push_back(object);
    }

    // Components and their data.
    std::vector<Created> created;
    FieldReader reader;
    // References are queued for the loop further down, because a field on the first object may
    // point to a component on the last, which does not exist yet.
    reader.collectReferences = true;
    for (size_t i = 0; i < source.m_objects.size(); ++i) {
        const Template::ObjectDesc& desc = source.m_objects[i];
        for (size_t c = 0; c < desc.components.size(); ++c) {
            const Template::ComponentDesc& componentSpec = desc.components[c];
            const ComponentType* type = types[i][c];
            Component* component = type->add(*objects[i]);
            if (!componentSpec.enabled) component->SetEnabled(false);
            // FieldInfo::Locate casts its void* straight to the class that owns the fields. The
            // address therefore comes from `self`; the Component pointer itself may differ under
            // multiple inheritance.
            reader.ReadFields(*type->fields, type->self(*component), *componentSpec.data, componentSpec.path,
                              kComponentKeys);
            created.push_back({component, type});
        }
    }
    for (const FieldReader::Error& e : reader.Errors()) error.Add(e.path, e.reason);

    // References between objects of this instance.
    for (const FieldReader::PendingReference& pending : reader.References()) {
        std::string reason;
        const int target = ResolveReference(source, *pending.value, reason);
        if (target < 0) {
            error.Add(pending.path, reason);
            continue;
        }
        // Fails when the target lacks the wanted component and then leaves the field untouched.
        // GameObject and Transform fields cannot fail here, as each object has both.
        if (!pending.type->assignReference(pending.field, objects[static_cast<size_t>(target)])) {
            error.Add(pending.path,
                      Format("the object \"{0}\" ({1}) has no {2}",
                             source.m_objects[static_cast<size_t>(target)].name,
                             source.m_objects[static_cast<size_t>(target)].path, pending.type->name));
        }
    }

    // There is at least one object, since Build rejects an empty "objects" array.
    GameObject* root = objects.front();
    if (requirement && !requirement->present(*root))
        error.Add("", "the root object has no " + requirement->name);
    if (!found.empty()) {
        Report(found, 0, errors);
        // The other objects all hang below the root, so destroying it covers the whole instance.
        // Nothing has been injected or activated at this point.
        world.Destroy(root);
        return nullptr;
    }

    // Runs after the error check, so a failed instance does not touch the container, and before
    // activation, so components have their injected objects when they wake.
    for (const Created& entry : created) entry.component->Inject(container);

    Transform& rootTransform = root->GetTransform();
    // The caller's placement replaces the template's values for the root, and is set before
    // activation so that components wake at the final position.
    if (options.position) rootTransform.SetPosition(*options.position);
    if (options.rotation) rootTransform.SetRotation(*options.rotation);
    // Must stay last, as activation can wake the components. A root marked inactive in the
    // template is returned inactive, and waking it is left to the caller.
    if (source.m_objects.front().active) root->SetActive(true);
    return root;
}

}  // namespace platform
