// A picture that cannot be coloured (its template is missing, so its artwork and masks are
// too) is reported once; the colouring phase ends at once, the level completes, and the saved
// progress stays as it was.
#include <gtest/gtest.h>

#include "colouring/coloring_config.h"
#include "colouring/colouring_world.h"
#include "platform/core/log.h"
#include "platform/storage/memory_preferences.h"

namespace skrivo {
namespace {

using testing::ColouringWorld;

TEST(BrokenPicture, IsReportedOnceAndTheLevelCompletesWithTheSavedProgressKept) {
    auto save = std::make_shared<platform::MemoryPreferences>();
    const GameData::ColoringProgress saved{0,
                                           {{{0, -1, -1, -1, -1}},
                                            {{-1, -1, -1, -1, -1}},
                                            {{-1, -1, -1, -1, -1}},
                                            {{-1, -1, -1, -1, -1}},
                                            {{-1, -1, -1, -1, -1}},
                                            {{-1, -1, -1, -1, -1}}}};
    {
        ColouringWorld game(save);
        ASSERT_TRUE(game.ShowLevel());
        game.Data().Progress = saved;
        game.Resolve<GameDataModel>()->Save();
    }
    ColouringWorld game(save);
    // As soon as the picture list is loaded, and before the level shows.
    std::shared_ptr<ColoringConfig> config;
    ASSERT_TRUE(game.StepUntil([&] {
        if (game.boot->ProjectContainer() != nullptr) config = game.Container().TryResolve<ColoringConfig>();
        return config != nullptr && !config->Items().empty();
    }));
    ASSERT_EQ(game.Level(), nullptr);
    platform::LogCapture log;  // after the boot, which sets its own sink
    std::vector<ColoringItem> items = config->Items();
    items.front().Prefab = platform::AssetRef{"0123456789abcdef0123456789abcdef"};
    config->SetItems(items);

    ASSERT_TRUE(game.ShowLevel());
    EXPECT_EQ(game.Controller(), nullptr);
    game.StartRun();
    game.Touch(platform::TouchPhase::Began, game.ScreenWidth * 0.5f);
    ASSERT_TRUE(game.StepUntil(
        [&] {
            return game.Level() == nullptr || game.Level()->IsLevelCompleted() || game.Offer() != nullptr;
        },
        60 * 60));
    if (game.Offer() != nullptr) {
        ASSERT_TRUE(game.DeclineOffer()) << "the pencil case is offered and declined";
        ASSERT_TRUE(
            game.StepUntil([&] { return game.Level() == nullptr || game.Level()->IsLevelCompleted(); }, 120));
    }
    game.Seconds(0.5f);
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::Error, "picture id 1 has no colouring controller"));
    EXPECT_FALSE(log.ContainsSubstring(platform::LogLevel::Error, "Something try to complete level again"));
    ASSERT_TRUE(game.Data().Progress.has_value());
    EXPECT_EQ(game.Data().Progress->Id, saved.Id);
    ASSERT_EQ(game.Data().Progress->Parts.size(), saved.Parts.size());
    EXPECT_EQ(game.Data().Progress->Parts[0].UnlockParts, saved.Parts[0].UnlockParts);
}

}  // namespace
}  // namespace skrivo
