/*
 * Turns serialised fields into working render settings. Describe lists the fields, Inject fetches
 * the shared SceneAssets where materials are needed, and Awake calls a getter that adds the engine
 * component, copies the fields to it and remembers the pointer. Whichever call reaches the getter
 * first does the work, and later ones return the same component, so a field changed afterwards has
 * no effect on it. EnvironmentSetup differs: it adds no component and writes straight into the
 * settings of the world's RenderSystem.
 */
#include "app/demo/render_setup.h"

#include <algorithm>
#include <array>

#include "app/demo/scene_assets.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_system.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"

namespace skrivo {

using platform::Vec3;

// The parameter has no name because only its type matters: it selects the overload for the enum.
// The table is static, so the returned span stays valid after the call. A new shape needs an entry
// here as well as a case in BuildMesh.
std::span<const std::pair<std::string_view, MeshShape>> EnumEntries(MeshShape) {
    static constexpr std::array<std::pair<std::string_view, MeshShape>, 7> entries{{
        {"Box", MeshShape::Box},
        {"Plane", MeshShape::Plane},
        {"Quad", MeshShape::Quad},
        {"Cylinder", MeshShape::Cylinder},
        {"Sphere", MeshShape::Sphere},
        {"Capsule", MeshShape::Capsule},
        {"Pencil", MeshShape::Pencil},
    }};
    return entries;
}

std::span<const std::pair<std::string_view, CameraBackground>> EnumEntries(CameraBackground) {
    static constexpr std::array<std::pair<std::string_view, CameraBackground>, 2> entries{{
        {"Sky", CameraBackground::Sky},
        {"SolidColor", CameraBackground::SolidColor},
    }};
    return entries;
}

std::span<const std::pair<std::string_view, TrailFacing>> EnumEntries(TrailFacing) {
    static constexpr std::array<std::pair<std::string_view, TrailFacing>, 2> entries{{
        {"Camera", TrailFacing::Camera},
        {"Forward", TrailFacing::Forward},
    }};
    return entries;
}

namespace {

// Each shape reads `size` in its own way: a plane takes x and z, a quad x and y, a sphere x alone
// as its diameter, and the cylinder, capsule and pencil x as width and y as length. A cylinder of
// size (2, 5, 1) gets radius 1 and height 5.
std::shared_ptr<platform::Mesh> BuildMesh(MeshShape shape, Vec3 size, int segments) {
    // Zero and negative counts become 1. The round shapes raise that to 3, the fewest sides that
    // enclose an area.
    segments = std::max(segments, 1);
    switch (shape) {
        case MeshShape::Box:
            return platform::MeshBuilder::Box(size);
        case MeshShape::Plane:
            return platform::MeshBuilder::Plane(size.x, size.z, segments);
        case MeshShape::Quad:
            return platform::MeshBuilder::Quad(size.x, size.y);
        case MeshShape::Cylinder:
            return platform::MeshBuilder::Cylinder(size.x * 0.5f, size.y, std::max(segments, 3));
        case MeshShape::Sphere:
            return platform::MeshBuilder::Sphere(size.x * 0.5f, std::max(segments, 3));
        case MeshShape::Capsule:
            return platform::MeshBuilder::Capsule(size.x * 0.5f, size.y, std::max(segments, 3));
        case MeshShape::Pencil: {
            platform::PencilMeshOptions options;
            options.radius = size.x * 0.5f;
            options.length = size.y;
            // The sharpened part keeps the proportions of the default pencil.
            options.coneLength = 0.22f * size.y;
            // A pencil of length 2 gets a cone of 0.44 and a lead of 0.14; its width has no
            // influence on either.
            options.leadLength = 0.07f * size.y;
            return platform::MeshBuilder::Pencil(options);
        }
    }
    // Reached only when the value matches none of the enumerators, such as a number cast to
    // MeshShape.
    return platform::MeshBuilder::Box(size);
}

// Gives log messages their subject, for example mesh 'Track' for an object named Track.
std::string OwnerText(const platform::Component& component, std::string_view what) {
    return platform::Format("{0} '{1}'", what, component.GetGameObject()->GetName());
}

}  // namespace

void MeshSetup::Describe(platform::FieldList<MeshSetup>& fields) {
    fields.Add("m_shape", &MeshSetup::m_shape);
    fields.Add("m_size", &MeshSetup::m_size);
    fields.Add("m_segments", &MeshSetup::m_segments);
    fields.Add("m_materials", &MeshSetup::m_materials);
    fields.Add("m_sortingOrder", &MeshSetup::m_sortingOrder);
}

void MeshSetup::Inject(platform::Container& container) {
    // TryResolve may find nothing, which leaves m_assets null. Injection has to come before the
    // first call of Renderer, since the materials are taken only then and a mesh made without the
    // assets keeps its placeholders.
    m_assets = container.TryResolve<SceneAssets>();
}

void MeshSetup::Awake() {
    // The returned pointer is not needed here; the call makes sure the mesh exists even if no
    // neighbour has asked for it.
    Renderer();
}

platform::MeshRenderer* MeshSetup::Renderer() {
    if (m_renderer != nullptr) return m_renderer;
    platform::GameObject& object = *GetGameObject();
    object.AddComponent<platform::MeshFilter>()->SetSharedMesh(BuildMesh(m_shape, m_size, m_segments));
    m_renderer = object.AddComponent<platform::MeshRenderer>();
    m_renderer->SetSortingOrder(m_sortingOrder);
    std::vector<std::shared_ptr<platform::Material>> materials;
    const std::string user = OwnerText(*this, "mesh");
    for (const platform::AssetRef& ref : m_materials) {
        std::shared_ptr<platform::Material> material = m_assets ? m_assets->Material(ref, user) : nullptr;
        // SceneAssets::Material logs its own failures, so only the absence of SceneAssets is
        // reported here, once for each reference.
        if (!m_assets) platform::Log::Error("{0}: no scene assets to take its materials from", user);
        // A missing material still gets a slot, so the sub-meshes keep their own materials.
        materials.push_back(material ? material : std::make_shared<platform::Material>("Error"));
    }
    m_renderer->SetSharedMaterials(std::move(materials));
    return m_renderer;
}

void CameraSetup::Describe(platform::FieldList<CameraSetup>& fields) {
    fields.Add("m_fieldOfView", &CameraSetup::m_fieldOfView);
    fields.Add("m_nearClip", &CameraSetup::m_nearClip);
    fields.Add("m_farClip", &CameraSetup::m_farClip);
    fields.Add("m_background", &CameraSetup::m_background);
    fields.Add("m_backgroundColor", &CameraSetup::m_backgroundColor);
    fields.Add("m_depth", &CameraSetup::m_depth);
}

void CameraSetup::Awake() {
    GetCamera();
}

platform::Camera* CameraSetup::GetCamera() {
    // A camera that exists is returned as it is, so settings changed on it by other code are not
    // overwritten by the fields.
    if (m_camera != nullptr) return m_camera;
    m_camera = GetGameObject()->AddComponent<platform::Camera>();
    m_camera->SetFieldOfView(m_fieldOfView);
    m_camera->SetNearClipPlane(m_nearClip);
    m_camera->SetFarClipPlane(m_farClip);
    m_camera->SetClearFlags(m_background == CameraBackground::Sky ? platform::CameraClear::Sky
                                                                  : platform::CameraClear::SolidColor);
    m_camera->SetBackgroundColor(m_backgroundColor);
    m_camera->SetDepth(m_depth);
    return m_camera;
}

void LightSetup::Describe(platform::FieldList<LightSetup>& fields) {
    fields.Add("m_color", &LightSetup::m_color);
    fields.Add("m_intensity", &LightSetup::m_intensity);
}

void LightSetup::Awake() {
    GetLight();
}

platform::Light* LightSetup::GetLight() {
    if (m_light != nullptr) return m_light;
    m_light = GetGameObject()->AddComponent<platform::Light>();
    m_light->SetColor(m_color);
    m_light->SetIntensity(m_intensity);
    return m_light;
}

void EnvironmentSetup::Describe(platform::FieldList<EnvironmentSetup>& fields) {
    fields.Add("m_ambient", &EnvironmentSetup::m_ambient);
    fields.Add("m_skyTop", &EnvironmentSetup::m_skyTop);
    fields.Add("m_skyBottom", &EnvironmentSetup::m_skyBottom);
    fields.Add("m_fog", &EnvironmentSetup::m_fog);
    fields.Add("m_fogColor", &EnvironmentSetup::m_fogColor);
    fields.Add("m_fogStart", &EnvironmentSetup::m_fogStart);
    fields.Add("m_fogEnd", &EnvironmentSetup::m_fogEnd);
}

// The settings belong to the world and not to this object, so if several of these components wake,
// the last one decides the look.
void EnvironmentSetup::Awake() {
    platform::EnvironmentSettings& environment = platform::RenderSystem::Of(GetWorld()).Environment();
    environment.ambient = m_ambient;
    environment.sky.mode = platform::SkyMode::Gradient;
    environment.sky.top = m_skyTop;
    environment.sky.bottom = m_skyBottom;
    // The sky's single colour follows the top of the gradient, so the two agree if the mode is
    // changed later.
    environment.sky.color = m_skyTop;
    // The colour and distances below are written even with fog off, so code that switches the mode
    // on later finds them filled in.
    environment.fog.mode = m_fog ? platform::FogMode::Linear : platform::FogMode::Off;
    environment.fog.color = m_fogColor;
    environment.fog.start = m_fogStart;
    environment.fog.end = m_fogEnd;
}

void TrailSetup::Describe(platform::FieldList<TrailSetup>& fields) {
    fields.Add("m_time", &TrailSetup::m_time);
    fields.Add("m_minVertexDistance", &TrailSetup::m_minVertexDistance);
    fields.Add("m_startWidth", &TrailSetup::m_startWidth);
    fields.Add("m_endWidth", &TrailSetup::m_endWidth);
    fields.Add("m_startColor", &TrailSetup::m_startColor);
    fields.Add("m_endColor", &TrailSetup::m_endColor);
    fields.Add("m_facing", &TrailSetup::m_facing);
    fields.Add("m_material", &TrailSetup::m_material);
}

void TrailSetup::Inject(platform::Container& container) {
    // As with the mesh, this must precede the first call of Trail, which looks for its material
    // only once.
    m_assets = container.TryResolve<SceneAssets>();
}

void TrailSetup::Awake() {
    Trail();
}

platform::TrailRenderer* TrailSetup::Trail() {
    if (m_trail != nullptr) return m_trail;
    m_trail = GetGameObject()->AddComponent<platform::TrailRenderer>();
    m_trail->SetTime(m_time);
    m_trail->SetMinVertexDistance(m_minVertexDistance);
    m_trail->SetStartWidth(m_startWidth);
    m_trail->SetEndWidth(m_endWidth);
    m_trail->SetStartColor(m_startColor);
    m_trail->SetEndColor(m_endColor);
    // Forward ties the ribbon to the object's own Z axis, so turning the object turns the ribbon,
    // while Camera keeps it facing the viewer.
    m_trail->SetAlignment(m_facing == TrailFacing::Camera ? platform::LineAlignment::View
                                                          : platform::LineAlignment::TransformZ);
    // A trail may go without a material: an unset reference is passed over silently, whereas
    // MeshSetup logs it and fills the slot. When a set reference yields nothing, SceneAssets has
    // logged the reason and no material is assigned.
    if (m_material.IsSet()) {
        const std::string user = OwnerText(*this, "trail");
        if (!m_assets) {
            platform::Log::Error("{0}: no scene assets to take its material from", user);
        } else if (auto material = m_assets->Material(m_material, user)) {
            m_trail->SetSharedMaterial(std::move(material));
        }
    }
    return m_trail;
}

// Has to run before a template that names one of these components is instantiated, as the registry
// is where the names are matched to classes.
void RegisterRenderSetupComponents(platform::ComponentRegistry& registry) {
    registry.Register<MeshSetup>("MeshSetup");
    registry.Register<CameraSetup>("CameraSetup");
    registry.Register<LightSetup>("LightSetup");
    registry.Register<EnvironmentSetup>("EnvironmentSetup");
    registry.Register<TrailSetup>("TrailSetup");
}

}  // namespace skrivo
