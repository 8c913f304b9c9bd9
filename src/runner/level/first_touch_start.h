#pragma once
// Stands in for the HUD's play button until the HUD lands: the first touch (or mouse press)
// while a level's runner is waiting starts the run, and the log says so.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace skrivo {

class LevelLoader;

class FirstTouchStartStandIn : public platform::Component {
public:
    void Inject(platform::Container& container) override;

protected:
    void Update() override;

private:
    LevelLoader* m_levelLoader = nullptr;
};

}  // namespace skrivo
