/*
 * Runs the HUD of a level: it binds to the loader's current level, turns the records that level
 * sends into what is on screen, and starts the run. BindLevel is called from Initialize, and again
 * from Tick when the level has changed; ForgetLevel undoes the subscription. Records arrive in
 * UpdatePanel, which drives the hint, the reward effect, the tutorial hand and the flights of key
 * parts. An instant start is remembered in m_instantStart until the panel can act on it, while
 * coins are polled in every tick instead of being sent.
 */
#include "meta_room/hud/hud_panel.h"

#include <algorithm>
#include <string>

#include "colouring/coloring_completed_fx.h"
#include "framework/analytics/analytics_events.h"
#include "game_flow/game_core_module.h"
#include "game_flow/level_loader.h"
#include "meta_room/hud/settings_panel.h"
#include "meta_room/tutorial/tutorial_widget.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "platform/services/channel_sdk.h"
#include "platform/services/localization.h"
#include "platform/services/publisher_ads.h"
#include "platform/templates/fields.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player_data/user.h"
#include "runner/game_data/common_game_config.h"
#include "runner/game_data/game_data.h"
#include "runner/level/skrivo_level_info.h"
#include "ui/localized_text.h"
#include "ui/ui_manager.h"

namespace skrivo {

namespace {

// How long a revealed key icon takes to grow to its size.
constexpr float kPartAppearTime = 0.3f;
// The coin counter's punch when coins land: its peak scale and the time to reach it.
constexpr float kCoinsPunchScale = 1.2f;
// The colouring hint's texts.
constexpr const char* kTapHintKey = "hud_tap_to_colour";
constexpr const char* kAimHintKey = "hud_hold_to_aim";
constexpr float kCoinsPunchTime = 0.1f;
// Where the tutorial hand stands while colouring: slid up from the bottom edge, its fingertip
// on the picture, clear of the tap hint.
constexpr float kTutorialAnchorX = 0.5f;
constexpr float kTutorialOffset = 860.0f;

void SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Reads the object's own switch and not its parents', so an element can count as shown while the
// panel around it is off.
bool IsShown(const platform::GameObject* object) {
    return object != nullptr && object->IsActiveSelf();
}

// Removing before adding leaves one subscription however often this runs. It relies on delegates
// bound to the same object and method being equal.
void Wire(platform::Button* button, HudPanel* panel, void (HudPanel::*handler)()) {
    if (button == nullptr) return;
    auto delegate = platform::Delegate<void()>::Bind(panel, handler);
    button->OnClick -= delegate;
    button->OnClick += delegate;
}

// The level's HUD updates reach the record form of UpdatePanel.
platform::Delegate<void(const HudPanelData&)> RecordHandler(HudPanel* panel) {
    // UpdatePanel is overloaded, and the cast picks the form that takes a record. The delegate is
    // built anew for both Add and Remove, which match because the panel and the method are the
    // same.
    return platform::Delegate<void(const HudPanelData&)>::Bind(
        panel, static_cast<void (HudPanel::*)(const HudPanelData&)>(&HudPanel::UpdatePanel));
}

}  // namespace

void HudPanel::Describe(platform::FieldList<HudPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_playButtonRoot", &HudPanel::m_playButtonRoot);
    fields.Add("m_playButton", &HudPanel::m_playButton);
    fields.Add("m_gengduo", &HudPanel::m_gengduo);
    fields.Add("m_gengduoButton", &HudPanel::m_gengduoButton);
    fields.Add("m_tapToPlayRoot", &HudPanel::m_tapToPlayRoot);
    fields.Add("m_tapHintLabel", &HudPanel::m_tapHintLabel);
    fields.Add("m_completedFx", &HudPanel::m_completedFx);
    fields.Add("m_rewardText", &HudPanel::m_rewardText);
    fields.Add("m_keyViewParts", &HudPanel::m_keyViewParts);
    fields.Add("m_keyTag", &HudPanel::m_keyTag);
    fields.Add("m_keyPartFlyTime", &HudPanel::m_keyPartFlyTime);
    fields.Add("m_partScaleCurve", &HudPanel::m_partScaleCurve);
    fields.Add("m_addPartFx", &HudPanel::m_addPartFx);
    fields.Add("m_keyCollectedBackground", &HudPanel::m_keyCollectedBackground);
    fields.Add("m_nextItemOffset", &HudPanel::m_nextItemOffset);
    fields.Add("m_moveItemsTime", &HudPanel::m_moveItemsTime);
    fields.Add("m_tutorialWidget", &HudPanel::m_tutorialWidget);
    fields.Add("m_levelText", &HudPanel::m_levelText);
    fields.Add("m_coinsText", &HudPanel::m_coinsText);
    fields.Add("m_settingsButton", &HudPanel::m_settingsButton);
}

// Localization, the channel SDK and the level loader may be absent, and the code that uses them
// tests for null; the other services are used without a check. The loader is held by a plain
// pointer, so the panel does not own it.
void HudPanel::Inject(platform::Container& container) {
    UIPanel::Inject(container);
    m_localization = container.TryResolve<platform::ILocalization>();
    m_user = container.Resolve<User>();
    m_gameDataModel = container.Resolve<GameDataModel>();
    m_gameCoreData = container.Resolve<GameCoreDataModel>();
    m_commonGameConfig = container.Resolve<CommonGameConfig>();
    m_ads = container.Resolve<platform::IPublisherAds>();
    m_channelSdk = container.TryResolve<platform::IChannelSdk>();
    if (auto loader = container.TryResolve<LevelLoader>()) m_levelLoader = loader.get();
}

void HudPanel::Awake() {
    Wire(m_playButton, this, &HudPanel::OnPlayButtonClick);
    Wire(m_settingsButton, this, &HudPanel::OnSettingsButtonClick);
    Wire(m_gengduoButton, this, &HudPanel::OpenMoreGame);
    // The resting place is read here, before ShowCompletedFx can slide the effect away, and is
    // where the next completed picture puts it back.
    if (m_completedFx != nullptr) {
        if (auto* rect = m_completedFx->GetComponent<platform::RectTransform>())
            m_completedFxRest = rect->GetAnchoredPosition();
    }
}

void HudPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UIPanel::Initialize(std::move(data));
    if (m_levelText != nullptr) {
        // The stored index counts from zero: index 0 is shown as level 1, or "Level 1" when there
        // is no localization.
        const int number = m_user->Data().CurrentLevelIndex.Value() + 1;
        const std::string format =
            m_localization ? m_localization->Translate("level") : std::string("Level {0}");
        m_levelText->SetText(platform::Format(format, number));
    }
    // Icons are set from the saved count before the level is bound, because the record taken in
    // BindLevel may start a flight that ends by revealing one more icon.
    ShowKeyParts(m_gameDataModel->Data().KeyPartsCount.Value());
    ShowCoins(LevelCoins());
    SetShown(m_gengduo, m_channelSdk != nullptr && m_channelSdk->ChannelName() == platform::kChannel1007);
    if (m_channelSdk != nullptr) m_channelSdk->ShowBanner(platform::kBannerDefault);
    BindLevel(CurrentLevel());
}

