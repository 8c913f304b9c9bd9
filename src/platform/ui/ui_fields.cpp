// Serialised fields, template registration and animation properties of the interface.
#include "platform/animation/animation_property_registry.h"
#include "platform/templates/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_registration.h"

namespace platform {

// The argument is only a tag: its type picks the overload and its value is unused. The names pair
// with the enumerators themselves, so the order of rows here does not matter to LayoutText, which
// relies on the numeric order in the enum.
std::span<const std::pair<std::string_view, TextAnchor>> EnumEntries(TextAnchor) {
    // Static storage is required, since the returned span only points at the array; a local one
    // would be gone after the return.
    static constexpr std::pair<std::string_view, TextAnchor> kNames[] = {
        {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return kNames;
}

// Overflow is also a name in the vertical table below; the two stay apart because each enum has
// its own overload.
std::span<const std::pair<std::string_view, HorizontalWrapMode>> EnumEntries(HorizontalWrapMode) {
    static constexpr std::pair<std::string_view, HorizontalWrapMode> kNames[] = {
        {"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}};
    return kNames;
}

std::span<const std::pair<std::string_view, VerticalWrapMode>> EnumEntries(VerticalWrapMode) {
    static constexpr std::pair<std::string_view, VerticalWrapMode> kNames[] = {
        {"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}};
    return kNames;
}

// The array takes its length from the rows, so an enumerator added to ImageType without a row here
// compiles and simply has no name.
std::span<const std::pair<std::string_view, ImageType>> EnumEntries(ImageType) {
    static constexpr std::pair<std::string_view, ImageType> kNames[] = {
        {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
    return kNames;
}

std::span<const std::pair<std::string_view, FillMethod>> EnumEntries(FillMethod) {
    static constexpr std::pair<std::string_view, FillMethod> kNames[] = {
        {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}};
    return kNames;
}

std::span<const std::pair<std::string_view, CanvasScaleMode>> EnumEntries(CanvasScaleMode) {
    static constexpr std::pair<std::string_view, CanvasScaleMode> kNames[] = {
        {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
    return kNames;
}

std::span<const std::pair<std::string_view, ScreenMatchMode>> EnumEntries(ScreenMatchMode) {
    static constexpr std::pair<std::string_view, ScreenMatchMode> kNames[] = {
        {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
        {"Expand", ScreenMatchMode::Expand},
        {"Shrink", ScreenMatchMode::Shrink}};
    return kNames;
}

std::span<const std::pair<std::string_view, SelectionTransition>> EnumEntries(SelectionTransition) {
    static constexpr std::pair<std::string_view, SelectionTransition> kNames[] = {
        {"None", SelectionTransition::None},
        {"ColorTint", SelectionTransition::ColorTint},
        {"SpriteSwap", SelectionTransition::SpriteSwap}};
    return kNames;
}

std::span<const std::pair<std::string_view, SliderDirection>> EnumEntries(SliderDirection) {
    static constexpr std::pair<std::string_view, SliderDirection> kNames[] = {
        {"LeftToRight", SliderDirection::LeftToRight},
        {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop},
        {"TopToBottom", SliderDirection::TopToBottom}};
    return kNames;
}

// UpperLeft, UpperRight, LowerLeft and LowerRight also occur among the TextAnchor names, so a name
// means something only together with its enum type.
std::span<const std::pair<std::string_view, GridCorner>> EnumEntries(GridCorner) {
    static constexpr std::pair<std::string_view, GridCorner> kNames[] = {{"UpperLeft", GridCorner::UpperLeft},
                                                                         {"UpperRight", GridCorner::UpperRight},
                                                                         {"LowerLeft", GridCorner::LowerLeft},
                                                                         {"LowerRight", GridCorner::LowerRight}};
    return kNames;
}

std::span<const std::pair<std::string_view, GridAxis>> EnumEntries(GridAxis) {
    static constexpr std::pair<std::string_view, GridAxis> kNames[] = {{"Horizontal", GridAxis::Horizontal},
                                                                       {"Vertical", GridAxis::Vertical}};
    return kNames;
}

std::span<const std::pair<std::string_view, GridConstraint>> EnumEntries(GridConstraint) {
    static constexpr std::pair<std::string_view, GridConstraint> kNames[] = {
        {"Flexible", GridConstraint::Flexible},
        {"FixedColumnCount", GridConstraint::FixedColumnCount},
        {"FixedRowCount", GridConstraint::FixedRowCount}};
    return kNames;
}

// Each Add pairs a name with a pointer to member, so the list describes the class and needs no
// instance. The string is separate from the member: a member can be renamed while the string stays
// as it is.
void RectTransform::Describe(FieldList<RectTransform>& fields) {
    fields.Add("m_anchorMin", &RectTransform::m_anchorMin);
    fields.Add("m_anchorMax", &RectTransform::m_anchorMax);
    fields.Add("m_pivot", &RectTransform::m_pivot);
    fields.Add("m_sizeDelta", &RectTransform::m_sizeDelta);
    fields.Add("m_anchoredPosition", &RectTransform::m_anchoredPosition);
}

void Canvas::Describe(FieldList<Canvas>& fields) {
    fields.Add("m_sortingOrder", &Canvas::m_sortingOrder);
    fields.Add("m_overrideSorting", &Canvas::m_overrideSorting);
    fields.Add("m_raycastEnabled", &Canvas::m_raycastEnabled);
}

void CanvasScaler::Describe(FieldList<CanvasScaler>& fields) {
    fields.Add("m_uiScaleMode", &CanvasScaler::m_uiScaleMode);
    fields.Add("m_referenceResolution", &CanvasScaler::m_referenceResolution);
    fields.Add("m_screenMatchMode", &CanvasScaler::m_screenMatchMode);
    fields.Add("m_matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight);
    fields.Add("m_scaleFactor", &CanvasScaler::m_scaleFactor);
}

void CanvasGroup::Describe(FieldList<CanvasGroup>& fields) {
    fields.Add("m_alpha", &CanvasGroup::m_alpha);
    fields.Add("m_interactable", &CanvasGroup::m_interactable);
    fields.Add("m_blocksRaycasts", &CanvasGroup::m_blocksRaycasts);
    fields.Add("m_ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

void SafeArea::Describe(FieldList<SafeArea>& fields) {
    fields.Add("m_leftSide", &SafeArea::m_leftSide);
    fields.Add("m_rightSide", &SafeArea::m_rightSide);
    fields.Add("m_upSide", &SafeArea::m_upSide);
    fields.Add("m_bottomSide", &SafeArea::m_bottomSide);
}

void Graphic::Describe(FieldList<Graphic>& fields) {
    fields.Add("m_color", &Graphic::m_color);
    fields.Add("m_raycastTarget", &Graphic::m_raycastTarget);
}

void Image::Describe(FieldList<Image>& fields) {
    // Stands for the fields listed by Graphic, so m_color and m_raycastTarget are not added again
    // here.
    fields.Inherit<Graphic>();
    fields.Add("m_sprite", &Image::m_spriteKey);
    fields.Add("m_type", &Image::m_type);
    fields.Add("m_fillMethod", &Image::m_fillMethod);
    fields.Add("m_fillAmount", &Image::m_fillAmount);
    fields.Add("m_fillOrigin", &Image::m_fillOrigin);
    fields.Add("m_fillClockwise", &Image::m_fillClockwise);
    fields.Add("m_cornerRadius", &Image::m_cornerRadius);
    fields.Add("m_preserveAspect", &Image::m_preserveAspect);
}

// Values reach the members directly, without the setters. The lower limit of 0 in SetFontSize is
// therefore not applied, but LayoutText places no glyphs when the final size is 0 or less.
void Text::Describe(FieldList<Text>& fields) {
    fields.Inherit<Graphic>();
    fields.Add("m_text", &Text::m_text);
    // Goes to the key, not to the member m_font: Text::Inject looks the key up and stores the font
    // found in m_font.
    fields.Add("m_font", &Text::m_fontKey);
    fields.Add("m_fontSize", &Text::m_fontSize);
    fields.Add("m_alignment", &Text::m_alignment);
    fields.Add("m_horizontalOverflow", &Text::m_horizontalOverflow);
    fields.Add("m_verticalOverflow", &Text::m_verticalOverflow);
    fields.Add("m_lineSpacing", &Text::m_lineSpacing);
    fields.Add("m_bestFit", &Text::m_bestFit);
    // These limits may be fractional or reversed: LayoutText rounds the minimum up and the maximum
    // down, and raises the maximum to the minimum, so 10.5 and 40.7 become 11 and 40.
    fields.Add("m_minFontSize", &Text::m_minFontSize);
    fields.Add("m_maxFontSize", &Text::m_maxFontSize);
}

void ColorBlock::Describe(FieldList<ColorBlock>& fields) {
    fields.Add("normalColor", &ColorBlock::normalColor);
    fields.Add("pressedColor", &ColorBlock::pressedColor);
    fields.Add("disabledColor", &ColorBlock::disabledColor);
    fields.Add("colorMultiplier", &ColorBlock::colorMultiplier);
    fields.Add("fadeDuration", &ColorBlock::fadeDuration);
}

void Selectable::Describe(FieldList<Selectable>& fields) {
    fields.Add("m_interactable", &Selectable::m_interactable);
    fields.Add("m_transition", &Selectable::m_transition);
    fields.Add("m_targetGraphic", &Selectable::m_targetGraphic);
    fields.Add("m_colors", &Selectable::m_colors);
    fields.Add("m_pressedSprite", &Selectable::m_pressedSpriteKey);
    fields.Add("m_disabledSprite", &Selectable::m_disabledSpriteKey);
}

// Button adds no field of its own, but still has this list so that the fields of Selectable apply
// to it.
void Button::Describe(FieldList<Button>& fields) { fields.Inherit<Selectable>(); }

void ToggleGroup::Describe(FieldList<ToggleGroup>& fields) {
    // The list of toggles is not a field: it is built at run time, as toggles register themselves
    // in Awake or SetGroup.
    fields.Add("m_allowSwitchOff", &ToggleGroup::m_allowSwitchOff);
}

void Toggle::Describe(FieldList<Toggle>& fields) {
    fields.Inherit<Selectable>();
    // Writing m_isOn this way bypasses Toggle::Set, so no event is raised and the group is not
    // told; Toggle::Awake makes up for the group and the graphic by registering, calling NotifyOn
    // and showing the state.
    fields.Add("m_isOn", &Toggle::m_isOn);
    fields.Add("m_graphic", &Toggle::m_graphic);
    fields.Add("m_group", &Toggle::m_group);
}

void Slider::Describe(FieldList<Slider>& fields) {
    fields.Inherit<Selectable>();
    fields.Add("m_fillRect", &Slider::m_fillRect);
    fields.Add("m_handleRect", &Slider::m_handleRect);
    fields.Add("m_direction", &Slider::m_direction);
    fields.Add("m_minValue", &Slider::m_minValue);
    fields.Add("m_maxValue", &Slider::m_maxValue);
    fields.Add("m_wholeNumbers", &Slider::m_wholeNumbers);
    // The value is written as a plain member, not through SetValue, so neither clamping nor
    // OnValueChanged takes place at this point.
    fields.Add("m_value", &Slider::m_value);
}

void RectOffset::Describe(FieldList<RectOffset>& fields) {
    fields.Add("left", &RectOffset::left);
    fields.Add("right", &RectOffset::right);
    fields.Add("top", &RectOffset::top);
    fields.Add("bottom", &RectOffset::bottom);
}

void LayoutElement::Describe(FieldList<LayoutElement>& fields) {
    fields.Add("m_ignoreLayout", &LayoutElement::m_ignoreLayout);
    fields.Add("m_minWidth", &LayoutElement::m_minWidth);
    fields.Add("m_minHeight", &LayoutElement::m_minHeight);
    fields.Add("m_preferredWidth", &LayoutElement::m_preferredWidth);
    fields.Add("m_preferredHeight", &LayoutElement::m_preferredHeight);
    fields.Add("m_flexibleWidth", &LayoutElement::m_flexibleWidth);
    fields.Add("m_flexibleHeight", &LayoutElement::m_flexibleHeight);
}

void LayoutGroup::Describe(FieldList<LayoutGroup>& fields) {
    fields.Add("m_padding", &LayoutGroup::m_padding);
    fields.Add("m_childAlignment", &LayoutGroup::m_childAlignment);
}

// The chain has two steps: this list includes the padding and alignment of LayoutGroup, and the
// horizontal and vertical groups below include this one.
void HorizontalOrVerticalLayoutGroup::Describe(FieldList<HorizontalOrVerticalLayoutGroup>& fields) {
    fields.Inherit<LayoutGroup>();
    fields.Add("m_spacing", &HorizontalOrVerticalLayoutGroup::m_spacing);
    fields.Add("m_childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_childForceExpandWidth);
    fields.Add("m_childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_childForceExpandHeight);
    fields.Add("m_childControlWidth", &HorizontalOrVerticalLayoutGroup::m_childControlWidth);
    fields.Add("m_childControlHeight", &HorizontalOrVerticalLayoutGroup::m_childControlHeight);
    fields.Add("m_reverseArrangement", &HorizontalOrVerticalLayoutGroup::m_reverseArrangement);
}

void HorizontalLayoutGroup::Describe(FieldList<HorizontalLayoutGroup>& fields) {
    fields.Inherit<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Describe(FieldList<VerticalLayoutGroup>& fields) {
    fields.Inherit<HorizontalOrVerticalLayoutGroup>();
}

void GridLayoutGroup::Describe(FieldList<GridLayoutGroup>& fields) {
    // The grid builds on LayoutGroup directly, so it has its own m_spacing and none of the child
    // size options of the two groups above.
    fields.Inherit<LayoutGroup>();
    fields.Add("m_cellSize", &GridLayoutGroup::m_cellSize);
    fields.Add("m_spacing", &GridLayoutGroup::m_spacing);
    fields.Add("m_startCorner", &GridLayoutGroup::m_startCorner);
    fields.Add("m_startAxis", &GridLayoutGroup::m_startAxis);
    fields.Add("m_constraint", &GridLayoutGroup::m_constraint);
    fields.Add("m_constraintCount", &GridLayoutGroup::m_constraintCount);
}

// Bases such as Graphic, Selectable and LayoutGroup have field lists but no name here, so it is
// the classes built on them that can be asked for by name.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<RectMask2D>("RectMask2D");
    registry.Register<SafeArea>("SafeArea");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<Slider>("Slider");
    registry.Register<LayoutElement>("LayoutElement");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
}

namespace {

// The colour comes by value, so the caller's is untouched, and channels beyond count keep what
// they had: with count 3 and values 1, 0, 0 the result is red with the old alpha.
Color Written(Color c, const float* v, int count) {
    float* parts[] = {&c.r, &c.g, &c.b, &c.a};
    // The second limit guards the four-entry array when count is larger.
    for (int i = 0; i < count && i < 4; ++i) *parts[i] = v[i];
    return c;
}

// Count 1 changes x alone; count 0 returns the point as it was.
Vec2 Written(Vec2 p, const float* v, int count) {
    if (count > 0) p.x = v[0];
    if (count > 1) p.y = v[1];
    return p;
}

// Wraps a typed write function into the registry's setter form. T cannot be deduced and is given
// by the caller, while F comes from the argument.
template <typename T, typename F>
AnimationPropertyRegistry::Setter On(F write) {
    // The write function is captured by copy, as the setter outlives the call to On.
    return [write](GameObject& target, const float* values, int count) {
        // Looked up on each call, so that one setter serves different objects; an object without T
        // gets false and no write.
        T* component = target.GetComponent<T>();
        if (component == nullptr) return false;
        write(*component, values, count);
        return true;
    };
}

}  // namespace

// The number after each name matches the count of values its writer uses: 1 for a single number, 2
// for a Vec2, 4 for a colour.
void RegisterUiAnimationProperties(AnimationPropertyRegistry& registry) {
    // Reads v[0] without looking at the count, so it needs at least one value, unlike the writers
    // built on Written.
    registry.Register("CanvasGroup.alpha", 1,
                      On<CanvasGroup>([](CanvasGroup& g, const float* v, int) { g.SetAlpha(v[0]); }));
    // Taking Graphic lets one function serve all three names, as Image and Text convert to their
    // base. It reads the present colour first, so that Written can keep channels that are not
    // given.
    auto color = [](Graphic& g, const float* v, int n) { g.SetColor(Written(g.GetColor(), v, n)); };
    // Asks for a Graphic component, while the next two names ask for the kind named, so the
    // Text.color setter returns false on an object with only an Image.
    registry.Register("Graphic.color", 4, On<Graphic>(color));
    registry.Register("Image.color", 4, On<Image>(color));
    registry.Register("Text.color", 4, On<Text>(color));
    registry.Register("Image.fillAmount", 1, On<Image>([](Image& i, const float* v, int) { i.SetFillAmount(v[0]); }));
    // Goes through getter and setter, as does sizeDelta below: with a single value of 5, the
    // position (30, 40) becomes (5, 40).
    registry.Register("RectTransform.anchoredPosition", 2, On<RectTransform>([](RectTransform& r, const float* v, int n) {
                          r.SetAnchoredPosition(Written(r.GetAnchoredPosition(), v, n));
                      }));
    registry.Register("RectTransform.sizeDelta", 2, On<RectTransform>([](RectTransform& r, const float* v, int n) {
                          r.SetSizeDelta(Written(r.GetSizeDelta(), v, n));
                      }));
}

}  // namespace platform
