/*
 * Draws a world into a small picture in memory and lets a test read single pixels from it.
 * MakeBackdrop is called once while the world is set up, Render after the frames of interest have
 * been stepped, and At on the picture that Render returned. Tests give their points in the 1080 x
 * 1920 reference units, so they do not depend on the picture's real size.
 */
#pragma once
// Offscreen pictures of panels over a stand-in game screen, at half the 1080 x 1920
// reference. With SKRIVO_PANEL_SHOTS=<folder> each picture is also written there as a PNG.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace skrivo::test {

class ScreenShot {
public:
    // Both sides are exactly half the reference; keep the 9:16 shape if they change, or pictures
    // and layouts no longer match.
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    // A bright track with pencils under the panels.
    static void MakeBackdrop(platform::World& world) {
        platform::GameObject* root = world.CreateGameObject("Backdrop");
        // The negative sorting order keeps the backdrop behind the panels.
        root->AddComponent<platform::Canvas>()->SetSortingOrder(-10);
        root->AddComponent<platform::CanvasScaler>();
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
        // Blocks are added from back to front: the full background first, then the lower 45
        // percent, the track in its middle and the three pencils. Size 0 along a stretched axis
        // means exactly the span between its anchors.
        add({0, 0}, {1, 1}, {0, 0}, {0, 0}, "#7FD4FF", 0);
        add({0, 0}, {1, 0.45f}, {0, 0}, {0, 0}, "#9BE36D", 0);
        add({0.5f, 0}, {0.5f, 0.45f}, {420, 0}, {0, 0}, "#F4E9D8", 0);
        add({0.5f, 0.2f}, {0.5f, 0.2f}, {70, 260}, {-110, 0}, "#FF5A6E", 30);
        add({0.5f, 0.2f}, {0.5f, 0.2f}, {70, 260}, {0, 0}, "#FFC83D", 30);
        add({0.5f, 0.2f}, {0.5f, 0.2f}, {70, 260}, {110, 0}, "#3D7BFF", 30);
        add({0.5f, 0.62f}, {0.5f, 0.62f}, {760, 520}, {0, 0}, "#FFFFFFE6", 60);
    }

    // Returns null when drawing failed. A fatal ASSERT cannot be used in a function that returns a
    // value, so the caller has to stop on null itself.
    static std::shared_ptr<platform::Texture2D> Render(platform::OffscreenRenderer& renderer,
                                                       platform::World& world, const char* shot) {
        auto image = renderer.Render(world, kWidth, kHeight);
        EXPECT_NE(image, nullptr);
        // The picture is saved only if it exists and the variable names a folder; unset and empty
        // both mean no file. The shot "ad_break" becomes ad_break.png.
        if (const char* folder = std::getenv("SKRIVO_PANEL_SHOTS");
            image && folder != nullptr && *folder != '\0') {
            std::filesystem::create_directories(folder);
            image->SavePng(std::filesystem::path(folder) / (std::string(shot) + ".png"));
        }
        return image;
    }

    // The pixel at a point in reference units (1080 x 1920, origin bottom-left).
    static platform::Color32 At(const platform::Texture2D& image, float x, float y) {
        // Fractions are cut off, so x = 201 gives column 100. Keep x below 1080 and y below 1920:
        // x = 1080 would give column 540, one past the last.
        return image.GetPixel32(static_cast<int>(x * kWidth / 1080), static_cast<int>(y * kHeight / 1920));
    }
};

}  // namespace skrivo::test
