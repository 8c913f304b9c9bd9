/*
 * Runs the gift opening screen. ShowPanel prepares the first box and its buttons; a tap opens the
 * box directly when the entry is free, or after a rewarded video otherwise. OnGiftOpened shows the
 * reward and has the module pay it, and after a delay or a coin flight CheckNextGift either offers
 * another opening or closes the panel. Callbacks that can arrive late hold a Ref to the panel and
 * test it first. m_currentGift must be set before the box helpers run, as they act on it.
 */
#include "meta_modules/gifts/gifts_panel.h"

#include "meta_modules/gifts/pencil_gift_config.h"

#include "framework/ads/ads_interface.h"
#include "framework/analytics/analytics.h"
#include "framework/asset_provider/assets_provider.h"
#include "framework/coins/coins_awaiter.h"
#include "framework/coins/coins_panel.h"
#include "framework/modules/modules_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/asset.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/core/signal_bus.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "player_data/rewards_resources.h"
#include "player_data/user.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"

namespace skrivo {

void GiftItem::Describe(platform::FieldList<GiftItem>& fields) {
    fields.Add("animator", &GiftItem::animator);
    fields.Add("eventListener", &GiftItem::eventListener);
    fields.Add("reward3DObject", &GiftItem::reward3DObject);
    fields.Add("openEffect", &GiftItem::openEffect);
    fields.Add("epicEffect", &GiftItem::epicEffect);
    fields.Add("box", &GiftItem::box);
    fields.Add("view", &GiftItem::view);
    fields.Add("scaleCurve", &GiftItem::scaleCurve);
}

void GiftsPanel::Describe(platform::FieldList<GiftsPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_hideWindowDelay", &GiftsPanel::m_hideWindowDelay);
    fields.Add("m_giftRewardAnimator", &GiftsPanel::m_giftRewardAnimator);
    fields.Add("m_firstGift", &GiftsPanel::m_firstGift);
    fields.Add("m_secondGift", &GiftsPanel::m_secondGift);
    fields.Add("m_openButton", &GiftsPanel::m_openButton);
    fields.Add("m_openButtonAnimator", &GiftsPanel::m_openButtonAnimator);
    fields.Add("m_openAgainButton", &GiftsPanel::m_openAgainButton);
    fields.Add("m_openAgainButtonAnimator", &GiftsPanel::m_openAgainButtonAnimator);
    fields.Add("m_openFreeButton", &GiftsPanel::m_openFreeButton);
    fields.Add("m_openFreeButtonAnimator", &GiftsPanel::m_openFreeButtonAnimator);
    fields.Add("m_openFreeButtonText", &GiftsPanel::m_openFreeButtonText);
    fields.Add("m_closeBtnShowDelay", &GiftsPanel::m_closeBtnShowDelay);
    fields.Add("m_closeButton", &GiftsPanel::m_closeButton);
    fields.Add("m_closeButtonAnimator", &GiftsPanel::m_closeButtonAnimator);
    fields.Add("m_coinsSpawner", &GiftsPanel::m_coinsSpawner);
    fields.Add("m_showGiftDelay", &GiftsPanel::m_showGiftDelay);
    fields.Add("m_coinsPanelAnchorPosition", &GiftsPanel::m_coinsPanelAnchorPosition);
    fields.Add("m_boxAnimatorController", &GiftsPanel::m_boxAnimatorController);
    fields.Add("m_buttonAnimatorController", &GiftsPanel::m_buttonAnimatorController);
    fields.Add("m_rewardAnimatorController", &GiftsPanel::m_rewardAnimatorController);
}

// UIManager and AssetsProvider may be absent: the panel then skips the coins panel and the
// controller loading.
void GiftsPanel::Inject(platform::Container& container) {
    UiPanel::Inject(container);
    m_user = container.Resolve<User>();
    m_giftsResourcesManager = container.TryResolve<RewardsResourcesManager>();
    m_giftsConfig = container.TryResolve<GiftsConfig>();
    m_analytics = container.Resolve<IAnalytics>();
    m_ads = container.Resolve<IAds>();
    m_modulesController = container.Resolve<ModulesController>();
    m_uiManager = container.TryResolve<UIManager>();
    m_signalBus = container.Resolve<platform::SignalBus>();
    m_assetsProvider = container.TryResolve<AssetsProvider>();
}

void GiftsPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UiPanel::Initialize(std::move(data));
    LoadAnimatorControllers();
}

