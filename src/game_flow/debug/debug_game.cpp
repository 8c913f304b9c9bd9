/*
 * Connects the debug console's options to the user record, the level-result hub, ads and
 * analytics. The constructor only stores callbacks, so Inject has to fill the service pointers
 * before an option is read or pressed, and InitDebug keeps that order. The console shows a level
 * number that is one above the stored zero-based index. Tick polls that index, so changes made
 * outside the console are announced too. A fake win goes first into the shared game-core model and
 * is then signalled to the hub.
 */
#include "game_flow/debug/debug_game.h"

#include <cmath>

#include "framework/ads/ads_interface.h"
#include "framework/analytics/analytics.h"
#include "framework/utilities/global_random.h"
#include "game_flow/game_core_config.h"
#include "game_flow/game_core_module.h"
#include "game_flow/state_hub.h"
#include "platform/core/container.h"
#include "platform/services/debug_console.h"
#include "player_data/user.h"

namespace skrivo {

DebugGame::DebugGame() {
    AddButton("Ads", "ShowRewardedVideo", [this] { ShowRewardedVideo(); });
    AddButton("Ads", "DisplayBanner", [this] { DisplayBanner(); });
    AddButton("Ads", "HideBanner", [this] { HideBanner(); });
    AddButton("Ads", "ShowInterstitial", [this] { ShowInterstitial(); });
    AddButton("Ads", "ClearInterstitialTimer", [this] { ClearInterstitialTimer(); });
    AddButton("Analytics", "TestEvent", [this] { TestEvent(); });
    AddInt(
        "Game", "LevelNumber", [this] { return LevelNumber(); },
        [this](int value) { SetLevelNumber(value); });
    // LevelId gets a getter but no setter: it follows from the level number, which is the value to
    // edit.
    AddString("Game", "LevelId", [this] { return LevelId(); });
    AddButton("Game", "CompleteLevel", [this] { CompleteLevel(); });
    AddButton("Game", "FailLevel", [this] { FailLevel(); });
    AddButton("Game", "RestartLevel", [this] { RestartLevel(); });
}

void DebugGame::Inject(platform::Container& container) {
    m_user = container.Resolve<User>();
    GameData = container.Resolve<GameCoreDataModel>();
    // Both pointers name one model, so a Result written through GameCoreGameData is also seen
    // through GameData.
    GameCoreGameData = GameData;
    LevelResult = container.Resolve<ILevelResult>();
    Ads = container.Resolve<IAds>();
    Analytics = container.Resolve<IAnalytics>();
    GameCoreConfig = container.Resolve<skrivo::GameCoreConfig>();
}

void DebugGame::Tick() {
    const int level = LevelNumber();
    // The remembered value starts at 0 while index 0 reads as level 1, so a player on the first
    // level still gets an announcement on the first tick.
    if (level == m_lastLevelNumberValue) return;
    m_lastLevelNumberValue = level;
    RaisePropertyChanged("LevelNumber");
    RaisePropertyChanged("LevelId");
}

int DebugGame::LevelNumber() const {
    return m_user->Data().CurrentLevelIndex.Value() + 1;
}

// Entering 5 stores index 4. This writes the index alone and does not itself ask for the level to
// be loaded.
void DebugGame::SetLevelNumber(int value) {
    m_user->Data().CurrentLevelIndex.SetValue(value - 1);
}

std::string DebugGame::LevelId() const {
    return GameCoreConfig->GetLevelsConfig().GetLevelConfig(m_user->Data().CurrentLevelIndex.Value()).LevelId;
}

void DebugGame::ShowRewardedVideo() {
    Ads->TryShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, {});
}

void DebugGame::DisplayBanner() {
    Ads->DisplayBanner();
}

void DebugGame::HideBanner() {
    Ads->HideBanner();
}

void DebugGame::ShowInterstitial() {
    (void)Ads->ShowInterstitial({});
}

void DebugGame::ClearInterstitialTimer() {
    Ads->ClearInterstitialTimer();
}

void DebugGame::TestEvent() {
    Analytics->CustomEvent("test_event", std::nullopt, AnalyticsType::All, true);
}

void DebugGame::CompleteLevel() {
    // The result has to be in the model before OnLevelComplete, so that whatever the hub sets
    // going finds the fake win there. The pointer is replaced, so code still holding the earlier
    // record keeps the old values.
    GameCoreGameData->Result = FakeWinResult(GlobalRandom::Range(0.0f, 100.0f));
    LevelResult->OnLevelComplete();
}

std::shared_ptr<ResultScreenShowArgs> DebugGame::FakeWinResult(float accuracy) const {
    auto result = std::make_shared<ResultScreenShowArgs>();
    result->IsWin = true;
    result->MinAccuracy = 0;
    result->MaxAccuracy = 100;
    result->CurrentAccuracy = accuracy;
    result->AllStarsCount = 5;
    // Rounds up, one star per started 20 points: 50 gives ceil(2.5) = 3 stars, 100 gives 5, and
    // only an accuracy of exactly 0 gives none.
    result->StarsCount = static_cast<int>(std::ceil(accuracy / 20.0f));
    result->SoftMoneyProfit = static_cast<int>(std::ceil(accuracy * 100.0f));
    result->CompletedLevelIndex = m_user->Data().CurrentLevelIndex.Value();
    result->LeaderboardPosition = GlobalRandom::Range(1, 3);
    result->TargetParameterValue = GlobalRandom::Range(0.0f, 5.0f);
    return result;
}

void DebugGame::FailLevel() {
    LevelResult->OnLevelFail();
}

void DebugGame::RestartLevel() {
    LevelResult->OnLevelRestart();
}

std::shared_ptr<DebugGame> DebugGame::InitDebug(platform::Container& container,
                                                platform::DebugConsole& console,
                                                platform::Scheduler& scheduler) {
    auto debug = std::make_shared<DebugGame>();
    // Injection precedes console.Add because the option getters dereference the injected pointers
    // as soon as the console reads them.
    debug->Inject(container);
    console.Add(debug);
    DebugGame* self = debug.get();
    // The callback holds a plain pointer and does not keep the object alive, so the object has to
    // live as long as the subscription runs.
    debug->m_tick = scheduler.Every(0.0f, [self] { self->Tick(); });
    return debug;
}

void DebugGame::PinDebugCategory(platform::DebugConsole& console, const std::string& category) {
    console.PinCategory(category);
}

}  // namespace skrivo