// Gives null without a loader or a level, and also when the level is of another type.
SkrivoLevelInfo* HudPanel::CurrentLevel() const {
    return m_levelLoader != nullptr ? dynamic_cast<SkrivoLevelInfo*>(m_levelLoader->CurrentLevel()) : nullptr;
}

// Moves the panel to another level, or to none. The order matters: the old subscription goes
// first, then the elements are reset, and the record the level already holds is applied last,
// since a reset after it would wipe out what it shows.
void HudPanel::BindLevel(SkrivoLevelInfo* level) {
    ForgetLevel();
    m_levelInfo = platform::Ref<SkrivoLevelInfo>(level);
    const std::optional<HudPanelData> record =
        level != nullptr ? level->HudData() : std::optional<HudPanelData>{};
    // Without a level yet (the level shows the HUD while it sets itself up), Tick binds it.
    if (level != nullptr) {
        level->OnHudUpdatedEvent().Add(RecordHandler(this));
    }
    // Set before UpdatePanel sees the same record, so its own instant-start branch is not taken;
    // the start is left to ShowPanel, or to Tick when the level changes under a panel already in
    // use.
    m_instantStart = record.has_value() && record->IsInstantStart;
    SetShown(m_tapToPlayRoot, false);
    if (m_completedFx != nullptr) SetShown(m_completedFx->GetGameObject(), false);
    SetShown(m_playButtonRoot, !m_instantStart);
    SetShown(m_keyCollectedBackground, false);
    if (record) UpdatePanel(*record);
}

