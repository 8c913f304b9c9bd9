// The pencil case at the finish: when the pencils run out it is offered (the offer stand-in
// takes it after its delay), its twenty pencils join the runner one after another and
// colouring goes on; it opens once per level, and after its pencils are spent the level
// completes.
#include <gtest/gtest.h>

#include "colouring/colouring_world.h"
#include "colouring/pencil_case_item.h"
#include "platform/core/log.h"

namespace skrivo {
namespace {

using testing::ColouringWorld;

// Taps the parts of whichever picture is in play, one mask part after another.
void SpendAllPencils(ColouringWorld& game) {
    for (int tap = 0; tap < 200 && game.Player() != nullptr && game.Player()->PencilCount() > 0; ++tap) {
        ColoringController* controller = game.Controller();
        if (controller != nullptr && controller->IsActive()) {
            const auto& parts = controller->Parts();
            ColoringPart* part = parts[static_cast<size_t>(tap) % parts.size()];
            game.TapPart(part->GetGameObject()->GetName(),
                         tap / static_cast<int>(parts.size()) % part->MaskParts());
        }
        game.Seconds(0.35f);
    }
}

TEST(PencilCase, WhenThePencilsRunOutItsPencilsJoinTheRunnerAndColouringGoesOn) {
    ColouringWorld game;
    ASSERT_TRUE(game.ReachColouring());
    auto* pencilCase = dynamic_cast<PencilCaseItem*>(game.Level()->PencilCase());
    ASSERT_NE(pencilCase, nullptr);
    EXPECT_FALSE(pencilCase->IsOpened());

    SpendAllPencils(game);
    ASSERT_EQ(game.Player()->PencilCount(), 0);
    game.TapPart(
        game.Controller()->Parts().front()->GetGameObject()->GetName());  // nothing left: colouring ends
    ASSERT_TRUE(game.StepUntil([&] { return pencilCase->IsOpened(); }, 600));
    EXPECT_FALSE(game.Level()->IsLevelCompleted());
    ASSERT_TRUE(game.StepUntil([&] { return game.Level()->IsColoring(); }, 600));
    EXPECT_EQ(game.Player()->PencilCount(), 20);
    EXPECT_TRUE(game.Controller()->IsActive());

    const int pencils = game.Player()->PencilCount();
    game.TapPart(game.Controller()->Parts().back()->GetGameObject()->GetName(), 0);
    game.Seconds(0.6f);
    EXPECT_EQ(game.Player()->PencilCount(), pencils - 1);  // the case's pencils are thrown

    // Spent again: the case is not offered twice and the level completes.
    platform::LogCapture log;
    SpendAllPencils(game);
    if (game.Controller() != nullptr && game.Controller()->IsActive())
        game.TapPart(game.Controller()->Parts().front()->GetGameObject()->GetName());
    EXPECT_TRUE(
        game.StepUntil([&] { return game.Level() == nullptr || game.Level()->IsLevelCompleted(); }, 900));
    EXPECT_FALSE(log.ContainsSubstring(platform::LogLevel::Error, "Something try to complete level again"));
}

}  // namespace
}  // namespace skrivo
