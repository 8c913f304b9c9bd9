/*
 * Sets up the result's headline and reports the finished stage to the publisher's funnel.
 * SetupWidget needs the configuration that Inject resolves, and its return value says whether the
 * widget takes part. The configuration is checked before anything else, so a result without a
 * title also sends no events.
 */
#include "meta_modules/result_screen/result_title_widget.h"

#include <string>

#include "meta_modules/result_screen/result_screen_config.h"
#include "meta_modules/result_screen/result_widget_helpers.h"
#include "platform/core/container.h"
#include "platform/services/publisher_ads.h"
#include "platform/templates/fields.h"

namespace skrivo {

void ResultTitleWidget::Describe(platform::FieldList<ResultTitleWidget>& fields) {
    fields.Inherit<UIAnimatedWidget>();
    fields.Add("m_winGroup", &ResultTitleWidget::m_winGroup);
    fields.Add("m_loseGroup", &ResultTitleWidget::m_loseGroup);
}

void ResultTitleWidget::Inject(platform::Container& container) {
    UIAnimatedWidget::Inject(container);
    m_resultScreenConfig = container.Resolve<ResultScreenConfig>();
    // The publisher's SDK is absent in some test worlds: then there is no funnel to report to.
    m_publisherAds = container.TryResolve<platform::IPublisherAds>();
}

bool ResultTitleWidget::SetupWidget(const std::shared_ptr<ResultPanelData>& data,
                                    std::function<void()> eventWidgetHideFinished) {
    if (!m_resultScreenConfig->HasWidget(ResultScreenConfig::title)) {
        return SkipResultWidget(*this, eventWidgetHideFinished);
    }
    GetGameObject()->SetActive(true);
    ShowWidget(false);
    if (m_publisherAds) {
        // The reported number is LevelIndex plus one: a win with LevelIndex 4 sends "Stage",
        // "success", "5".
        m_publisherAds->LogDesignEvent(
            {"Stage", data->IsWin ? "success" : "fail", std::to_string(data->LevelIndex + 1)});
        // Sent for wins and losses alike, with no level number.
        m_publisherAds->LogDesignEvent({"Stage", "finish", "all"});
    }
    // Both groups are set on every setup, so a headline from an earlier result cannot stay beside
    // the new one.
    SetShown(m_winGroup, data->IsWin);
    SetShown(m_loseGroup, !data->IsWin);
    return true;
}

}  // namespace skrivo
