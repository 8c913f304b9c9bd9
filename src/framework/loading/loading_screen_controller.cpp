/*
 * Eases a displayed progress value towards a target and writes it to whichever of the bar and the
 * text are present. Inject finds the sprite first, so that Initialize can put it on the icon,
 * reset the numbers and start the per-frame routine. ChangeProgress only moves the numbers that
 * the running routine reads on its next step. EndProgress and DeInitialize stop that routine, and
 * only Initialize starts it again.
 */
#include "framework/loading/loading_screen_controller.h"

#include <algorithm>

#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/scene/game_object.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_resources.h"

namespace skrivo {

void LoadingScreenController::Describe(platform::FieldList<LoadingScreenController>& fields) {
    fields.Add("m_progressBar", &LoadingScreenController::m_progressBar);
    fields.Add("m_usePercents", &LoadingScreenController::m_usePercents);
    fields.Add("m_percent", &LoadingScreenController::m_percent);
    fields.Add("m_speed", &LoadingScreenController::m_speed);
    fields.Add("m_gameIcon", &LoadingScreenController::m_gameIcon);
    fields.Add("m_androidIcon", &LoadingScreenController::m_androidIcon);
    fields.Add("m_iosIcon", &LoadingScreenController::m_iosIcon);
}

void LoadingScreenController::Inject(platform::Container& container) {
    if (!m_androidIcon.IsSet()) {
        return;
    }
    auto resources = container.TryResolve<platform::UiResources>();
    // Without the resources or a matching sprite, m_androidSprite stays unset and Initialize
    // leaves the icon as it is.
    if (const platform::Sprite* sprite = resources ? resources->FindSprite(m_androidIcon.key) : nullptr) {
        m_androidSprite = *sprite;
    }
}

void LoadingScreenController::Initialize() {
    if (platform::Text* percent = m_percent.Get()) {
        percent->GetGameObject()->SetActive(m_usePercents);
    }
    GetGameObject()->SetActive(true);
    m_percentValue = 0;
    m_oldValue = 0;
    m_progress = 1;
    Display(0);
    if (platform::Image* icon = m_gameIcon.Get(); icon != nullptr && m_androidSprite.IsSet()) {
        icon->SetSprite(m_androidSprite);
    }
    // A second Initialize would otherwise leave two routines easing the same value.
    StopRoutine(m_updateRoutine);
    m_updateRoutine = StartRoutine(UpdateProgress());
}

void LoadingScreenController::DeInitialize() {
    StopRoutine(m_updateRoutine);
    GetGameObject()->SetActive(false);
}

void LoadingScreenController::ChangeProgress(float percent) {
    // The shown value snaps to the previous target before easing on: after calls with 0.3 and then
    // 0.6, it restarts at 0.3 and moves towards 0.6.
    m_percentValue = m_oldValue;
    m_oldValue = percent;
    m_progress = percent;
}

void LoadingScreenController::EndProgress() {
    StopRoutine(m_updateRoutine);
    // Stored as well as displayed, so DisplayedValue agrees with the full bar.
    m_percentValue = 1;
    Display(1);
}

void LoadingScreenController::Display(float value) {
    if (platform::Text* percent = m_percent.Get()) {
        // The cast drops the fraction, so 0.996 reads "99%".
        percent->SetText(platform::Format("{0}%", static_cast<int>(value * 100)));
    }
    if (platform::Slider* bar = m_progressBar.Get()) {
        bar->SetValueWithoutNotify(value);
    }
}

platform::Routine LoadingScreenController::UpdateProgress() {
    while (true) {
        // The step is the share of the remaining distance covered this frame: at speed 0.5 and a
        // 0.02 s frame it is 0.01, taking 0 to 0.01 and then 0.0199 for a target of 1. The clamp
        // keeps a long frame from overshooting the target.
        const float step = std::clamp(GetWorld().GetTime().DeltaTime() * m_speed, 0.0f, 1.0f);
        m_percentValue += (m_progress - m_percentValue) * step;
        Display(m_percentValue);
        const platform::WaitInstruction next = platform::NextFrame();
        co_await next;
    }
}

}  // namespace skrivo
