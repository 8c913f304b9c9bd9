/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. Value,
 * range and whole-number changes pass through Set, which constrains the value, redraws and then
 * notifies. Pointer input takes the opposite path: a screen point becomes a fraction of the track,
 * then a value, and ends in the same Set.
 */
#include "platform/ui/slider.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

bool IsVertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool IsReversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

RectTransform* ParentRect(const RectTransform* rect) {
    if (rect == nullptr) return nullptr;
    const Transform* parent = rect->GetTransform().GetParent();
    return parent != nullptr ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void Slider::Awake() {
    Selectable::Awake();
    // Brings the initial value into range without raising OnValueChanged.
    m_value = Constrained(m_value);
    UpdateVisuals();
}

float Slider::Constrained(float value) const {
    // Ordering the bounds lets a range be given with its minimum above its maximum.
    float low = std::min(m_minValue, m_maxValue), high = std::max(m_minValue, m_maxValue);
    value = Clamp(value, low, high);
    return m_wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    value = Constrained(value);
    // Compared after constraining: at 10 in a range of 0 to 10, setting 15 is no change and raises
    // no event.
    bool changed = value != m_value;
    m_value = value;
    // Redrawn even when the value is unchanged, because a new range alone moves the handle. It
    // comes before the event, so listeners find the visuals up to date.
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Invoke(m_value);
}

float Slider::GetNormalizedValue() const {
    // A range without length has no fraction to compute and would divide by zero.
    if (Approximately(m_minValue, m_maxValue)) return 0.0f;
    return InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(LerpUnclamped(m_minValue, m_maxValue, Clamp01(normalized))); }

void Slider::SetRange(float minValue, float maxValue) {
    m_minValue = minValue;
    m_maxValue = maxValue;
    // Passing the value through again fits it to the new range and reports the change: 8 in 0 to
    // 10 becomes 5 when the range turns into 0 to 5.
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
}

void Slider::SetDirection(SliderDirection direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    m_fillRect.Reset(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_handleRect.Reset(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = GetNormalizedValue();
    bool vertical = IsVertical(m_direction), reversed = IsReversed(m_direction);
    float at = reversed ? 1.0f - n : n;
    if (RectTransform* fill = m_fillRect.Get()) {
        Vec2 min{0, 0}, max{1, 1};
        // The fill grows from its starting side, so only the opposite anchor moves. Right to left
        // at 0.3, `at` is 0.7 and becomes min.x, and the fill covers 0.7 to 1.
        float& moving = reversed ? (vertical ? min.y : min.x) : (vertical ? max.y : max.x);
        moving = at;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        // Both anchors of the handle meet at `at` along the slider, while across it they span the
        // whole parent.
        Vec2 min{0, 0}, max{1, 1};
        (vertical ? min.y : min.x) = at;
        (vertical ? max.y : max.x) = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(Vec2 screenPoint) {
    // The handle (or fill) moves inside its parent: that is the track the finger follows.
    RectTransform* area = ParentRect(m_handleRect.Get());
    if (area == nullptr) area = ParentRect(m_fillRect.Get());
    if (area == nullptr) area = GetComponent<RectTransform>();
    Vec2 local;
    // With no usable track, or one seen edge-on, the value stays as it was.
    if (area == nullptr || !area->ScreenPointToLocal(screenPoint, local)) return;
    Rect r = area->GetRect();
    bool vertical = IsVertical(m_direction);
    float length = vertical ? r.height : r.width;
    if (length <= 0) return;
    // Local points count from the pivot, so the lower edge is subtracted first: on a track with x
    // -100 and width 200, a local x of 50 gives 150 / 200 = 0.75.
    float t = vertical ? (local.y - r.y) / length : (local.x - r.x) / length;
    if (IsReversed(m_direction)) t = 1.0f - t;
    SetNormalizedValue(Clamp01(t));
}

void Slider::OnPointerDown(const PointerEventData& event) {
    // The base records the press even when the control is not interactable.
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    // Nothing here requires the finger to be over the slider; beyond either end of the track the
    // fraction is clamped to 0 or 1.
    if (IsInteractable()) SetFromPointer(event.position);
}

}  // namespace platform
