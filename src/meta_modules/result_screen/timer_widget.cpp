/*
 * Runs a countdown as a routine that redraws the time left once per frame. ShowWidget starts it,
 * HideWidget stops it without calling EventTimerFinished, and m_routine is the handle both use to
 * reach the running one. Holding the timer does not end the routine: it keeps drawing but takes no
 * time off.
 */
#include "meta_modules/result_screen/timer_widget.h"

#include <cmath>

#include "framework/utilities/game_strings.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace skrivo {

void TimerWidget::Describe(platform::FieldList<TimerWidget>& fields) {
    fields.Inherit<UIAnimatedWidget>();
    fields.Add("m_timeText", &TimerWidget::m_timeText);
    fields.Add("m_progressImage", &TimerWidget::m_progressImage);
}

void TimerWidget::ShowWidget(std::shared_ptr<TimerWidgetData> data, bool showInstance) {
    UiAnimatedWidget::ShowWidget(data, showInstance);
    // Showing the widget again restarts the countdown; without this stop two routines would draw
    // into the same text.
    if (m_routine.IsRunning()) StopRoutine(m_routine);
    m_paused = false;
    m_routine = StartRoutine(Countdown(data));
}

void TimerWidget::HideWidget(bool showInstance) {
    if (m_routine.IsRunning()) StopRoutine(m_routine);
    UiAnimatedWidget::HideWidget(showInstance);
}

void TimerWidget::ShowLeft(float left, float seconds) {
    if (m_timeText != nullptr) {
        // Rounded up, so 2.1 seconds left reads 3 and 0 appears only at the end.
        m_timeText->SetText(GameStrings::FormatNumber(static_cast<int64_t>(std::ceil(left)), "0"));
    }
    // The check avoids dividing 0 by 0 when the final call comes with Seconds of 0.
    if (m_progressImage != nullptr) m_progressImage->SetFillAmount(seconds > 0 ? left / seconds : 0.0f);
}

platform::Routine TimerWidget::Countdown(std::shared_ptr<TimerWidgetData> data) {
    const float seconds = data->Seconds;
    float left = seconds;
    while (left > 0) {
        ShowLeft(left, seconds);
        co_await platform::NextFrame();
        if (!m_paused) left -= GetWorld().GetTime().UnscaledDeltaTime();
    }
    ShowLeft(0, seconds);
    // Cleared before the callback, so that IsRunning is false inside it and a ShowWidget called
    // from there does not try to stop this finishing routine.
    m_routine.Reset();
    if (data->EventTimerFinished) data->EventTimerFinished(*this);
}

}  // namespace skrivo