// Loads the controllers for the boxes, the reward and the buttons in the background. The kept
// handles also mark the loading as started, so a second Initialize does not request them again.
void GiftsPanel::LoadAnimatorControllers() {
    if (!m_assetsProvider || !m_controllerLoads.empty()) return;
    const std::vector<std::pair<platform::AssetRef, std::vector<platform::Animator*>>> wanted = {
        {m_boxAnimatorController, {m_firstGift.animator, m_secondGift.animator}},
        {m_rewardAnimatorController, {m_giftRewardAnimator}},
        {m_buttonAnimatorController, [this] {
             std::vector<platform::Animator*> animators;
             for (const ButtonParts& parts : AllButtons()) animators.push_back(parts.animator);
             return animators;
         }()}};
    // A load can finish after the panel is gone, so the callback tests this reference before it
    // touches the animators, which belong to the panel's parts.
    const platform::Ref<UIPanel> alive(this);
    for (const auto& [controllerRef, animators] : wanted) {
        if (!controllerRef.IsSet()) continue;
        platform::AssetHandle handle = m_assetsProvider->LoadByGuid(controllerRef.key);
        m_controllerLoads.push_back(handle);
        // A copy: the web build's compiler cannot capture a structured binding.
        handle.OnCompleted([alive, animators = animators](const platform::AssetHandle& loaded) {
            if (!alive) return;
            const platform::Asset* asset = loaded.Get();
            auto controller =
                asset != nullptr ? asset->ShareObject<const platform::AnimatorController>() : nullptr;
            if (!controller) {
                platform::Log::Error(
                    "GiftsPanel: an animator controller did not load ({0}); its parts do not move",
                    loaded.Error());
                return;
            }
            for (platform::Animator* animator : animators) {
                // An animator that already has a controller keeps it; only the ones without get
                // the loaded one.
                if (animator != nullptr && animator->GetController() == nullptr)
                    animator->SetController(controller);
            }
        });
    }
}

// Pairs each button with its animator. Either pointer may be null when the template leaves it
// unset, so the loops over this list check before use.
std::vector<GiftsPanel::ButtonParts> GiftsPanel::AllButtons() const {
    return {{m_openButton, m_openButtonAnimator},
            {m_openAgainButton, m_openAgainButtonAnimator},
            {m_openFreeButton, m_openFreeButtonAnimator},
            {m_closeButton, m_closeButtonAnimator}};
}

void GiftsPanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    if (m_firstGift.animator != nullptr) m_firstGift.animator->SetTrigger("reset");
    if (m_secondGift.animator != nullptr) m_secondGift.animator->SetTrigger("reset");
    ListenBoxes(true);
    // Must come before RestartPrizeScale and TriggerBox, which both work on the current gift.
    m_currentGift = &m_firstGift;
    // Takes the close button down too, which ShowButtons leaves alone; otherwise a cross left from
    // an earlier showing would be visible before its delay is over.
    HideAllButtons();
    RestartPrizeScale();
    TriggerBox("forceIdle");
    TriggerReward("reset");
    ShowButtons(false, true);
    ShowCoinsPanel(true);
}

void GiftsPanel::HidePanel(bool hideInstance) {
    UiPanel::HidePanel(hideInstance);
    ListenBoxes(false);
    ShowCoinsPanel(false);
}

