#pragma once
// The world system that owns a world's tweens and advances them in the tween phase (after
// routines, before late update). It is added to a world the first time a tween asks for it.

#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace platform {

class TweenSystem final : public IWorldSystem {
public:
    // The world's tween engine; installs the system when the world has none yet.
    static TweenEngine& Of(World& world);

    TweenEngine& Engine() { return m_engine; }
    const TweenEngine& Engine() const { return m_engine; }
    void OnTweens(World& world, float deltaTime) override;

private:
    TweenEngine m_engine;
};

}  // namespace platform