void HudPanel::Tick() {
    UIPanel::Tick();
    ShowCoins(LevelCoins());
    // The next sub-level shows the HUD again while this one may still be going away: the
    // manager keeps this instance, so it takes up the new level here.
    SkrivoLevelInfo* current = CurrentLevel();
    // A new level is taken up once it has a record; until then the panel stays with the old one.
    if (current != nullptr && current != m_levelInfo.Get() && current->HudData().has_value()) {
        BindLevel(current);
        // ShowPanel may already have run for the previous level, so the instant start of the new
        // one is triggered here.
        if (m_instantStart) OnPlayButtonClick();
    }
    // Colouring reports when it takes taps, not when it stops (the pencil case offer, the
    // level end): the hint follows the level's colouring itself.
    if (IsShown(m_tapToPlayRoot)) {
        SkrivoLevelInfo* level = m_levelInfo.Get();
        // The hint can come on a little before the level reports colouring. The flag therefore has
        // to see colouring once before its absence hides the hint: off, on, off hides it at the
        // second off. A missing or completed level hides it without that wait.
        const bool colouring = level != nullptr && level->IsColoring();
        if (colouring) {
            m_hintSawColouring = true;
        } else if (m_hintSawColouring || level == nullptr || level->IsLevelCompleted()) {
            SetShown(m_tapToPlayRoot, false);
        }
    }
}

void HudPanel::ShowPanel(bool showInstance) {
    UIPanel::ShowPanel(showInstance);
    // Starts the run that BindLevel held back until the panel was being shown.
    if (m_instantStart) OnPlayButtonClick();
}

void HudPanel::DeInitialize() {
    ForgetLevel();
    UIPanel::DeInitialize();
}

void HudPanel::ForgetLevel() {
    // The reference does not keep the level alive; if the level is already gone there is no event
    // left to unsubscribe from.
    if (SkrivoLevelInfo* level = m_levelInfo.Get()) {
        level->OnHudUpdatedEvent().Remove(RecordHandler(this));
    }
    m_levelInfo = {};
}

