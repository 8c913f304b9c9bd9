#pragma once
// How well the level went, as a bar and a percentage that count up from the start to the end
// value; when the count is done it hides itself and lets its queue go on.

#include <functional>
#include <memory>
#include <string>

#include "meta_modules/result_screen/i_result_widget.h"
#include "platform/scene/routine.h"
#include "ui/ui_animated_widget.h"

namespace platform {
class Slider;
class Text;
}  // namespace platform

namespace skrivo {

class ResultScreenConfig;

class AccuracyWidgetData : public UIPanelData {
public:
    float StartProgress = 0;
    float EndProgress = 0;
    float MaxProgress = 0;
    bool IsAnimate = false;
    std::function<void()> EventAnimationProgressFinished;
};

class AccuracyWidget : public UiAnimatedWidget<AccuracyWidgetData>, public IResultWidget {
public:
    static void Describe(platform::FieldList<AccuracyWidget>& fields);
    void Inject(platform::Container& container) override;
    bool SetupWidget(const std::shared_ptr<ResultPanelData>& resultPanelData,
                     std::function<void()> eventWidgetHideFinished) override;
    using UiAnimatedWidget::ShowWidget;
    void ShowWidget(std::shared_ptr<AccuracyWidgetData> data, bool showInstance) override;
    const platform::Text* ValueText() const { return m_progressValueText; }

private:
    platform::Routine ProgressAnimation(std::shared_ptr<AccuracyWidgetData> data);
    void ShowProgress(float value, float max);

    platform::Slider* m_progressSlider = nullptr;
    platform::Text* m_progressValueText = nullptr;
    std::string m_progressValueTextFormat = "{0:0}%";
    float m_animationProgressDelay = 0.5f;
    float m_animationProgressAfterDelay = 0.5f;
    float m_animationProgressDuration = 1.0f;
    platform::RoutineHandle m_routine;
    std::shared_ptr<ResultScreenConfig> m_resultScreenConfig;
};

}  // namespace skrivo
