/*
 * Shows the stars of a won level along a curve. SetupWidget copies the counts and the animation
 * flag into the widget's data, and ShowWidget then makes the cells, lays them out and lights the
 * first ActiveStarsCount of them through their UIStarElement. Making cells needs the registry and
 * the container, so Inject has to come first. Each star runs its own delay; the widget only hands
 * out staggered times and does not wait for them.
 */
#include "meta_modules/result_screen/stars_widget.h"

#include "meta_modules/result_screen/result_screen_config.h"
#include "meta_modules/result_screen/result_widget_helpers.h"
#include "meta_modules/result_screen/view_element.h"
#include "platform/core/container.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"
#include "platform/ui/rect_transform.h"
#include "ui/layout_cells_ext.h"
#include "ui/object_cloner.h"
#include "ui/ui_curve_layout_group.h"

namespace skrivo {

void StarsWidget::Describe(platform::FieldList<StarsWidget>& fields) {
    fields.Inherit<UIAnimatedWidget>();
    fields.Add("m_uiCurveLayoutGroup", &StarsWidget::m_uiCurveLayoutGroup);
    fields.Add("m_animationStarsDelay", &StarsWidget::m_animationStarsDelay);
    fields.Add("m_animationStarDelay", &StarsWidget::m_animationStarDelay);
}

void StarsWidget::Inject(platform::Container& container) {
    UiAnimatedWidget::Inject(container);
    m_resultScreenConfig = container.Resolve<ResultScreenConfig>();
    m_registry = container.Resolve<platform::ComponentRegistry>();
    // Kept as a plain pointer and used at each ShowWidget, so the container must outlive this
    // widget's use.
    m_container = &container;
}

bool StarsWidget::SetupWidget(const std::shared_ptr<ResultPanelData>& data,
                              std::function<void()> eventWidgetHideFinished) {
    // A lost level takes the same way out as a missing flag: the object is hidden and the callback
    // lets the queue go on.
    if (!m_resultScreenConfig->HasWidget(ResultScreenConfig::stars) || !data->IsWin) {
        return SkipResultWidget(*this, eventWidgetHideFinished);
    }
    GetGameObject()->SetActive(true);
    auto stars = std::make_shared<StarsWidgetData>();
    stars->AllStarsCount = data->AllStarsCount;
    stars->ActiveStarsCount = data->StarsCount;
    stars->IsAnimate = data->IsAnimate;
    ShowWidget(stars, false);
    return true;
}

void StarsWidget::ShowWidget(std::shared_ptr<StarsWidgetData> data, bool showInstance) {
    UiAnimatedWidget::ShowWidget(data, showInstance);
    // The base class has already shown the widget here; without a curve group or its list it just
    // has no stars to set up.
    if (m_uiCurveLayoutGroup == nullptr) return;
    auto* list = m_uiCurveLayoutGroup->GetGameObject()->GetComponent<platform::RectTransform>();
    if (list == nullptr) return;
    // The order matters: the cell count is settled first, then the curve is laid out over those
    // cells, and only then are the active ones collected for lighting.
    LayoutCellsExt::SetupCellsCount(*list, data->AllStarsCount, ObjectCloner(*m_registry, *m_container));
    m_uiCurveLayoutGroup->UpdateLayout();
    const std::vector<platform::RectTransform*> cells = LayoutCellsExt::GetActiveCells(*list);
    for (size_t i = 0; i < cells.size(); ++i) {
        auto* star = cells[i]->GetGameObject()->GetComponent<UIStarElement>();
        // With 3 active stars, indices 0 to 2 go on to light up. A cell without a UIStarElement is
        // passed over but still uses up its index.
        if (star == nullptr || static_cast<int>(i) >= data->ActiveStarsCount) continue;
        if (data->IsAnimate) {
            // With the default delays of 0.5 and 0.2, three stars light up after 0.5, 0.7 and 0.9
            // seconds.
            star->Show(m_animationStarsDelay + m_animationStarDelay * static_cast<float>(i));
        } else {
            star->ShowForce();
        }
    }
}

}  // namespace skrivo
