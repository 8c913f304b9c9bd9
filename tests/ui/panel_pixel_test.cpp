// The popups drawn through the real GL renderer, offscreen, at half the 1080 x 1920 reference
// over a stand-in game screen. With SKRIVO_PANEL_SHOTS=<folder> the frames are also written
// there as PNG files to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/confirm_popup_panel.h"
#include "ui/dialogue_popup_panel.h"
#include "ui/notification_popup_panel.h"
#include "ui/panel_world.h"
#include "ui/ui_panels.h"

namespace skrivo::test {
namespace {

// Half of 1080 x 1920, so a length in reference units is twice its length in pixels: a point at x
// = 340 is read from pixel column 170.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
using Keys = Meta::UI::UIPanels;

// Extends PanelWorld with a renderer and a backdrop. A test shows a popup through the manager,
// steps until it has the wanted state, renders, and then checks single pixels against broad colour
// classes, so a slight change of shade passes while a missing card, button or veil fails.
class PanelPixelTest : public PanelWorld {
protected:
    void SetUp() override {
        std::string why;
        m_renderer = platform::OffscreenRenderer::Shared(&why);
        // Skipping leaves SetUp before the world is built, and gtest then does not run the test
        // body, so the tests can use m_renderer without a null check.
        if (!m_renderer) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
        PanelWorld::SetUp();
        // Has to come after PanelWorld::SetUp, which sets the screen to 1080 x 1920.
        world.GetInput().SetScreenSize(kWidth, kHeight);
        // A phone with a notch: 44 pixels at the top and 34 at the bottom are unsafe.
        world.GetInput().SetSafeArea({0, 17, kWidth, kHeight - 17 - 22});
        MakeBackdrop();
    }

    // A bright stand-in for the game under the popups: sky, a track and a few coloured blocks.
    void MakeBackdrop() {
        platform::GameObject* root = world.CreateGameObject("Backdrop");
        // Order -10 puts this canvas beneath those with a higher sorting order.
        root->AddComponent<platform::Canvas>()->SetSortingOrder(-10);
        root->AddComponent<platform::CanvasScaler>();
        // Anchors are fractions of the parent, and the size is added to the span between them.
        // Anchors {0.5, 0} to {0.5, 0.45} with size {420, 0} give a track 420 wide and 45% of the
        // canvas tall.
        auto add = [&](platform::Vec2 anchorMin, platform::Vec2 anchorMax, platform::Vec2 size,
                       platform::Vec2 position, const char* color, float radius) {
            platform::GameObject* o = world.CreateGameObject("Block", &root->GetTransform());
            auto* rect = o->AddComponent<platform::RectTransform>();
            rect->SetAnchors(anchorMin, anchorMax);
            rect->SetSizeDelta(size);
            rect->SetAnchoredPosition(position);
            auto* image = o->AddComponent<platform::Image>();
            platform::Color c;
            platform::Color::FromHex(color, c);
            image->SetColor(c);
            image->SetCornerRadius(radius);
        };
        // The full-screen sky comes first, and the later blocks are drawn over it.
        add({0, 0}, {1, 1}, {0, 0}, {0, 0}, "#7FD4FF", 0);
        add({0, 0}, {1, 0.45f}, {0, 0}, {0, 0}, "#9BE36D", 0);
        add({0.5f, 0}, {0.5f, 0.45f}, {420, 0}, {0, 0}, "#F4E9D8", 0);
        add({0.5f, 0.2f}, {0.5f, 0.2f}, {70, 260}, {-110, 0}, "#FF5A6E", 30);
        add({0.5f, 0.2f}, {0.5f, 0.2f}, {70, 260}, {0, 0}, "#FFC83D", 30);
        add({0.5f, 0.2f}, {0.5f, 0.2f}, {70, 260}, {110, 0}, "#3D7BFF", 30);
    }

    // Draws the world as it stands and steps nothing, so the caller advances the frames first. A
    // failed render is reported here but still returned as null, so callers assert before they
    // read pixels.
    std::shared_ptr<platform::Texture2D> Render(const char* shot) {
        auto image = m_renderer->Render(world, kWidth, kHeight);
        EXPECT_NE(image, nullptr);
        if (const char* folder = std::getenv("SKRIVO_PANEL_SHOTS");
            image && folder != nullptr && *folder != '\0') {
            std::filesystem::create_directories(folder);
            image->SavePng(std::filesystem::path(folder) / (std::string(shot) + ".png"));
        }
        return image;
    }

    // The pixel at a point given in reference units (1080 x 1920, origin bottom-left).
    static platform::Color32 At(const platform::Texture2D& image, float x, float y) {
        // The cast drops the fraction: y = 697 gives 697 * 960 / 1920 = 348.5, so row 348 is read.
        return image.GetPixel32(static_cast<int>(x * kWidth / 1080), static_cast<int>(y * kHeight / 1920));
    }
    // The red limit keeps the backdrop out: the ground, #9BE36D, has red 155 and so cannot pass
    // for a green button.
    static bool Greenish(platform::Color32 c) { return c.g > 150 && c.r < 120 && c.b < 140; }
    static bool Reddish(platform::Color32 c) { return c.r > 200 && c.g < 140; }
    static bool White(platform::Color32 c) { return c.r > 235 && c.g > 235 && c.b > 235; }
    // The bare sky, #7FD4FF, has red 127 and the bare ground red 155, so neither counts as dimmed
    // until something darkens it. Green is not looked at.
    static bool Dimmed(platform::Color32 c) { return c.r < 110 && c.b < 160; }

