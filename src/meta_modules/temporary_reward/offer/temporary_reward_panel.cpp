/*
 * Offers one temporary skin in exchange for a rewarded video. ShowPanel picks the skin's config
 * and arms the two buttons; from there the open button leads through the video's status to
 * GrantSkin and an immediate close, while the close button leads to a delayed close, with or
 * without an interstitial. Both paths end in Close, which asks the UI manager to hide the panel.
 * The delayed steps run as routines whose handles are stopped before a new one starts, and the
 * music track is put back once an ad reports a status other than Show.
 */
#include "meta_modules/temporary_reward/offer/temporary_reward_panel.h"

#include "colouring/i_coloring_manager.h"
#include "framework/audio/audio_manager_interface.h"
#include "game_flow/game_core_module.h"
#include "meta_modules/temporary_reward/offer/reward_pencil_view.h"
#include "meta_modules/temporary_reward/temporary_reward_data_model.h"
#include "platform/animation/animator.h"
#include "platform/core/container.h"
#include "platform/scene/game_object.h"
#include "platform/scene/wait.h"
#include "platform/services/publisher_ads.h"
#include "platform/templates/fields.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "player_data/user.h"
#include "runner/game_data/pencil_item.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/pencils/pencil_reward_config.h"
#include "ui/ui_manager.h"

