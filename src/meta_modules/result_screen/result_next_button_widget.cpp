/*
 * Closes the result panel on the first click of its button. Setup subscribes the handler and the
 * click removes it again, so each showing is good for one click.
 */
#include "meta_modules/result_screen/result_next_button_widget.h"

#include "platform/core/container.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"

namespace skrivo {

void ResultNextButtonWidget::Describe(platform::FieldList<ResultNextButtonWidget>& fields) {
    fields.Inherit<UIAnimatedWidget>();
    fields.Add("m_nextButton", &ResultNextButtonWidget::m_nextButton);
}

void ResultNextButtonWidget::Inject(platform::Container& container) {
    UIAnimatedWidget::Inject(container);
    m_uiManager = container.Resolve<UIManager>();
}

// Both arguments are ignored: the widget never reports to its queue, so it belongs at the queue's
// end.
bool ResultNextButtonWidget::SetupWidget(const std::shared_ptr<ResultPanelData>&, std::function<void()>) {
    GetGameObject()->SetActive(true);
    if (m_nextButton != nullptr) {
        // Removing first keeps a single subscription when the widget is set up again without a
        // click in between.
        m_nextButton->OnClick -= platform::Delegate<void()>::Bind(this, &ResultNextButtonWidget::OnNextClick);
        m_nextButton->OnClick += platform::Delegate<void()>::Bind(this, &ResultNextButtonWidget::OnNextClick);
    }
    ShowWidget(false);
    return true;
}

void ResultNextButtonWidget::OnNextClick() {
    if (m_nextButton != nullptr) {
        m_nextButton->OnClick -= platform::Delegate<void()>::Bind(this, &ResultNextButtonWidget::OnNextClick);
    }
    m_uiManager->HidePanel(Meta::UI::UIPanels::ResultPanel);
}

}  // namespace skrivo
