#pragma once
// A framed picture on a wall of the meta room. It shows one of three looks: locked (the cover
// only), waiting to be uncovered by the player (the cover and its glow), or uncovered (the
// picture). The picture is laid onto the canvas through the renderer's per-slot property
// overrides, so every frame sharing the canvas material can show its own picture.
//
// Lifecycle: Initialize(item, ...) any number of times, each for the picture now in the frame;
// UnlockPicture once, when a newly finished picture is revealed; DeInitialize forgets it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "colouring/coloring_config.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace platform {
class Animator;
class Container;
template <class T>
class FieldList;
class GameObject;
class MeshRenderer;
class RenderResources;
class Transform;
}  // namespace platform

namespace skrivo {

class Highlight;

struct PictureModelSettings {
    int32_t Id = 0;
    platform::Vec2 Tiling{1, 1};
    platform::Vec2 Offset{0, 0};
    static void Describe(platform::FieldList<PictureModelSettings>& fields);
};

class PictureModel : public platform::Component {
public:
    static constexpr const char* kUnlockTrigger = "Unlock";

    static void Describe(platform::FieldList<PictureModel>& fields);
    void Inject(platform::Container& container) override;

    void Initialize(const ColoringItem& item, bool isUnlock, bool isManualUnlock);
    void UnlockPicture();
    void DeInitialize() { m_coloringConfig.reset(); }

    platform::Transform* UiPoint() const { return m_uiPoint; }
    bool IsUnlocking() const { return m_isUnlocking; }

private:
    void ApplyPicture();
    platform::Routine Uncover();

    std::vector<PictureModelSettings> m_settings;
    platform::MeshRenderer* m_renderer = nullptr;
    Highlight* m_highlight = nullptr;
    int32_t m_materialIndex = 0;
    platform::GameObject* m_pictureRoot = nullptr;
    platform::GameObject* m_closeRoot = nullptr;
    platform::Transform* m_uiPoint = nullptr;
    platform::Animator* m_coverAnimator = nullptr;
    float m_uncoverTime = 2.5f;

    std::optional<ColoringItem> m_coloringConfig;
    bool m_isUnlocking = false;
    std::shared_ptr<platform::RenderResources> m_resources;
};

}  // namespace skrivo
