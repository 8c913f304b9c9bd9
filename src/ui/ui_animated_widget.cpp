/*
 * Passes show and hide requests on to the widget's one UIPanelAnimator, with the flag unchanged;
 * the animator itself is set from the template field.
 */
#include "ui/ui_animated_widget.h"

#include "platform/templates/fields.h"

namespace skrivo {

void UIAnimatedWidget::Describe(platform::FieldList<UIAnimatedWidget>& fields) {
    fields.Add("m_uiPanelAnimator", &UIAnimatedWidget::m_uiPanelAnimator);
}

void UIAnimatedWidget::ShowWidget(bool showInstance) {
    m_uiPanelAnimator.PlayShow(showInstance);
}

void UIAnimatedWidget::HideWidget(bool showInstance) {
    m_uiPanelAnimator.PlayHide(showInstance);
}

}  // namespace skrivo
