#pragma once
// A screen-edge vignette in front of a camera: a ring of four quads whose outer edge is the
// screen's border and whose inner edge the "Vignette" shader moves inwards by the width. It
// is drawn after everything else.
//
// Lifecycle: Inject takes the texture from the scene's render resources; Awake creates the
// child object "Vignette" under the camera with the ring mesh and its own material.
// SetWidth and SetTransparency change that material; a transparency of 0 hides the ring.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/shader_library.h"
#include "platform/scene/component.h"
#include "platform/templates/asset_ref.h"

namespace platform {
class Camera;
class GameObject;
class Material;
class Mesh;
class Texture2D;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class VignetteRenderer : public platform::Component {
public:
    static constexpr int RenderQueue = 4000;

    static void Describe(platform::FieldList<VignetteRenderer>& fields);
    void Inject(platform::Container& container) override;

    void SetWidth(float value);
    void SetTransparency(float value);

    // The ring: 8 vertices, each screen corner twice (outer edge, then inner edge).
    static std::shared_ptr<platform::Mesh> BuildFrameMesh();

    const std::shared_ptr<platform::Material>& Material() const { return material; }
    platform::GameObject* Root() const { return root; }

protected:
    void Awake() override;

private:
    platform::AssetRef texture;
    std::string shader = "Vignette";
    platform::Color tint{0.0f, 0.0f, 0.0f, 0.6f};
    // GPU blend-factor numbers (platform::BlendFactor): source alpha, one minus source alpha.
    int32_t blendSrc = static_cast<int32_t>(platform::BlendFactor::SrcAlpha);
    int32_t blendDst = static_cast<int32_t>(platform::BlendFactor::OneMinusSrcAlpha);
    float transparency = 1.0f;
    float width = 0.25f;

    std::shared_ptr<platform::Texture2D> m_texture;
    std::shared_ptr<platform::Material> material;
    platform::Camera* camera = nullptr;
    platform::GameObject* root = nullptr;
};

}  // namespace skrivo
