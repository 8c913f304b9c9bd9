#pragma once
// Templates describe what a scene shows through these components: each one adds and
// configures an engine render component (mesh, camera, light, trail, the scene's look) from
// serialised fields and the scene's assets. They do their work once, when the object first
// wakes, or earlier when a neighbour asks for the component they make.

#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/component.h"
#include "platform/templates/asset_ref.h"

namespace platform {
template <typename T>
class FieldList;
class ComponentRegistry;
class Container;
}  // namespace platform

namespace skrivo {

class SceneAssets;

enum class MeshShape { Box, Plane, Quad, Cylinder, Sphere, Capsule, Pencil };
std::span<const std::pair<std::string_view, MeshShape>> EnumEntries(MeshShape);

// A procedural mesh with its materials, one per sub-mesh. For a pencil, `m_size.x` is the
// width across the hexagon's corners and `m_size.y` the length from tip to back.
class MeshSetup : public platform::Component {
public:
    static void Describe(platform::FieldList<MeshSetup>& fields);
    void Inject(platform::Container& container) override;

    // Made on first use.
    platform::MeshRenderer* Renderer();

protected:
    void Awake() override;

private:
    MeshShape m_shape = MeshShape::Box;
    platform::Vec3 m_size = platform::Vec3::One();
    int m_segments = 1;
    std::vector<platform::AssetRef> m_materials;
    int m_sortingOrder = 0;

    std::shared_ptr<SceneAssets> m_assets;
    platform::MeshRenderer* m_renderer = nullptr;
};

enum class CameraBackground { Sky, SolidColor };
std::span<const std::pair<std::string_view, CameraBackground>> EnumEntries(CameraBackground);

class CameraSetup : public platform::Component {
public:
    static void Describe(platform::FieldList<CameraSetup>& fields);
    platform::Camera* GetCamera();

protected:
    void Awake() override;

private:
    float m_fieldOfView = 60.0f;
    float m_nearClip = 0.3f;
    float m_farClip = 200.0f;
    CameraBackground m_background = CameraBackground::Sky;
    platform::Color m_backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int m_depth = 0;

    platform::Camera* m_camera = nullptr;
};

// A directional light along the object's forward axis.
class LightSetup : public platform::Component {
public:
    static void Describe(platform::FieldList<LightSetup>& fields);
    platform::Light* GetLight();

protected:
    void Awake() override;

private:
    platform::Color m_color = platform::Color::White();
    float m_intensity = 1.0f;

    platform::Light* m_light = nullptr;
};

// The look of the whole scene: ambient light, the sky behind it and fog.
class EnvironmentSetup : public platform::Component {
public:
    static void Describe(platform::FieldList<EnvironmentSetup>& fields);

protected:
    void Awake() override;

private:
    platform::Color m_ambient{0.4f, 0.4f, 0.45f, 1.0f};
    platform::Color m_skyTop{0.55f, 0.75f, 0.95f, 1.0f};
    platform::Color m_skyBottom{0.95f, 0.95f, 0.9f, 1.0f};
    bool m_fog = false;
    platform::Color m_fogColor{0.8f, 0.85f, 0.9f, 1.0f};
    float m_fogStart = 20.0f;
    float m_fogEnd = 120.0f;
};

enum class TrailFacing { Camera, Forward };
std::span<const std::pair<std::string_view, TrailFacing>> EnumEntries(TrailFacing);

// A ribbon left behind as the object moves. With `Forward` facing it lies across the
// object's forward axis, so an object looking straight down draws flat on the ground.
class TrailSetup : public platform::Component {
public:
    static void Describe(platform::FieldList<TrailSetup>& fields);
    void Inject(platform::Container& container) override;

    platform::TrailRenderer* Trail();

protected:
    void Awake() override;

private:
    float m_time = 3.0f;
    float m_minVertexDistance = 0.1f;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.1f;
    platform::Color m_startColor = platform::Color::White();
    platform::Color m_endColor = platform::Color::White();
    TrailFacing m_facing = TrailFacing::Forward;
    platform::AssetRef m_material;

    std::shared_ptr<SceneAssets> m_assets;
    platform::TrailRenderer* m_trail = nullptr;
};

void RegisterRenderSetupComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
