/*
 * Runs the result widgets through their queues. Showing the panel clears leftovers and starts the
 * first widget of every queue; each widget's callback then starts its successor. Hiding takes the
 * widgets down at once or after the panel's own fade, and from that moment late callbacks no
 * longer advance a queue.
 */
#include "meta_modules/result_screen/result_panel.h"

#include "meta_modules/result_screen/i_result_widget.h"
#include "platform/core/format.h"
#include "platform/templates/fields.h"

namespace skrivo {

void ResultWidgetQueue::Describe(platform::FieldList<ResultWidgetQueue>& fields) {
    fields.Add("m_resultWidgetItems", &ResultWidgetQueue::m_resultWidgetItems);
}

void ResultPanel::Describe(platform::FieldList<ResultPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_rays", &ResultPanel::m_rays);
    fields.Add("m_resultWidgetQueues", &ResultPanel::m_resultWidgetQueues);
}

void ResultPanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    if (m_rays != nullptr) m_rays->SetActive(true);
    // Must come before the queues start, or it would also hide the widgets just set up.
    HideActiveWidgets();
    for (size_t queue = 0; queue < m_resultWidgetQueues.size(); ++queue) StartWidget(queue, 0);
}

void ResultPanel::HidePanel(bool hideInstance) {
    UiPanel::HidePanel(hideInstance);
    // An instant hide has no fade to wait for, so the widgets go in the same call.
    if (hideInstance) {
        HideActiveWidgets();
        return;
    }
    StartRoutine(HideWidgetsWhenHidden());
}

platform::Routine ResultPanel::HideWidgetsWhenHidden() {
    while (State() == PanelState::Hiding) co_await platform::NextFrame();
    // Shown again meanwhile: the showing has set the widgets up afresh.
    if (State() == PanelState::Hide) HideActiveWidgets();
}

void ResultPanel::StartWidget(size_t queue, size_t index) {
    const std::vector<UIAnimatedWidget*>& items = m_resultWidgetQueues[queue].m_resultWidgetItems;
    for (; index < items.size(); ++index) {
        // The list holds UIAnimatedWidget pointers, so the result interface is reached by a
        // cross-cast. A null entry or a widget without that interface gives null and is passed
        // over.
        auto* widget = dynamic_cast<IResultWidget*>(items[index]);
        if (widget == nullptr) continue;
        // The panel may be gone by the time a widget reports (its routine outlived the hide).
        platform::Ref<ResultPanel> self(this);
        // A widget that skips itself may report inside this call; StartWidget is then re-entered
        // with the next index before the call returns.
        widget->SetupWidget(Data(), [self, queue, index] {
            if (ResultPanel* panel = self.Get(); panel != nullptr && panel->State() != PanelState::Hiding &&
                                                 panel->State() != PanelState::Hide)
                panel->StartWidget(queue, index + 1);
        });
        // One widget per call: the rest of the queue waits for the callback.
        return;
    }
}

void ResultPanel::HideActiveWidgets() {
    for (const ResultWidgetQueue& queue : m_resultWidgetQueues) {
        for (UIAnimatedWidget* widget : queue.m_resultWidgetItems) {
            // Widgets that are already inactive are left alone, so no second hide reaches them.
            if (widget != nullptr && widget->GetGameObject()->IsActiveSelf()) widget->HideWidget(true);
        }
    }
}

std::string ResultPanelData::ToString() const {
    return platform::Format("[ResultPanelData LevelIndex={0} MinAccuracy={1} MaxAccuracy={2} ", LevelIndex,
                            MinAccuracy, MaxAccuracy) +
           platform::Format("CurrentAccuracy={0} AllStarsCount={1} StarsCount={2} ", CurrentAccuracy,
                            AllStarsCount, StarsCount) +
           platform::Format("SoftMoneyProfit={0} IsAnimate={1} Model3d={2} ", SoftMoneyProfit, IsAnimate,
                            Model3d.Get() != nullptr ? Model3d.Get()->GetName() : std::string("null")) +
           platform::Format("LeaderboardPosition={0} TargetParameterValue={1}]", LeaderboardPosition,
                            TargetParameterValue);
}

}  // namespace skrivo
