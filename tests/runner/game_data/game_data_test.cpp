/*
 * Checks the runner's plain data: the game configuration, the saved record and the pencil skin
 * item. The cases work on objects built in place, without a world or a level. One also reads the
 * shipped configuration from a relative path, so the tests have to run from the directory that
 * holds assets.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "player_data/config_asset.h"
#include "runner/game_data/common_game_config.h"
#include "runner/game_data/game_data.h"
#include "runner/game_data/pencil_item.h"

namespace skrivo {
namespace {

// Text that does not parse gives a default Json instead of failing here, so a missing file shows
// up in the caller's assertions.
platform::Json ReadAssetJson(const char* relativePath) {
    std::ifstream file(std::string("assets/") + relativePath);
    std::stringstream text;
    text << file.rdbuf();
    auto json = platform::ParseJson(text.str());
    return json ? *json : platform::Json();
}

// Indices 0 to 2 pick 4, 7 and 9; from 3 on the last entry repeats, so a player who has passed the
// end of the list still gets a picture.
TEST(CommonGameConfigTest, PictureIndicesMapToTheListAndRepeatTheLastPicture) {
    CommonGameConfig config;
    config.coloringPictures = {4, 7, 9};
    const int32_t expected[] = {4, 7, 9, 9, 9};
    for (int32_t index = 0; index < 5; ++index) {
        EXPECT_EQ(config.GetColoringPictureId(index), expected[index]) << index;
    }
    EXPECT_EQ(config.GetColoringPictureId(1'000'000), 9);
}

TEST(CommonGameConfigTest, AnEmptyPictureListIsAConfigurationError) {
    CommonGameConfig config;
    platform::LogCapture log;
    // With no last picture to repeat, the result is -1 and the mistake is logged once.
    EXPECT_EQ(config.GetColoringPictureId(0), -1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

TEST(CommonGameConfigTest, TheDefaultsAreThoseOfTheConfigurationTable) {
    CommonGameConfig config;
    EXPECT_EQ(config.maxKeyParts, 3);
    EXPECT_EQ(config.playerForwardSpeed, 5.0f);
    EXPECT_EQ(config.playerSideSpeed, 5.0f);
    EXPECT_EQ(config.coloringChance, 0.5f);
    EXPECT_TRUE(config.coloringPictures.empty());
    EXPECT_FALSE(config.pencilGunEnabled);
    EXPECT_FALSE(config.admixBannersEnabled);
    EXPECT_EQ(config.pencilsInCaseCount, 20);
}

TEST(CommonGameConfigTest, TheShippedAssetReadsAndListsPictures) {
    CommonGameConfig config;
    platform::LogCapture log;
    ASSERT_TRUE(
        ReadConfigAsset(ReadAssetJson("configs/common_game_config.json"), config, "common_game_config.json"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
    EXPECT_FALSE(config.coloringPictures.empty());
    EXPECT_EQ(config.pencilsInCaseCount, 20);
}

TEST(GameDataTest, AFreshRecordHasNoProgressAndNoPictureUnlocked) {
    GameData data;
    EXPECT_FALSE(data.Progress.has_value());
    EXPECT_EQ(data.StartPencilsLevel.Value(), 0);
    EXPECT_EQ(data.KeyPartsCount.Value(), 0);
    EXPECT_EQ(data.KeysCount, 0);
    // Uses -1 because 0 could be taken for a picture's id.
    EXPECT_EQ(data.LastUnlockPictureId, -1);
    EXPECT_EQ(data.LastIncomeCollectedTime, platform::DateTime::MinValue());
    EXPECT_FALSE(data.IsIncomeAvailable);
}

TEST(GameDataTest, ReadingTellsTheReactiveLevelsSubscribers) {
    GameData data;
    std::vector<int32_t> heard;
    auto subscription = data.StartPencilsLevel.Subscribe([&heard](const int32_t& v) { heard.push_back(v); });
    ASSERT_TRUE(platform::ReadJsonText(R"({"StartPencilsLevel": {"Value": 3, "HasValue": true}})", data));
    // Subscribing reports the current value at once, which gives the 0. Reading then sets 3 on the
    // same reactive object, so subscribers made before a load stay connected.
    EXPECT_EQ(heard, (std::vector<int32_t>{0, 3}));
}

TEST(PencilItemTest, AGrantedSkinIsAnEquipableItemOfValueOne) {
    PencilItem skin("pencil_pink", ColorType::Pink);
    EXPECT_EQ(skin.Id(), "pencil_pink");
    EXPECT_EQ(skin.Value(), 1.0);
    EXPECT_TRUE(skin.IsEquipable());
    EXPECT_EQ(ToString(skin.GetColorType()), "Pink");
    // A value outside the enum prints as its number, so an unknown colour remains readable.
    EXPECT_EQ(ToString(static_cast<ColorType>(42)), "42");
}

}  // namespace
}  // namespace skrivo
