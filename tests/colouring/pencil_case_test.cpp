// The pencil case at the finish: when the pencils run out it is offered (the offer stand-in
// takes it after its delay), its twenty pencils join the runner one after another and
// colouring goes on; it opens once per level, and after its pencils are spent the level
// completes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include "colouring/colouring_world.h"

#include "colouring/pencil_case_item.h"
#include "framework/utilities/global_random.h"
#include "platform/core/log.h"
#include "platform/services/headless_audio.h"
#include "runner/level_items/level_items.h"
#include "runner/pencils/pencil.h"
#include "runner/pencils/pencil_model.h"
#include "runner/pencils/pencil_reward_config.h"

namespace skrivo {
namespace {

using testing::ColouringWorld;

// What the game's audio manager played, on the boot's quiet stand-in output.
int Played(ColouringWorld& game, std::string_view clip) {
    auto audio = std::dynamic_pointer_cast<platform::HeadlessAudio>(game.Resolve<platform::IAudio>());
    if (audio == nullptr) return -1;
    const std::vector<std::string> names = audio->SoundNames();
    return static_cast<int>(std::count(names.begin(), names.end(), clip));
}

std::string ModelName(const Pencil& pencil) {
    PencilModel* model = pencil.GetPencilModel();
    return model != nullptr ? model->GetGameObject()->GetName() : "";
}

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
    const int hits = Played(game, "Sounds/hit_coin");
    EXPECT_GE(hits, 1) << "every pencil that colours plays its hit";
    EXPECT_EQ(Played(game, "Sounds/pencil_box"), 0);
    game.TapPart(
        game.Controller()->Parts().front()->GetGameObject()->GetName());  // nothing left: colouring ends
    ASSERT_TRUE(game.StepUntil([&] { return pencilCase->IsOpened(); }, 600));
    EXPECT_FALSE(game.Level()->IsLevelCompleted());
    ASSERT_TRUE(game.StepUntil([&] { return game.Level()->IsColoring(); }, 600));
    EXPECT_EQ(game.Player()->PencilCount(), 20);
    EXPECT_TRUE(game.Controller()->IsActive());
    game.Frames(2);  // a clip played for the first time loads on a later frame
    EXPECT_EQ(Played(game, "Sounds/pencil_box"), 1) << "the case plays its sound once, as it opens";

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

TEST(PencilCase, ItsPencilsOfAColourWhoseEpicSkinThePlayerWearsThisLevelComeOutWearingIt) {
    ColouringWorld game;
    ASSERT_TRUE(game.ReachColouring());
    auto* pencilCase = dynamic_cast<PencilCaseItem*>(game.Level()->PencilCase());
    ASSERT_NE(pencilCase, nullptr);
    auto bonuses = game.Level()->GetGameObject()->GetComponentsInChildren<BonusPencilLevelItem>(true);
    ASSERT_FALSE(bonuses.empty());
    const PencilRewardConfig* epic = bonuses.front()->ItemConfig();
    ASSERT_NE(epic, nullptr);
    if (!bonuses.front()->IsCollected()) bonuses.front()->Interact();  // the skin is worn this level

    SpendAllPencils(game);
    GlobalRandom::InitState(2);  // the case's twenty colours, drawn the same on every run
    game.TapPart(game.Controller()->Parts().front()->GetGameObject()->GetName());
    ASSERT_TRUE(game.StepUntil([&] { return pencilCase->IsOpened() && game.Level()->IsColoring(); }, 900));
    std::set<std::string> epicModels;
    std::set<std::string> otherModels;
    int epicColoured = 0;
    for (const auto& [color, pencils] : game.Player()->Pencils()) {
        for (const Pencil* pencil : pencils) {
            if (color == epic->ColorType) {
                ++epicColoured;
                epicModels.insert(ModelName(*pencil));
            } else {
                otherModels.insert(ModelName(*pencil));
            }
        }
    }
    ASSERT_GT(epicColoured, 0) << "twenty random pencils hold one of the skin's colour";
    ASSERT_EQ(epicModels.size(), 1u) << "every pencil of the skin's colour wears the same model";
    EXPECT_EQ(otherModels.count(*epicModels.begin()), 0u) << "the other colours keep their plain look";
}

}  // namespace
}  // namespace skrivo
