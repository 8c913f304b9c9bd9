#pragma once
// The result's headline: the win group ("Level complete!") or the lose group ("Level
// failed"). Reports the stage to the publisher's funnel.

#include <memory>

#include "meta_modules/result_screen/i_result_widget.h"
#include "ui/ui_animated_widget.h"

namespace platform {
class GameObject;
class IPublisherAds;
}  // namespace platform

namespace skrivo {

class ResultScreenConfig;

class ResultTitleWidget : public UIAnimatedWidget, public IResultWidget {
public:
    static void Describe(platform::FieldList<ResultTitleWidget>& fields);
    void Inject(platform::Container& container) override;
    bool SetupWidget(const std::shared_ptr<ResultPanelData>& resultPanelData,
                     std::function<void()> eventWidgetHideFinished) override;

private:
    platform::GameObject* m_winGroup = nullptr;
    platform::GameObject* m_loseGroup = nullptr;
    std::shared_ptr<ResultScreenConfig> m_resultScreenConfig;
    std::shared_ptr<platform::IPublisherAds> m_publisherAds;
};

}  // namespace skrivo
