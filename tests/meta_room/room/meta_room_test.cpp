// The gallery in the game's flow: the menu with and without a finished picture, uncovering the
// waiting picture, a saved style that no longer exists, a room template that cannot be loaded.

#include <gtest/gtest.h>

#include "meta_room/room/picture_item.h"
#include "meta_room/room/room_controller.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "player_data/shop_item_config.h"
#include "room_world.h"

namespace skrivo::testing {
namespace {

// `finished` pictures done, the last of them waiting under its cover when `waiting`.
std::function<void(GameData&, User&)> Finished(int32_t finished, bool waiting) {
    return [finished, waiting](GameData& data, User&) {
        data.Progress = GameData::ColoringProgress{finished, {}};
        data.LastUnlockPictureId = waiting ? finished - 1 : -1;
        data.IsIncomeAvailable = !waiting || finished > 1;
    };
}

PictureItem* Frame(SceneController& scene, int32_t pictureId) {
    for (RoomController* room : scene.Rooms())
        for (PictureItem* picture : room->Pictures())
            if (picture->PictureId() == pictureId) return picture;
    return nullptr;
}

TEST(MetaRoom, WithoutAFinishedPictureTheMenuGoesStraightIntoTheLevel) {
    RoomWorld game(nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return game.InLevel(); }));
    EXPECT_EQ(game.Panel(), nullptr);
    ASSERT_NE(game.Scene(), nullptr);
    EXPECT_FALSE(game.Scene()->GetGameObject()->IsActiveSelf());
}

TEST(MetaRoom, WithAFinishedPictureTheRoomWaitsForStart) {
    RoomWorld game(Finished(2, false));
    ASSERT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }));
    EXPECT_TRUE(game.Scene()->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(game.Panel()->IsStartShown());
    EXPECT_FALSE(game.Panel()->IsTutorialShown());
    game.Seconds(2.0f);
    EXPECT_EQ(game.boot->CurrentState(), "SkrivoMenuState");  // nobody pressed start
    // The pictures before the one in play hang uncovered; the rest are covered.
    EXPECT_TRUE(Frame(*game.Scene(), 1)->IsUnlock());
    EXPECT_FALSE(Frame(*game.Scene(), 2)->IsUnlock());

    game.Panel()->StartButton()->OnClick.Invoke();
    ASSERT_TRUE(game.StepUntil([&] { return game.InLevel(); }));
    EXPECT_FALSE(game.Scene()->GetGameObject()->IsActiveSelf());
}

TEST(MetaRoom, TheWaitingPictureIsUncoveredOnceAndStartsIncome) {
    RoomWorld game(Finished(1, true));
    ASSERT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }));
    MetaGamePanel& panel = *game.Panel();
    EXPECT_TRUE(panel.IsTutorialShown());
    EXPECT_FALSE(panel.IsStartShown());
    EXPECT_FALSE(panel.IsEditShown());
    PictureItem* frame = Frame(*game.Scene(), 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->NeedUnlock());
    EXPECT_FALSE(game.Data().IsIncomeAvailable);

    panel.OnTutorialButtonClick();
    EXPECT_FALSE(frame->NeedUnlock());
    EXPECT_EQ(game.Data().LastUnlockPictureId, -1);
    EXPECT_TRUE(game.Data().IsIncomeAvailable);
    const platform::DateTime started = game.Data().LastIncomeCollectedTime;
    game.Seconds(0.2f);
    EXPECT_TRUE(panel.IsStartShown());
    EXPECT_FALSE(panel.IsTutorialShown());

    // Tapping it again opens the shop for its frame (none in this build: one warning), never a
    // second uncovering or a second start of income.
    platform::LogCapture log;
    game.Seconds(3.0f);
    game.Scene()->OnSelectItem(frame->UiId());
    game.Seconds(3.0f);
    EXPECT_EQ(game.Data().LastIncomeCollectedTime, started);
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::Warning, "the shop module 'ShopModule' is not available"));
    EXPECT_EQ(game.Scene()->ActiveCamera(), nullptr);
    EXPECT_TRUE(game.Scene()->IsCanPlay());
}

TEST(MetaRoom, ASavedStyleThatNoLongerExistsFallsBackToTheDefault) {
    RoomWorld game([](GameData& data, User& user) {
        Finished(2, false)(data, user);
        user.AddItem(std::make_shared<ShopItem>("frame_retired_0", 1.0), false, true);
        user.EquipItem("frame_retired_0", false);
    });
    platform::LogCapture log;
    ASSERT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }));
    PictureItem* frame = Frame(*game.Scene(), 0);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->CurrentConfig(), nullptr);
    EXPECT_EQ(frame->CurrentConfig()->Id, "frame_oak");
    size_t warnings = 0;
    for (const auto& entry : log.Entries())
        warnings += entry.level == platform::LogLevel::Warning && entry.line.find("frame_retired_0") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
    // The default style is owned and worn from now on; the retired item is kept.
    auto user = game.Resolve<User>();
    ASSERT_NE(user->GetItem("frame_oak_0"), nullptr);
    EXPECT_TRUE(user->IsEquippedItem(*user->GetItem("frame_oak_0")));
    EXPECT_NE(user->GetItem("frame_retired_0"), nullptr);
}

TEST(MetaRoom, AMissingRoomTemplateIsLeftOutAndStartStillWorks) {
    RoomWorld game(Finished(2, false), [](std::string& catalog) {
        const std::string path = "meta_room/rooms/room_garden.json";
        catalog.replace(catalog.find(path), path.size(), "meta_room/rooms/room_missing.json");
    });
    platform::LogCapture log;
    ASSERT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }));
    size_t roomErrors = 0;
    for (const auto& entry : log.Entries())
        roomErrors += entry.level == platform::LogLevel::Error && entry.line.find("Room template") != std::string::npos;
    EXPECT_EQ(roomErrors, 1u);
    EXPECT_EQ(game.Scene()->Rooms().size(), 1u);
    EXPECT_FALSE(game.Panel()->IsNextRoomShown());
    EXPECT_TRUE(game.Panel()->IsStartShown());
    game.Panel()->StartButton()->OnClick.Invoke();
    EXPECT_TRUE(game.StepUntil([&] { return game.InLevel(); }));
}

TEST(MetaRoom, RoomsOpenOnTheHighestUnlockedAndChangeOneBlendAtATime) {
    RoomWorld game(Finished(6, false));
    ASSERT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }));
    SceneController& scene = *game.Scene();
    ASSERT_EQ(scene.Rooms().size(), 2u);
    EXPECT_EQ(scene.MaxRoomIndex(), 1);
    EXPECT_EQ(scene.CurrentRoom(), scene.Rooms()[1]);
    EXPECT_TRUE(game.Panel()->IsPrevRoomShown());
    EXPECT_FALSE(game.Panel()->IsNextRoomShown());

    scene.OnChangeRoom(0);
    scene.OnChangeRoom(1);  // during the blend: ignored
    EXPECT_EQ(scene.CurrentRoom(), scene.Rooms()[0]);
    game.Seconds(1.5f);
    EXPECT_EQ(scene.CurrentRoomCameraIndex(), 0);
    EXPECT_EQ(scene.ActiveCamera(), nullptr);
    EXPECT_FALSE(game.Panel()->IsPrevRoomShown());
    EXPECT_TRUE(game.Panel()->IsNextRoomShown());
}

}  // namespace
}  // namespace skrivo::testing
