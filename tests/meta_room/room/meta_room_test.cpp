// The gallery in the game's flow: the menu with and without a finished picture, uncovering the
// waiting picture, a saved style that no longer exists, a room template that cannot be loaded.

#include <gtest/gtest.h>

#include "meta_modules/shop/shop_panel.h"
#include "meta_room/room/picture_item.h"
#include "meta_room/room/room_controller.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "player_data/game_clock.h"
#include "player_data/shop_item_config.h"
#include "room_world.h"

namespace skrivo::testing {
namespace {

// `finished` pictures done, the last of them waiting under its cover when `waiting`.
std::function<void(GameData&, User&)> Finished(int32_t finished, bool waiting) {
    // Captured by value, because the returned function runs after this call has ended.
    return [finished, waiting](GameData& data, User&) {
        data.Progress = GameData::ColoringProgress{finished, {}};
        // Picture ids start at 0, so the last finished one is finished - 1: Finished(1, true)
        // leaves picture 0 waiting. With nothing waiting the id is -1.
        data.LastUnlockPictureId = waiting ? finished - 1 : -1;
        // Income is off only while the very first picture is still covered: Finished(1, true)
        // gives false, Finished(13, true) and Finished(2, false) give true.
        data.IsIncomeAvailable = !waiting || finished > 1;
    };
}

// Searches the rooms in order and returns the first frame with this id, or nullptr when no room
// has one. Callers that dereference the result directly must ask for an id that is hung.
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
    // The room scene is built even when the menu is skipped; it is only switched off.
    EXPECT_FALSE(game.Scene()->GetGameObject()->IsActiveSelf());
}

TEST(MetaRoom, WithAFinishedPictureTheRoomWaitsForStart) {
    // Pictures 0 and 1 are finished and none is waiting, so picture 2 is the one in play.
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

    // Raises the click event directly, without hit-testing, so this checks what the button does
    // and not whether it can be reached.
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

    // The pointer lies over the frame: a tap there is the interface's, not the room's.
    game.Seconds(0.5f);
    // Projects the frame's world position to screen pixels, the coordinates OnTap takes.
    const platform::Vec3 at =
        game.Scene()->WorldCamera()->WorldToScreenPoint(frame->GetTransform().GetPosition());
    game.Scene()->OnTap({at.x, at.y});
    EXPECT_TRUE(frame->NeedUnlock());

    // The uncovering, the reset of the waiting id and the start of income are all checked before
    // the next step, so they must happen within this call. Only the panel's switch from tutorial
    // to start button is given time.
    panel.OnTutorialButtonClick();
    EXPECT_FALSE(frame->NeedUnlock());
    EXPECT_EQ(game.Data().LastUnlockPictureId, -1);
    EXPECT_TRUE(game.Data().IsIncomeAvailable);
    // Kept to compare after the second selection: a restarted income would move this time forward.
    const platform::DateTime started = game.Data().LastIncomeCollectedTime;
    game.Seconds(0.2f);
    EXPECT_TRUE(panel.IsStartShown());
    EXPECT_FALSE(panel.IsTutorialShown());

    // Tapping it again opens the shop for its frame, never a second uncovering or a second start
    // of income; closing the shop brings the camera back.
    game.Seconds(3.0f);
    // Selects by the frame's interface id, which bypasses the pointer and hit-testing. The wait
    // before it lets the uncovering finish.
    game.Scene()->OnSelectItem(frame->UiId());
    game.Seconds(3.0f);
    EXPECT_EQ(game.Data().LastIncomeCollectedTime, started);
    if (auto* shop = game.World().FindObjectOfType<ShopPanel>()) shop->ClosePanel();
    game.Seconds(2.5f);
    // No active camera means that the flight back has ended, which is also when play is allowed
    // again.
    EXPECT_EQ(game.Scene()->ActiveCamera(), nullptr);
    EXPECT_TRUE(game.Scene()->IsCanPlay());
}

TEST(MetaRoom, TapsOnAFrameFlyTheCameraAndTapsOnTheInterfaceOrDuringAMoveDoNothing) {
    RoomWorld game(Finished(3, false));
    ASSERT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }));
    game.Seconds(0.5f);
    SceneController& scene = *game.Scene();
    // Projects with the world camera at the moment of the call, so a point taken after the camera
    // has moved is still right for that view.
    auto screenOf = [&](PictureItem& frame) {
        const platform::Vec3 p = scene.WorldCamera()->WorldToScreenPoint(frame.GetTransform().GetPosition());
        return platform::Vec2{p.x, p.y};
    };
    // A frame whose picture is not finished ignores taps.
    scene.OnTap(screenOf(*Frame(scene, 3)));
    EXPECT_EQ(scene.ActiveCamera(), nullptr);

    PictureItem& frame = *Frame(scene, 1);
    scene.OnTap(screenOf(frame));
    EXPECT_EQ(scene.CurrentPicture(), &frame);
    EXPECT_EQ(scene.ActiveCamera(), frame.Camera());
    EXPECT_FALSE(scene.IsCanPlay());
    // No frame is stepped between the two taps, so the camera is certain to be still on its way to
    // picture 1.
    scene.OnTap(screenOf(*Frame(scene, 0)));  // during the move
    EXPECT_EQ(scene.CurrentPicture(), &frame);
    game.Seconds(2.5f);  // the shop opens after the move; closed, the camera comes back
    if (auto* shop = game.World().FindObjectOfType<ShopPanel>()) shop->ClosePanel();
    game.Seconds(2.5f);
    EXPECT_EQ(scene.CurrentPicture(), nullptr);
    EXPECT_TRUE(scene.IsCanPlay());
}

