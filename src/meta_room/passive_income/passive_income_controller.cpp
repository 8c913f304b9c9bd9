/*
 * Works out the waiting coins on demand from the saved collection time, the clock and the number
 * of finished pictures; nothing accumulates between calls. Init has to come first, because the
 * methods that write the time use the game data directly. FirstPictureOpened and IncomeCollected
 * both move the saved time to now, which restarts the calculation from zero.
 */
#include "meta_room/passive_income/passive_income_controller.h"

#include <algorithm>
#include <cmath>

#include "meta_room/passive_income/passive_income_config.h"
#include "platform/core/log.h"
#include "player_data/game_clock.h"
#include "runner/game_data/game_data.h"

namespace skrivo {

void PassiveIncomeController::Init(std::shared_ptr<const PassiveIncomeConfig> config,
                                   std::shared_ptr<GameDataModel> gameData) {
    m_config = std::move(config);
    m_gameData = std::move(gameData);
    if (m_config && m_config->timeStepMinutes <= 0)
        platform::Log::Error("PassiveIncomeConfig: timeStepMinutes is {0}; the gallery earns nothing",
                             m_config->timeStepMinutes);
}

// Guards the divisions by timeStepMinutes; both public getters stop here when Init has not
// supplied its objects.
bool PassiveIncomeController::HasValidStep() const {
    return m_config && m_gameData && m_config->timeStepMinutes > 0;
}

// The progress Id serves as the count; absent progress counts as 0, which makes the income 0.
int32_t PassiveIncomeController::FinishedPictures() const {
    const auto& progress = m_gameData->Data().Progress;
    return progress ? progress->Id : 0;
}

double PassiveIncomeController::ElapsedMinutes() const {
    return (GameClockNow() - m_gameData->Data().LastIncomeCollectedTime).TotalMinutes();
}

int32_t PassiveIncomeController::GetCurrentIncomeValue() const {
    if (!HasValidStep()) return 0;
    const int64_t n = FinishedPictures();
    if (n <= 0) return 0;
    const double elapsed = ElapsedMinutes();
    // A clock set back before the last collection: nothing is owed (and nothing is taken).
    if (elapsed <= 0) return 0;
    // Only whole steps pay: with a 10-minute step, 25 minutes give floor(2.5) = 2. Collecting then
    // drops the other 5 minutes, as the timer restarts at now.
    const double steps = std::floor(elapsed / m_config->timeStepMinutes);
    if (steps < 1) return 0;
    const double perStep =
        static_cast<double>(m_config->defaultValue) + static_cast<double>(n - 1) * m_config->valueStep;
    const double limit =
        static_cast<double>(m_config->defaultLimit) + static_cast<double>(n - 1) * m_config->limitStep;
    // With the default tuning and 3 pictures, a step pays 20 + 2 * 10 = 40 and the cap is 100 + 2
    // * 20 = 140, so 4 steps give min(140, 160) = 140.
    const double value = std::min(limit, steps * perStep);
    return static_cast<int32_t>(std::clamp(value, 0.0, static_cast<double>(INT32_MAX)));
}

platform::DateTime PassiveIncomeController::GetNextUpdateIncomeTime() const {
    if (!m_gameData || !m_gameData->Data().IsIncomeAvailable || !HasValidStep())
        return platform::DateTime::MinValue();
    const platform::DateTime last = m_gameData->Data().LastIncomeCollectedTime;
    const double step = m_config->timeStepMinutes;
    const double elapsed = ElapsedMinutes();
    // Behind the last collection the first boundary after it is the next growth.
    const double boundaries = elapsed <= 0 ? 1.0 : std::ceil(elapsed / step);
    // At 25 minutes with a 10-minute step, ceil(2.5) = 3 puts the next growth 30 minutes after the
    // last collection.
    return last.AddSeconds(boundaries * step * 60.0);
}

void PassiveIncomeController::FirstPictureOpened() {
    auto& data = m_gameData->Data();
    data.LastIncomeCollectedTime = GameClockNow();
    data.IsIncomeAvailable = true;
    m_gameData->Save();
}

void PassiveIncomeController::IncomeCollected() {
    m_gameData->Data().LastIncomeCollectedTime = GameClockNow();
    m_gameData->Save();
}

}  // namespace skrivo
