/*
 * Turns two numbers of the result, the leaderboard place and the target parameter, into texts.
 * Both widgets follow the same path: SetupWidget checks the configuration, activates the object,
 * copies its number from the shared panel data into the widget's own data and passes that to
 * ShowWidget, which fills the elements. They differ when they are not configured: the place runs
 * the queue's callback, the target parameter does not. Inject must come before SetupWidget, which
 * reads the configuration without a check.
 */
#include "meta_modules/result_screen/result_value_widgets.h"

#include "meta_modules/result_screen/result_screen_config.h"
#include "meta_modules/result_screen/result_widget_helpers.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/templates/fields.h"
#include "platform/ui/text.h"

namespace skrivo {

void LeaderboardPositionWidget::Describe(platform::FieldList<LeaderboardPositionWidget>& fields) {
    fields.Inherit<UIAnimatedWidget>();
    fields.Add("m_crownImage", &LeaderboardPositionWidget::m_crownImage);
    fields.Add("m_positionText", &LeaderboardPositionWidget::m_positionText);
    fields.Add("m_ordinalNumbers", &LeaderboardPositionWidget::m_ordinalNumbers);
}

void LeaderboardPositionWidget::Inject(platform::Container& container) {
    UiAnimatedWidget::Inject(container);
    m_resultScreenConfig = container.Resolve<ResultScreenConfig>();
}

bool LeaderboardPositionWidget::SetupWidget(const std::shared_ptr<ResultPanelData>& data,
                                            std::function<void()> eventWidgetHideFinished) {
    if (!m_resultScreenConfig->HasWidget(ResultScreenConfig::leaderboardPosition)) {
        return SkipResultWidget(*this, eventWidgetHideFinished);
    }
    GetGameObject()->SetActive(true);
    // The widget's own data type carries just the place, so ShowWidget does not depend on the
    // whole result.
    auto position = std::make_shared<LeaderboardPositionWidgetData>();
    position->Position = data->LeaderboardPosition;
    ShowWidget(position, false);
    return true;
}

std::string LeaderboardPositionWidget::PositionText(const std::vector<std::string>& ordinalNumbers,
                                                    int position) {
    // Guards the index below: with the four default formats, places 0 and 5 both give an empty
    // text. After this check the subtraction cannot go below zero.
    if (position < 1 || position > static_cast<int>(ordinalNumbers.size())) return {};
    // Places count from 1 and formats from 0: place 2 takes element 1, "{0}nd", and becomes "2nd".
    return platform::Format(ordinalNumbers[static_cast<size_t>(position - 1)], position);
}

// Needs non-null data, since the place is read even when the widget has neither a crown nor a
// text.
void LeaderboardPositionWidget::ShowWidget(std::shared_ptr<LeaderboardPositionWidgetData> data,
                                           bool showInstance) {
    UiAnimatedWidget::ShowWidget(data, showInstance);
    SetShown(m_crownImage, data->Position == 1);
    // An empty result is set as well, so a place past the formats clears the text of an earlier
    // one.
    if (m_positionText != nullptr) m_positionText->SetText(PositionText(m_ordinalNumbers, data->Position));
}

void TargetParameterWidget::Describe(platform::FieldList<TargetParameterWidget>& fields) {
    fields.Inherit<UIAnimatedWidget>();
    fields.Add("m_targetParameterValueText", &TargetParameterWidget::m_targetParameterValueText);
    fields.Add("m_targetParameterValueFormat", &TargetParameterWidget::m_targetParameterValueFormat);
}

void TargetParameterWidget::Inject(platform::Container& container) {
    UiAnimatedWidget::Inject(container);
    m_resultScreenConfig = container.Resolve<ResultScreenConfig>();
}

// The callback parameter has no name because neither branch uses it; the return value alone tells
// the caller whether the widget is shown.
bool TargetParameterWidget::SetupWidget(const std::shared_ptr<ResultPanelData>& data, std::function<void()>) {
    if (!m_resultScreenConfig->HasWidget(ResultScreenConfig::targetParameter)) {
        // Ends its queue: the callback is not called.
        GetGameObject()->SetActive(false);
        return false;
    }
    GetGameObject()->SetActive(true);
    auto target = std::make_shared<TargetParameterWidgetData>();
    target->TargetParameterValue = data->TargetParameterValue;
    ShowWidget(target, false);
    return true;
}

void TargetParameterWidget::ShowWidget(std::shared_ptr<TargetParameterWidgetData> data, bool showInstance) {
    UiAnimatedWidget::ShowWidget(data, showInstance);
    if (m_targetParameterValueText != nullptr) {
        // With the default format, 12 is shown as "12.00 CpS".
        m_targetParameterValueText->SetText(
            FormatResultValue(m_targetParameterValueFormat, data->TargetParameterValue));
    }
}

}  // namespace skrivo