// Applies one record, either the first from BindLevel or a later one from the level's event.
// Visibility is set afresh from each record, so repeating one is harmless for the hint, but a
// record carrying a key part starts another flight.
void HudPanel::UpdatePanel(const HudPanelData& data) {
    // The level may ask for an instant start after this panel took its first record (the
    // upgrade panel closes while the HUD is being shown): the run starts once it is shown.
    if (data.IsInstantStart && !m_instantStart && IsShown(m_playButtonRoot)) {
        // The flag must be up before the click handler runs: the button is hidden on the next
        // line, and the handler accepts either a shown button or this flag. If the panel is still
        // in the Hide state, the flag waits for ShowPanel.
        m_instantStart = true;
        SetShown(m_playButtonRoot, false);
        if (State() != PanelState::Hide) OnPlayButtonClick();
    }
    switch (data.SecondPhaseState) {
        case SecondPhaseStateType::None:
        case SecondPhaseStateType::Active:
            if (m_completedFx != nullptr) SetShown(m_completedFx->GetGameObject(), false);
            break;
        case SecondPhaseStateType::Completing:
            // The effect is activated and put back in its resting place before its animation
            // starts.
            ShowCompletedFx(false);
            if (m_completedFx != nullptr) m_completedFx->ShowAnitaion(data.ColoringReward);
            break;
        case SecondPhaseStateType::Changing:
            ShowCompletedFx(true);
            break;
    }
    // A report that comes while the level is over or the HUD is going shows no hint.
    const SkrivoLevelInfo* level = m_levelInfo.Get();
    const bool levelGoes = (level != nullptr && level->IsLevelCompleted()) || State() == PanelState::Hiding;
    const bool hint = data.SecondPhaseState == SecondPhaseStateType::Active && !levelGoes;
    // The pencil gun is held and dragged; the tapping mode takes taps.
    if (hint && m_tapHintLabel != nullptr && level != nullptr)
        m_tapHintLabel->SetKey(level->IsPencilGunEnabled() ? kAimHintKey : kTapHintKey);
    SetShown(m_tapToPlayRoot, hint);
    // Each record restarts the watch kept in Tick, so a hint just switched on is not taken down
    // because an earlier colouring has ended.
    m_hintSawColouring = false;
    // The run has begun once the colouring phase is on; the play button has no place there.
    if (data.SecondPhaseState != SecondPhaseStateType::None) SetShown(m_playButtonRoot, false);
    ShowTutorial(data.SecondPhaseState);
    if (platform::GameObject* keyPart = data.CollectedKeyPart.Get()) {
        // Counted before the routine starts, because its early exit lowers the count again and may
        // be reached before StartRoutine returns.
        ++m_flyingKeyParts;
        StartRoutine(KeyPartFlight(platform::Ref<platform::GameObject>(keyPart)));
    }
}

// Shows the reward effect, either at rest or sliding off by m_nextItemOffset from where it stands.
void HudPanel::ShowCompletedFx(bool moveAway) {
    if (m_completedFx == nullptr) return;
    SetShown(m_completedFx->GetGameObject(), true);
    auto* rect = m_completedFx->GetComponent<platform::RectTransform>();
    if (rect == nullptr) return;
    platform::TweenEngine& tweens = platform::TweenSystem::Of(GetWorld());
    // A slide still running would go on writing the position and undo the reset below.
    tweens.KillTweensOf(rect);
    if (!moveAway) {
        rect->SetAnchoredPosition(m_completedFxRest);
        return;
    }
    // It leaves with the finished picture.
    const platform::Vec2 target = rect->GetAnchoredPosition() + platform::Vec2{m_nextItemOffset, 0.0f};
    // SetTarget is what lets KillTweensOf find this slide later. SetLink ties it to the life of
    // the rect, which both lambdas hold by plain pointer.
    tweens
        .To([rect] { return rect->GetAnchoredPosition(); },
            [rect](platform::Vec2 v) { rect->SetAnchoredPosition(v); }, target, m_moveItemsTime)
        .SetTarget(rect)
        .SetLink(rect)
        .SetEase(platform::Ease::InOutSine);
}

void HudPanel::ShowTutorial(SecondPhaseStateType state) {
    // Acts on a change of phase alone, so repeated records of one phase do not restart the hand.
    if (m_tutorialWidget == nullptr || state == m_phase) return;
    m_phase = state;
    if (state == SecondPhaseStateType::Active) {
        const TutorialHandType hand =
            m_commonGameConfig->pencilGunEnabled ? TutorialHandType::Infinity : TutorialHandType::Tap;
        m_tutorialWidget->EnablePanel(
            hand, TutorialDisplayData::FromBottomToTop(kTutorialAnchorX, kTutorialOffset));
    } else if (m_tutorialWidget->IsUpdating() || m_tutorialWidget->CommandsQueue().IsPlaying()) {
        m_tutorialWidget->DisablePanel();
    }
}