TEST(MetaRoom, APictureWithoutAFrameDoesNotHoldThePlayerInTheTutorial) {
    // Thirteen pictures finished, the thirteenth waiting, but the rooms hold twelve frames.
    RoomWorld game(Finished(13, true));
    ASSERT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }));
    // The waiting id is 13 - 1 = 12, and no frame carries it. Were the tutorial shown, there would
    // be nothing to uncover and start would stay hidden.
    EXPECT_FALSE(game.Panel()->IsTutorialShown());
    EXPECT_TRUE(game.Panel()->IsStartShown());
    EXPECT_EQ(game.Scene()->WaitingPicture(), nullptr);
}

TEST(MetaRoom, ASavedStyleThatNoLongerExistsFallsBackToTheDefault) {
    RoomWorld game([](GameData& data, User& user) {
        // Finished returns a function, called here at once to set the progress before the style is
        // added.
        Finished(2, false)(data, user);
        // An owned style's id is the style id, an underscore and the picture id, so this one
        // belongs to picture 0.
        user.AddItem(std::make_shared<ShopItem>("frame_retired_0", 1.0), false, true);
        user.EquipItem("frame_retired_0", false);
    });
    // Created before the first step, so that it catches what is logged while the rooms are being
    // built.
    platform::LogCapture log;
    ASSERT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }));
    PictureItem* frame = Frame(*game.Scene(), 0);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->CurrentConfig(), nullptr);
    // The config carries the bare style id; only the owned item, checked below, has the picture
    // suffix.
    EXPECT_EQ(frame->CurrentConfig()->Id, "frame_oak");
    size_t warnings = 0;
    for (const auto& entry : log.Entries())
        warnings += entry.level == platform::LogLevel::Warning &&
                    entry.line.find("frame_retired_0") != std::string::npos;
    // Exactly one: the fallback has to be reported, but not again at each later look at the frame.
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
        // If the path were not in the catalog, find would return npos and replace would throw, so
        // the test cannot pass on an unchanged catalog.
        catalog.replace(catalog.find(path), path.size(), "meta_room/rooms/room_missing.json");
    });
    platform::LogCapture log;
    ASSERT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }));
    size_t roomErrors = 0;
    for (const auto& entry : log.Entries())
        roomErrors +=
            entry.level == platform::LogLevel::Error && entry.line.find("Room template") != std::string::npos;
    EXPECT_EQ(roomErrors, 1u);
    // One of the three rooms is left out and the other two still load.
    EXPECT_EQ(game.Scene()->Rooms().size(), 2u);
    EXPECT_FALSE(game.Panel()->IsNextRoomShown());
    EXPECT_TRUE(game.Panel()->IsStartShown());
    game.Panel()->StartButton()->OnClick.Invoke();
    EXPECT_TRUE(game.StepUntil([&] { return game.InLevel(); }));
}

