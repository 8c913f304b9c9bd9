#pragma once
// What the level controller asks of the glasses it lists in `m_glasses`: to be set up with the
// level when it is shown and released when it is hidden. The glass obstacle derives from it.

#include "platform/scene/component.h"

namespace skrivo {

class SkrivoLevelInfo;

class LevelGlass : public platform::Component {
public:
    virtual void Initialize(SkrivoLevelInfo& levelInfo) = 0;
    virtual void DeInitialize() = 0;
};

}  // namespace skrivo
