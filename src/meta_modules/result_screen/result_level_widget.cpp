/*
 * Shows which level was just played, if the configuration's widget mask has the level flag. Setup
 * either hands the callback to the skip helper or activates the object, writes the text and starts
 * the show animation.
 */
#include "meta_modules/result_screen/result_level_widget.h"

#include "meta_modules/result_screen/result_screen_config.h"
#include "meta_modules/result_screen/result_widget_helpers.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/templates/fields.h"
#include "platform/ui/text.h"

namespace skrivo {

void ResultLevelWidget::Describe(platform::FieldList<ResultLevelWidget>& fields) {
    fields.Inherit<UIAnimatedWidget>();
    fields.Add("m_levelText", &ResultLevelWidget::m_levelText);
    fields.Add("m_levelTextFormat", &ResultLevelWidget::m_levelTextFormat);
}

void ResultLevelWidget::Inject(platform::Container& container) {
    UIAnimatedWidget::Inject(container);
    m_resultScreenConfig = container.Resolve<ResultScreenConfig>();
}

// When the widget is shown, the callback is neither called nor kept, so no later widget in the
// same queue is started from here.
bool ResultLevelWidget::SetupWidget(const std::shared_ptr<ResultPanelData>& data,
                                    std::function<void()> eventWidgetHideFinished) {
    if (!m_resultScreenConfig->HasWidget(ResultScreenConfig::level)) {
        return SkipResultWidget(*this, eventWidgetHideFinished);
    }
    GetGameObject()->SetActive(true);
    // LevelIndex counts from zero: index 3 with the default format reads "Level 4".
    if (m_levelText != nullptr)
        m_levelText->SetText(platform::Format(m_levelTextFormat, data->LevelIndex + 1));
    ShowWidget(false);
    return true;
}

}  // namespace skrivo
