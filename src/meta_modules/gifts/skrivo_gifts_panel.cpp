/*
 * Runs the gift panel from the choice of an open button to the payout of what came out of the box.
 * ShowButtons wires one way to open, and OnGiftOpened then splits by gift type: a skin is handed
 * over at once and may be followed by an epic upgrade, while coins wait in m_currentCoinsCurrency
 * until the player doubles back or converts them. m_convertPencilRewardConfig and
 * m_currentCoinsCurrency also serve as the "offer still pending" marks that the rewarded video
 * callbacks test, so they must be cleared when an offer is settled. Skins end in Finish, coins in
 * PayCoins.
 */
#include "meta_modules/gifts/skrivo_gifts_panel.h"

#include <any>
#include <cmath>

#include "colouring/i_coloring_manager.h"
#include "framework/ads/ads_interface.h"
#include "framework/analytics/analytics.h"
#include "framework/audio/audio_manager_interface.h"
#include "game_flow/game_core_module.h"
#include "meta_modules/gifts/gifts_data_model.h"
#include "meta_modules/gifts/pencil_gift_config.h"
#include "platform/animation/animator.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/wait.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"
#include "runner/game_data/pencil_item.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/pencils/pencil_reward_config.h"

namespace skrivo {

void SkrivoGiftsPanel::Describe(platform::FieldList<SkrivoGiftsPanel>& fields) {
    fields.Inherit<GiftsPanel>();
    fields.Add("m_openForKeyButton", &SkrivoGiftsPanel::m_openForKeyButton);
    fields.Add("m_openForKeyButtonAnimator", &SkrivoGiftsPanel::m_openForKeyButtonAnimator);
    fields.Add("m_continueButton", &SkrivoGiftsPanel::m_continueButton);
    fields.Add("m_continueButtonAnimator", &SkrivoGiftsPanel::m_continueButtonAnimator);
    fields.Add("m_convertPencilButton", &SkrivoGiftsPanel::m_convertPencilButton);
    fields.Add("m_convertPencilButtonAnimator", &SkrivoGiftsPanel::m_convertPencilButtonAnimator);
    fields.Add("m_convertCoinsButton", &SkrivoGiftsPanel::m_convertCoinsButton);
    fields.Add("m_convertCoinsButtonAnimator", &SkrivoGiftsPanel::m_convertCoinsButtonAnimator);
    fields.Add("m_cancelConvertCoinsButton", &SkrivoGiftsPanel::m_cancelConvertCoinsButton);
    fields.Add("m_cancelConvertCoinsButtonAnimator", &SkrivoGiftsPanel::m_cancelConvertCoinsButtonAnimator);
    fields.Add("m_coinsRewardCount", &SkrivoGiftsPanel::m_coinsRewardCount);
    fields.Add("m_epicCoinsRewardCount", &SkrivoGiftsPanel::m_epicCoinsRewardCount);
}

// The game data and gift data are resolved as required; the services fetched with TryResolve may
// be null. The level result model and the audio manager are therefore tested before use, while the
// epic config gets a default object so that later code can dereference it without a check.
void SkrivoGiftsPanel::Inject(platform::Container& container) {
    GiftsPanel::Inject(container);
    m_gameData = container.Resolve<GameDataModel>();
    m_gameDataModel = container.TryResolve<GameCoreDataModel>();
    m_giftDataModel = container.Resolve<GiftDataModel>();
    m_epicPencilsConfig = container.TryResolve<EpicPencilsConfig>();
    if (!m_epicPencilsConfig) m_epicPencilsConfig = std::make_shared<EpicPencilsConfig>();
    m_audioManager = container.TryResolve<IAudioManager>();
}

// A new button of this panel belongs in this list with its animator, and also in the list that
// ShowButtons hides, which is kept separately.
std::vector<GiftsPanel::ButtonParts> SkrivoGiftsPanel::AllButtons() const {
    std::vector<ButtonParts> buttons = GiftsPanel::AllButtons();
    buttons.push_back({m_openForKeyButton, m_openForKeyButtonAnimator});
    buttons.push_back({m_continueButton, m_continueButtonAnimator});
    buttons.push_back({m_convertPencilButton, m_convertPencilButtonAnimator});
    buttons.push_back({m_convertCoinsButton, m_convertCoinsButtonAnimator});
    buttons.push_back({m_cancelConvertCoinsButton, m_cancelConvertCoinsButtonAnimator});
    return buttons;
}

// Both pending offers are dropped before the base shows the panel, so an offer left from an
// earlier showing can't be taken up by a late callback.
void SkrivoGiftsPanel::ShowPanel(bool showInstance) {
    DeInitializeLevelColouring();
    m_currentCoinsCurrency.reset();
    m_convertPencilRewardConfig = nullptr;
    GiftsPanel::ShowPanel(showInstance);
}

// Shuts down the colouring of the level just played, if the game result carries one. Each missing
// link (no model, no result, no "level_info", no manager) ends the call quietly.
void SkrivoGiftsPanel::DeInitializeLevelColouring() {
    if (!m_gameDataModel || !m_gameDataModel->Result) return;
    const auto& otherArgs = m_gameDataModel->Result->OtherArgs;
    auto found = otherArgs.find("level_info");
    if (found == otherArgs.end()) return;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. It matches
    // only if the entry was stored as exactly SkrivoLevelInfo*, hence the two null tests on the
    // next line.
    SkrivoLevelInfo* const* level = std::any_cast<SkrivoLevelInfo*>(&found->second);
    IColoringManager* coloring = level != nullptr && *level != nullptr ? (*level)->ColoringManager() : nullptr;
    if (coloring == nullptr) return;
    coloring->DeInitialize();
    coloring->GetGameObject()->SetActive(false);
}

// The coin amount is hidden first so that the number of a previous coin gift doesn't stay up
// beside the next prize.
void SkrivoGiftsPanel::RestartPrizeScale() {
    ShowCoinsAmount(false);
    GiftsPanel::RestartPrizeScale();
}

// Offers exactly one way to open, in the order free, key, video again, video. With a free gift and
// 2 keys the free button wins and the keys are kept; with no free gift and 2 keys the key button
// shows, whatever `again` says.
void SkrivoGiftsPanel::ShowButtons(bool again, bool withCloseDelay) {
    m_showButtonsIsAgain = again;
    m_withShowCloseBtnDelay = withCloseDelay;
    for (platform::Button* button : {m_openForKeyButton, m_openAgainButton, m_openFreeButton, m_openButton,
                                     m_continueButton, m_convertPencilButton, m_convertCoinsButton,
                                     m_cancelConvertCoinsButton}) {
        HideButton(button);
    }
    GiftsModule* module = Module();
    if (module != nullptr && module->IsCurrentFreeItem()) {
        // The cast to GiftsPanel* is needed because ShowButton deduces one type from both the
        // object and the method pointer, and OnOpenFreeClick belongs to the base.
        ShowButton(m_openFreeButton, m_openFreeButtonAnimator, static_cast<GiftsPanel*>(this),
                   &GiftsPanel::OnOpenFreeClick);
        if (m_openFreeButtonText != nullptr) m_openFreeButtonText->SetText(again ? kOneMoreText : kOpenText);
    } else if (m_gameData->Data().KeysCount > 0) {
        ShowButton(m_openForKeyButton, m_openForKeyButtonAnimator, this, &SkrivoGiftsPanel::OnOpenForKeyClick);
    } else if (again) {
        ShowButton(m_openAgainButton, m_openAgainButtonAnimator, static_cast<GiftsPanel*>(this),
                   &GiftsPanel::OnOpenClick);
    } else {
        ShowButton(m_openButton, m_openButtonAnimator, static_cast<GiftsPanel*>(this), &GiftsPanel::OnOpenClick);
    }
    RestartCloseButtonRoutine(withCloseDelay);
}

// One opening uses up the whole key count: 3 keys become 0, not 2. The count is saved before the
// box opens, so leaving during the animation doesn't bring the keys back.
void SkrivoGiftsPanel::OnOpenForKeyClick() {
    m_gameData->Data().KeysCount = 0;
    m_gameData->Save();
    OnOpenFreeClick();
}

void SkrivoGiftsPanel::OnVideoStarted() {
    if (m_audioManager) m_audioManager->PlayMusic("", kMusicFadeSeconds);
}

void SkrivoGiftsPanel::OnVideoClosed() {
    if (m_audioManager) m_audioManager->PlayMusic(kMusicName, kMusicFadeSeconds);
}

// Decides what the opened box gives. A skin is added to the user here, but coins are only offered,
// and are credited once the player picks a button.
void SkrivoGiftsPanel::OnGiftOpened() {
    GiftsModule* module = Module();
    // The shared pointer keeps the configuration alive for the whole method, as `skin` below
    // refers into it even after the gift list has moved on.
    const std::shared_ptr<const RewardConfig> gift = module != nullptr ? module->GetCurrentGiftConfig() : nullptr;
    if (!gift) {
        platform::Log::Error("SkrivoGiftsPanel: a box opened with no gift to give; the panel closes");
        Finish(false);
        return;
    }
    if (m_currentGift->openEffect != nullptr) {
        m_currentGift->openEffect->Stop(true);
        m_currentGift->openEffect->Play();
    }
    if (const auto* coins = dynamic_cast<const CoinsRewardConfig*>(gift.get())) {
        OfferCoins(coins->m_value);
        return;
    }
    const auto* pencil = dynamic_cast<const PencilGiftConfig*>(gift.get());
    if (pencil == nullptr) {
        platform::Log::Error("SkrivoGiftsPanel: the gift '{0}' is neither a pencil skin nor coins; it is skipped",
                             gift->ToString());
        // The list still moves past a gift of unknown type; otherwise the index would keep
        // pointing at it.
        MoveGiftListOn();
        Finish(true);
        return;
    }
    const PencilRewardConfig& skin = pencil->Config;
    const EpicPencilsConfig::EpicPencilItem* epic = m_epicPencilsConfig->GetEpicItem(skin.ColorType);
    // Once the user owns the epic pencil of this colour, a skin of that colour is replaced by the
    // alternative coins, and the skin itself is not added.
    const bool ownsEpic = epic != nullptr && m_user->GetItem(epic->Config.Id) != nullptr;
    if (epic != nullptr && ownsEpic) {
        OfferCoins(epic->AlternativeCoinsReward);
        return;
    }
    // If the gift is itself the epic pencil, there is nothing to upgrade to and the panel goes
    // straight to the continue button.
    const bool offerEpic = epic != nullptr && epic->Config.Id != skin.Id;
    GiveSkin(skin, true);
    SendGiftCollect(skin.Id, 1.0);
    m_convertPencilRewardConfig = offerEpic ? &epic->Config : nullptr;
    // A "hide" trigger that was set but not yet consumed could otherwise hide the reward right
    // after "show".
    ResetRewardTrigger("hide");
    TriggerReward("show");
    if (offerEpic) {
        ShowPencilUpgradeOffer(true);
    } else {
        Finish(true);
    }
}

// Adds the skin, equips it and shows its model. `count` moves the gift list on; it is false for an
// epic upgrade, because the original skin has already counted for that gift.
void SkrivoGiftsPanel::GiveSkin(const PencilRewardConfig& skin, bool count) {
    m_user->AddItem(skin.GetRewardItem(), false, false);
    // Keeps one equipped skin per colour: a new red skin unequips other red ones and leaves blue
    // ones alone.
    for (const auto& owned : m_user->GetItems<PencilItem>()) {
        if (owned->GetColorType() == skin.ColorType && owned->Id() != skin.Id && m_user->IsEquippedItem(*owned)) {
            m_user->UnequipItem(owned->Id().value_or(std::string()));
        }
    }
    if (const std::shared_ptr<IItem> owned = m_user->GetItem(skin.Id); owned && !m_user->IsEquippedItem(*owned)) {
        m_user->EquipItem(skin.Id, false);
    }
    m_user->Save();
    if (count) MoveGiftListOn();
    if (m_currentGift->reward3DObject != nullptr) m_currentGift->reward3DObject->ShowPencil(skin);
}

// The index is one-based: with 0 gifts opened it reports 1, and it also reports 1 without a
// module.
void SkrivoGiftsPanel::SendGiftCollect(const std::string& id, double value) {
    GiftsModule* module = Module();
    m_analytics->CustomEvent("gift_collect",
                             AnalyticsParameters()
                                 .Set("index", (module != nullptr ? module->OpenedGiftsCount() : 0) + 1)
                                 .Set("id", id)
                                 .Set("value", value));
}

// A gift should pass here once: skins through GiveSkin, coins through PayCoins, skipped gifts
// directly from OnGiftOpened. Saving at once keeps the position across sessions.
void SkrivoGiftsPanel::MoveGiftListOn() {
    ++m_giftDataModel->Data().GiftConfigIndex;
    m_giftDataModel->Save();
}

// Nothing is credited or counted yet; the amount waits in m_currentCoinsCurrency. The text is
// rounded but the stored amount isn't, so 49.6 shows as 50 and still pays 49.6.
void SkrivoGiftsPanel::OfferCoins(double amount) {
    m_currentCoinsCurrency = std::make_shared<CoinsCurrency>(amount);
    if (m_coinsRewardCount != nullptr) {
        m_coinsRewardCount->SetText(platform::Format("{0}", static_cast<int64_t>(std::llround(amount))));
    }
    ShowCoinsAmount(true);
    if (m_currentGift->reward3DObject != nullptr) m_currentGift->reward3DObject->ShowCoins();
    ResetRewardTrigger("hide");
    TriggerReward("show");
    ShowCoinUpgradeOffer(true);
}

// The original skin is already owned at this point, so closing the panel merely declines the
// upgrade.
void SkrivoGiftsPanel::ShowPencilUpgradeOffer(bool withDelay) {
    HideAllButtons();
    ShowButton(m_convertPencilButton, m_convertPencilButtonAnimator, this, &SkrivoGiftsPanel::OnConvertPencilClick);
    RestartCloseButtonRoutine(withDelay);
}

void SkrivoGiftsPanel::OnConvertPencilClick() {
    HideAllButtons();
    OnVideoStarted();
    // The video can outlast the panel, so the callbacks test `alive` before touching a member.
    const platform::Ref<UIPanel> alive(this);
    m_ads->TryShowRewardedVideo(
        [this, alive] {
            if (!alive) return;
            OnVideoClosed();
            // The offer returns only if the reward hasn't been granted, since granting it clears
            // the pending configuration.
            if (m_convertPencilRewardConfig != nullptr) ShowPencilUpgradeOffer(true);
        },
        nullptr,
        [this, alive] {
            if (!alive || m_convertPencilRewardConfig == nullptr) return;
            StopCloseButtonRoutine();
            PlayEpicEffect();
            if (m_currentGift->reward3DObject != nullptr) m_currentGift->reward3DObject->ClearModel();
            // The reference is taken before the pointer is cleared. It stays valid because the
            // object belongs to m_epicPencilsConfig, not to the pointer.
            const PencilRewardConfig& epic = *m_convertPencilRewardConfig;
            m_convertPencilRewardConfig = nullptr;
            GiveSkin(epic, false);
            SendGiftCollect(epic.Id, 1.0);
            Finish(true);
        },
        [this, alive](const std::string&) {
            if (alive && m_convertPencilRewardConfig != nullptr) ShowPencilUpgradeOffer(false);
        },
        kConvertPlacement);
}

// Here the cancel button is the way to take the coins unconverted. It appears m_closeBtnShowDelay
// seconds later with a delay, or without a wait when the offer comes back after a failed video.
void SkrivoGiftsPanel::ShowCoinUpgradeOffer(bool withDelay) {
    HideAllButtons();
    if (m_epicCoinsRewardCount != nullptr) {
        m_epicCoinsRewardCount->SetText(platform::Format(kConvertCoinsText, m_epicPencilsConfig->EpicCoinsReward()));
    }
    ShowButton(m_convertCoinsButton, m_convertCoinsButtonAnimator, this, &SkrivoGiftsPanel::OnConvertCoinsClick);
    if (m_cancelConvertCoinsButton != nullptr) {
        auto take = platform::Delegate<void()>::Bind(this, &SkrivoGiftsPanel::OnCancelConvertCoinsClick);
        // Removing the handler before adding it keeps a single connection when the offer is shown
        // repeatedly. The wiring has to follow HideAllButtons, which disconnects handlers.
        m_cancelConvertCoinsButton->OnClick -= take;
        m_cancelConvertCoinsButton->OnClick += take;
    }
    StopRoutineHandle(m_cancelButtonRoutine);
    m_cancelButtonRoutine = StartRoutine(CancelButtonAfter(withDelay ? m_closeBtnShowDelay : 0.0f));
}

platform::Routine SkrivoGiftsPanel::CancelButtonAfter(float delay) {
    if (delay > 0.0f) co_await platform::WaitForSeconds(delay);
    if (m_cancelConvertCoinsButton == nullptr) co_return;
    m_cancelConvertCoinsButton->GetGameObject()->SetActive(true);
    if (m_cancelConvertCoinsButtonAnimator != nullptr) {
        m_cancelConvertCoinsButtonAnimator->SetBool("isUp", false);
        m_cancelConvertCoinsButtonAnimator->SetTrigger("reset");
    }
    m_cancelConvertCoinsButton->SetInteractable(true);
}

void SkrivoGiftsPanel::OnConvertCoinsClick() {
    HideAllButtons();
    StopRoutineHandle(m_cancelButtonRoutine);
    OnVideoStarted();
    const platform::Ref<UIPanel> alive(this);
    m_ads->TryShowRewardedVideo(
        [this, alive] {
            if (!alive) return;
            OnVideoClosed();
            if (m_currentCoinsCurrency) ShowCoinUpgradeOffer(true);
        },
        nullptr,
        [this, alive] {
            if (!alive || !m_currentCoinsCurrency) return;
            StopRoutineHandle(m_cancelButtonRoutine);
            ShowCoinsAmount(false);
            PlayEpicEffect();
            if (m_currentGift->reward3DObject != nullptr) m_currentGift->reward3DObject->ClearModel();
            // The epic amount replaces the original coins rather than adding to them, while
            // analytics receives the original value.
            PayCoins(m_epicPencilsConfig->EpicCoinsReward(), m_currentCoinsCurrency->Value());
        },
        [this, alive](const std::string&) {
            if (alive && m_currentCoinsCurrency) ShowCoinUpgradeOffer(false);
        },
        kConvertPlacement);
}

void SkrivoGiftsPanel::OnCancelConvertCoinsClick() {
    if (!m_currentCoinsCurrency) return;
    HideAllButtons();
    StopRoutineHandle(m_cancelButtonRoutine);
    if (m_currentGift->reward3DObject != nullptr) m_currentGift->reward3DObject->ClearModel();
    ShowCoinsAmount(false);
    PayCoins(m_currentCoinsCurrency->Value(), m_currentCoinsCurrency->Value());
}

// Settles the coin offer. Clearing the pending currency first turns later callbacks and cancel
// clicks into no-ops; both amounts arrive by value, so the reset doesn't affect them.
void SkrivoGiftsPanel::PayCoins(double amount, double reportedValue) {
    m_currentCoinsCurrency.reset();
    const platform::Ref<UIPanel> alive(this);
    // The landing only closes the panel. The coins are credited and saved below without waiting
    // for the flight, so the payout doesn't depend on the animation finishing.
    FlyCoins(amount, [this, alive] {
        if (alive) CloseWithAnimation();
    });
    m_user->AddItem(std::make_shared<CoinsCurrency>(amount), true, true);
    m_user->Save();
    SendGiftCollect(CoinsCurrency::kId, reportedValue);
    MoveGiftListOn();
}

// Ends a gift that has no coins to fly: either closes at once, or brings up the continue button
// after kContinueDelay seconds. An earlier wait is stopped first so that two can't run together.
void SkrivoGiftsPanel::Finish(bool withButton) {
    HideAllButtons();
    StopRoutineHandle(m_continueRoutine);
    if (!withButton) {
        CloseWithAnimation();
        return;
    }
    m_continueRoutine = StartRoutine(ContinueAfter(kContinueDelay));
}

platform::Routine SkrivoGiftsPanel::ContinueAfter(float delay) {
    co_await platform::WaitForSeconds(delay);
    ShowButton(m_continueButton, m_continueButtonAnimator, this, &SkrivoGiftsPanel::OnContinueClick);
}

void SkrivoGiftsPanel::PlayEpicEffect() {
    if (m_currentGift->epicEffect == nullptr) return;
    // Stopping first makes an effect that is still running start again from the beginning.
    m_currentGift->epicEffect->Stop(true);
    m_currentGift->epicEffect->Play();
}

void SkrivoGiftsPanel::ShowCoinsAmount(bool shown) {
    if (m_coinsRewardCount != nullptr) m_coinsRewardCount->GetGameObject()->SetActive(shown);
}

// Takes the handle by reference and empties it, so repeated calls are harmless and a stopped
// routine isn't stopped twice.
void SkrivoGiftsPanel::StopRoutineHandle(platform::RoutineHandle& handle) {
    if (handle) StopRoutine(handle);
    handle = {};
}

}  // namespace skrivo