// Puts up exactly one kind of open button. A free entry uses the free button, with kOneMoreText
// when `again` is set and kOpenText otherwise; a paid one uses the open-again or the open button.
// Without a module the paid buttons are used.
void GiftsPanel::ShowButtons(bool again, bool withCloseDelay) {
    // Both arguments are remembered for the video callbacks in OnOpenClick, which restore the
    // buttons or the close delay as they were.
    m_showButtonsIsAgain = again;
    m_withShowCloseBtnDelay = withCloseDelay;
    HideButton(m_openButton);
    HideButton(m_openAgainButton);
    HideButton(m_openFreeButton);
    GiftsModule* module = Module();
    if (module != nullptr && module->IsCurrentFreeItem()) {
        ShowButton(m_openFreeButton, m_openFreeButtonAnimator, this, &GiftsPanel::OnOpenFreeClick);
        if (m_openFreeButtonText != nullptr) m_openFreeButtonText->SetText(again ? kOneMoreText : kOpenText);
    } else if (again) {
        ShowButton(m_openAgainButton, m_openAgainButtonAnimator, this, &GiftsPanel::OnOpenClick);
    } else {
        ShowButton(m_openButton, m_openButtonAnimator, this, &GiftsPanel::OnOpenClick);
    }
    RestartCloseButtonRoutine(withCloseDelay);
}

void GiftsPanel::ShowButton(platform::Button* button, platform::Animator* animator,
                            platform::Delegate<void()> action) {
    if (button == nullptr) return;
    button->GetGameObject()->SetActive(true);
    button->SetInteractable(true);
    if (animator != nullptr) {
        animator->SetTrigger("reset");
        animator->SetBool("active", true);
    }
    // Removing the action before adding it keeps one subscription however often the button is
    // shown, so a tap does not open twice.
    button->OnClick -= action;
    button->OnClick += action;
}

// Drops all click handlers along with the button, so whoever shows it again has to subscribe
// again.
void GiftsPanel::HideButton(platform::Button* button) {
    if (button == nullptr) return;
    button->OnClick.Clear();
    button->GetGameObject()->SetActive(false);
}

void GiftsPanel::HideAllButtons() {
    for (const ButtonParts& parts : AllButtons()) HideButton(parts.button);
}

// Plays the buttons out without deactivating them. Inactive ones are skipped, and the close button
// is left to HideCloseButton.
void GiftsPanel::ResetButtonAnimators() {
    for (const ButtonParts& parts : AllButtons()) {
        if (parts.animator != nullptr && parts.animator->GetGameObject()->IsActiveInHierarchy() &&
            parts.button != m_closeButton) {
            parts.animator->SetBool("active", false);
            // The button shrinks away: it takes no second tap on its way out.
            if (parts.button != nullptr) parts.button->SetInteractable(false);
        }
    }
}

// Replaces a wait still in progress, so a restart begins the delay afresh. The click handler is
// bound here rather than in ShowCloseButton because HideAllButtons clears it.
void GiftsPanel::RestartCloseButtonRoutine(bool withDelay) {
    StopCloseButtonRoutine();
    if (m_closeButton != nullptr) {
        auto close = platform::Delegate<void()>::Bind(this, &GiftsPanel::OnCloseClick);
        m_closeButton->OnClick -= close;
        m_closeButton->OnClick += close;
    }
    m_closeButtonRoutine = StartRoutine(CloseButtonAfter(withDelay ? m_closeBtnShowDelay : 0.0f));
}

void GiftsPanel::StopCloseButtonRoutine() {
    if (m_closeButtonRoutine) StopRoutine(m_closeButtonRoutine);
    // Emptying the handle keeps a later call from stopping a routine that has already been
    // stopped.
    m_closeButtonRoutine = {};
}

platform::Routine GiftsPanel::CloseButtonAfter(float delay) {
    if (delay > 0.0f) co_await platform::WaitForSeconds(delay);
    ShowCloseButton();
}

void GiftsPanel::ShowCloseButton() {
    if (m_closeButton == nullptr) return;
    m_closeButton->GetGameObject()->SetActive(true);
    if (m_closeButtonAnimator != nullptr) {
        m_closeButtonAnimator->SetBool("isUp", false);
        m_closeButtonAnimator->SetTrigger("reset");
    }
    m_closeButton->SetInteractable(true);
}

