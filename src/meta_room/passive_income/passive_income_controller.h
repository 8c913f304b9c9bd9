#pragma once
// The coins the gallery earns while the game is not played: a fixed amount per elapsed time
// step since the last collection, up to a cap; both grow with the number of finished pictures.
// The timestamps live in the saved GameData. This controller never touches coins: the meta
// panel pays what it reports.
//
// The device clock is not trusted: a clock set back before the last collection earns nothing
// (never a negative amount) until it passes that collection again, and a clock set far ahead
// earns at most the cap, once, since every collection restarts the timer at "now".

#include <cstdint>
#include <memory>

#include "platform/core/date_time.h"

namespace skrivo {

class GameDataModel;
class PassiveIncomeConfig;

class PassiveIncomeController {
public:
    // Called by the room on every initialisation.
    void Init(std::shared_ptr<const PassiveIncomeConfig> config, std::shared_ptr<GameDataModel> gameData);

    // The player uncovered the first finished picture: income starts now (saved).
    void FirstPictureOpened();
    // Coins waiting, 0 or more.
    int32_t GetCurrentIncomeValue() const;
    // When the waiting amount next grows; the minimum date while income is not available.
    platform::DateTime GetNextUpdateIncomeTime() const;
    // The player collected: the timer restarts now (saved).
    void IncomeCollected();

private:
    // Minutes since the last collection (negative when the clock was set back).
    double ElapsedMinutes() const;
    int32_t FinishedPictures() const;
    bool HasValidStep() const;

    std::shared_ptr<const PassiveIncomeConfig> m_config;
    std::shared_ptr<GameDataModel> m_gameData;
};

}  // namespace skrivo
