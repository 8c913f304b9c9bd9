#include "meta_room/hud/hud_panel.h"

#include <string>

#include "game_flow/level_loader.h"
#include "meta_room/hud/settings_panel.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/services/localization.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"
#include "runner/level/skrivo_level_info.h"
#include "ui/ui_manager.h"

namespace skrivo {

namespace {

void SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

bool IsShown(const platform::GameObject* object) {
    return object != nullptr && object->IsActiveSelf();
}

}  // namespace

void HudPanel::Describe(platform::FieldList<HudPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_playButtonRoot", &HudPanel::m_playButtonRoot);
    fields.Add("m_playButton", &HudPanel::m_playButton);
    fields.Add("m_tapToPlayRoot", &HudPanel::m_tapToPlayRoot);
    fields.Add("m_completedFx", &HudPanel::m_completedFx);
    fields.Add("m_rewardText", &HudPanel::m_rewardText);
    fields.Add("m_keyViewParts", &HudPanel::m_keyViewParts);
    fields.Add("m_keyCollectedBackground", &HudPanel::m_keyCollectedBackground);
    fields.Add("m_levelText", &HudPanel::m_levelText);
    fields.Add("m_coinsText", &HudPanel::m_coinsText);
    fields.Add("m_settingsButton", &HudPanel::m_settingsButton);
}

void HudPanel::Inject(platform::Container& container) {
    UIPanel::Inject(container);
    m_localization = container.TryResolve<platform::ILocalization>();
    m_user = container.TryResolve<User>();
    m_gameDataModel = container.TryResolve<GameDataModel>();
    if (auto loader = container.TryResolve<LevelLoader>()) m_levelLoader = loader.get();
}

void HudPanel::Awake() {
    if (m_playButton != nullptr) {
        auto onPlay = platform::Delegate<void()>::Bind(this, &HudPanel::OnPlayButtonClick);
        m_playButton->OnClick -= onPlay;
        m_playButton->OnClick += onPlay;
    }
    if (m_settingsButton != nullptr) {
        auto onSettings = platform::Delegate<void()>::Bind(this, &HudPanel::OnSettingsButtonClick);
        m_settingsButton->OnClick -= onSettings;
        m_settingsButton->OnClick += onSettings;
    }
}

void HudPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UIPanel::Initialize(std::move(data));
    if (m_levelText != nullptr) {
        const int number = m_user ? m_user->Data().CurrentLevelIndex.Value() + 1 : 1;
        const std::string format =
            m_localization ? m_localization->Translate("level") : std::string("Level {0}");
        m_levelText->SetText(platform::Format(format, number));
    }
    if (m_gameDataModel) {
        Subscribe(m_gameDataModel->Data().KeyPartsCount,
                  [this](const int32_t& parts) { ShowKeyParts(parts); });
    }
    if (m_user) {
        Subscribe(m_user->CoinsCountReactive(), [this](const double& coins) { ShowCoins(coins); });
    }
    BindLevel(CurrentLevel());
}

SkrivoLevelInfo* HudPanel::CurrentLevel() const {
    return m_levelLoader != nullptr ? dynamic_cast<SkrivoLevelInfo*>(m_levelLoader->CurrentLevel()) : nullptr;
}

void HudPanel::BindLevel(SkrivoLevelInfo* level) {
    ForgetLevel();
    m_levelInfo = platform::Ref<SkrivoLevelInfo>(level);
    const std::optional<HudPanelData> record =
        level != nullptr ? level->HudData() : std::optional<HudPanelData>{};
    // Without a level yet (the level shows the HUD while it sets itself up), Tick binds it.
    if (level != nullptr) {
        level->OnHudUpdatedEvent().Add(
            platform::Delegate<void(const HudPanelData&)>::Bind(this, &HudPanel::Apply));
    }
    m_instantStart = record.has_value() && record->IsInstantStart;
    SetShown(m_tapToPlayRoot, false);
    SetShown(m_completedFx, false);
    SetShown(m_playButtonRoot, !m_instantStart);
    SetShown(m_keyCollectedBackground, false);
    if (record) Apply(*record);
}

void HudPanel::Tick() {
    UIPanel::Tick();
    // The next sub-level shows the HUD again while this one may still be going away: the
    // manager keeps this instance, so it takes up the new level here.
    SkrivoLevelInfo* current = CurrentLevel();
    if (current != nullptr && current != m_levelInfo.Get() && current->HudData().has_value()) {
        BindLevel(current);
        if (m_instantStart) OnPlayButtonClick();
    }
}

void HudPanel::ShowPanel(bool showInstance) {
    UIPanel::ShowPanel(showInstance);
    if (m_instantStart) OnPlayButtonClick();
}

void HudPanel::DeInitialize() {
    ForgetLevel();
    UIPanel::DeInitialize();
}

void HudPanel::ForgetLevel() {
    if (SkrivoLevelInfo* level = m_levelInfo.Get()) {
        level->OnHudUpdatedEvent().Remove(
            platform::Delegate<void(const HudPanelData&)>::Bind(this, &HudPanel::Apply));
    }
    m_levelInfo = {};
}

void HudPanel::Apply(const HudPanelData& data) {
    switch (data.SecondPhaseState) {
        case SecondPhaseStateType::None:
        case SecondPhaseStateType::Active:
            SetShown(m_completedFx, false);
            break;
        case SecondPhaseStateType::Completing:
        case SecondPhaseStateType::Changing:
            SetShown(m_completedFx, true);
            if (m_rewardText != nullptr) m_rewardText->SetText(platform::Format("+{0}", data.ColoringReward));
            break;
    }
    SetShown(m_tapToPlayRoot, data.SecondPhaseState == SecondPhaseStateType::Active);
    // The run has begun once the colouring phase is on; the play button has no place there.
    if (data.SecondPhaseState != SecondPhaseStateType::None) SetShown(m_playButtonRoot, false);
}

void HudPanel::OnPlayButtonClick() {
    if (!IsShown(m_playButtonRoot) && !m_instantStart) return;
    m_instantStart = false;
    SetShown(m_playButtonRoot, false);
    SkrivoLevelInfo* level = m_levelInfo.Get();
    if (level == nullptr) return;
    platform::Log::Info("HUD: play pressed, the run of '{0}' starts", level->GetGameObject()->GetName());
    level->StartMoving();
}

void HudPanel::OnSettingsButtonClick() {
    if (GetUIManager() == nullptr) return;
    GetUIManager()->ShowPanel(SettingsPanel::kPanelKey,
                              std::make_shared<SettingsPanelData>(m_levelInfo.Get()));
}

void HudPanel::ShowKeyParts(int32_t parts) {
    for (size_t i = 0; i < m_keyViewParts.size(); ++i)
        SetShown(m_keyViewParts[i], static_cast<int32_t>(i) < parts);
}

void HudPanel::ShowCoins(double coins) {
    if (m_coinsText != nullptr) m_coinsText->SetText(std::to_string(static_cast<long long>(coins)));
}

bool HudPanel::IsPlayButtonShown() const {
    return IsShown(m_playButtonRoot);
}
bool HudPanel::IsTapHintShown() const {
    return IsShown(m_tapToPlayRoot);
}
bool HudPanel::IsRewardShown() const {
    return IsShown(m_completedFx);
}

int HudPanel::ShownKeyParts() const {
    int shown = 0;
    for (const platform::GameObject* part : m_keyViewParts) shown += IsShown(part) ? 1 : 0;
    return shown;
}

}  // namespace skrivo
