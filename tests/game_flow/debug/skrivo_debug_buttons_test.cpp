// The game's debug options in the real game, through the console the boot registers them
// with: coins, the seven epic skins (each in place of the skin of its colour), the sub-level
// in play, and switching the picture in play only while a level controller is there.

#include "game_flow/debug/skrivo_debug_buttons.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "colouring/coloring_config.h"
#include "game_flow/game_core_module.h"
#include "platform/services/debug_console.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"
#include "runner/game_data/pencil_item.h"
#include "runner/runner_world.h"

namespace skrivo {
namespace {

using testing::RunnerWorld;

class SkrivoDebugButtonsTest : public ::testing::Test {
protected:
    // The console appears some frames into the boot, so the game is stepped until it exists. A
    // fatal failure here makes the test body be skipped, so the tests can use the pointer without
    // checking it.
    void SetUp() override {
        ASSERT_TRUE(game.StepUntil([this] { return game.boot->GetDebugConsole() != nullptr; }));
        // A borrowed pointer: the console belongs to the running game, which the fixture keeps as
        // a member.
        console = game.boot->GetDebugConsole().get();
        user = game.Resolve<User>();
    }

    // Colour -> ids of the equipped pencil skins of that colour.
    std::map<ColorType, std::vector<std::string>> EquippedSkins() const {
        // Each colour maps to a list instead of a single id, so two skins equipped for one colour
        // show up as two entries. Equipped items that are not pencils are passed over.
        std::map<ColorType, std::vector<std::string>> skins;
        for (const auto& item : user->Data().EquippedItems()) {
            if (auto pencil = std::dynamic_pointer_cast<PencilItem>(item)) {
                skins[pencil->GetColorType()].push_back(pencil->Id().value_or(""));
            }
        }
        return skins;
    }

    // Two sub-levels are supplied, and the first one is the one the Sublevel option is expected to
    // show.
    RunnerWorld game{{"level_1_a", "level_1_b"}};
    platform::DebugConsole* console = nullptr;
    std::shared_ptr<User> user;
};

TEST_F(SkrivoDebugButtonsTest, TheBootRegistersBothContainersInTheDevelopmentBuild) {
    // The category list is compared exactly, order included, so an extra category fails the test.
    // The option names are looked up one by one, so further options in "Game" are allowed.
    EXPECT_EQ(console->Categories(), (std::vector<std::string>{"Ads", "Analytics", "Game"}));
    for (const char* name : {"LevelNumber", "LevelId", "CompleteLevel", "FailLevel", "RestartLevel",
                             "Sublevel", "AddMoney", "AddEpicSkins", "SetPicture"}) {
        EXPECT_NE(console->Find("Game", name), nullptr) << name;
    }
    EXPECT_EQ(console->DisplayedValue(*console->Find("Game", "Sublevel")), "level_1_a");
}

TEST_F(SkrivoDebugButtonsTest, AddMoneyAddsTenThousandCoinsAndSaves) {
    const double before = user->CoinsCount();
    ASSERT_TRUE(console->Press("Game", "AddMoney"));
    EXPECT_DOUBLE_EQ(user->CoinsCount(), before + 10000);
    // Reads the stored text, not the live object, to prove that the press also saved. The new
    // total is searched for as whole-number text anywhere in the record: a balance of 150 would
    // have to appear as 10150.
    auto saved = platform::ParseJson(game.preferences->GetString(User::kFullClassName));
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->dump().find(std::to_string(static_cast<int>(before + 10000))), std::string::npos);
}

TEST_F(SkrivoDebugButtonsTest, EpicSkinsTwiceLeaveOneEquippedSkinPerColourTheEpicOne) {
    const std::map<ColorType, std::string> epic = {
        {ColorType::Blue, "crayon_blue_epic"},     {ColorType::Green, "crayon_green_epic"},
        {ColorType::Orange, "crayon_orange_epic"}, {ColorType::Pink, "crayon_pink_epic"},
        {ColorType::Violet, "crayon_violet_epic"}, {ColorType::Yellow, "crayon_yellow_epic"},
        {ColorType::Red, "crayon_red_epic"}};
    // The second press meets skins that are already owned and equipped. It must raise each item's
    // value to 2 without equipping a second copy.
    ASSERT_TRUE(console->Press("Game", "AddEpicSkins"));
    ASSERT_TRUE(console->Press("Game", "AddEpicSkins"));
    const auto equipped = EquippedSkins();
    for (const auto& [color, id] : epic) {
        ASSERT_TRUE(equipped.count(color)) << id;
        // Equality with a one-element list proves both that the epic skin is equipped and that any
        // earlier skin of its colour no longer is.
        EXPECT_EQ(equipped.at(color), std::vector<std::string>{id});
        ASSERT_NE(user->GetItem(id), nullptr);
        EXPECT_DOUBLE_EQ(user->GetItem(id)->Value(), 2.0) << "AddItem adds to an owned id";
    }
}

TEST_F(SkrivoDebugButtonsTest, SetPictureNeedsALevelControllerAndClampsTheUnlockToThePictures) {
    auto gameData = game.Resolve<GameDataModel>();
    auto gameCore = game.Resolve<GameCoreDataModel>();
    // No level controller stored under "level_info": nothing changes and nothing is saved.
    gameCore->Result->OtherArgs.erase("level_info");
    gameData->Data().LastUnlockPictureId = 7;
    // Read after the assignment above, so a difference found later can come only from the option.
    const std::string savedBefore = game.preferences->GetString(GameDataModel::kFullClassName);
    // Set still returns true although the option changes nothing, so the return value alone does
    // not tell whether the picture was switched.
    ASSERT_TRUE(console->Set("Game", "SetPicture", 2));
    EXPECT_EQ(gameData->Data().LastUnlockPictureId, 7);
    EXPECT_EQ(game.preferences->GetString(GameDataModel::kFullClassName), savedBefore);

    // From here a level controller is present, and the same option takes effect.
    ASSERT_TRUE(game.ShowLevel());
    const int pictures = static_cast<int>(game.Resolve<ColoringConfig>()->Items().size());
    // The stored id is one less than the picture number, so picture 1 gives 0. A number past the
    // end is stored as -1: with five pictures the call below would pass 8 and leave -1, not 7.
    ASSERT_TRUE(console->Set("Game", "SetPicture", 1));
    EXPECT_EQ(gameData->Data().LastUnlockPictureId, 0);
    ASSERT_TRUE(console->Set("Game", "SetPicture", pictures + 3));
    EXPECT_EQ(gameData->Data().LastUnlockPictureId, -1) << "beyond the configured pictures";
    // The stored record is parsed as well, because the live value could be right without having
    // been saved.
    auto saved = platform::ParseJson(game.preferences->GetString(GameDataModel::kFullClassName));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["LastUnlockPictureId"], -1);
}

}  // namespace
}  // namespace skrivo
