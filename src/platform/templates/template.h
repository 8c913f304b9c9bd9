#pragma once
// Templates (the engine's "prefabs"): JSON trees of objects with components and field
// values, instantiated into a world through a dependency-injection container. The format is
// described in docs/templates.md; in short:
//
//   {"objects": [
//     {"id": "root", "name": "Runner", "components": [
//       {"type": "PlayerController", "m_speed": 3.5, "m_cameraPoint": {"ref": "cam"}}]},
//     {"id": "cam", "name": "CameraPoint", "parent": "root", "position": [0, 2, -3]}]}
//
// Order of work when instantiating: every object is created (the root inactive), every
// component is added, its fields are set and the references between objects are resolved;
// then every component gets Inject(container), in object and component order; then the
// root is activated (when the template says so), which runs Awake and OnEnable. A component
// therefore sees its data and its services in Awake.
//
// Problems (unknown component, unknown field, wrong value, dangling reference, bad JSON) are
// logged as errors of the form "<file>: <JSON path>: <reason>" and answered with an empty
// result; objects already created for the failed instance are destroyed.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/math.h"
#include "platform/templates/component_registry.h"

namespace platform {

class Container;
class World;

struct TemplateError {
    std::string file;
    std::string path;  // JSON pointer into the file
    std::string reason;
    // "<file>: <path>: <reason>"
    std::string ToString() const;
};

class Template {
public:
    // Checks the JSON and the shape of the object list; components and fields are checked when
    // instantiating, against the registry in use. Errors are logged (and added to `errors`).
    static std::shared_ptr<const Template> Parse(std::string_view text, std::string file,
                                                 std::vector<TemplateError>* errors = nullptr);
    static std::shared_ptr<const Template> FromJson(Json json, std::string file,
                                                    std::vector<TemplateError>* errors = nullptr);
    // Reads its objects from a tree it shares with its owner (an asset), without a copy.
    static std::shared_ptr<const Template> FromJson(std::shared_ptr<const Json> json, std::string file,
                                                    std::vector<TemplateError>* errors = nullptr);

    const std::string& File() const { return m_file; }
    int ObjectCount() const { return static_cast<int>(m_objects.size()); }
    const std::string& RootName() const { return m_objects.front().name; }

private:
    friend class TemplateInstantiator;

    struct ComponentDesc {
        std::string type;
        bool enabled = true;
        const Json* data;  // the component's object in *m_json
        std::string path;
    };
    struct ObjectDesc {
        std::string id;
        std::string name;
        int parent = -1;
        bool active = true;
        std::optional<int> layer;
        std::optional<std::string> tag;
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
        std::vector<ComponentDesc> components;
        std::string path;
    };

    Template() = default;
    bool Build(std::vector<TemplateError>& errors);
    int FindId(std::string_view id) const;

    std::string m_file;
    std::shared_ptr<const Json> m_json;
    std::vector<ObjectDesc> m_objects;
};

struct InstantiateOptions {
    Transform* parent = nullptr;
    // World placement of the root; the template's own root position and rotation otherwise.
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
};

class TemplateInstantiator {
public:
    explicit TemplateInstantiator(const ComponentRegistry& registry) : m_registry(registry) {}

    // The root object of the new instance, or nullptr (errors logged and added to `errors`).
    GameObject* Instantiate(const Template& source, World& world, Container& container,
                            const InstantiateOptions& options = {},
                            std::vector<TemplateError>* errors = nullptr) const;

    // The root's component of type T; nullptr (and the instance destroyed) when it has none.
    template <typename T>
    T* InstantiateAs(const Template& source, World& world, Container& container,
                     const InstantiateOptions& options = {},
                     std::vector<TemplateError>* errors = nullptr) const;

    const ComponentRegistry& Registry() const { return m_registry; }

private:
    // Checked before anything wakes: the root must carry the component InstantiateAs asks for.
    struct RootRequirement {
        bool (*present)(const GameObject& root);
        std::string name;
    };
    GameObject* Create(const Template& source, World& world, Container& container,
                       const InstantiateOptions& options, std::vector<TemplateError>* errors,
                       const RootRequirement* requirement) const;
    static int ResolveReference(const Template& source, const Json& value, std::string& reason);

    const ComponentRegistry& m_registry;
};

template <typename T>
T* TemplateInstantiator::InstantiateAs(const Template& source, World& world, Container& container,
                                       const InstantiateOptions& options,
                                       std::vector<TemplateError>* errors) const {
    const RootRequirement requirement{
        [](const GameObject& root) { return root.template GetComponent<T>() != nullptr; },
        detail::ShortTypeName(typeid(T))};
    GameObject* root = Create(source, world, container, options, errors, &requirement);
    return root != nullptr ? root->template GetComponent<T>() : nullptr;
}

}  // namespace platform
