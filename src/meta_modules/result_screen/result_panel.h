#pragma once
// The result panel: the widgets of the result, in queues that run side by side; within a
// queue each widget starts when its predecessor reports that it is done (IResultWidget).
// Hidden by its payout widget once the coins have landed, which lets the screen sequence go on.

#include <memory>
#include <vector>

#include "meta_modules/result_screen/result_panel_data.h"
#include "ui/ui_animated_widget.h"
#include "ui/ui_panel.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace skrivo {

struct ResultWidgetQueue {
    std::vector<UIAnimatedWidget*> m_resultWidgetItems;
    static void Describe(platform::FieldList<ResultWidgetQueue>& fields);
};

class ResultPanel : public UiPanel<ResultPanelData> {
public:
    static void Describe(platform::FieldList<ResultPanel>& fields);

    void ShowPanel(bool showInstance = false) override;
    void HidePanel(bool hideInstance = false) override;

    const std::vector<ResultWidgetQueue>& Queues() const { return m_resultWidgetQueues; }

private:
    void StartWidget(size_t queue, size_t index);
    void HideActiveWidgets();
    // The widgets stay on the card while it fades out and go once the panel is hidden.
    platform::Routine HideWidgetsWhenHidden();

    // Optional decoration behind the result.
    platform::GameObject* m_rays = nullptr;
    std::vector<ResultWidgetQueue> m_resultWidgetQueues;
};

}  // namespace skrivo
