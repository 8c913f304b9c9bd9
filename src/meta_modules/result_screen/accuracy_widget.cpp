/*
 * Shows the level's accuracy on a slider and a text, either at once or as a timed count.
 * SetupWidget turns the panel's data into the widget's own and calls ShowWidget, which draws the
 * start value and then jumps to the end value or starts ProgressAnimation. When the count ends,
 * the routine calls the stored callback, which hides the widget and lets the queue continue.
 */
#include "meta_modules/result_screen/accuracy_widget.h"

#include "meta_modules/result_screen/result_screen_config.h"
#include "meta_modules/result_screen/result_widget_helpers.h"
#include "platform/core/container.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace skrivo {

void AccuracyWidget::Describe(platform::FieldList<AccuracyWidget>& fields) {
    fields.Inherit<UIAnimatedWidget>();
    fields.Add("m_progressSlider", &AccuracyWidget::m_progressSlider);
    fields.Add("m_progressValueText", &AccuracyWidget::m_progressValueText);
    fields.Add("m_progressValueTextFormat", &AccuracyWidget::m_progressValueTextFormat);
    fields.Add("m_animationProgressDelay", &AccuracyWidget::m_animationProgressDelay);
    fields.Add("m_animationProgressAfterDelay", &AccuracyWidget::m_animationProgressAfterDelay);
    fields.Add("m_animationProgressDuration", &AccuracyWidget::m_animationProgressDuration);
}

void AccuracyWidget::Inject(platform::Container& container) {
    UiAnimatedWidget::Inject(container);
    m_resultScreenConfig = container.Resolve<ResultScreenConfig>();
}

bool AccuracyWidget::SetupWidget(const std::shared_ptr<ResultPanelData>& data,
                                 std::function<void()> eventWidgetHideFinished) {
    // Hidden before the config is consulted, so a widget left visible by an earlier showing does
    // not remain when this stage is skipped.
    HideWidget(true);
    if (!m_resultScreenConfig->HasWidget(ResultScreenConfig::accuracyStage)) {
        return SkipResultWidget(*this, eventWidgetHideFinished);
    }
    GetGameObject()->SetActive(true);
    auto accuracy = std::make_shared<AccuracyWidgetData>();
    accuracy->MaxProgress = data->MaxAccuracy;
    accuracy->StartProgress = data->MinAccuracy;
    accuracy->EndProgress = data->CurrentAccuracy;
    accuracy->IsAnimate = data->IsAnimate;
    platform::Ref<AccuracyWidget> self(this);
    // The callback holds a Ref and checks it, so the queue still moves on if the widget is gone by
    // then.
    accuracy->EventAnimationProgressFinished = [self, eventWidgetHideFinished] {
        if (AccuracyWidget* widget = self.Get()) widget->HideWidget(false);
        if (eventWidgetHideFinished) eventWidgetHideFinished();
    };
    ShowWidget(accuracy, false);
    return true;
}

void AccuracyWidget::ShowProgress(float value, float max) {
    // A maximum of 0 gives an empty bar instead of a division by zero. The text takes the raw
    // value, not the fraction: 45 of 60 sets the slider to 0.75 but prints 45.
    if (m_progressSlider != nullptr) m_progressSlider->SetValue(max != 0 ? value / max : 0.0f);
    if (m_progressValueText != nullptr)
        m_progressValueText->SetText(FormatResultValue(m_progressValueTextFormat, value));
}

void AccuracyWidget::ShowWidget(std::shared_ptr<AccuracyWidgetData> data, bool showInstance) {
    UiAnimatedWidget::ShowWidget(data, showInstance);
    ShowProgress(data->StartProgress, data->MaxProgress);
    // A count still running from an earlier call would keep writing to the same slider and text as
    // the new one.
    if (m_routine.IsRunning()) StopRoutine(m_routine);
    if (!data->IsAnimate) {
        ShowProgress(data->EndProgress, data->MaxProgress);
        return;
    }
    m_routine = StartRoutine(ProgressAnimation(data));
}

platform::Routine AccuracyWidget::ProgressAnimation(std::shared_ptr<AccuracyWidgetData> data) {
    co_await platform::WaitForSecondsRealtime(m_animationProgressDelay);
    for (float elapsed = 0; elapsed < m_animationProgressDuration;
         elapsed += GetWorld().GetTime().UnscaledDeltaTime()) {
        // Linear interpolation: from 20 to 80 over 1 second, 0.25 seconds in, t is 0.25 and the
        // value 35. A duration of 0 never enters the loop, so it is not divided by.
        const float t = elapsed / m_animationProgressDuration;
        ShowProgress(data->StartProgress + (data->EndProgress - data->StartProgress) * t, data->MaxProgress);
        co_await platform::NextFrame();
    }
    // The last loop step falls short of the end value, so it is set exactly here.
    ShowProgress(data->EndProgress, data->MaxProgress);
    co_await platform::WaitForSecondsRealtime(m_animationProgressAfterDelay);
    // Reset before the callback, so that a ShowWidget call made from it does not try to stop this
    // routine.
    m_routine.Reset();
    if (data->EventAnimationProgressFinished) data->EventAnimationProgressFinished();
}

}  // namespace skrivo
