/*
 * Builds a popup from one JSON text and drives it as a player would, to check that what the
 * template declares turns into working canvas scaling, sprites, press colours, clicks and animated
 * values. The fixture fills the component registry first, because the instantiator works from it.
 * Sprites come through the container, so a test that wants them binds its resources before
 * building the popup. Touches are fed to the world's input and take effect in the next step.
 */
#include <gtest/gtest.h>

#include "platform/animation/animation_property_registry.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/templates/template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_registration.h"
#include "platform/ui/ui_resources.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

// "ok" and "sound" name no parent and are still found under Popup, so such objects go below the
// first one. A ref holds a template id, not an object name. The toggle refers to "check" before
// that object appears in the list, and the button refers to its own object.
constexpr const char* kPanel = R"({"objects": [
  {"id": "root", "name": "Popup", "components": [
    {"type": "Canvas", "m_sortingOrder": 3},
    {"type": "CanvasScaler", "m_screenMatchMode": "MatchWidthOrHeight", "m_matchWidthOrHeight": 0},
    {"type": "CanvasGroup", "m_alpha": 0.5}]},
  {"id": "ok", "name": "OkButton", "components": [
    {"type": "RectTransform", "m_anchorMin": [0.5, 0], "m_anchorMax": [0.5, 0], "m_pivot": [0.5, 0],
     "m_sizeDelta": [300, 120], "m_anchoredPosition": [0, 200]},
    {"type": "Image", "m_sprite": "ABCDEFABCDEFABCDEFABCDEFABCDEF00", "m_type": "Sliced", "m_cornerRadius": 12},
    {"type": "Button", "m_targetGraphic": {"ref": "ok"},
     "m_colors": {"pressedColor": "#808080", "fadeDuration": 0}}]},
  {"id": "label", "name": "Label", "parent": "ok", "components": [
    {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]},
    {"type": "Text", "m_text": "Ok", "m_fontSize": 48, "m_alignment": "MiddleCenter", "m_color": "#FFFFFF",
     "m_raycastTarget": false}]},
  {"id": "sound", "name": "Sound", "components": [
    {"type": "Toggle", "m_isOn": false, "m_graphic": {"ref": "check"}}]},
  {"id": "check", "name": "Check", "parent": "sound", "components": [{"type": "Image"}]}
]})";

class UiTemplateTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterUiComponents(registry); }

    // Gives null when the text does not parse, so callers assert on the result before using it.
    // The objects live in the world and outlast the parsed template.
    GameObject* Make(std::string_view json) {
        auto parsed = Template::Parse(json, "popup.json");
        if (!parsed) return nullptr;
        TemplateInstantiator instantiator(registry);
        return instantiator.Instantiate(*parsed, world, container);
    }

    World world;
    Container container;
    ComponentRegistry registry;
};

TEST_F(UiTemplateTest, PanelTemplateBecomesAWorkingInterface) {
    auto resources = std::make_shared<UiResources>();
    auto texture = std::make_shared<Texture2D>(32, 32, Color::White());
    // The template spells this id in capitals, so the check on the texture also proves that the
    // lookup ignores case.
    resources->AddSprite("abcdefabcdefabcdefabcdefabcdef00", Sprite{texture, {}, {8, 8, 8, 8}});
    container.Bind<UiResources>().FromInstance(resources);
    // With m_matchWidthOrHeight at 0 the width alone sets the scale: 540 pixels against a
    // reference width of 1080 give the expected 0.5.
    world.GetInput().SetScreenSize(540, 960);

    GameObject* root = Make(kPanel);
    ASSERT_NE(root, nullptr);
    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetSortingOrder(), 3);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);

    GameObject* ok = world.Find("Popup/OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetComponent<Image>()->GetSprite().texture, texture);
    EXPECT_EQ(ok->GetComponent<Image>()->GetSprite().border, (Vec4{8, 8, 8, 8}));
    Canvas::ForceUpdateCanvases(world);
    Rect screen = ok->GetComponent<RectTransform>()->GetScreenRect();
    // Anchor and pivot both sit at the bottom centre, so the lower edge is the anchored position
    // scaled: 200 * 0.5 = 100. The width is 300 * 0.5 = 150.
    EXPECT_NEAR(screen.y, 100, 0.01f);
    EXPECT_NEAR(screen.width, 150, 0.01f);

    int clicks = 0;
    auto* button = ok->GetComponent<Button>();
    button->OnClick += [&clicks] { ++clicks; };
    Vec2 centre = screen.Center();
    // Press and release need a step each, because the tint is checked while the finger is still
    // down. A fadeDuration of 0 lets the pressed colour #808080 (128 per channel) arrive within
    // that single step.
    world.GetInput().FeedTouch(0, TouchPhase::Began, centre);
    world.Step(1 / 60.f);
    EXPECT_EQ(button->GetTargetGraphic()->GetTint(), Color::FromBytes(128, 128, 128));
    world.GetInput().FeedTouch(0, TouchPhase::Ended, centre);
    world.Step(1 / 60.f);
    EXPECT_EQ(clicks, 1);

    auto* toggle = world.Find("Popup/Sound")->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FLOAT_EQ(toggle->GetGraphic()->GetAlphaMultiplier(), 0.0f);
    EXPECT_EQ(world.Find("Popup/OkButton/Label")->GetComponent<Text>()->GetText(), "Ok");
}

TEST_F(UiTemplateTest, MissingSpriteIsReportedAndTheImageStaysPlain) {
    // The capture must exist before Make, since the missing sprite is reported while the popup is
    // being built.
    LogCapture log;
    GameObject* root = Make(kPanel);  // no UiResources bound at all
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "sprite abcdefabcdefabcdefabcdefabcdef00"));
    EXPECT_FALSE(world.Find("Popup/OkButton")->GetComponent<Image>()->GetSprite().IsSet());
}

TEST_F(UiTemplateTest, ClipsAnimateInterfaceValues) {
    AnimationPropertyRegistry properties;
    RegisterUiAnimationProperties(properties);
    GameObject* root = Make(kPanel);
    ASSERT_NE(root, nullptr);

    // The value differs from the 0.5 in the template, so a setter that did nothing would be
    // noticed. The last setter argument is the number of floats passed: 1 for alpha, 4 for a
    // colour, 2 for a position.
    const float half[] = {0.25f};
    ASSERT_NE(properties.Find("CanvasGroup.alpha"), nullptr);
    EXPECT_TRUE(properties.Find("CanvasGroup.alpha")->setter(*root, half, 1));
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->GetAlpha(), 0.25f);

    GameObject* ok = world.Find("Popup/OkButton");
    const float red[] = {1, 0, 0, 1};
    EXPECT_TRUE(properties.Find("Image.color")->setter(*ok, red, 4));
    EXPECT_EQ(ok->GetComponent<Image>()->GetColor(), Color::Red());
    const float position[] = {10, 20};
    EXPECT_TRUE(properties.Find("RectTransform.anchoredPosition")->setter(*ok, position, 2));
    EXPECT_EQ(ok->GetComponent<RectTransform>()->GetAnchoredPosition(), (Vec2{10, 20}));
    // An object without the component: refused, nothing else happens.
    EXPECT_FALSE(properties.Find("Image.fillAmount")->setter(*root, half, 1));
}

}  // namespace
}  // namespace platform