TEST(MetaRoom, RoomsOpenOnTheHighestUnlockedAndChangeOneBlendAtATime) {
    RoomWorld game(Finished(6, false));
    ASSERT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }));
    SceneController& scene = *game.Scene();
    ASSERT_EQ(scene.Rooms().size(), 3u);
    // Six finished pictures unlock rooms up to index 1. The room at index 2 exists but is locked,
    // hence a previous button and no next one.
    EXPECT_EQ(scene.MaxRoomIndex(), 1);
    EXPECT_EQ(scene.CurrentRoom(), scene.Rooms()[1]);
    EXPECT_TRUE(game.Panel()->IsPrevRoomShown());
    EXPECT_FALSE(game.Panel()->IsNextRoomShown());

    scene.OnChangeRoom(0);
    scene.OnChangeRoom(1);  // during the blend: ignored
    // The current room changes at once, while the camera index is checked only after the blend.
    // The second request came in the same frame and must not be carried out later either.
    EXPECT_EQ(scene.CurrentRoom(), scene.Rooms()[0]);
    game.Seconds(1.5f);
    EXPECT_EQ(scene.CurrentRoomCameraIndex(), 0);
    EXPECT_EQ(scene.ActiveCamera(), nullptr);
    EXPECT_FALSE(game.Panel()->IsPrevRoomShown());
    EXPECT_TRUE(game.Panel()->IsNextRoomShown());
}

// Kept outside the test so that RoomTestNow, a plain function without captures, can read it while
// the test moves it.
platform::DateTime g_roomNow;
platform::DateTime RoomTestNow() {
    return g_roomNow;
}

TEST(MetaRoom, CollectingIncomePaysTheShownValueAndHidesTheButton) {
    // Set before the source is installed, so that the game never reads an unset time.
    g_roomNow = GameClockNow();
    // The previous source is restored at the end, after the inner scope has destroyed the world
    // that reads this clock. Later tests in the same process would otherwise see a stopped clock.
    GameClockSource previous = SetGameClockSource(&RoomTestNow);
    {
        RoomWorld game([](GameData& data, User& user) {
            Finished(3, false)(data, user);
            // A step is ten minutes, so 25 minutes hold two whole steps and half a third. Only
            // whole steps pay: 2 × 40 = 80.
            data.LastIncomeCollectedTime = g_roomNow.AddSeconds(-25 * 60.0);  // two steps of 40
        });
        ASSERT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }));
        MetaGamePanel& panel = *game.Panel();
        ASSERT_TRUE(panel.IsIncomeShown());
        EXPECT_EQ(panel.IncomeText()->GetText(), "+80$");
        auto user = game.Resolve<User>();
        // Compared with the balance before, so the coins the user starts with do not matter.
        const double before = user->CoinsCount();
        panel.OnPassiveIncomeButtonClick();
        EXPECT_EQ(user->CoinsCount(), before + 80);
        EXPECT_FALSE(panel.IsIncomeShown());
        // Back after the next step: the panel looks again a second after it.
        for (int second = 0; second < 602; ++second) {
            // Clock and world advance together, because income is reckoned from the clock while
            // the panel's next look comes with world time. The 602 seconds cover the 600 of a
            // step, one more until the panel looks, and one to spare.
            g_roomNow = g_roomNow.AddSeconds(1.0);
            game.World().Step(1.0f);
        }
        EXPECT_TRUE(panel.IsIncomeShown());
        EXPECT_EQ(panel.IncomeText()->GetText(), "+40$");
    }
    SetGameClockSource(previous);
}

TEST(MetaRoom, EveryFrameOwnsAndWearsItsDefaultStyleFromItsFirstDisplay) {
    RoomWorld game(Finished(2, false));
    ASSERT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }));
    auto user = game.Resolve<User>();
    // With two pictures finished, 0 is uncovered while 3 and 7 are still covered: the default
    // style does not wait for the picture.
    for (int32_t picture : {0, 3, 7}) {
        auto item = user->GetItem("frame_oak_" + std::to_string(picture));
        ASSERT_NE(item, nullptr) << picture;
        EXPECT_TRUE(user->IsEquippedItem(*item));
        EXPECT_EQ(item->Value(), 1.0);
    }
    // The rooms' decorations own theirs by room index; a second visit grants nothing more.
    EXPECT_NE(user->GetItem("plant_fern_1"), nullptr);
    EXPECT_NE(user->GetItem("column_marble_0"), nullptr);
    const size_t owned = user->Data().Items().size();
    // Taking the scene down and setting it up again is a second visit with the same user, whose
    // items are still there.
    game.Scene()->DeInitialize();
    game.Scene()->Initialize();
    EXPECT_EQ(user->Data().Items().size(), owned);
    // The item count alone would miss a repeated grant added to an item already owned, so the
    // value is checked as well.
    EXPECT_EQ(user->GetItem("frame_oak_0")->Value(), 1.0);
}

}  // namespace
}  // namespace skrivo::testing
