/*
 * Places active cells along a sampled curve. UpdateLayout takes the total from CurveLength, gives
 * each cell its share as an arc length, and PointAt walks the same segments to turn that length
 * into a position in the rectangle read in Awake.
 */
#include "ui/ui_curve_layout_group.h"

#include <cmath>

#include "platform/templates/fields.h"
#include "ui/layout_cells_ext.h"

namespace skrivo {

namespace {

// The tolerance is 1e-5 for values up to 1 and grows with them beyond that: around 100 it is
// 0.001.
bool Approximately(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
}

}  // namespace

void UICurveLayoutGroup::Describe(platform::FieldList<UICurveLayoutGroup>& fields) {
    fields.Add("m_animationCurve", &UICurveLayoutGroup::m_animationCurve);
    fields.Add("m_curveStepsCount", &UICurveLayoutGroup::m_curveStepsCount);
}

void UICurveLayoutGroup::Awake() {
    if (auto* rect = GetComponent<platform::RectTransform>()) m_rect = rect->GetRect();
}

bool UICurveLayoutGroup::HasCurve() const {
    return m_animationCurve.Length() > 0;
}

float UICurveLayoutGroup::CurveLength() const {
    if (!HasCurve() || m_curveStepsCount <= 1) return 0;
    const float step = 1.0f / static_cast<float>(m_curveStepsCount);
    float length = 0;
    // The segments join samples 0 to steps - 1. A flat curve with 4 steps has three segments of
    // 0.25, so its length is 0.75, not 1.
    for (int i = 1; i < m_curveStepsCount; ++i) {
        const float dy = m_animationCurve.Evaluate(i * step) - m_animationCurve.Evaluate((i - 1) * step);
        length += std::sqrt(step * step + dy * dy);
    }
    return length;
}

platform::Vec2 UICurveLayoutGroup::PointAt(float s) const {
    if (!HasCurve() || m_curveStepsCount <= 1) return {0, 0};
    const float step = 1.0f / static_cast<float>(m_curveStepsCount);
    float sum = 0;
    for (int i = 1; i < m_curveStepsCount; ++i) {
        const float t0 = (i - 1) * step;
        const float t1 = i * step;
        const float dy = m_animationCurve.Evaluate(t1) - m_animationCurve.Evaluate(t0);
        const float d = std::sqrt(step * step + dy * dy);
        sum += d;
        // The last cell asks for the full length, and rounding can put s just above the final sum;
        // without the tolerance it would drop to (0, 0).
        if (s < sum || Approximately(s, sum)) {
            // The fraction is measured back from the segment's end, as the layouts were made.
            const float t = t0 + ((sum - s) / d) * (t1 - t0);
            const float y = m_animationCurve.Evaluate(t);
            return {m_rect.x + t * m_rect.width, m_rect.y + y * m_rect.height};
        }
    }
    return {0, 0};
}

void UICurveLayoutGroup::UpdateLayout() {
    auto* element = GetComponent<platform::RectTransform>();
    if (element == nullptr) return;
    const std::vector<platform::RectTransform*> cells = LayoutCellsExt::GetActiveCells(*element);
    if (cells.empty()) return;
    const float length = CurveLength();
    if (cells.size() == 1) {
        cells.front()->SetAnchoredPosition(PointAt(0.5f));
        return;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        // A single cell returned above, so the divisor is at least 1. Three cells on a length of
        // 0.98 get 0, 0.49 and 0.98.
        const float s = static_cast<float>(i) * length / static_cast<float>(cells.size() - 1);
        cells[i]->SetAnchoredPosition(PointAt(s));
    }
}

}  // namespace skrivo
