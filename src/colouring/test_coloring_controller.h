#pragma once
// Authoring check of a picture template: every tap colours one mask part, with no level,
// pencils or saving. Sits on the template under test beside (not instead of) its own
// colouring controller.
#include <vector>

#include "colouring/coloring_channel_mask.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "runner/game_data/game_data.h"

namespace platform {
template <class T>
class FieldList;
class Camera;
}  // namespace platform

namespace skrivo {

class ColoringPart;
class IColoringManager;

class TestColoringController : public platform::Component {
public:
    static void Describe(platform::FieldList<TestColoringController>& fields);

    void Initialize(IColoringManager* manager, platform::Camera* camera,
                    const GameData::ColoringProgress* progress);
    void DeInitialize();
    // One tap at a screen point (what a pointer press does while active).
    void Tap(platform::Vec2 screenPosition);

    const std::vector<ColoringPart*>& Parts() const { return m_parts; }
    void SetParts(std::vector<ColoringPart*> parts) { m_parts = std::move(parts); }
    bool IsActive = false;

protected:
    void Update() override;

private:
    void Colour(ColoringPart& part, int32_t index);

    ColoringChannelMask m_channelMask = ColoringChannelMask::R;
    std::vector<ColoringPart*> m_parts;
    IColoringManager* m_coloringManager = nullptr;
    platform::Vec2 m_tapPosition;
    platform::Camera* m_camera = nullptr;
};

}  // namespace skrivo
