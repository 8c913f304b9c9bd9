// Three single-channel masks packed into one texture: each source gives its own channel, the
// file on disk holds the same texels, and a source of another size writes nothing.
#include "colouring/merge_mask_channels.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace skrivo {
namespace {

std::shared_ptr<platform::Texture2D> Gradient(int width, int height, float scale) {
    auto texture = std::make_shared<platform::Texture2D>(width, height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const float v = scale * static_cast<float>(i + j * width) / static_cast<float>(width * height);
            texture->SetPixel(i, j, {v, v, v, 0.5f});
        }
    return texture;
}

TEST(MergeMaskChannels, EachSourceGivesItsOwnChannelAndTheFileHoldsTheSameTexels) {
    auto r = Gradient(4, 3, 1.0f);
    auto g = Gradient(4, 3, 0.5f);
    auto b = Gradient(4, 3, 0.25f);
    // The fill value matches no texel of the gradients, and its alpha is 0, so a channel that
    // Merge left alone would fail the comparison.
    auto result = std::make_shared<platform::Texture2D>(4, 3, platform::Color{0.9f, 0.9f, 0.9f, 0.0f});
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "skrivo_merged_mask_test.png";
    std::filesystem::remove(file);

    ASSERT_TRUE(MergeMaskChannels(r, g, b, result).Merge(file));
    auto saved = platform::Texture2D::LoadFromFile(file);
    ASSERT_NE(saved, nullptr);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) {
            const platform::Color32 texel = result->GetPixel32(i, j);
            EXPECT_EQ(texel.r, r->GetPixel32(i, j).r);
            EXPECT_EQ(texel.g, g->GetPixel32(i, j).g);
            EXPECT_EQ(texel.b, b->GetPixel32(i, j).b);
            EXPECT_EQ(texel.a, 255);
            EXPECT_EQ(saved->GetPixel32(i, j).r, texel.r);
            EXPECT_EQ(saved->GetPixel32(i, j).g, texel.g);
            EXPECT_EQ(saved->GetPixel32(i, j).b, texel.b);
        }
    std::filesystem::remove(file);
}

TEST(MergeMaskChannels, ASourceOfAnotherSizeOrAMissingOneWritesNothing) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "skrivo_merged_mask_refused.png";
    // A file left by an earlier run would make the final exists check fail.
    std::filesystem::remove(file);
    auto result = std::make_shared<platform::Texture2D>(4, 3);
    platform::LogCapture log;
    EXPECT_FALSE(
        MergeMaskChannels(Gradient(4, 3, 1), Gradient(3, 3, 1), Gradient(4, 3, 1), result).Merge(file));
    EXPECT_FALSE(MergeMaskChannels(Gradient(4, 3, 1), nullptr, Gradient(4, 3, 1), result).Merge(file));
    // The capture starts before both calls, so the count of 2 means one error for each refusal.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace skrivo
