#pragma once
// The stars of a won level: AllStarsCount cells along a curve, the first StarsCount of them
// lighting up one after another (or at once when not animated).

#include <memory>

#include "meta_modules/result_screen/i_result_widget.h"
#include "ui/ui_animated_widget.h"

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

class ResultScreenConfig;
class UICurveLayoutGroup;

class StarsWidgetData : public UIPanelData {
public:
    int AllStarsCount = 0;
    int ActiveStarsCount = 0;
    bool IsAnimate = false;
};

class StarsWidget : public UiAnimatedWidget<StarsWidgetData>, public IResultWidget {
public:
    static void Describe(platform::FieldList<StarsWidget>& fields);
    void Inject(platform::Container& container) override;
    bool SetupWidget(const std::shared_ptr<ResultPanelData>& resultPanelData,
                     std::function<void()> eventWidgetHideFinished) override;
    using UiAnimatedWidget::ShowWidget;
    void ShowWidget(std::shared_ptr<StarsWidgetData> data, bool showInstance) override;

private:
    UICurveLayoutGroup* m_uiCurveLayoutGroup = nullptr;
    float m_animationStarsDelay = 0.5f;
    float m_animationStarDelay = 0.2f;
    std::shared_ptr<ResultScreenConfig> m_resultScreenConfig;
    std::shared_ptr<platform::ComponentRegistry> m_registry;
    platform::Container* m_container = nullptr;
};

}  // namespace skrivo