    platform::OffscreenRenderer* m_renderer = nullptr;
};

TEST_F(PanelPixelTest, ConfirmPopupIsACardWithABigGreenButtonOverADimmedGame) {
    manager->ShowPanel(
        Keys::ConfirmPopupPanel,
        std::make_shared<ConfirmPopupPanelData>("You found a golden pencil! It colours twice as fast.",
                                                UiMessageBoardButton(UiMessageBoardButtonType::Ok, nullptr)));
    StepUntil([&] { return manager->IsShow(Keys::ConfirmPopupPanel); });
    Frame();
    auto image = Render("confirm_popup");
    ASSERT_NE(image, nullptr);
    // Beside the label of the button, low on the card; the card between its title and message.
    EXPECT_TRUE(Greenish(At(*image, 340, 960 - 410 + 62 + 85))) << "the button";
    EXPECT_TRUE(White(At(*image, 340, 1090))) << "the card";
    EXPECT_TRUE(Dimmed(At(*image, 60, 1800))) << "the sky under the veil";
}

TEST_F(PanelPixelTest, DialogueMidwayThroughItsShowAnimation) {
    manager->ShowPanel(Keys::DialoguePopupPanel,
                       std::make_shared<DialoguePopupPanelData>(
                           "Leave the level? Pencils on the track are lost.",
                           UiMessageBoardButton(UiMessageBoardButtonType::Confirm, nullptr),
                           UiMessageBoardButton(UiMessageBoardButtonType::No, nullptr)));
    StepUntil([&] { return StateOf(Keys::DialoguePopupPanel) == UIPanel::PanelState::Showing; });
    // Nine frames are 0.15 s, which must stay shorter than the show animation for this image to be
    // a midway one.
    Frame(9);
    auto midway = Render("dialogue_popup_showing");
    StepUntil([&] { return manager->IsShow(Keys::DialoguePopupPanel); });
    Frame();
    auto shown = Render("dialogue_popup");
    ASSERT_NE(midway, nullptr);
    ASSERT_NE(shown, nullptr);
    // The two button samples mirror each other about the centre x = 540: they lie at 175 and 905,
    // both at y = 677.
    EXPECT_TRUE(Reddish(At(*shown, 540 - 215 - 150, 960 - 430 + 62 + 85))) << "decline on the left";
    EXPECT_TRUE(Greenish(At(*shown, 540 + 215 + 150, 960 - 430 + 62 + 85))) << "confirm on the right";
    EXPECT_TRUE(White(At(*shown, 340, 1110))) << "the card, shown";
    // The same point as in the check above, so the pair tells the finished card from the
    // half-faded one.
    EXPECT_FALSE(White(At(*midway, 340, 1110))) << "the card, still fading in";
}

TEST_F(PanelPixelTest, NotificationIsAToastBelowTheTopOfTheSafeArea) {
    // Three seconds keep the toast on screen until it is rendered; with a very short lifetime it
    // could be hiding by then.
    manager->ShowPanel(Keys::NotificationPopupPanel,
                       std::make_shared<NotificationPopupPanelData>("Not enough money!", 3.0f));
    StepUntil([&] { return manager->IsShow(Keys::NotificationPopupPanel); });
    auto image = Render("notification_popup");
    ASSERT_NE(image, nullptr);
    // Bare sky at this point would have red 127 and green 212 and fail both limits below.
    const platform::Color32 card = At(*image, 800, 1920 - 34 - 234 - 105);
    EXPECT_LT(card.r, 80);
    EXPECT_LT(card.g, 60) << "the dark toast card";
    // This point is on the ground, left of the track, where red is 155 unless a veil darkens it.
    EXPECT_FALSE(Dimmed(At(*image, 60, 300))) << "a toast does not veil the game";
}

TEST_F(PanelPixelTest, ConfirmPopupStaysCentredInTheSafeAreaOfATallPhone) {
    // 1170 x 2532 at half size: the canvas keeps its 1080 width and grows to about 2340 tall.
    constexpr int width = 585, height = 1266, top = 59, bottom = 34;
    // Replaces the size and safe area from SetUp before the popup is shown, so it is laid out for
    // the tall screen from the start.
    world.GetInput().SetScreenSize(width, height);
    world.GetInput().SetSafeArea({0, bottom, width, height - top - bottom});
    manager->ShowPanel(
        Keys::ConfirmPopupPanel,
        std::make_shared<ConfirmPopupPanelData>("Three pencils in a row!",
                                                UiMessageBoardButton(UiMessageBoardButtonType::Ok, nullptr)));
    StepUntil([&] { return manager->IsShow(Keys::ConfirmPopupPanel); });
    Frame();
    // Render() and At() are fixed to 540 x 960, so this test draws and samples with its own size.
    auto image = m_renderer->Render(world, width, height);
    ASSERT_NE(image, nullptr);
    if (const char* folder = std::getenv("SKRIVO_PANEL_SHOTS"); folder != nullptr && *folder != '\0') {
        image->SavePng(std::filesystem::path(folder) / "confirm_popup_tall.png");
    }
    const float scale = width / 1080.0f;
    // (34 + 1266 - 59) / 2 = 620.5 pixels, about 1145.5 canvas units at a scale of 0.5417. The
    // middle of the whole screen would be about 1168.6.
    const float safeCentre = (bottom + (height - top)) / 2.0f / scale;  // canvas units
    auto at = [&](float x, float y) {
        return image->GetPixel32(static_cast<int>(x * scale), static_cast<int>(y * scale));
    };
    // The offsets of the button and the card are those of the 1080 x 1920 test, with its centre
    // 960 replaced by safeCentre.
    EXPECT_TRUE(Greenish(at(340, safeCentre - 410 + 62 + 85))) << "the button";
    EXPECT_TRUE(White(at(340, safeCentre + 130))) << "the card";
    EXPECT_TRUE(Dimmed(at(60, safeCentre + 600))) << "the veil above the card";
}

}  // namespace
}  // namespace skrivo::test
