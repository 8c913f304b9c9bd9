#pragma once
// Base of a picture template's controller component: the picture's colourable parts, the
// mask channel they use, and the switches the colouring manager throws. `ColoringController`
// (tapping) and `PencilGunColoringController` (pencil gun) derive from it.
#include <vector>

#include "colouring/coloring_channel_mask.h"
#include "platform/scene/component.h"
#include "runner/game_data/game_data.h"

namespace platform {
template <class T>
class FieldList;
}  // namespace platform

namespace skrivo {

class ColoringPart;

class IColoringController : public platform::Component {
public:
    virtual bool IsActive() const = 0;
    virtual void IsActive(bool value) = 0;
    virtual void DeInitialize() = 0;

    // Initialises every part with its entry of `progress` (none for a fresh picture) and the
    // channel vector of `m_channelMask`. The progress must fit the parts (the manager drops a
    // record that does not).
    void InitializeInternal(const GameData::ColoringProgress* progress);

    const std::vector<ColoringPart*>& Parts() const { return m_parts; }
    ColoringChannelMask ChannelMask() const { return m_channelMask; }

    // While true the controller ignores input.
    bool IsPause = false;

    static void Describe(platform::FieldList<IColoringController>& fields);

protected:
    ColoringChannelMask m_channelMask = ColoringChannelMask::R;
    std::vector<ColoringPart*> m_parts;
};

}  // namespace skrivo
