// The colouring phase at the end of the first level, played through the real game: the
// finish hands the pencils over, taps throw them at the picture, progress is saved and
// restored, a completed picture pays once and the next slides in, and running out of pencils
// completes the level once.
#include <gtest/gtest.h>

#include <string>

#include "colouring/colouring_world.h"
#include "meta_room/hud/hud_panel.h"
#include "platform/core/log.h"
#include "platform/storage/memory_preferences.h"
#include "platform/ui/text.h"
#include "runner/level/level_pencil_case.h"

namespace skrivo {
namespace {

using testing::ColouringWorld;

TEST(ColouringPhase, TheFinishFlowsIntoColouringAndEachTapColoursAMaskPart) {
    ColouringWorld game;
    ASSERT_TRUE(game.ReachColouring());
    ASSERT_NE(game.Controller(), nullptr);
    EXPECT_TRUE(game.Controller()->IsActive());
    EXPECT_EQ(game.Controller()->GetGameObject()->GetName(), "House");
    // A first start saves the fresh picture at once.
    ASSERT_TRUE(game.Data().Progress.has_value());
    EXPECT_EQ(game.Data().Progress->Id, 0);
    EXPECT_EQ(game.Data().Progress->Parts.size(), 6u);

    const int pencils = game.Player()->PencilCount();
    const int profit = game.Profit();
    game.TapPart("Sun", 2);
    EXPECT_EQ(game.Controller()->FlyingCount(), 1u);
    game.Seconds(0.6f);
    EXPECT_EQ(game.Controller()->FlyingCount(), 0u);
    EXPECT_EQ(game.Player()->PencilCount(), pencils - 1);
    EXPECT_EQ(game.Coloured(), 1);
    EXPECT_EQ(game.Profit(), profit + 1);  // the house's part reward
    // Saved after the hit, part by part as the picture holds it.
    for (size_t i = 0; i < game.Controller()->Parts().size(); ++i)
        EXPECT_EQ(game.Data().Progress->Parts[i].UnlockParts, game.Controller()->Parts()[i]->UnlockParts());
}

TEST(ColouringPhase, RunningOutOfPencilsEndsColouringOnceAndTheLevelCompletes) {
    ColouringWorld game;
    ASSERT_TRUE(game.ReachColouring());
    game.Level()->PencilCase()->IsOpened(true);  // no pencil-case offer this time
    platform::LogCapture log;
    for (int tap = 0; tap < 80 && !game.Player()->IsEmpty(); ++tap) {
        game.TapPart("Roof", tap % 5);
        game.Seconds(0.4f);
    }
    EXPECT_TRUE(game.Player()->IsEmpty());
    game.TapPart("Roof");  // nothing left to throw: colouring ends
    ASSERT_TRUE(
        game.StepUntil([&] { return game.Level() == nullptr || game.Level()->IsLevelCompleted(); }, 300));
    game.Seconds(1.0f);
    EXPECT_FALSE(log.ContainsSubstring(platform::LogLevel::Error, "Something try to complete level again"));
    EXPECT_GT(game.Coloured(), 0);
}

TEST(ColouringPhase, WithPencilsLeftAndNothingLeftToColourTheColouringEndsWithoutATap) {
    ColouringWorld game;
    ASSERT_TRUE(game.ReachColouring());
    game.Level()->PencilCase()->IsOpened(true);
    ColoringController* controller = game.Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_FALSE(game.Player()->IsEmpty());
    // Every mask part spoken for (throws that never landed): no pencil left can colour anything.
    for (ColoringPart* part : controller->Parts())
        for (int32_t k = 0; k < part->MaskParts(); ++k) part->ReservePart(k, 1);
    platform::Ref<ColoringController> first(controller);
    EXPECT_TRUE(game.StepUntil(
        [&] {
            return game.Level() == nullptr || game.Level()->IsLevelCompleted() || first.Get() == nullptr ||
                   first.Get()->IsFinishing() || !first.Get()->IsActive();
        },
        120));
}

TEST(ColouringPhase, RunningOutOfPencilsEndsColouringWithoutAnotherTap) {
    ColouringWorld game;
    ASSERT_TRUE(game.ReachColouring());
    game.Level()->PencilCase()->IsOpened(true);
    for (int tap = 0; tap < 80 && !game.Player()->IsEmpty(); ++tap) {
        game.TapPart("Roof", tap % 5);
        game.Seconds(0.4f);
    }
    ASSERT_TRUE(game.Player()->IsEmpty());
    EXPECT_TRUE(
        game.StepUntil([&] { return game.Level() == nullptr || game.Level()->IsLevelCompleted(); }, 300));
}

TEST(ColouringPhase, AnUnfinishedPictureIsRestoredAfterARestartAndStaleProgressIsDropped) {
    auto save = std::make_shared<platform::MemoryPreferences>();
    std::vector<std::vector<int32_t>> before;
    {
        ColouringWorld game(save);
        ASSERT_TRUE(game.ReachColouring());
        game.TapPart("Sun", 1);
        game.TapPart("Door", 3);
        game.Seconds(0.6f);
        EXPECT_EQ(game.Coloured(), 2);
        for (ColoringPart* part : game.Controller()->Parts()) before.push_back(part->UnlockParts());
    }
    {
        ColouringWorld game(save);
        ASSERT_TRUE(game.ShowLevel());
        std::vector<std::vector<int32_t>> after;
        for (ColoringPart* part : game.Controller()->Parts()) after.push_back(part->UnlockParts());
        EXPECT_EQ(after, before);
        EXPECT_EQ(game.Coloured(), 2);
        // Saved for a picture of another shape (four parts instead of the flower's five).
        GameData::ColoringProgress stale{1,
                                         {{{-1, 1, -1, -1, -1}}, {{-1, -1}}, {{0}}, {{-1, -1, -1, -1, -1}}}};
        game.Data().Progress = stale;
        game.Resolve<GameDataModel>()->Save();
    }
    ColouringWorld game(save);
    ASSERT_TRUE(game.ShowLevel());
    EXPECT_EQ(game.Manager()->PictureIndex(), 1);  // the index is kept
    EXPECT_EQ(game.Controller()->GetGameObject()->GetName(), "Flower");
    EXPECT_EQ(game.Coloured(), 0);
    ASSERT_TRUE(game.Data().Progress.has_value());
    EXPECT_EQ(game.Data().Progress->Parts.size(), 5u);
}

TEST(ColouringPhase, ACompletedPicturePaysOnceAndTheNextSlidesInWhilePencilsRemain) {
    auto save = std::make_shared<platform::MemoryPreferences>();
    {
        ColouringWorld game(save);
        ASSERT_TRUE(game.ShowLevel());
        // Everything of the house coloured but one mask part of the walls.
        GameData::ColoringProgress almost{0, {}};
        for (int part = 0; part < 6; ++part) almost.Parts.push_back({{0, 1, 2, 3, 4}});
        almost.Parts[0].UnlockParts[4] = -1;
        game.Data().Progress = almost;
        game.Resolve<GameDataModel>()->Save();
    }
    ColouringWorld game(save);
    ASSERT_TRUE(game.ReachColouring());
    const int profit = game.Profit();
    platform::Ref<platform::GameObject> house(game.Controller()->GetGameObject());
    game.TapPart("Walls", 4);
    game.Seconds(0.6f);
    game.TapPart("Roof");  // nothing left to colour: the picture is reported complete
    game.Seconds(0.5f);
    EXPECT_EQ(game.Profit(), profit + 1 + 50);  // one part reward and the full reward
    ASSERT_TRUE(game.Level()->HudData().has_value());
    EXPECT_EQ(game.Level()->HudData()->SecondPhaseState, SecondPhaseStateType::Completing);
    EXPECT_EQ(game.Level()->HudData()->ColoringReward, 50);
    // The reward's text and the HUD's counter agree: the counter already holds the reward.
    ASSERT_NE(game.Hud(), nullptr);
    EXPECT_EQ(game.Hud()->RewardText()->GetText(), "50");
    EXPECT_EQ(game.Hud()->CoinsText()->GetText(), std::to_string(game.Profit()));
    EXPECT_EQ(game.Data().LastUnlockPictureId, 0);
    game.Seconds(4.0f);  // the win delay, then the slide
    EXPECT_EQ(game.Manager()->PictureIndex(), 1);
    game.Seconds(1.2f);
    EXPECT_EQ(house.Get(), nullptr);
    ASSERT_NE(game.Controller(), nullptr);
    EXPECT_EQ(game.Controller()->GetGameObject()->GetName(), "Flower");
    EXPECT_TRUE(game.Controller()->IsActive());
    EXPECT_EQ(game.Data().Progress->Id, 1);
    EXPECT_EQ(game.Profit(), profit + 51);  // paid once
    ASSERT_TRUE(game.Level()->HudData().has_value());
    EXPECT_EQ(game.Level()->HudData()->SecondPhaseState, SecondPhaseStateType::Active);
}

}  // namespace
}  // namespace skrivo
