#pragma once
// A control for a value between a minimum and a maximum: the fill rectangle grows with the
// value and the handle follows it; a finger that presses the slider sets the value from
// where it is and drags it from there. OnValueChanged reports every change.

#include <span>
#include <string_view>
#include <utility>
#include "platform/core/events.h"
#include "platform/scene/ref.h"
#include "platform/ui/selectable.h"

namespace platform {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
std::span<const std::pair<std::string_view, SliderDirection>> EnumEntries(SliderDirection);

class Slider : public Selectable, public IDragHandler {
public:
    static void Describe(FieldList<Slider>& fields);

    Event<float> OnValueChanged;

    float GetValue() const { return m_value; }
    // Clamped (and rounded for whole numbers); reports a change through OnValueChanged.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);

    float GetMinValue() const { return m_minValue; }
    float GetMaxValue() const { return m_maxValue; }
    void SetRange(float minValue, float maxValue);
    bool GetWholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    SliderDirection GetDirection() const { return m_direction; }
    void SetDirection(SliderDirection direction);

    RectTransform* GetFillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* GetHandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    bool UseDragThreshold() const override { return false; }

protected:
    void Awake() override;

private:
    float Constrained(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screenPoint);

    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
};

}  // namespace platform
