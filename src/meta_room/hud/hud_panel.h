#pragma once
// The panel shown during a level. Before the run it offers the big play button; while the run
// goes it shows the level number, the key parts collected so far and the coins; while the
// colouring accepts input it shows the tap hint, and the reward when a picture is finished.
// It follows the current level controller's HUD record (SkrivoLevelInfo::HudData) and each
// update of it.

#include <memory>
#include <vector>

#include "platform/core/events.h"
#include "platform/scene/ref.h"
#include "runner/level/hud_panel_data.h"
#include "ui/ui_panel.h"

namespace platform {
class Button;
class GameObject;
class ILocalization;
class Text;
}  // namespace platform

namespace skrivo {

class GameDataModel;
class LevelLoader;
class SkrivoLevelInfo;
class User;

class HudPanel : public UIPanel {
public:
    static void Describe(platform::FieldList<HudPanel>& fields);

    void Inject(platform::Container& container) override;
    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;
    void ShowPanel(bool showInstance = false) override;
    void DeInitialize() override;
    void Tick() override;

    // Applies one HUD record: the colouring phase decides the hint and the reward card.
    void Apply(const HudPanelData& data);
    void OnPlayButtonClick();
    // Opens the settings, which pause this level while they are open.
    void OnSettingsButtonClick();

    platform::Button* PlayButton() const { return m_playButton; }
    platform::Button* SettingsButton() const { return m_settingsButton; }
    bool IsPlayButtonShown() const;
    bool IsTapHintShown() const;
    bool IsRewardShown() const;
    int ShownKeyParts() const;
    const platform::Text* LevelText() const { return m_levelText; }
    const platform::Text* CoinsText() const { return m_coinsText; }
    const platform::Text* RewardText() const { return m_rewardText; }
    SkrivoLevelInfo* Level() const { return m_levelInfo.Get(); }

protected:
    void Awake() override;

private:
    void ShowKeyParts(int32_t parts);
    void ShowCoins(double coins);
    SkrivoLevelInfo* CurrentLevel() const;
    void BindLevel(SkrivoLevelInfo* level);
    void ForgetLevel();

    platform::GameObject* m_playButtonRoot = nullptr;
    platform::Button* m_playButton = nullptr;
    platform::GameObject* m_tapToPlayRoot = nullptr;
    platform::GameObject* m_completedFx = nullptr;
    platform::Text* m_rewardText = nullptr;
    std::vector<platform::GameObject*> m_keyViewParts;
    platform::GameObject* m_keyCollectedBackground = nullptr;
    platform::Text* m_levelText = nullptr;
    platform::Text* m_coinsText = nullptr;
    platform::Button* m_settingsButton = nullptr;

    std::shared_ptr<platform::ILocalization> m_localization;
    std::shared_ptr<User> m_user;
    std::shared_ptr<GameDataModel> m_gameDataModel;
    LevelLoader* m_levelLoader = nullptr;
    platform::Ref<SkrivoLevelInfo> m_levelInfo;
    bool m_instantStart = false;
};

}  // namespace skrivo
