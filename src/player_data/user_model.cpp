/*
 * Maps the player's record to its saved members and runs the time-limited bonus. Only the end
 * instant and the percentage define a bonus; the queries compare that end with the game clock on
 * each call. RefreshBonusState copies the answer into the observable flag, and a one-second timer
 * repeats this until the bonus ends.
 */
#include "player_data/user_model.h"

#include <algorithm>

#include "player_data/game_clock.h"

namespace skrivo {

// One list serves both reading and writing. The names are the keys in existing saves, so renaming
// one would leave its old value unread.
void UserModel::Describe(platform::JsonArchive& archive) {
    archive.Member("CurrentTimeBonus", m_currentTimeBonus);
    archive.Member("IsBonusTimeActive", m_isBonusTimeActive);
    archive.Member("CurrentLevelNumber", CurrentLevelNumber);
    archive.Member("CurrentLevelIndex", CurrentLevelIndex);
    archive.Member("CurrentSubLevel", CurrentSubLevel);
    archive.Member("AttemptsLevel", AttemptsLevel);
    archive.Member("AttemptsCount", AttemptsCount);
    archive.Member("Id", Id);
    archive.Member("PlayTime", PlayTime);
    archive.Member("FirstBonusTimeReceived", FirstBonusTimeReceived);
    archive.Member("SoundEnabled", SoundEnabled);
    archive.Member("VibrationEnabled", VibrationEnabled);
    archive.Member("Items", m_items);
    archive.Member("EquippedItems", m_equippedItems);
    archive.WriteOnly("FailsCount", m_failsCount);
    if (archive.IsReading()) {
        // A null list entry owns nothing; dropping it keeps every item operation simple.
        std::erase(m_items, nullptr);
        std::erase(m_equippedItems, nullptr);
    }
}

void UserModel::AfterLoad() {
    // Must come first: the saved flag may be out of date, and StartRefreshTimer decides by it.
    RefreshBonusState();
    StartRefreshTimer();
}

void UserModel::SetBonusTime(float multiplierPercents, float durationSeconds) {
    FirstBonusTimeReceived = true;
    // Replaces a running bonus instead of extending it. With 150 and 60 the end is 60 seconds from
    // now and AddPercentes is 50.
    m_currentTimeBonus.EndTime = GameClockUtcNow().AddSeconds(durationSeconds).Ticks();
    m_currentTimeBonus.AddPercentes = multiplierPercents - 100.0f;
    RefreshBonusState();
    StartRefreshTimer();
}

bool UserModel::GetIsBonusTimeActive() const {
    // At the exact end instant the bonus is already over, and the default end of 0 is long past.
    return platform::DateTime(m_currentTimeBonus.EndTime, platform::DateTimeKind::Utc) > GameClockUtcNow();
}

platform::TimeSpan UserModel::GetBonusTimeLeft() const {
    const platform::DateTime now = GameClockUtcNow();
    const platform::DateTime end(m_currentTimeBonus.EndTime, platform::DateTimeKind::Utc);
    return end > now ? end - now : platform::TimeSpan{};
}

float UserModel::GetBonusTime(float gameTime) const {
    // With AddPercentes 50, a gameTime of 30 gives 15, so GetTotalBonusTime gives 45.
    return GetIsBonusTimeActive() ? m_currentTimeBonus.AddPercentes * gameTime / 100.0f : 0.0f;
}

float UserModel::GetTotalBonusTime(float gameTime) const {
    return GetBonusTime(gameTime) + gameTime;
}

float UserModel::GetBonusMultiplier() const {
    return GetIsBonusTimeActive() ? m_currentTimeBonus.AddPercentes / 100.0f + 1.0f : 0.0f;
}

void UserModel::RefreshBonusState() {
    const bool active = GetIsBonusTimeActive();
    m_isBonusTimeActive.SetValue(active);
    if (!active) {
        // The timer stops itself here on the first tick after the end, so the flag can lag behind
        // GetIsBonusTimeActive until that tick.
        m_refreshTimer.Cancel();
    }
}

void UserModel::StartRefreshTimer() {
    if (!m_isBonusTimeActive.Value() || m_scheduler == nullptr) {
        return;
    }
    // Without this, a second SetBonusTime during a bonus could leave two timers running.
    m_refreshTimer.Cancel();
    m_refreshTimer = m_scheduler->Every(
        1.0f, [this] { RefreshBonusState(); }, platform::TimeKind::Real);
}

}  // namespace skrivo