namespace skrivo {

namespace {

constexpr const char* kMusic = "music";
constexpr float kMusicFade = 0.5f;
constexpr float kPopTime = 0.2f;

void SetButtonShown(platform::Button* button, bool shown) {
    if (button != nullptr) button->GetGameObject()->SetActive(shown);
}

}  // namespace

void TemporaryRewardPanel::Describe(platform::FieldList<TemporaryRewardPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_root", &TemporaryRewardPanel::m_root);
    fields.Add("m_giftRewardAnimator", &TemporaryRewardPanel::m_giftRewardAnimator);
    fields.Add("m_reward3DObjectNew", &TemporaryRewardPanel::m_reward3DObjectNew);
    fields.Add("m_openButton", &TemporaryRewardPanel::m_openButton);
    fields.Add("m_closeButton", &TemporaryRewardPanel::m_closeButton);
    fields.Add("m_hideWindowDelay", &TemporaryRewardPanel::m_hideWindowDelay);
    fields.Add("m_closeBtnShowDelay", &TemporaryRewardPanel::m_closeBtnShowDelay);
    fields.Add("m_3dViewRoot", &TemporaryRewardPanel::m_3dViewRoot);
}

void TemporaryRewardPanel::Inject(platform::Container& container) {
    ModuleUiPanel::Inject(container);
    m_user = container.Resolve<User>();
    m_temporaryData = container.Resolve<TemporaryRewardDataModel>();
    m_epicPencilsConfig = container.Resolve<EpicPencilsConfig>();
    m_gameDataModel = container.Resolve<GameCoreDataModel>();
    m_audioManager = container.Resolve<IAudioManager>();
    m_publisherAds = container.Resolve<platform::IPublisherAds>();
}

void TemporaryRewardPanel::ShowPanel(bool showInstance) {
    ModuleUiPanel::ShowPanel(showInstance);
    if (m_root != nullptr) m_root->SetActive(true);
    // HidePanel tweens this scale to 0, so a panel that is shown again has to be put back to full
    // size.
    if (m_3dViewRoot != nullptr) m_3dViewRoot->SetLocalScale({1, 1, 1});

    // The level behind the offer stops colouring: the offer is the screen now.
    if (SkrivoLevelInfo* level = SkrivoLevelInfo::FromResult(*m_gameDataModel->Result, GetWorld())) {
        if (IColoringManager* coloring = level->ColoringManager()) {
            coloring->DeInitialize();
            coloring->GetGameObject()->SetActive(false);
        }
    }

    // Cleared first, so that an empty record or an id missing from the config leaves no skin: the
    // pencil is then hidden and GrantSkin returns without doing anything.
    m_rewardConfig = nullptr;
    const auto& temporary = m_temporaryData->Data().TemporaryItems;
    if (!temporary.empty()) {
        for (const auto& epic : m_epicPencilsConfig->Items()) {
            // Just the first recorded id is offered; with the ids A and B in the record, B is not
            // looked at.
            if (epic.Config.Id == temporary.front()) {
                m_rewardConfig = &epic.Config;
                break;
            }
        }
    }
    if (m_reward3DObjectNew != nullptr) m_reward3DObjectNew->Show(m_rewardConfig);

    if (m_giftRewardAnimator != nullptr) {
        // Drops a hide request that may still be pending from the last time, so that it does not
        // compete with the show trigger.
        m_giftRewardAnimator->ResetTrigger("hide");
        m_giftRewardAnimator->SetTrigger("show");
    }
    // Hiding first removes handlers left from an earlier show; without it a second ShowPanel would
    // subscribe twice and one click would run its action twice.
    HideButtons();
    ShowButtons();
}

void TemporaryRewardPanel::HidePanel(bool hideInstance) {
    if (m_3dViewRoot != nullptr) platform::DoScale(*m_3dViewRoot, 0.0f, kPopTime);
    ModuleUiPanel::HidePanel(hideInstance);
}

void TemporaryRewardPanel::DeInitialize() {
    if (m_root != nullptr) m_root->SetActive(false);
    ModuleUiPanel::DeInitialize();
}

// Undoes ShowButtons: takes the handlers off as well as hiding the objects. It leaves a pending
// close-button routine running, which is why the success path stops that routine itself.
void TemporaryRewardPanel::HideButtons() {
    if (m_openButton != nullptr)
        m_openButton->OnClick -= platform::Delegate<void()>::Bind(this, &TemporaryRewardPanel::OnOpenClick);
    if (m_closeButton != nullptr)
        m_closeButton->OnClick -= platform::Delegate<void()>::Bind(this, &TemporaryRewardPanel::OnCloseClick);
    for (platform::Button* button : {m_openButton, m_closeButton}) {
        if (button == nullptr) continue;
        SetButtonShown(button, false);
    }
}

void TemporaryRewardPanel::ShowButtons() {
    // Logged on each call, so a video that fails and brings the buttons back counts as another
    // impression.
    m_publisherAds->LogDesignEvent({"Ad", "impression", "SkinUnlock"});
    if (m_openButton != nullptr) {
        SetButtonShown(m_openButton, true);
        m_openButton->SetInteractable(true);
        m_openButton->OnClick += platform::Delegate<void()>::Bind(this, &TemporaryRewardPanel::OnOpenClick);
    }
    if (m_closeButton != nullptr) {
        m_closeButton->OnClick += platform::Delegate<void()>::Bind(this, &TemporaryRewardPanel::OnCloseClick);
    }
    // The close button has its handler by now but is made visible by the routine, here after one
    // frame.
    RestartCloseButton(0.0f);
}

void TemporaryRewardPanel::Stop(platform::RoutineHandle& handle) {
    if (handle) StopRoutine(handle);
    handle.Reset();
}

// Stopping the earlier routine keeps a single reveal pending, so a short and a long delay cannot
// both pop the button.
void TemporaryRewardPanel::RestartCloseButton(float delay) {
    Stop(m_closeButtonRoutine);
    m_closeButtonRoutine = StartRoutine(ShowCloseButton(delay));
}

// Waits the given seconds, or one frame for a delay of zero or less, then pops the button from
// nothing to full size in 0.2 seconds.
platform::Routine TemporaryRewardPanel::ShowCloseButton(float delay) {
    if (delay > 0.0f) {
        co_await platform::WaitForSeconds(delay);
    } else {
        co_await platform::NextFrame();
    }
    if (m_closeButton == nullptr) co_return;
    SetButtonShown(m_closeButton, true);
    m_closeButton->SetInteractable(true);
    platform::Transform& transform = m_closeButton->GetTransform();
    // Set in the same step as the activation, so the button is not drawn at full size before it
    // grows.
    transform.SetLocalScale({0, 0, 0});
    platform::DoScale(transform, 1.0f, kPopTime);
}

void TemporaryRewardPanel::OnOpenClick() {
    // A reveal still pending would bring the close button back while the video is playing, so it
    // is stopped before the button is hidden.
    Stop(m_closeButtonRoutine);
    if (m_closeButton != nullptr) {
        m_closeButton->SetInteractable(false);
        SetButtonShown(m_closeButton, false);
    }
    m_audioManager->PlayMusic("", kMusicFade);
    // The status may arrive after the panel is gone; the reference then yields null and the status
    // is dropped.
    platform::Ref<TemporaryRewardPanel> self(this);
    m_publisherAds->ShowRewardedVideo(platform::RewardedVideoPlaces::All(kRewardPlace),
                                      [self](platform::RewardedVideoStatus status) {
                                          if (TemporaryRewardPanel* panel = self.Get())
                                              panel->OnVideoStatus(status);
                                      });
}

void TemporaryRewardPanel::OnVideoStatus(platform::RewardedVideoStatus status) {
    using Status = platform::RewardedVideoStatus;
    switch (status) {
        case Status::NoNet:
        case Status::NoReady:
        case Status::Fail:
            // No video was played, so both buttons are armed afresh and the player can try again
            // or decline. The hide and show pair keeps one subscription per button.
            HideButtons();
            ShowButtons();
            break;
        case Status::Success:
            HideButtons();
            Stop(m_closeButtonRoutine);
            // The skin is granted and saved before the panel is asked to hide.
            GrantSkin();
            Close(false);
            break;
        case Status::Close:
            // A closed video brings back the way to decline, after m_closeBtnShowDelay (1.5
            // seconds by default). The open button kept its handler, so the video can be asked for
            // again.
            RestartCloseButton(m_closeBtnShowDelay);
            break;
        default:
            break;
    }
    // Covers the statuses the switch ignores too; while the ad is starting to show, the music is
    // left as OnOpenClick set it.
    if (status != Status::Show) m_audioManager->PlayMusic(kMusic, kMusicFade);
}

void TemporaryRewardPanel::GrantSkin() {
    if (m_rewardConfig == nullptr) return;
    std::shared_ptr<PencilItem> skin = m_rewardConfig->GetRewardItem();
    m_user->AddItem(skin, false, false);
    // The new skin takes the place of the equipped pencil of the same colour type; pencils of
    // other types stay on. The loop stops at the first match, which also avoids walking on through
    // a list that UnequipItem may have changed.
    for (const auto& equipped : m_user->Data().EquippedItems()) {
        auto pencil = std::dynamic_pointer_cast<PencilItem>(equipped);
        if (pencil && pencil->GetColorType() == m_rewardConfig->ColorType) {
            m_user->UnequipItem(equipped);
            break;
        }
    }
    // Equips the item the user holds under this id, looked up after AddItem, not the object
    // created above. Saving last stores the new item and the equipment change together.
    m_user->EquipItem(m_user->GetItem(m_rewardConfig->Id), false);
    m_user->Save();
}

void TemporaryRewardPanel::OnCloseClick() {
    m_publisherAds->LogDesignEvent({"Ad", "click", "Next"});
    m_audioManager->PlayMusic("", kMusicFade);
    // Below the start level no ad is asked for and the music returns at once. With a start level
    // of 3, index 2 skips the interstitial and index 3 shows it.
    if (m_user->Data().CurrentLevelIndex.Value() < m_publisherAds->InterstitialStartLevel()) {
        m_audioManager->PlayMusic(kMusic, kMusicFade);
    } else {
        // The callback holds the audio manager itself, not the panel, because the panel closes
        // without waiting for the ad and may be gone when the status arrives.
        std::shared_ptr<IAudioManager> audio = m_audioManager;
        m_publisherAds->ShowInterstitial(platform::kInterstitialPlace,
                                         [audio](platform::InterstitialStatus status) {
                                             if (status != platform::InterstitialStatus::Show)
                                                 audio->PlayMusic(kMusic, kMusicFade);
                                         });
    }
    Close(true);
}

// An animated close takes the buttons away at once, so no further click gets through, and leaves
// the hiding to HideAfter, which calls back with false once m_hideWindowDelay has passed.
void TemporaryRewardPanel::Close(bool animated) {
    HideButtons();
    if (animated) {
        Stop(m_hideRoutine);
        m_hideRoutine = StartRoutine(HideAfter(m_hideWindowDelay));
        return;
    }
    GetUIManager()->HidePanel(kPanelKey);
}

platform::Routine TemporaryRewardPanel::HideAfter(float delay) {
    co_await platform::WaitForSeconds(delay);
    Close(false);
}

}  // namespace skrivo
