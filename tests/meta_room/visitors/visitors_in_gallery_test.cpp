// The visitors in the game's own gallery: the room templates place them, the room shows them,
// and uncovering the waiting picture makes every visitor of that room react.

#include <gtest/gtest.h>

#include "meta_room/meta_panel/meta_game_panel.h"
#include "meta_room/room/picture_item.h"
#include "meta_room/room/room_controller.h"
#include "meta_room/room/room_world.h"
#include "meta_room/visitors/visitor.h"
#include "meta_room/visitors/visitor_reaction_view.h"
#include "meta_room/visitors/visitors_controller.h"
#include "platform/core/log.h"

namespace skrivo {
namespace {

TEST(VisitorsInTheGallery, TheRoomShowsItsVisitorsAndTheyAllReactToTheUncoveredPicture) {
    platform::LogCapture log;
    // Four pictures finished, the fourth waiting under its cover.
    testing::RoomWorld game([](GameData& data, User&) {
        data.Progress = GameData::ColoringProgress{4, {}};
        data.LastUnlockPictureId = 3;
        data.IsIncomeAvailable = true;
    });
    ASSERT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }));
    RoomController* room = game.Scene()->CurrentRoom();
    ASSERT_NE(room, nullptr);
    auto* visitors = dynamic_cast<VisitorsController*>(room->VisitorsController());
    ASSERT_NE(visitors, nullptr) << "the room template places a VisitorsController";
    // Three finished pictures are uncovered: 3 + 3 - 1.
    EXPECT_EQ(visitors->Visitors().size(), 5u);
    EXPECT_NE(visitors->ReactionsController(), nullptr) << "the scene template places the reactions";
    game.Seconds(3.0f);

    PictureItem* waiting = nullptr;
    for (PictureItem* picture : room->Pictures())
        if (picture->PictureId() == 3) waiting = picture;
    ASSERT_NE(waiting, nullptr);
    game.Panel()->OnTutorialButtonClick();
    for (Visitor* visitor : visitors->Visitors()) {
        EXPECT_TRUE(visitor->IsNewPictureOpened()) << visitor->GetGameObject()->GetName();
    }
    bool newPictureReaction = false;
    game.StepUntil(
        [&] {
            for (VisitorReactionView* view : game.World().FindObjectsOfType<VisitorReactionView>())
                newPictureReaction |= view->InProgress && view->ForNewPictureOpened();
            return newPictureReaction;
        },
        900);
    EXPECT_TRUE(newPictureReaction);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace skrivo