// Unlike HideButton this keeps the click handler, so ShowCloseButton alone is enough to bring a
// working cross back.
void GiftsPanel::HideCloseButton() {
    if (m_closeButton == nullptr) return;
    m_closeButton->SetInteractable(false);
    m_closeButton->GetGameObject()->SetActive(false);
}

// Stops the earlier run first, as two routines would otherwise write the scale of the same box
// each frame.
void GiftsPanel::RestartPrizeScale() {
    if (m_prizeScaleRoutine) StopRoutine(m_prizeScaleRoutine);
    m_prizeScaleRoutine = StartRoutine(PrizeScale(m_currentGift));
}

// Scales the box along its curve, one step per frame. The key count serves as the duration in
// seconds: a curve with 3 keys runs until elapsed reaches 3, and one without keys leaves the scale
// untouched. The last scale set stays on the box afterwards.
platform::Routine GiftsPanel::PrizeScale(GiftItem* gift) {
    if (gift == nullptr || gift->box == nullptr) co_return;
    // The curve's key count bounds the time, as the boxes' curves are authored for it.
    for (float elapsed = 0.0f; elapsed < static_cast<float>(gift->scaleCurve.Length());) {
        const float scale = gift->scaleCurve.Evaluate(elapsed);
        gift->box->SetLocalScale({scale, scale, scale});
        co_await platform::NextFrame();
        elapsed += GetWorld().GetTime().DeltaTime();
    }
}

void GiftsPanel::TriggerBox(std::string_view trigger) {
    if (m_currentGift != nullptr && m_currentGift->animator != nullptr)
        m_currentGift->animator->SetTrigger(trigger);
}

void GiftsPanel::TriggerReward(std::string_view trigger) {
    if (m_giftRewardAnimator != nullptr) m_giftRewardAnimator->SetTrigger(trigger);
}

// Withdraws a trigger that the animator has not consumed yet.
void GiftsPanel::ResetRewardTrigger(std::string_view trigger) {
    if (m_giftRewardAnimator != nullptr) m_giftRewardAnimator->ResetTrigger(trigger);
}

void GiftsPanel::OpenCurrentBox() {
    if (m_currentGift == nullptr) return;
    platform::Animator* animator = m_currentGift->animator;
    // Without a controller no animation can reach the opened state and report back, so the gift is
    // given at once instead of leaving the player waiting.
    if (animator == nullptr || animator->GetController() == nullptr) {
        OnGiftOpened();
        return;
    }
    // A reset still pending from the showing (the box was idle already) must not undo the opening.
    animator->ResetTrigger("reset");
    animator->ResetTrigger("forceIdle");
    animator->SetTrigger("open");
}

// Removes the handler before adding it, so calling this with true twice still gives one call per
// opened box, and calling it with false when nothing was subscribed is harmless.
void GiftsPanel::ListenBoxes(bool listen) {
    auto opened = platform::Delegate<void()>::Bind(this, &GiftsPanel::OnBoxOpenFinished);
    for (GiftItem* gift : {&m_firstGift, &m_secondGift}) {
        if (gift->eventListener == nullptr) continue;
        gift->eventListener->OnGiftOpenFinishedEvent -= opened;
        if (listen) gift->eventListener->OnGiftOpenFinishedEvent += opened;
    }
}

void GiftsPanel::ShowCoinsPanel(bool show) {
    if (!m_uiManager) return;
    if (show) {
        m_uiManager->ShowPanel(Meta::UI::UIPanels::CoinsPanel,
                               std::make_shared<CoinsPanelData>(platform::Vec2{
                                   m_coinsPanelAnchorPosition.x, m_coinsPanelAnchorPosition.y}));
    } else {
        m_uiManager->HidePanel(Meta::UI::UIPanels::CoinsPanel);
    }
}

