#pragma once
// A part of a panel that comes and goes on its own (a result row, a reward badge), through one
// UIPanelAnimator of the panel convention. UiAnimatedWidget<T> also keeps the data it was last
// shown with. A widget's animator without a controller gets the panel animator when its panel
// is loaded.

#include <memory>

#include "platform/scene/component.h"
#include "ui/ui_panel_animator.h"
#include "ui/ui_panel_data.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class UIAnimatedWidget : public platform::Component {
public:
    static void Describe(platform::FieldList<UIAnimatedWidget>& fields);

    virtual void ShowWidget(bool showInstance);
    // The parameter keeps the name of the show for both directions.
    virtual void HideWidget(bool showInstance);

    const UIPanelAnimator& Animator() const { return m_uiPanelAnimator; }
    // For widgets made in code.
    void SetAnimator(platform::Animator* animator) { m_uiPanelAnimator.SetAnimator(animator); }

protected:
    UIPanelAnimator m_uiPanelAnimator;
};

template <typename T>
class UiAnimatedWidget : public UIAnimatedWidget {
public:
    using UIAnimatedWidget::ShowWidget;

    // Plays the show animation, then keeps the data.
    virtual void ShowWidget(std::shared_ptr<T> data, bool showInstance) {
        UIAnimatedWidget::ShowWidget(showInstance);
        m_data = std::move(data);
    }

protected:
    const std::shared_ptr<T>& Data() const { return m_data; }

private:
    std::shared_ptr<T> m_data;
};

}  // namespace skrivo
