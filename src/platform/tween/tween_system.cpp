/*
 * Finds a world's tween system or adds one, then advances its engine with both the phase's delta
 * and the unscaled delta.
 */
#include "platform/tween/tween_system.h"

#include <memory>

namespace platform {

TweenEngine& TweenSystem::Of(World& world) {
    if (TweenSystem* system = world.GetSystem<TweenSystem>()) return system->Engine();
    return world.AddSystem(std::make_unique<TweenSystem>()).Engine();
}

void TweenSystem::OnTweens(World& world, float deltaTime) {
    m_engine.Update(deltaTime, world.GetTime().UnscaledDeltaTime());
}

}  // namespace platform