// Asks for a coin flight through the signal bus and starts a timer beside it. Both hold the same
// shared callback, and whichever comes first uses it up.
void GiftsPanel::FlyCoins(double amount, std::function<void()> landed) {
    // Runs once: when the coins have landed, or after kCoinsFlightTimeout when no counter took them.
    auto once = std::make_shared<std::function<void()>>(std::move(landed));
    auto runOnce = [once] {
        if (!*once) return;
        // Moved out and emptied before the call, so a second trigger, even one from inside the
        // callback, finds nothing to run.
        auto callback = std::move(*once);
        *once = nullptr;
        callback();
    };
    m_signalBus->Fire(CoinsAwaiter{platform::Ref<platform::GameObject>(m_coinsSpawner), amount, runOnce});
    // The callback is passed as a parameter because a coroutine keeps its parameters by value in
    // its own frame. A capture would live in the temporary lambda, which is gone by the time the
    // wait ends.
    StartRoutine([](std::function<void()> fallback) -> platform::Routine {
        co_await platform::WaitForSeconds(kCoinsFlightTimeout);
        fallback();
    }(runOnce));
}

void GiftsPanel::HideModule() {
    if (GiftsModule* module = Module()) m_modulesController->HideModule(*module);
}

// A video that may be skipped counts as available, so the paid buttons work in that case too.
bool GiftsPanel::IsRewardedVideoAvailable() const {
    return m_ads && (m_ads->IsRewardedVideoAvailable() || m_ads->IsSkipRewardedVideo());
}

// A free gift goes straight to the opening. Stopping the routine keeps a cross that is still
// waiting from appearing while the box opens.
void GiftsPanel::OnOpenFreeClick() {
    StopCloseButtonRoutine();
    ResetButtonAnimators();
    OpenCurrentBox();
}

// Opens a paid gift by way of a rewarded video. The cross is taken away first so that the panel
// cannot be closed by it while the video is being requested. With no video to show, the open
// button stays up for another try.
void GiftsPanel::OnOpenClick() {
    StopCloseButtonRoutine();
    HideCloseButton();
    if (!IsRewardedVideoAvailable()) {
        EventCantClaim.Invoke();
        // Without a video the player could only wait: the way out comes back at once.
        RestartCloseButtonRoutine(false);
        return;
    }
    // The video callbacks can outlive the panel, so each of them tests this reference before using
    // `this`.
    const platform::Ref<UIPanel> alive(this);
    OnVideoStarted();
    m_ads->TryShowRewardedVideo(
        [this, alive] {
            if (!alive) return;
            OnVideoClosed();
            // Uses the delay setting of the last ShowButtons call, so the cross returns under the
            // same rule as before the tap.
            RestartCloseButtonRoutine(m_withShowCloseBtnDelay);
        },
        nullptr,
        [this, alive] {
            if (!alive) return;
            // This is the path that earns the gift: the buttons shrink away and the box opens just
            // as for a free one.
            ResetButtonAnimators();
            OpenCurrentBox();
            ListenBoxes(true);
        },
        [this, alive](const std::string&) {
            // Puts back the same kind of button the player tapped, with no delay on the cross, so
            // they can try again or leave.
            if (alive) ShowButtons(m_showButtonsIsAgain, false);
        },
        kGiftPlacement);
}

