#pragma once
// Base of everything the level sets up on its track (track pencils, coins, key parts, the bonus
// pencil, the finish line): the level controller calls Init when the level is shown and
// DeInitialize (which hides the item) when it ends.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace skrivo {

class SkrivoLevelInfo;

class LevelItem : public platform::Component {
public:
    virtual void Init(SkrivoLevelInfo* levelInfo) { m_levelInfo = platform::Ref<SkrivoLevelInfo>(levelInfo); }
    virtual void DeInitialize();

    SkrivoLevelInfo* GetLevelInfo() const { return m_levelInfo.Get(); }

protected:
    platform::Ref<SkrivoLevelInfo> m_levelInfo;
};

}  // namespace skrivo
