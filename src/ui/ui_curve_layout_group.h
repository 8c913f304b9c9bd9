#pragma once
// Lays the active cells of an element out along a curve over [0, 1]: x runs across the
// element's width, the curve's value up its height, and the cells are spread evenly by arc
// length (a single cell sits at arc length 0.5). Used for fans of stars and rewards.

#include "platform/scene/component.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/rect_transform.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class UICurveLayoutGroup : public platform::Component {
public:
    static void Describe(platform::FieldList<UICurveLayoutGroup>& fields);

    void UpdateLayout();

    // Length of the polyline through the curve samples at k / steps, k = 0 .. steps - 1.
    float CurveLength() const;
    // The point at arc length `s` in the element's rectangle; (0, 0) past the end.
    platform::Vec2 PointAt(float s) const;

    void SetCurve(platform::AnimationCurve curve) { m_animationCurve = std::move(curve); }
    void SetCurveStepsCount(int steps) { m_curveStepsCount = steps; }

protected:
    void Awake() override;

private:
    bool HasCurve() const;

    platform::AnimationCurve m_animationCurve;
    int m_curveStepsCount = 50;
    platform::Rect m_rect;
};

}  // namespace skrivo