// Gives the current gift once its box is open. The reward is looked up before CollectCurrentGift,
// because collecting moves the list on and the same question would then return the next reward.
void GiftsPanel::OnGiftOpened() {
    GiftsModule* module = Module();
    const std::shared_ptr<const RewardConfig> gift =
        module != nullptr ? module->GetCurrentGiftConfig() : nullptr;
    if (!gift) {
        platform::Log::Error("GiftsPanel: a box opened with no gift to give; the panel closes");
        CloseWithAnimation();
        return;
    }
    if (m_currentGift->openEffect != nullptr) {
        // Stopping first makes the effect start from the beginning when the same box is opened
        // again.
        m_currentGift->openEffect->Stop(true);
        m_currentGift->openEffect->Play();
    }
    const std::shared_ptr<IItem> item = gift->GetRewardItem();
    // Coins take the path below, where a coin flight sets the pace; other rewards are presented by
    // the reward animator and a fixed delay.
    if (item->Id().value_or(std::string()) != CoinsCurrency::kId) {
        if (GiftRewardDisplay* display = m_currentGift->reward3DObject) {
            const auto* pencil = dynamic_cast<const PencilGiftConfig*>(gift.get());
            if (pencil != nullptr) {
                display->ShowPencil(pencil->Config);
            } else {
                // A reward that is not a pencil has no model here, so the display is emptied
                // rather than left showing the previous gift.
                display->ClearModel();
            }
        }
        // Paid and saved before the presentation starts, so the player keeps the gift even if the
        // panel goes away during the delay.
        module->CollectCurrentGift();
        // CheckNextGift sets "hide" between gifts; one still pending would otherwise take the new
        // reward away as soon as it is shown.
        ResetRewardTrigger("hide");
        TriggerReward("show");
        m_nextGiftRoutine = StartRoutine(NextGiftAfter(m_showGiftDelay));
        return;
    }
    if (m_currentGift->reward3DObject != nullptr) m_currentGift->reward3DObject->ShowCoins();
    const platform::Ref<UIPanel> alive(this);
    FlyCoins(item->Value(), [this, alive] {
        if (alive) CheckNextGift();
    });
    // The coins are credited here and not by the landing callback, which only moves the panel on.
    module->CollectCurrentGift();
}

platform::Routine GiftsPanel::NextGiftAfter(float delay) {
    if (delay > 0.0f) co_await platform::WaitForSeconds(delay);
    CheckNextGift();
}

// Decides between another round and closing. With max_gifts_count 2, the count is 1 after the
// first gift, so the module still returns a reward and the open-again choice appears; after the
// second it is 2, the module returns null and the panel closes.
void GiftsPanel::CheckNextGift() {
    GiftsModule* module = Module();
    if (module == nullptr || !module->GetCurrentGiftConfig()) {
        CloseWithAnimation();
        return;
    }
    TriggerReward("hide");
    RestartPrizeScale();
    TriggerBox("forceIdle");
    ShowButtons(true, true);
    ShowCloseButton();
    // Adding 1 numbers the gift now on offer: after one opened gift this sends 2, the same index
    // "gift_collect" sends when that gift is taken.
    m_analytics->CustomEvent("gift_show", AnalyticsParameters().Set("index", module->OpenedGiftsCount() + 1));
}

// Plays the parts out and leaves the actual hiding to a delayed routine, so the animations have
// m_hideWindowDelay seconds to finish.
void GiftsPanel::CloseWithAnimation() {
    // Closing already: a second tap must not put the close off again.
    if (m_hideRoutine) return;
    ResetButtonAnimators();
    // The close cross goes with the rest; it must not come back while the panel goes.
    StopCloseButtonRoutine();
    HideCloseButton();
    if (m_giftRewardAnimator != nullptr && m_giftRewardAnimator->GetGameObject()->IsActiveInHierarchy()) {
        TriggerReward("hide");
    }
    StartHideRoutine();
}

void GiftsPanel::StartHideRoutine() {
    if (m_hideRoutine) StopRoutine(m_hideRoutine);
    m_hideRoutine = StartRoutine(HideAfter(m_hideWindowDelay));
}

// With a delay of 0 or less there is no wait and the panel closes as soon as the routine runs.
platform::Routine GiftsPanel::HideAfter(float delay) {
    if (delay > 0.0f) co_await platform::WaitForSeconds(delay);
    CloseWithoutAnimation();
}

// Ends the showing. The animators are reset before HideAllButtons because the check for active
// objects would skip them once their buttons are deactivated. The module is hidden last, after the
// panel's own parts are put away.
void GiftsPanel::CloseWithoutAnimation() {
    for (const ButtonParts& parts : AllButtons()) {
        if (parts.animator != nullptr && parts.animator->GetGameObject()->IsActiveInHierarchy()) {
            parts.animator->SetBool("active", false);
            parts.animator->SetTrigger("reset");
        }
    }
    HideAllButtons();
    HideModule();
}

}  // namespace skrivo
