#pragma once
// The game-core debug options: test ads and a test analytics event, the level number (and the
// level id it maps to), and finishing, failing or restarting the level in play. Registered
// with the debug console by InitDebug in development builds only.
//
// Lifecycle: made and injected by InitDebug, which also subscribes Tick to every frame; lives
// to the end of the application.

#include <memory>
#include <string>

#include "platform/scene/scheduler.h"
#include "platform/services/option_container.h"

namespace platform {
class Container;
class DebugConsole;
}  // namespace platform

namespace skrivo {

class User;
class GameCoreDataModel;
class GameCoreConfig;
class ILevelResult;
class IAds;
class IAnalytics;
class ResultScreenShowArgs;

class DebugGame final : public platform::OptionContainer {
public:
    static constexpr const char* kFullClassName = "Tarsel.GameCore.Main.DebugGame";

    DebugGame();

    void Inject(platform::Container& container);

    // Announces "LevelNumber" and then "LevelId" when the level number differs from the one
    // last announced.
    void Tick();

    int LevelNumber() const;
    // The user record is not saved here.
    void SetLevelNumber(int value);
    std::string LevelId() const;

    void ShowRewardedVideo();
    void DisplayBanner();
    void HideBanner();
    void ShowInterstitial();
    void ClearInterstitialTimer();
    void TestEvent();
    // A fake win with a random accuracy, run through the ordinary level-complete path.
    void CompleteLevel();
    // The record CompleteLevel puts in place of the level's result for an accuracy r in [0, 100].
    std::shared_ptr<ResultScreenShowArgs> FakeWinResult(float accuracy) const;
    void FailLevel();
    void RestartLevel();

    // Creates a DebugGame injected from `container`, adds it to `console` and ticks it every
    // frame of `scheduler`. Call sites compile it only in builds with DEV_MARKETING.
    static std::shared_ptr<DebugGame> InitDebug(platform::Container& container,
                                                platform::DebugConsole& console,
                                                platform::Scheduler& scheduler);
    // Pins every registered option of `category` to the console's overlay.
    static void PinDebugCategory(platform::DebugConsole& console, const std::string& category);

    std::shared_ptr<User> m_user;
    std::shared_ptr<GameCoreDataModel> GameData;
    std::shared_ptr<GameCoreDataModel> GameCoreGameData;
    std::shared_ptr<ILevelResult> LevelResult;
    std::shared_ptr<IAds> Ads;
    std::shared_ptr<IAnalytics> Analytics;
    std::shared_ptr<skrivo::GameCoreConfig> GameCoreConfig;

private:
    int m_lastLevelNumberValue = 0;
    platform::ScheduleHandle m_tick;
};

}  // namespace skrivo
