/*
 * Plays a one-shot animation and exposes, through a flag, whether it is still running. Inject
 * begins the asset load early, and the routine started by Initialize waits for that load, hands
 * the graph to the animator, fires the trigger and then polls the state each frame. The object
 * stays active when the animation ends; DeInitialize is what hides it, and it can also cut the
 * routine short.
 */
#include "framework/loading/splash_screen_controller.h"

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/wait.h"

namespace skrivo {

void SplashScreenController::Describe(platform::FieldList<SplashScreenController>& fields) {
    fields.Add("m_screenTime", &SplashScreenController::m_screenTime);
    fields.Add("m_animator", &SplashScreenController::m_animator);
    fields.Add("m_animation", &SplashScreenController::m_animation);
}

void SplashScreenController::Inject(platform::Container& container) {
    if (m_animation.IsSet()) {
        if (auto loader = container.TryResolve<platform::AssetLoader>()) {
            m_animationLoad = loader->LoadByKey(m_animation.key);
        }
    }
}

void SplashScreenController::Initialize() {
    GetGameObject()->SetActive(true);
    // Set before the routine starts, so it cannot overwrite the false that Show writes when there
    // is nothing to play.
    m_isShow = true;
    m_showRoutine = StartRoutine(Show());
}

void SplashScreenController::DeInitialize() {
    StopRoutine(m_showRoutine);
    m_isShow = false;
    GetGameObject()->SetActive(false);
}

// Every wait is named before it is awaited: g++ 12 destroys some temporaries of a co_await
// expression twice.
platform::Routine SplashScreenController::Show() {
    platform::Animator* animator = m_animator.Get();
    if (m_animationLoad.IsValid()) {
        // The predicate captures its own copy of the handle, so it does not depend on the member
        // while waiting.
        const platform::AssetHandle load = m_animationLoad;
        const platform::WaitInstruction loaded = platform::WaitUntil([load] { return load.IsDone(); });
        co_await loaded;
        const platform::Asset* asset = load.Get();
        auto graph = asset != nullptr ? asset->ShareObject<const platform::AnimatorController>() : nullptr;
        if (animator != nullptr && graph) {
            animator->SetController(graph);
        } else {
            platform::Log::Error("Splash: the animation {0} could not be loaded; the splash is skipped",
                                 m_animation.key);
        }
    }
    // With no animation key set, a controller already on the animator is used. With none at all,
    // the flag is cleared so that code waiting on IsShow can go on.
    if (animator == nullptr || animator->GetController() == nullptr) {
        m_isShow = false;
        co_return;
    }
    // The speed is the inverse of the duration, which fits an animation one second long at speed
    // 1: 2.5 s gives 0.4. Zero or a negative time falls back to normal speed.
    animator->SetSpeed(m_screenTime > 0 ? 1.0f / m_screenTime : 1.0f);
    animator->SetTrigger("show");
    // Taken at once: the animator may first update a frame later, when its object has woken.
    animator->Evaluate(0);
    const platform::WaitInstruction firstFrame = platform::NextFrame();
    co_await firstFrame;
    // "default" counts as the end, so the trigger must have moved the graph out of it before this
    // first check, or the splash would finish at once.
    while (animator->GetCurrentStateName(0) != "default") {
        const platform::WaitInstruction next = platform::NextFrame();
        co_await next;
    }
    m_isShow = false;
}

}  // namespace skrivo
