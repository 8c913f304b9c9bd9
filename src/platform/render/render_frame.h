#pragma once
// One frame as the backends receive it: per camera the ordered draw commands, then the
// interface geometry, with the scene's light, fog, sky and global shader values. It is
// plain data and keeps alive everything it points to, so tests can hold on to it.

#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/camera_math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/shader_library.h"
#include "platform/render/ui_draw_list.h"

namespace platform {

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };
std::span<const std::pair<std::string_view, FogMode>> EnumEntries(FogMode);

struct FogSettings {
    FogMode mode = FogMode::Off;
    Color color{0.8f, 0.85f, 0.9f, 1.0f};
    float start = 20.0f;    // linear: where fog begins
    float end = 120.0f;     // linear: where it is complete
    float density = 0.02f;  // exponential modes
};

enum class SkyMode { SolidColor, Gradient };
std::span<const std::pair<std::string_view, SkyMode>> EnumEntries(SkyMode);

// What cameras that clear to the sky show behind the scene.
struct SkySettings {
    SkyMode mode = SkyMode::SolidColor;
    Color color{0.55f, 0.75f, 0.95f, 1.0f};  // the solid sky
    Color top{0.55f, 0.75f, 0.95f, 1.0f};    // the gradient, top of the view...
    Color bottom{0.95f, 0.95f, 0.9f, 1.0f};  // ...to its bottom
};

// Scene-wide look: ambient light, fog, the sky drawn by cameras that clear to it.
struct EnvironmentSettings {
    Color ambient{0.4f, 0.4f, 0.45f, 1.0f};
    FogSettings fog;
    SkySettings sky;
};

struct LightData {
    bool enabled = false;
    Vec3 direction{0, -1, 0};  // the way the light travels
    Color color = Color::White();
    float intensity = 1.0f;
};

// Sky: the environment's sky; SolidColor: the camera's own clear colour.
enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };
std::span<const std::pair<std::string_view, CameraClear>> EnumEntries(CameraClear);

struct DrawCommand {
    std::shared_ptr<const Mesh> mesh;
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
    std::shared_ptr<const Material> material;
    const ShaderInfo* shader = nullptr;
    RenderState state;
    // The renderer's property block for this slot, if any (already merged with the
    // renderer-wide one).
    std::shared_ptr<const ShaderProperties> overrides;
    uint64_t overridesHash = 0;  // equal values, equal hash: orders look-alikes together
    Mat4 model;
    int queue = 2000;
    int sortingOrder = 0;
    float distance = 0;      // from the camera, for ordering
    bool mergeable = false;  // small enough to merge with equal neighbours
};

struct CameraPass {
    CameraView view;
    CameraClear clear = CameraClear::SolidColor;
    Color clearColor{0.2f, 0.3f, 0.45f, 1.0f};
    int depth = 0;  // cameras draw in ascending depth
    uint32_t cullingMask = 0xFFFFFFFFu;
    std::vector<DrawCommand> commands;
};

struct RenderFrame {
    Vec2 targetSize{1, 1};
    float time = 0;
    EnvironmentSettings environment;
    LightData light;
    ShaderGlobals globals;
    std::vector<CameraPass> passes;
    UiGeometry ui;
    // Meshes made for this frame only (trails, particles, merged batches), kept alive here.
    std::vector<std::shared_ptr<Mesh>> frameMeshes;

    // Draw calls the frame will issue: one per command and interface batch, and one per
    // camera that clears to a gradient sky.
    int DrawCallCount() const;
};

// Where built frames go to be drawn (the GL renderer of a window, for instance).
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual void Render(const RenderFrame& frame) = 0;
};

}  // namespace platform
