#pragma once
// What the level controller asks of the level's pencil case (the bonus box offered when a
// picture is done): show and hide it with its panel, whether it has been opened, and open it,
// which brings out its pencils and calls `onOpened` when they are ready for colouring. The
// case registers itself with the level (SkrivoLevelInfo::SetPencilCase).

#include <functional>

namespace skrivo {

class LevelPencilCase {
public:
    virtual ~LevelPencilCase() = default;
    virtual void PanelShow() = 0;
    virtual void PanelHide() = 0;
    virtual bool IsOpened() const = 0;
    virtual void IsOpened(bool opened) = 0;
    virtual void Open(bool pencilGunEnabled, std::function<void()> onOpened) = 0;
};

}  // namespace skrivo
