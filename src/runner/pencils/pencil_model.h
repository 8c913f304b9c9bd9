#pragma once
// The visible pencil: the renderers of its body (two-colour material per slot, the wear blend
// shape) and the trails that draw its line on the ground. A Pencil starts with a default
// model and may swap it for a skin model.

#include <vector>

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/component.h"
#include "runner/pencils/colors_config.h"

namespace platform {
class RenderResources;
}  // namespace platform

namespace skrivo {

class PencilModel : public platform::Component {
public:
    static void Describe(platform::FieldList<PencilModel>& fields);
    void Inject(platform::Container& container) override;

    // Creates the property blocks if missing and stops the trails.
    void Initialize();
    void ChangeEmitting(bool isEmitting);
    // Gives every renderer slot i the look of materials[i] (override material, "_MainTex",
    // "_FresnelColor", "_ColorBack", "_Color") and every trail the trail colour.
    void SetColor(const std::vector<PencilMaterial>& materials, platform::Color trailColor);
    // 0 = new, 1 = used up: blend shape 0 at factor x 100 and "_WorldScale" at 1 - factor.
    void BlendShape(float factor);

    const std::vector<platform::SkinnedMeshRenderer*>& Renderers() const { return m_renderers; }
    const std::vector<platform::TrailRenderer*>& Trails() const { return m_trails; }
    platform::Color TrailColor() const { return m_trailColor; }

private:
    void CreateBlocks();
    void WriteBlocks(size_t renderer);

    std::vector<platform::TrailRenderer*> m_trails;
    std::vector<platform::SkinnedMeshRenderer*> m_renderers;
    // One list of blocks per renderer, one block per material slot.
    std::vector<std::vector<platform::MaterialPropertyBlock>> m_blocks;
    platform::Color m_trailColor = platform::Color::Black();
    platform::RenderResources* m_renderResources = nullptr;
};

}  // namespace skrivo
