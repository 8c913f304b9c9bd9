/*
 * Checks how coins build up between two collections: the income counts whole time steps since the
 * last collection, pays per step by the number of finished pictures and stops at a cap. The
 * fixture binds a game record in memory and replaces the game clock with a function that reads one
 * variable, so each test sets the time and then queries the controller. The controller reads that
 * record on every query, so tests edit it directly without a new Init.
 */
#include "meta_room/passive_income/passive_income_controller.h"

#include <gtest/gtest.h>

#include "meta_room/passive_income/passive_income_config.h"
#include "platform/core/container.h"
#include "platform/storage/memory_preferences.h"
#include "player_data/game_clock.h"
#include "player_data/persistence_installer.h"
#include "runner/game_data/game_data.h"

namespace skrivo {
namespace {

// Kept outside the fixture because the clock source is a plain function pointer and cannot carry
// the test object with it.
platform::DateTime g_now;
platform::DateTime TestNow() {
    return g_now;
}

// Three finished pictures by default (40 coins per 10 minutes, cap 140), the last collection
// at a fixed local time and a clock the test moves.
class PassiveIncomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_container.Bind<platform::IPreferences>().FromInstance(
            std::make_shared<platform::MemoryPreferences>());
        InstallPersistence(m_container);
        DataModel::BindData<GameDataModel>(m_container);
        m_gameData = m_container.Resolve<GameDataModel>();
        m_gameData->Inject(m_container);
        // The old source is kept for TearDown to put back; otherwise later tests in the same
        // process would go on reading g_now.
        m_previous = SetGameClockSource(&TestNow);
        g_now = platform::DateTime(
            platform::DateTime::UnixEpochTicks + 1'800'000'000LL * platform::TimeSpan::TicksPerSecond,
            platform::DateTimeKind::Local);
        m_collected = g_now;
        m_gameData->Data().Progress = GameData::ColoringProgress{3, {}};
        m_gameData->Data().LastIncomeCollectedTime = m_collected;
        m_gameData->Data().IsIncomeAvailable = true;
        m_controller.Init(m_config, m_gameData);
    }
    void TearDown() override { SetGameClockSource(m_previous); }
    // Counts from m_collected, not from the current g_now, so calls don't add up: 9 and then 20
    // means twenty minutes. A negative value puts the clock before the collection.
    void MinutesLater(double minutes) { g_now = m_collected.AddSeconds(minutes * 60.0); }

    std::shared_ptr<PassiveIncomeConfig> m_config = std::make_shared<PassiveIncomeConfig>();
    platform::Container m_container;
    std::shared_ptr<GameDataModel> m_gameData;
    PassiveIncomeController m_controller;
    platform::DateTime m_collected;
    GameClockSource m_previous = nullptr;
};

TEST_F(PassiveIncomeTest, GrowsPerStepUpToTheCap) {
    struct Case {
        int32_t pictures;
        double minutes;
        int32_t coins;
    };
    // Three pictures at 25 minutes have two whole steps, 2 * 40 = 80; at 40 minutes, four steps
    // would give 160 and the cap leaves 140. One picture earns 20 a step and reaches its cap of
    // 100 exactly at 50 minutes.
    const Case cases[] = {{3, 0, 0}, {3, 9.99, 0}, {3, 10, 40},  {3, 25, 80}, {3, 40, 140}, {3, 600, 140},
                          {1, 9, 0}, {1, 60, 100}, {1, 50, 100}, {1, 30, 60}, {0, 600, 0}};
    for (const Case& c : cases) {
        m_gameData->Data().Progress->Id = c.pictures;
        MinutesLater(c.minutes);
        EXPECT_EQ(m_controller.GetCurrentIncomeValue(), c.coins)
            << c.pictures << " pictures, " << c.minutes << " min";
    }
}

TEST_F(PassiveIncomeTest, NextUpdateIsTheNextStepBoundary) {
    m_gameData->Data().Progress->Id = 1;
    MinutesLater(9);
    EXPECT_EQ(m_controller.GetNextUpdateIncomeTime(), m_collected.AddSeconds(600));
    // Exactly on a boundary the answer is that same instant, 20 * 60 = 1200 seconds, not the step
    // after it.
    MinutesLater(20);
    EXPECT_EQ(m_controller.GetNextUpdateIncomeTime(), m_collected.AddSeconds(1200));
    m_gameData->Data().IsIncomeAvailable = false;
    EXPECT_EQ(m_controller.GetNextUpdateIncomeTime(), platform::DateTime::MinValue());
}

TEST_F(PassiveIncomeTest, ClockSetBackEarnsNothingAndNeverNegative) {
    MinutesLater(-300);
    EXPECT_EQ(m_controller.GetCurrentIncomeValue(), 0);
    // The panel waits for the first step after the last collection, not for a time in the past.
    EXPECT_EQ(m_controller.GetNextUpdateIncomeTime(), m_collected.AddSeconds(600));
}

TEST_F(PassiveIncomeTest, ClockFarAheadPaysTheCapOnceAndCollectingRestartsTheTimer) {
    // Fifty years make about 2.6 million steps, yet the payment is one cap.
    MinutesLater(60.0 * 24 * 365 * 50);
    EXPECT_EQ(m_controller.GetCurrentIncomeValue(), 140);
    m_controller.IncomeCollected();
    EXPECT_EQ(m_controller.GetCurrentIncomeValue(), 0);
    // Setting the clock back to the real time after collecting in the future pays nothing more.
    g_now = m_collected.AddSeconds(3600);
    // The collection above moved the last collection time fifty years ahead, so the elapsed time
    // is now negative and counts as zero steps.
    EXPECT_EQ(m_controller.GetCurrentIncomeValue(), 0);
}

TEST_F(PassiveIncomeTest, FirstPictureOpenedStartsIncomeNow) {
    m_gameData->Data().IsIncomeAvailable = false;
    // With the old collection time kept, 500 minutes would pay the full 140, so the zero below
    // proves that the time was restarted too.
    MinutesLater(500);
    m_controller.FirstPictureOpened();
    EXPECT_TRUE(m_gameData->Data().IsIncomeAvailable);
    EXPECT_EQ(m_gameData->Data().LastIncomeCollectedTime, g_now);
    EXPECT_EQ(m_controller.GetCurrentIncomeValue(), 0);
}

TEST_F(PassiveIncomeTest, BrokenTimeStepEarnsNothing) {
    // A step of zero minutes gives no length to divide the elapsed time by; the expected answer is
    // no income.
    m_config->timeStepMinutes = 0;
    m_controller.Init(m_config, m_gameData);
    MinutesLater(100);
    EXPECT_EQ(m_controller.GetCurrentIncomeValue(), 0);
}

}  // namespace
}  // namespace skrivo