// Carries a collected part from the scene to the key icon while shrinking it, then destroys it and
// reveals the icon. The part is held by a reference because it can be destroyed during the waits
// between frames.
platform::Routine HudPanel::KeyPartFlight(platform::Ref<platform::GameObject> keyPart) {
    platform::Camera* camera = platform::Camera::Main(GetWorld());
    platform::GameObject* part = keyPart.Get();
    if (camera == nullptr || m_keyTag == nullptr || part == nullptr) {
        // Nothing to fly with: the icon appears at once.
        if (part != nullptr) GetWorld().Destroy(part);
        --m_flyingKeyParts;
        RevealKeyPart();
        co_return;
    }
    const platform::Vec3 start = part->GetTransform().GetPosition();
    // The icon's place on screen, fixed for the flight; the world point under it follows the
    // moving camera, at the depth the part started from.
    const platform::Rect tag = m_keyTag->GetScreenRect();
    const platform::Vec3 viewport = camera->ScreenToViewportPoint(
        {tag.x + tag.width * 0.5f, tag.y + tag.height * 0.5f, camera->WorldToViewportPoint(start).z});
    float elapsed = 0.0f;
    while (elapsed < m_keyPartFlyTime) {
        co_await platform::NextFrame();
        // Both are fetched again after the wait, as either may have gone in the meantime. Leaving
        // the loop early still reaches the lines after it, so the count goes down and the icon
        // appears.
        part = keyPart.Get();
        camera = platform::Camera::Main(GetWorld());
        if (part == nullptr || camera == nullptr) break;
        elapsed += GetWorld().GetTime().DeltaTime();
        // With a fly time of 0.5 and 0.125 seconds elapsed, t is 0.25: the part is a quarter of
        // the way along at scale 0.75. The last frame may overshoot, say to 1.04, so the position
        // is clamped to the target and the scale to 0.
        const float t = m_keyPartFlyTime > 0.0f ? elapsed / m_keyPartFlyTime : 1.0f;
        const platform::Vec3 target = camera->ViewportToWorldPoint(viewport);
        // Measured from the fixed start and not from the last position, so the part still arrives
        // on the icon when the camera moves the target.
        part->GetTransform().SetPosition(start + (target - start) * std::clamp(t, 0.0f, 1.0f));
        const float scale = std::max(0.0f, 1.0f - t);
        part->GetTransform().SetLocalScale({scale, scale, scale});
    }
    if (platform::GameObject* done = keyPart.Get()) GetWorld().Destroy(done);
    --m_flyingKeyParts;
    RevealKeyPart();
}

// Pops in the icon of the newest part, worked out from the saved counters and not from the part
// that flew.
void HudPanel::RevealKeyPart() {
    const GameData& data = m_gameDataModel->Data();
    // With two parts saved the newest is icon 1. A count of 0 gives -1, which the range check
    // below rejects unless a key has just been completed.
    int32_t icon = data.KeyPartsCount.Value() - 1;
    if (data.KeyPartsCount.Value() == 0 && data.KeysCount > 0) {
        // The part just collected completed a key.
        icon = m_commonGameConfig->maxKeyParts - 1;
        SetShown(m_keyCollectedBackground, true);
    }
    if (icon < 0 || icon >= static_cast<int32_t>(m_keyViewParts.size()) || m_keyViewParts[icon] == nullptr)
        return;
    platform::GameObject* part = m_keyViewParts[static_cast<size_t>(icon)];
    part->SetActive(true);
    platform::Transform& transform = part->GetTransform();
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    platform::TweenHandle grow = platform::DoScale(transform, 1.0f, kPartAppearTime);
    // A curve from the template takes precedence; without one the icon overshoots slightly and
    // settles.
    if (m_partScaleCurve.Empty()) {
        grow.SetEase(platform::Ease::OutBack);
    } else {
        grow.SetEase(m_partScaleCurve);
    }
    if (m_addPartFx != nullptr) m_addPartFx->Play();
}

