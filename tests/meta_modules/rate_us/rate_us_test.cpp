// The rate-us prompt in the real game: refused up to RateUsShowAfter, shown after, asking the
// store and sending "review_window_request" once; never offered again once shown, also after a
// restart over the same save.

#include <gtest/gtest.h>

#include "framework/modules/modules_controller.h"
#include "meta_modules/rate_us/rate_us_module.h"
#include "platform/services/store_review.h"
#include "platform/storage/memory_preferences.h"
#include "player_data/user.h"
#include "runner/runner_world.h"

namespace skrivo {
namespace {

using testing::RunnerWorld;

// Boots the runner game over a given save and asks the modules controller whether the prompt may
// be shown after a chosen level. The save is passed in so that two games can share it, which is
// how a restart is played out. One test follows the prompt from refusal through showing to the
// stored flag that blocks it for good; the other changes the level through a remote value.
class RateUsGame : public RunnerWorld {
public:
    explicit RateUsGame(std::shared_ptr<platform::IPreferences> save, const std::string& remote = "")
        : RunnerWorld({"level_1_a"}, remote, std::move(save)) {
        EXPECT_TRUE(StepUntil([this] { return boot->IsStartUpComplete(); }));
    }
    // The level number is written into the user's data and stays there after the question.
    bool CanShowAfter(int level) {
        Resolve<User>()->Data().CurrentLevelNumber = level;
        return boot->Modules()->IsCanShow(RateUsModule::kModuleName);
    }
};

TEST(RateUsModule, IsOfferedOnlyAfterTheConfiguredLevelAndNeverAgainOnceShown) {
    auto save = std::make_shared<platform::MemoryPreferences>();
    {
        RateUsGame game(save);
        EXPECT_FALSE(game.CanShowAfter(1));
        EXPECT_FALSE(game.CanShowAfter(2));
        EXPECT_TRUE(game.CanShowAfter(3));
        ASSERT_TRUE(game.boot->Modules()->TryShowModule(RateUsModule::kModuleName));
        // The cast gives null if another store review is bound. The wait below checks for that, so
        // the test fails instead of crashing.
        auto review =
            std::dynamic_pointer_cast<platform::RecordingStoreReview>(game.Resolve<platform::IStoreReview>());
        ASSERT_TRUE(game.StepUntil([&] { return review && review->RequestCount() == 1; }));
        EXPECT_EQ(game.log.Count(platform::LogLevel::Error), 0u);
        EXPECT_TRUE(game.StepUntil([&] {
            Module* module = game.boot->Modules()->Container().TryGetModule(RateUsModule::kModuleName);
            return module == nullptr || !module->IsShowed.Value();
        })) << "off Android it hides at once";
        // The fallback of -1 tells a missing key from a stored 0, so this proves that the flag was
        // written.
        EXPECT_EQ(save->GetInt(RateUsModule::IsRateUsAvailableKey, -1), 0);
        // Level 10 is far past the limit, so only the stored flag can refuse it.
        EXPECT_FALSE(game.CanShowAfter(10));
    }
    RateUsGame restarted(save);
    EXPECT_FALSE(restarted.CanShowAfter(10)) << "the answer survives a restart";
}

TEST(RateUsModule, TheRemoteLevelIsUsedAndAWrongOneKeepsTheConfiguredLevel) {
    struct Case {
        const char* remote;
        int firstLevel;
    };
    // The level must be passed, not just reached: with "5" the first offer comes after level 6.
    // The unreadable "x" leaves the configured 2, so it comes after 3.
    for (const Case& c :
         {Case{R"("rate_us_show_after_level": "5")", 6}, Case{R"("rate_us_show_after_level": "x")", 3}}) {
        RateUsGame game(std::make_shared<platform::MemoryPreferences>(), c.remote);
        EXPECT_FALSE(game.CanShowAfter(c.firstLevel - 1)) << c.remote;
        EXPECT_TRUE(game.CanShowAfter(c.firstLevel)) << c.remote;
    }
}

}  // namespace
}  // namespace skrivo
