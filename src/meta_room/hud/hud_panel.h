#pragma once
// The panel shown during a level. Before the run it offers the big play button; while the run
// goes it shows the level number, the key parts collected so far (a key part picked up on the
// track flies into its icon) and the coins this level has earned so far (what the result screen
// pays: track coins, coloured parts and a finished picture's reward, counted as they come, so
// the "Picture done!" reward lands in the counter with its text); while the colouring accepts
// input it shows the tap
// hint and, after the player has been idle a moment, the tutorial hand; when a picture is
// finished the completion effect celebrates the reward and leaves with the picture.
// It follows the current level controller's HUD record (SkrivoLevelInfo::HudData) and each
// update of it (UpdatePanel).

#include <memory>
#include <vector>

#include "platform/core/events.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "platform/tween/animation_curve.h"
#include "runner/level/hud_panel_data.h"
#include "ui/ui_panel.h"

namespace platform {
class Button;
class GameObject;
class IChannelSdk;
class ILocalization;
class IPublisherAds;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace platform

namespace skrivo {

class ColoringCompletedFx;
class CommonGameConfig;
class GameCoreDataModel;
class GameDataModel;
class LevelLoader;
class LocalizedText;
class SkrivoLevelInfo;
class TutorialWidget;
class User;

class HudPanel : public UIPanel {
public:
    static void Describe(platform::FieldList<HudPanel>& fields);

    void Inject(platform::Container& container) override;
    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;
    void ShowPanel(bool showInstance = false) override;
    void DeInitialize() override;
    void Tick() override;

    // Applies one HUD record: the colouring phase decides the hint and the completion effect;
    // a key part just collected starts its flight.
    void UpdatePanel(const HudPanelData& data);
    void OnPlayButtonClick();
    // Opens the settings, which pause this level while they are open.
    void OnSettingsButtonClick();
    void OpenMoreGame();

    platform::Button* PlayButton() const { return m_playButton; }
    platform::Button* SettingsButton() const { return m_settingsButton; }
    bool IsPlayButtonShown() const;
    bool IsTapHintShown() const;
    // The hint's text as shown: how this level's colouring takes the finger.
    const platform::Text* TapHintText() const;
    bool IsRewardShown() const;
    bool IsKeyCollectedBackgroundShown() const;
    bool IsMoreGamesShown() const;
    int ShownKeyParts() const;
    // Key parts on their way to their icon.
    int FlyingKeyParts() const { return m_flyingKeyParts; }
    const platform::Text* LevelText() const { return m_levelText; }
    const platform::Text* CoinsText() const { return m_coinsText; }
    const platform::Text* RewardText() const { return m_rewardText; }
    const std::vector<platform::GameObject*>& KeyViewParts() const { return m_keyViewParts; }
    TutorialWidget* Tutorial() const { return m_tutorialWidget; }
    SkrivoLevelInfo* Level() const { return m_levelInfo.Get(); }

protected:
    void Awake() override;

private:
    using UIPanel::UpdatePanel;

    platform::Routine KeyPartFlight(platform::Ref<platform::GameObject> keyPart);
    void RevealKeyPart();
    void ShowCompletedFx(bool moveAway);
    void ShowTutorial(SecondPhaseStateType state);
    void ShowKeyParts(int32_t parts);
    // The coins the level in play has earned so far.
    int32_t LevelCoins() const;
    void ShowCoins(int32_t coins);
    SkrivoLevelInfo* CurrentLevel() const;
    void BindLevel(SkrivoLevelInfo* level);
    void ForgetLevel();

    // Set in the template.
    platform::GameObject* m_playButtonRoot = nullptr;
    platform::Button* m_playButton = nullptr;
    platform::GameObject* m_gengduo = nullptr;
    platform::Button* m_gengduoButton = nullptr;
    platform::GameObject* m_tapToPlayRoot = nullptr;
    LocalizedText* m_tapHintLabel = nullptr;
    ColoringCompletedFx* m_completedFx = nullptr;
    platform::Text* m_rewardText = nullptr;
    std::vector<platform::GameObject*> m_keyViewParts;
    platform::RectTransform* m_keyTag = nullptr;
    float m_keyPartFlyTime = 1.0f;
    platform::AnimationCurve m_partScaleCurve;
    platform::ParticleSystem* m_addPartFx = nullptr;
    platform::GameObject* m_keyCollectedBackground = nullptr;
    float m_nextItemOffset = 4.0f;
    float m_moveItemsTime = 1.0f;
    TutorialWidget* m_tutorialWidget = nullptr;
    platform::Text* m_levelText = nullptr;
    platform::Text* m_coinsText = nullptr;
    platform::Button* m_settingsButton = nullptr;

    // Injected.
    std::shared_ptr<platform::ILocalization> m_localization;
    std::shared_ptr<User> m_user;
    std::shared_ptr<GameDataModel> m_gameDataModel;
    std::shared_ptr<GameCoreDataModel> m_gameCoreData;
    std::shared_ptr<const CommonGameConfig> m_commonGameConfig;
    std::shared_ptr<platform::IPublisherAds> m_ads;
    std::shared_ptr<platform::IChannelSdk> m_channelSdk;
    LevelLoader* m_levelLoader = nullptr;

    // Run time.
    platform::Ref<SkrivoLevelInfo> m_levelInfo;
    bool m_instantStart = false;
    int m_flyingKeyParts = 0;
    int32_t m_shownCoins = -1;
    platform::Vec2 m_completedFxRest;
    SecondPhaseStateType m_phase = SecondPhaseStateType::None;
    // The tap hint has seen its level colouring: when that colouring stops, the hint goes.
    bool m_hintSawColouring = false;
};

}  // namespace skrivo
