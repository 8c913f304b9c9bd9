#pragma once
// The splash: an animation played once when the game starts. Initialize activates it, plays its
// "show" trigger at a speed that makes the animation last m_screenTime seconds, and runs until
// the animation is back in its "default" state.

#include "platform/assets/asset_loader.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/templates/asset_ref.h"
#include "platform/templates/fields.h"

namespace platform {
class Animator;
}  // namespace platform

namespace skrivo {

class SplashScreenController final : public platform::Component {
public:
    static void Describe(platform::FieldList<SplashScreenController>& fields);

    void Initialize();
    void DeInitialize();
    // True while the splash plays.
    bool IsShow() const { return m_isShow; }

    // Starts loading the animation's state graph.
    void Inject(platform::Container& container) override;

    float m_screenTime = 2.5f;
    platform::Ref<platform::Animator> m_animator;
    // The animation's state graph: a "default" state and a "show" trigger.
    platform::AssetRef m_animation;

private:
    platform::Routine Show();

    platform::AssetHandle m_animationLoad;
    platform::RoutineHandle m_showRoutine;
    bool m_isShow = false;
};

}  // namespace skrivo
