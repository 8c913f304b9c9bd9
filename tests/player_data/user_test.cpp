/*
 * Checks the rules of the User record: how items add up, are spent and are equipped, how attempts
 * are counted, and how a timed bonus starts and runs out. The tests go through StartUp over
 * preferences held in memory, and mostly use a User that has just been loaded for the first time.
 * Time comes from a clock the tests set by hand, so it moves only when a test moves it. The timer
 * tests save a bonus in one StartUp and load it in a second one over the same preferences, as two
 * runs of the game would.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/storage/memory_preferences.h"
#include "player_data/game_clock.h"
#include "runner/game_data/pencil_item.h"
#include "start_up.h"

namespace skrivo {
namespace {

using testing::StartUp;

// Kept at namespace scope because the clock source is a plain function, which cannot carry the
// time with it.
platform::DateTime g_now;
platform::DateTime TestNow() {
    return g_now;
}

class UserTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = *platform::DateTime::FromParts(2024, 3, 5, 7, 8, 9, 0, platform::DateTimeKind::Utc);
        // The clock is replaced before the load, since loading decides by the current time whether
        // a bonus is still active. The previous source is kept for TearDown, because the setting
        // outlives the test.
        m_previousClock = SetGameClockSource(&TestNow);
        ASSERT_TRUE(run.LoadAll());
    }
    void TearDown() override { SetGameClockSource(m_previousClock); }

    std::shared_ptr<PencilItem> Skin(const char* id, ColorType color) {
        return std::make_shared<PencilItem>(id, color);
    }

    // The order of these members matters: run is built from prefs, and user refers to an object
    // that run owns.
    std::shared_ptr<platform::MemoryPreferences> prefs = std::make_shared<platform::MemoryPreferences>();
    StartUp run{prefs};
    User& user = *run.user;

private:
    GameClockSource m_previousClock = nullptr;
};

TEST_F(UserTest, AFirstStartOwnsExactlyTheCoinsItemAtZero) {
    ASSERT_EQ(user.Data().Items().size(), 1u);
    auto coins = user.GetItem<CoinsCurrency>();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->Id(), "Coins");
    EXPECT_EQ(coins->Value(), 0.0);
    EXPECT_FALSE(coins->IsEquipable());
    EXPECT_EQ(user.CoinsCountReactive().Value(), 0.0);
    EXPECT_TRUE(user.Data().EquippedItems().empty());
}

TEST_F(UserTest, CoinsAddUpInOneItemAndTheReactiveCountFollows) {
    std::vector<double> heard;
    auto subscription =
        user.CoinsCountReactive().Subscribe([&heard](const double& v) { heard.push_back(v); });
    user.AddItem(std::make_shared<CoinsCurrency>(100.0));
    user.AddItem(std::make_shared<CoinsCurrency>(100.0));
    EXPECT_EQ(user.GetItems<CoinsCurrency>().size(), 1u);
    EXPECT_EQ(user.CoinsCount(), 200.0);
    // The leading 0.0 is the current value, which Subscribe reports at once; the two additions
    // then give 100 and 200.
    EXPECT_EQ(heard, (std::vector<double>{0.0, 100.0, 200.0}));

    user.DecreaseItem(CoinsCurrency(30.0));
    EXPECT_EQ(user.CoinsCount(), 170.0);
    user.SetCoinsCount(20.0);
    user.DecreaseItem(CoinsCurrency(30.0));
    EXPECT_EQ(user.CoinsCount(), -10.0) << "spending has no lower bound: callers check first";
}

TEST_F(UserTest, DecreasingMatchesTheExactClassAndTheId) {
    auto crystals = std::make_shared<CrystalsCurrency>();
    crystals->SetValue(5.0);
    user.AddItem(crystals);
    user.DecreaseItem(CoinsCurrency(1.0));  // coins have id "Coins", crystals none
    // A newly made CrystalsCurrency takes nothing off, so the 5 remains even though class and id
    // match.
    user.DecreaseItem(CrystalsCurrency());
    EXPECT_EQ(crystals->Value(), 5.0);
    auto spend = CrystalsCurrency();
    spend.SetValue(2.0);
    user.DecreaseItem(spend);
    // 5 - 2 = 3, read through the pointer that was added: the User keeps that very object, so the
    // change is visible here.
    EXPECT_EQ(crystals->Value(), 3.0);
}

TEST_F(UserTest, AddingASkinEquipsItInPlaceOfTheSameClassAndCountsRepeats) {
    user.AddItem(Skin("red_basic", ColorType::Red));
    user.AddItem(Skin("blue_epic", ColorType::Blue));
    ASSERT_EQ(user.Data().EquippedItems().size(), 1u);
    EXPECT_EQ(user.GetEquippedItem<PencilItem>()->Id(), "blue_epic");

    user.AddItem(Skin("blue_epic", ColorType::Blue));
    // The first copy counted as 1 and the repeat adds 1 to the same item, so two skins are owned,
    // not three, and the equipped list gains no second entry.
    EXPECT_EQ(user.GetItem("blue_epic")->Value(), 2.0);
    EXPECT_EQ(user.GetItems<PencilItem>().size(), 2u);
    ASSERT_EQ(user.Data().EquippedItems().size(), 1u);
    EXPECT_EQ(user.Data().EquippedItems()[0]->Id(), "blue_epic");
}

TEST_F(UserTest, AddingWithoutAutoEquipLeavesTheEquippedListAlone) {
    user.AddItem(Skin("red_basic", ColorType::Red));
    // With both flags off the skin is owned but not equipped, and red_basic is not taken off.
    user.AddItem(Skin("red_epic", ColorType::Red), false, false);
    ASSERT_EQ(user.Data().EquippedItems().size(), 1u);
    EXPECT_EQ(user.Data().EquippedItems()[0]->Id(), "red_basic");

    // Equipping by id defaults to keeping the others; unequipping by id removes every copy.
    user.EquipItem("red_epic");
    user.EquipItem("red_epic");
    // One red_basic and two of red_epic: equipping by id does not look for an entry that is
    // already there.
    EXPECT_EQ(user.Data().EquippedItems().size(), 3u);
    user.UnequipItem("red_epic");
    ASSERT_EQ(user.Data().EquippedItems().size(), 1u);
    EXPECT_EQ(user.Data().EquippedItems()[0]->Id(), "red_basic");

    // The item form unequips the same class first, even when the item is the equipped one.
    auto basic = user.GetItem("red_basic");
    user.EquipItem(basic);
    ASSERT_EQ(user.Data().EquippedItems().size(), 1u);
    EXPECT_TRUE(user.IsEquippedItem(*basic));
}

TEST_F(UserTest, EquippingWhatIsNotOwnedOrBlankDoesNothing) {
    for (const char* id : {"", "   ", "not_owned"}) {
        user.EquipItem(id);
    }
    // The typed empty pointer selects the overload that takes an item rather than an id.
    user.EquipItem(std::shared_ptr<IItem>());
    user.UnequipItem(std::shared_ptr<IItem>());
    EXPECT_TRUE(user.Data().EquippedItems().empty());
    EXPECT_EQ(user.GetItem("not_owned"), nullptr);
}

TEST_F(UserTest, AttemptsCountStartsOfTheSameLevel) {
    struct Step {
        int levelIndex;
        int attemptsAfter;
    };
    // Only the level of the latest attempt is remembered: going back to level 0 in the last step
    // starts again at 1 instead of continuing from 3.
    const Step steps[] = {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {0, 1}};
    for (const Step& step : steps) {
        user.Data().CurrentLevelIndex.SetValue(step.levelIndex);
        user.IncAttemptsCount();
        EXPECT_EQ(user.Data().AttemptsCount, step.attemptsAfter);
        EXPECT_EQ(user.Data().AttemptsLevel, step.levelIndex);
    }
}

TEST_F(UserTest, NoBonusMeansAMultiplierOfZero) {
    EXPECT_FALSE(user.Data().GetIsBonusTimeActive());
    EXPECT_EQ(user.Data().GetBonusMultiplier(), 0.0f);
    EXPECT_EQ(user.Data().GetBonusTime(10.0f), 0.0f);
    // The total is the base plus the bonus part, 10 + 0, so a multiplier of zero does not wipe out
    // the base time.
    EXPECT_EQ(user.Data().GetTotalBonusTime(10.0f), 10.0f);
    EXPECT_EQ(user.Data().GetBonusTimeLeft().ticks, 0);
}

TEST_F(UserTest, ABonusAddsItsPercentWhileItLasts) {
    user.Data().SetBonusTime(150.0f, 60.0f);
    EXPECT_TRUE(user.Data().FirstBonusTimeReceived);
    EXPECT_TRUE(user.Data().IsBonusTimeActive().Value());
    // 150 percent gives a multiplier of 1.5. The bonus part is what exceeds the base, 10 * 0.5 =
    // 5, and the total is 15.
    EXPECT_FLOAT_EQ(user.Data().GetBonusMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(user.Data().GetBonusTime(10.0f), 5.0f);
    EXPECT_FLOAT_EQ(user.Data().GetTotalBonusTime(10.0f), 15.0f);
    EXPECT_DOUBLE_EQ(user.Data().GetBonusTimeLeft().TotalSeconds(), 60.0);
}

TEST(UserBonusTimer, ABonusEndingSoonTurnsOffWithinASecondAndStopsItsTimer) {
    g_now = *platform::DateTime::FromParts(2024, 3, 5, 7, 8, 9, 0, platform::DateTimeKind::Utc);
    GameClockSource previous = SetGameClockSource(&TestNow);
    auto prefs = std::make_shared<platform::MemoryPreferences>();
    platform::World world;

    {
        // The first run only leaves a saved bonus of five seconds behind; it has no scheduler
        // bound.
        StartUp first(prefs);
        ASSERT_TRUE(first.LoadAll());
        first.user->Data().SetBonusTime(200.0f, 5.0f);
        first.user->Save();
    }
    // A start with the scheduler bound: the load starts the refresh timer.
    StartUp run(prefs);
    run.container.Bind<platform::Scheduler>().FromInstance(&world.GetScheduler());
    // StartUp's constructor has already injected the models, so the User is injected again to
    // receive the scheduler, and this must happen before LoadAll for the load to start the timer.
    run.user->Inject(run.container);
    ASSERT_TRUE(run.LoadAll());
    UserModel& data = run.user->Data();
    ASSERT_TRUE(data.IsBonusTimeActive().Value());
    ASSERT_TRUE(data.IsRefreshTimerRunning());

    std::vector<bool> heard;
    auto subscription =
        data.IsBonusTimeActive().SubscribeSkipCurrent([&heard](const bool& v) { heard.push_back(v); });
    // Negative means the bonus has not been seen to end; if it never ends, the check for at least
    // 0 fails.
    double secondsAfterEnd = -1;
    // 80 frames of 0.1 s cover 8 s: 5 s of bonus, the 1 s allowed for noticing its end, and 2 s to
    // spare. An end seen at frame 50 gives 0 s and at frame 60 gives 1 s.
    for (int frame = 1; frame <= 8 * 10 && secondsAfterEnd < 0; ++frame) {
        // The game clock and the scheduler advance separately, so both move by the same step, the
        // clock first so that a timer fired by Step sees the new time.
        g_now = g_now.AddSeconds(0.1);
        world.Step(0.1f);
        if (!data.IsBonusTimeActive().Value()) {
            secondsAfterEnd = frame * 0.1 - 5.0;
        }
    }
    EXPECT_GE(secondsAfterEnd, 0.0);
    EXPECT_LE(secondsAfterEnd, 1.0 + 1e-6);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(data.IsRefreshTimerRunning());
    SetGameClockSource(previous);
}

TEST(UserBonusTimer, AnExpiredBonusLoadsInactiveWithNoTimer) {
    g_now = *platform::DateTime::FromParts(2024, 3, 5, 7, 8, 9, 0, platform::DateTimeKind::Utc);
    GameClockSource previous = SetGameClockSource(&TestNow);
    auto prefs = std::make_shared<platform::MemoryPreferences>();
    platform::World world;
    {
        StartUp first(prefs);
        ASSERT_TRUE(first.LoadAll());
        first.user->Data().SetBonusTime(200.0f, 5.0f);
        first.user->Save();
    }
    // An hour passes between the runs, far beyond the five seconds of the bonus, so it is over
    // before the second load.
    g_now = g_now.AddSeconds(3600);
    StartUp run(prefs);
    run.container.Bind<platform::Scheduler>().FromInstance(&world.GetScheduler());
    run.user->Inject(run.container);
    ASSERT_TRUE(run.LoadAll());
    EXPECT_FALSE(run.user->Data().IsBonusTimeActive().Value());
    EXPECT_FALSE(run.user->Data().IsRefreshTimerRunning());
    // Nothing at all waits in the scheduler, so no refresh was queued and then merely marked as
    // stopped.
    EXPECT_EQ(world.GetScheduler().PendingCount(), 0u);
    SetGameClockSource(previous);
}

TEST(UserBeforeLoad, ReadingCoinsBeforeTheFirstLoadIsAProgrammingError) {
    // Made without a container or a load, so there is no coins item to read yet; the call has to
    // throw rather than return zero.
    User user;
    EXPECT_THROW((void)user.CoinsCount(), std::logic_error);
}

}  // namespace
}  // namespace skrivo
