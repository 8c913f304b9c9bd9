#pragma once
// The player's saved inventory and progress counters: owned and equipped items, the level
// counters and a time-limited coin bonus.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/core/json_archive.h"
#include "platform/core/reactive.h"
#include "platform/scene/scheduler.h"
#include "player_data/item.h"

namespace skrivo {

using ItemList = std::vector<std::shared_ptr<IItem>>;

// The time-limited bonus: percent added to the game time while it lasts.
struct BonusTime {
    float AddPercentes = 0.0f;
    // End instant in 100-nanosecond ticks since 0001-01-01 00:00 UTC.
    int64_t EndTime = 0;

    void Describe(platform::JsonArchive& archive) {
        archive.Member("AddPercentes", AddPercentes);
        archive.Member("EndTime", EndTime);
    }
};

class UserModel final : public platform::IJsonRecord {
public:
    UserModel() = default;
    UserModel(const UserModel&) = delete;
    UserModel& operator=(const UserModel&) = delete;

    // 1-based number of the level in play (index + 1, set at each level start).
    int CurrentLevelNumber = 0;
    // 0-based index of the current level in the level sequence.
    platform::ReactiveProperty<int> CurrentLevelIndex{0};
    // Reset to 0 at each level start.
    platform::ReactiveProperty<int> CurrentSubLevel{0};
    // The level index AttemptsCount counts starts of.
    int AttemptsLevel = 0;
    int AttemptsCount = 0;
    // Nothing sets it; unset ids are not saved.
    std::optional<std::string> Id;
    float PlayTime = 0.0f;
    bool FirstBonusTimeReceived = false;
    // Kept for old records; the audio and haptics switches have their own preference keys.
    bool SoundEnabled = true;
    bool VibrationEnabled = true;

    // True while the bonus end lies in the future; recomputed after every load and by the
    // refresh timer.
    const platform::ReactiveProperty<bool>& IsBonusTimeActive() const { return m_isBonusTimeActive; }
    ItemList& Items() { return m_items; }
    const ItemList& Items() const { return m_items; }
    // Separate objects from Items after a load (each is saved as its own copy).
    ItemList& EquippedItems() { return m_equippedItems; }
    const ItemList& EquippedItems() const { return m_equippedItems; }
    // Saved, never read back.
    int FailsCount() const { return m_failsCount; }
    const BonusTime& CurrentTimeBonus() const { return m_currentTimeBonus; }

    // Where the one-second bonus refresh timer runs; without a scheduler the bonus state is
    // refreshed only by AfterLoad and SetBonusTime.
    void SetTimerScheduler(platform::Scheduler* scheduler) { m_scheduler = scheduler; }
    bool IsRefreshTimerRunning() const { return m_refreshTimer.IsPending(); }

    // Refreshes the bonus state and starts the refresh timer when a bonus is active.
    void AfterLoad();
    // Starts a bonus of `multiplierPercents` percent (150 adds 50 percent) lasting
    // `durationSeconds` from now.
    void SetBonusTime(float multiplierPercents, float durationSeconds);
    bool GetIsBonusTimeActive() const;
    // Zero when no bonus is active.
    platform::TimeSpan GetBonusTimeLeft() const;
    // The extra time the bonus adds to `gameTime`; 0 without a bonus.
    float GetBonusTime(float gameTime) const;
    float GetTotalBonusTime(float gameTime) const;
    // AddPercentes / 100 + 1 while active; 0 (not 1) otherwise.
    float GetBonusMultiplier() const;

    void Describe(platform::JsonArchive& archive) override;

private:
    void RefreshBonusState();
    void StartRefreshTimer();

    BonusTime m_currentTimeBonus;
    platform::ReactiveProperty<bool> m_isBonusTimeActive{false};
    ItemList m_items;
    ItemList m_equippedItems;
    int m_failsCount = 0;

    platform::Scheduler* m_scheduler = nullptr;
    platform::ScheduleHandle m_refreshTimer;
};

}  // namespace skrivo