void HudPanel::OnPlayButtonClick() {
    // Serves the button and the instant start alike, so one of the two must hold. Both are cleared
    // straight away, which makes a second call return here and keeps the run from being started
    // twice.
    if (!IsShown(m_playButtonRoot) && !m_instantStart) return;
    m_instantStart = false;
    SetShown(m_playButtonRoot, false);
    SkrivoLevelInfo* level = m_levelInfo.Get();
    if (level == nullptr) return;
    platform::Log::Info("HUD: play pressed, the run of '{0}' starts", level->GetGameObject()->GetName());
    level->StartMoving();
    platform::DesignEvent stage;
    stage.sort = std::string(design_events::kSortStage);
    stage.type = std::string(design_events::kTypeEnter);
    // Reported counting from one, as in the level label: index 4 is sent as "5".
    stage.position = std::to_string(m_user->Data().CurrentLevelIndex.Value() + 1);
    m_ads->LogDesignEvent(stage);
}

void HudPanel::OnSettingsButtonClick() {
    if (GetUIManager() == nullptr) return;
    GetUIManager()->ShowPanel(SettingsPanel::kPanelKey,
                              std::make_shared<SettingsPanelData>(m_levelInfo.Get()));
}

void HudPanel::OpenMoreGame() {
    if (m_channelSdk != nullptr) m_channelSdk->OpenMoreGames();
}

// Sets the icons without animation: for 2, icons 0 and 1 are on and the rest off; 0 turns them all
// off.
void HudPanel::ShowKeyParts(int32_t parts) {
    for (size_t i = 0; i < m_keyViewParts.size(); ++i)
        SetShown(m_keyViewParts[i], static_cast<int32_t>(i) < parts);
}

int32_t HudPanel::LevelCoins() const {
    // No result yet counts as 0, and a loss is shown as 0 too. ShowCoins depends on this floor, as
    // it reads a negative m_shownCoins as nothing shown yet.
    return m_gameCoreData->Result ? std::max(0, m_gameCoreData->Result->SoftMoneyProfit) : 0;
}

void HudPanel::ShowCoins(int32_t coins) {
    if (coins == m_shownCoins) return;
    // The first value appears without a punch. After that, 40 to 45 punches, while 45 to 0 just
    // changes the text.
    const bool rises = m_shownCoins >= 0 && coins > m_shownCoins;
    m_shownCoins = coins;
    if (m_coinsText == nullptr) return;
    m_coinsText->SetText(std::to_string(coins));
    // A short punch, so that a coin or a reward is seen to land in the counter.
    if (rises) {
        platform::Transform& number = m_coinsText->GetGameObject()->GetTransform();
        // Coins may land faster than a punch lasts. Without the kill and the reset to 1, a new
        // punch would start from a half-grown number and return to that size.
        platform::KillTweensOf(number);
        number.SetLocalScale(platform::Vec3{1.0f, 1.0f, 1.0f});
        // Two yoyo loops go up to 1.2 in 0.1 seconds and back to 1 in another 0.1.
        platform::DoScale(number, kCoinsPunchScale, kCoinsPunchTime).SetLoops(2, platform::LoopType::Yoyo);
    }
}

bool HudPanel::IsPlayButtonShown() const {
    return IsShown(m_playButtonRoot);
}
bool HudPanel::IsTapHintShown() const {
    return IsShown(m_tapToPlayRoot);
}
const platform::Text* HudPanel::TapHintText() const {
    return m_tapHintLabel != nullptr ? m_tapHintLabel->GetComponent<platform::Text>() : nullptr;
}
bool HudPanel::IsRewardShown() const {
    return m_completedFx != nullptr && IsShown(m_completedFx->GetGameObject());
}
bool HudPanel::IsKeyCollectedBackgroundShown() const {
    return IsShown(m_keyCollectedBackground);
}
bool HudPanel::IsMoreGamesShown() const {
    return IsShown(m_gengduo);
}

// Counts the icons switched on, including one still growing; a part in flight is not counted until
// its icon is revealed.
int HudPanel::ShownKeyParts() const {
    int shown = 0;
    for (const platform::GameObject* part : m_keyViewParts) shown += IsShown(part) ? 1 : 0;
    return shown;
}

}  // namespace skrivo
