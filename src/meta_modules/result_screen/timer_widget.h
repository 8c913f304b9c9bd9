#pragma once
// A countdown: the whole seconds left in a text and the share left as an image's fill; when it
// reaches 0 it calls EventTimerFinished. Hiding the widget stops it. It counts real time, so a
// pause of the game does not stop it; a caller may hold it (SetPaused) while a video plays.

#include <functional>
#include <memory>

#include "platform/scene/routine.h"
#include "ui/ui_animated_widget.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace skrivo {

class TimerWidget;

class TimerWidgetData : public UIPanelData {
public:
    float Seconds = 0;
    std::function<void(TimerWidget&)> EventTimerFinished;
};

class TimerWidget : public UiAnimatedWidget<TimerWidgetData> {
public:
    using TimerWidgetData = skrivo::TimerWidgetData;

    static void Describe(platform::FieldList<TimerWidget>& fields);

    using UiAnimatedWidget::ShowWidget;
    void ShowWidget(std::shared_ptr<TimerWidgetData> data, bool showInstance) override;
    void HideWidget(bool showInstance) override;
    void SetPaused(bool paused) { m_paused = paused; }
    bool IsRunning() const { return m_routine.IsRunning(); }
    const platform::Text* TimeText() const { return m_timeText; }

private:
    platform::Routine Countdown(std::shared_ptr<TimerWidgetData> data);
    void ShowLeft(float left, float seconds);

    platform::Text* m_timeText = nullptr;
    platform::Image* m_progressImage = nullptr;
    platform::RoutineHandle m_routine;
    bool m_paused = false;
};

}  // namespace skrivo
