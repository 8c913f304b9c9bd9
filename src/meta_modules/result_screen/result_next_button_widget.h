#pragma once
// A plain "next" button that closes the result panel; it takes part on every result.

#include <memory>

#include "meta_modules/result_screen/i_result_widget.h"
#include "ui/ui_animated_widget.h"

namespace platform {
class Button;
}  // namespace platform

namespace skrivo {

class UIManager;

class ResultNextButtonWidget : public UIAnimatedWidget, public IResultWidget {
public:
    static void Describe(platform::FieldList<ResultNextButtonWidget>& fields);
    void Inject(platform::Container& container) override;
    bool SetupWidget(const std::shared_ptr<ResultPanelData>& resultPanelData,
                     std::function<void()> eventWidgetHideFinished) override;
    void OnNextClick();

private:
    platform::Button* m_nextButton = nullptr;
    std::shared_ptr<UIManager> m_uiManager;
};

}  // namespace skrivo
