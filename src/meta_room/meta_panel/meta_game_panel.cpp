/*
 * Drives the gallery menu: starting a level, changing rooms, editing items and collecting passive
 * income. The panel data supplies the room state and the callbacks; UpdateElements turns it into
 * shown or hidden buttons, and Tick keeps the floating ones over their items as the camera moves.
 * Menu and edit mode are two canvas groups chosen by m_isMenuVisible, with ChangeVisible and
 * ChangeEdit stopping each other's fades before starting their own. Starting a level takes two
 * steps: the click sets m_started and hides the panel, then DeInitialize reports the state
 * complete.
 */
#include "meta_room/meta_panel/meta_game_panel.h"

#include <algorithm>

#include "framework/coins/coins_awaiter.h"
#include "game_flow/state_hub.h"
#include "meta_room/hud/settings_panel.h"
#include "meta_room/meta_panel/meta_game_edit_item.h"
#include "meta_room/passive_income/passive_income_controller.h"
#include "meta_room/room/gallery_item.h"
#include "meta_room/room/picture_item.h"
#include "meta_room/room/scene_controller.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/signal_bus.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "platform/services/channel_sdk.h"
#include "platform/services/localization.h"
#include "platform/services/publisher_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player_data/game_clock.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"

namespace skrivo {

namespace {

void SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Reads the object's own flag, not its parents', so a button under a hidden group can still count
// as shown.
bool IsShown(const platform::GameObject* object) {
    return object != nullptr && object->IsActiveSelf();
}

// Initialize wires the buttons on each run, so the old handler is removed first; otherwise one tap
// would act twice after a second opening.
void Wire(platform::Button* button, platform::Delegate<void()> handler) {
    if (button == nullptr) return;
    button->OnClick -= handler;
    button->OnClick += handler;
}

}  // namespace

void MetaGamePanel::Describe(platform::FieldList<MetaGamePanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_gengduo", &MetaGamePanel::m_gengduo);
    fields.Add("m_startGameButton", &MetaGamePanel::m_startGameButton);
    fields.Add("m_editButton", &MetaGamePanel::m_editButton);
    fields.Add("m_nextRoom", &MetaGamePanel::m_nextRoom);
    fields.Add("m_prevRoom", &MetaGamePanel::m_prevRoom);
    fields.Add("m_tutorView", &MetaGamePanel::m_tutorView);
    fields.Add("m_menuGroup", &MetaGamePanel::m_menuGroup);
    fields.Add("m_editGroup", &MetaGamePanel::m_editGroup);
    fields.Add("m_viewTime", &MetaGamePanel::m_viewTime);
    fields.Add("m_passiveIncomeButtonRoot", &MetaGamePanel::m_passiveIncomeButtonRoot);
    fields.Add("m_passiveIncomeText", &MetaGamePanel::m_passiveIncomeText);
    fields.Add("m_editButtons", &MetaGamePanel::m_editButtons);
    fields.Add("m_startButtonComponent", &MetaGamePanel::m_startButtonComponent);
    fields.Add("m_editButtonComponent", &MetaGamePanel::m_editButtonComponent);
    fields.Add("m_hideEditButton", &MetaGamePanel::m_hideEditButton);
    fields.Add("m_nextRoomButton", &MetaGamePanel::m_nextRoomButton);
    fields.Add("m_prevRoomButton", &MetaGamePanel::m_prevRoomButton);
    fields.Add("m_settingsButton", &MetaGamePanel::m_settingsButton);
    fields.Add("m_passiveIncomeButton", &MetaGamePanel::m_passiveIncomeButton);
    fields.Add("m_moreGamesButton", &MetaGamePanel::m_moreGamesButton);
    fields.Add("m_tutorButton", &MetaGamePanel::m_tutorButton);
}

// The first three services are required and used without a null check. The other four are
// optional, and each use tests the pointer first.
void MetaGamePanel::Inject(platform::Container& container) {
    UiPanel::Inject(container);
    m_user = container.Resolve<User>();
    m_stateComplete = container.Resolve<IStateComplete>();
    m_gameDataModel = container.Resolve<GameDataModel>();
    m_signalBus = container.TryResolve<platform::SignalBus>();
    m_localization = container.TryResolve<platform::ILocalization>();
    m_publisherAds = container.TryResolve<platform::IPublisherAds>();
    m_channelSdk = container.TryResolve<platform::IChannelSdk>();
}

void MetaGamePanel::BindButtons() {
    using Handler = platform::Delegate<void()>;
    Wire(m_startButtonComponent, Handler::Bind(this, &MetaGamePanel::OnStartGameButtonClick));
    Wire(m_editButtonComponent, Handler::Bind(this, &MetaGamePanel::OnShowEditMode));
    Wire(m_hideEditButton, Handler::Bind(this, &MetaGamePanel::OnHideEditMode));
    Wire(m_nextRoomButton, Handler::Bind(this, &MetaGamePanel::OnNextRoomButtonClick));
    Wire(m_prevRoomButton, Handler::Bind(this, &MetaGamePanel::OnPrevRoomButtonClick));
    Wire(m_settingsButton, Handler::Bind(this, &MetaGamePanel::OnSettingsButtonClick));
    Wire(m_passiveIncomeButton, Handler::Bind(this, &MetaGamePanel::OnPassiveIncomeButtonClick));
    Wire(m_moreGamesButton, Handler::Bind(this, &MetaGamePanel::OpenMoreGame));
    Wire(m_tutorButton, Handler::Bind(this, &MetaGamePanel::OnTutorialButtonClick));
}

// Input covers both interaction and raycasts: a transparent group that still blocked raycasts
// could swallow taps meant for the group shown in its place.
void MetaGamePanel::SetGroup(platform::CanvasGroup* group, float alpha, bool input) {
    if (group == nullptr) return;
    group->SetAlpha(alpha);
    group->SetInteractable(input);
    group->SetBlocksRaycasts(input);
}

void MetaGamePanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UiPanel::Initialize(std::move(data));
    // Cleared on each opening, or the start button would stay dead and DeInitialize would report a
    // start that did not happen.
    m_started = false;
    // The mode is taken from m_isMenuVisible rather than reset, so a panel initialized again comes
    // back in the mode it was left in. One group gets alpha 1 and input, the other neither.
    SetGroup(m_menuGroup, m_isMenuVisible ? 1.0f : 0.0f, m_isMenuVisible);
    SetGroup(m_editGroup, m_isMenuVisible ? 0.0f : 1.0f, !m_isMenuVisible);
    BindButtons();
    auto onEdit = platform::Delegate<void(const std::string&)>::Bind(this, &MetaGamePanel::OnEditItem);
    for (MetaGameEditItem* button : m_editButtons) {
        if (button == nullptr) continue;
        button->OnEditEvent.Remove(onEdit);
        button->OnEditEvent.Add(onEdit);
    }
    UpdateElements();
    SetShown(m_gengduo, m_channelSdk && m_channelSdk->ChannelName() == "1007");
    if (m_channelSdk) m_channelSdk->ShowBanner("0");
}

void MetaGamePanel::UpdatePanel(std::shared_ptr<UIPanelData> data) {
    UiPanel::UpdatePanel(std::move(data));
    if (!Data()) return;
    // Fades only when the wanted visibility differs from the last one applied; repeated updates
    // with the same value would otherwise restart the fade each time.
    if (State() == PanelState::Show && Data()->IsVisible != m_isVisible) ChangeVisible(Data()->IsVisible);
    // Laid out in every state: an update that arrives while the panel is still showing (a tap
    // during its show animation) must not leave stale buttons behind.
    UpdateElements();
}

// Lays the panel out from the current data and can be called repeatedly. It switches objects on
// and off but leaves the groups' alpha alone, so it does not disturb a running fade.
void MetaGamePanel::UpdateElements() {
    const auto& data = Data();
    if (!data) return;
    const bool menu = !data->IsItemSelected && !data->IsTutorial;
    SetShown(m_startGameButton, menu);
    SetShown(m_editButton, menu);
    // With MaxRooms 3, room 0 offers only the next button, rooms 1 and 2 offer both, and room 3
    // only the previous one. The tutorial hides both.
    SetShown(m_prevRoom, data->CurrentRoom > 0 && !data->IsTutorial);
    SetShown(m_nextRoom, data->CurrentRoom < data->MaxRooms && !data->IsTutorial);
    // Rebuilt from nothing, because Tick follows whatever is in this map and an anchor of an item
    // from the last room must not linger.
    m_editTransforms.clear();
    for (MetaGameEditItem* button : m_editButtons) {
        if (button == nullptr) continue;
        // Button and item are paired by equal UiId; null entries in the item list are skipped, and
        // the first match wins.
        auto found = std::find_if(
            data->GalleryItems.begin(), data->GalleryItems.end(),
            [button](const GalleryItem* item) { return item != nullptr && item->UiId() == button->UiId(); });
        platform::Transform* anchor = found != data->GalleryItems.end() ? (*found)->GetUiPoint() : nullptr;
        // No item in this room carries the button's id, so the button is hidden and left out of
        // the map that Tick walks.
        if (found == data->GalleryItems.end()) {
            SetShown(button->GetGameObject(), false);
            continue;
        }
        SetShown(button->GetGameObject(), true);
        // The anchor may be null here. The button is then placed once, over the item's own
        // position, and Tick leaves it there.
        m_editTransforms[button] = anchor;
        auto* rect = button->GetGameObject()->GetComponent<platform::RectTransform>();
        if (rect != nullptr)
            PlaceOver(*rect,
                      anchor != nullptr ? anchor->GetPosition() : (*found)->GetTransform().GetPosition());
    }
    if (data->IsTutorial) {
        SetShown(m_tutorView != nullptr ? m_tutorView->GetGameObject() : nullptr, true);
        // The whole menu object goes off, whatever its alpha, so that only the pointer is left to
        // tap; the other branch brings it back when the tutorial ends.
        if (m_menuGroup != nullptr) SetShown(m_menuGroup->GetGameObject(), false);
        if (m_tutorView != nullptr) PlaceOver(*m_tutorView, data->TutorialPosition);
    } else {
        SetShown(m_tutorView != nullptr ? m_tutorView->GetGameObject() : nullptr, false);
        if (m_menuGroup != nullptr) SetShown(m_menuGroup->GetGameObject(), true);
    }
    UpdatePassiveIncomeButton();
}

// Moves an element over a world point in two steps: the scene camera gives the screen point, and
// the parent rectangle turns that into the local position. Without a camera or a parent rectangle
// the element stays where it is.
void MetaGamePanel::PlaceOver(platform::RectTransform& element, platform::Vec3 world) const {
    const auto& data = Data();
    platform::Camera* camera =
        data && data->SceneController != nullptr ? data->SceneController->WorldCamera() : nullptr;
    auto* parent =
        element.GetTransform().GetParent() != nullptr
            ? element.GetTransform().GetParent()->GetGameObject()->GetComponent<platform::RectTransform>()
            : nullptr;
    if (camera == nullptr || parent == nullptr) return;
    const platform::Vec3 screen = camera->WorldToScreenPoint(world);
    platform::Vec2 local;
    // A point behind the camera has a z of zero or less and would project to a misleading spot, so
    // the element keeps its last position instead.
    if (screen.z > 0 && parent->ScreenPointToLocal({screen.x, screen.y}, local))
        element.SetAnchoredPosition(local);
}

void MetaGamePanel::Tick() {
    UiPanel::Tick();
    // The camera may still be flying in: the pointer follows its frame like the edit buttons.
    if (Data() && Data()->IsTutorial && IsTutorialShown()) PlaceOver(*m_tutorView, Data()->TutorialPosition);
    // Only buttons with an anchor are followed. The positions are worked out afresh each tick
    // because the camera's movement shifts the screen point even when the item stands still.
    for (const auto& [button, anchor] : m_editTransforms) {
        if (button == nullptr || anchor == nullptr) continue;
        if (auto* rect = button->GetGameObject()->GetComponent<platform::RectTransform>())
            PlaceOver(*rect, anchor->GetPosition());
    }
}

// Settles the income button in one of three ways: hidden when income is unavailable or has no
// controller, shown with the amount when there is something to collect, or hidden with a timed new
// look when the amount is zero.
void MetaGamePanel::UpdatePassiveIncomeButton() {
    const auto& data = Data();
    if (!m_gameDataModel->Data().IsIncomeAvailable || !data || data->PassiveIncomeController == nullptr) {
        SetShown(m_passiveIncomeButtonRoot, false);
        return;
    }
    PassiveIncomeController& income = *data->PassiveIncomeController;
    const int32_t value = income.GetCurrentIncomeValue();
    if (value != 0) {
        SetShown(m_passiveIncomeButtonRoot, true);
        // Without a translation the plain pattern is used, so an income of 25 reads "+25$".
        const std::string format = m_localization && m_localization->HasKey("passive_income")
                                       ? m_localization->Translate("passive_income")
                                       : std::string("+{0}$");
        if (m_passiveIncomeText != nullptr) m_passiveIncomeText->SetText(platform::Format(format, value));
        return;
    }
    SetShown(m_passiveIncomeButtonRoot, false);
    // The earlier wait is stopped before a new one begins, so repeated updates with no income do
    // not pile up waits.
    StopRoutine(m_passiveIncomeButtonCoroutine);
    // The extra second makes the look fall just after the income is due. Due in 90 seconds gives a
    // wait of 91; overdue by 5 gives -4, which the clamp below raises to 1; due in two days is cut
    // to 3600, after which the time is worked out again.
    const double wait = (income.GetNextUpdateIncomeTime() - GameClockNow()).TotalSeconds() + 1.0;
    // A clock far behind or a broken step: look again in a while rather than every frame.
    m_passiveIncomeButtonCoroutine =
        StartRoutine(WaitForIncome(static_cast<float>(std::clamp(wait, 1.0, 3600.0))));
}

// Counts real seconds because the due time comes from the clock. The update it ends with either
// shows the button or starts the next wait.
platform::Routine MetaGamePanel::WaitForIncome(float seconds) {
    co_await platform::WaitForSecondsRealtime(seconds);
    UpdatePassiveIncomeButton();
}

void MetaGamePanel::OnPassiveIncomeButtonClick() {
    const auto& data = Data();
    if (!data || data->PassiveIncomeController == nullptr) return;
    // Read once, before IncomeCollected, so the coin signal and the balance use the same amount.
    const int32_t coins = data->PassiveIncomeController->GetCurrentIncomeValue();
    if (m_signalBus && m_passiveIncomeButton != nullptr)
        m_signalBus->Fire(
            CoinsAwaiter{platform::Ref<platform::GameObject>(m_passiveIncomeButton->GetGameObject()),
                         static_cast<double>(coins), nullptr});
    m_user->SetCoinsCount(m_user->CoinsCount() + coins);
    m_user->Save();
    data->PassiveIncomeController->IncomeCollected();
    // Reads the income again after the collection; if it is now zero, this hides the button and
    // starts the wait for the next one.
    UpdatePassiveIncomeButton();
    ReportDesignEvent("User-Processes", "OnlineEarning");
}

// The tap is reported before the checks, so refused taps are counted too. A second tap, missing
// data or a scene that cannot play yet stops here; a missing scene controller does not.
void MetaGamePanel::OnStartGameButtonClick() {
    ReportDesignEvent("Basic", "start");
    const auto& data = Data();
    if (m_started || !data || (data->SceneController != nullptr && !data->SceneController->IsCanPlay()))
        return;
    // Must be set before the panel is hidden, since DeInitialize reads it to tell a start from any
    // other closing.
    m_started = true;
    if (data->SceneController != nullptr) data->SceneController->OnGameStarting();
    if (GetUIManager() != nullptr) GetUIManager()->HidePanel(UIPanels::CoinsPanel);
    InvokeHidePanel();
}

// Stops the fades and the income wait, which would otherwise go on working with this panel's
// groups and data, and takes back the edit handlers that Initialize added.
void MetaGamePanel::DeInitialize() {
    StopRoutine(m_changeVisibleCoroutine);
    StopRoutine(m_changeEditCoroutine);
    StopRoutine(m_passiveIncomeButtonCoroutine);
    auto onEdit = platform::Delegate<void(const std::string&)>::Bind(this, &MetaGamePanel::OnEditItem);
    for (MetaGameEditItem* button : m_editButtons)
        if (button != nullptr) button->OnEditEvent.Remove(onEdit);
    m_editTransforms.clear();
    // Copied before the base class tears down, and acted on last, so the next state begins only
    // when this panel has finished its own cleanup.
    const bool started = m_started;
    UiPanel::DeInitialize();
    // The start button hid the panel: the menu state is over and the next level begins.
    if (started) m_stateComplete->OnStateComplete();
}

void MetaGamePanel::OnSettingsButtonClick() {
    // Default data carries a null level, the case in which SettingsPanel::Initialize has nothing
    // to pause.
    if (GetUIManager() != nullptr)
        GetUIManager()->ShowPanel(UIPanels::SettingsPanel, std::make_shared<SettingsPanelData>());
}

void MetaGamePanel::OnNextRoomButtonClick() {
    // Only asks for the room; CurrentRoom is not changed here. The upper end is kept by
    // UpdateElements, which hides this button once CurrentRoom reaches MaxRooms.
    if (Data() && Data()->OnChangeRoom) Data()->OnChangeRoom(Data()->CurrentRoom + 1);
}

void MetaGamePanel::OnPrevRoomButtonClick() {
    if (Data() && Data()->OnChangeRoom) Data()->OnChangeRoom(Data()->CurrentRoom - 1);
}

void MetaGamePanel::OnEditItem(const std::string& uiId) {
    if (Data() && Data()->OnSelectItem) Data()->OnSelectItem(uiId);
}

// Stands in for tapping an item's own edit button: it selects the first picture, in list order,
// that still needs unlocking. Null entries and items of other kinds fail the cast and are passed
// over; if none fits, nothing happens.
void MetaGamePanel::OnTutorialButtonClick() {
    const auto& data = Data();
    if (!data || !data->OnSelectItem) return;
    for (GalleryItem* item : data->GalleryItems) {
        auto* picture = dynamic_cast<PictureItem*>(item);
        if (picture != nullptr && picture->NeedUnlock()) {
            data->OnSelectItem(picture->UiId());
            return;
        }
    }
}

void MetaGamePanel::OpenMoreGame() {
    if (m_channelSdk) m_channelSdk->OpenMoreGames();
}

void MetaGamePanel::OnShowEditMode() {
    // The flag is switched first because ChangeEdit reads the new mode from it.
    m_isMenuVisible = false;
    ChangeEdit();
}

void MetaGamePanel::OnHideEditMode() {
    m_isMenuVisible = true;
    ReportDesignEvent("User-Processes", "Edit");
    ChangeEdit();
}

// Fades the group of the current mode in or out and keeps the other one transparent. Both routines
// are stopped first, since each writes the alpha of these groups and two at once would fight over
// it.
void MetaGamePanel::ChangeVisible(bool visible) {
    m_isVisible = visible;
    StopRoutine(m_changeVisibleCoroutine);
    StopRoutine(m_changeEditCoroutine);
    platform::CanvasGroup* active = m_isMenuVisible ? m_menuGroup : m_editGroup;
    platform::CanvasGroup* other = m_isMenuVisible ? m_editGroup : m_menuGroup;
    // Input follows the wanted state at once, not the end of the fade: a hiding panel takes no
    // more taps, and a showing one accepts them only in the current mode's group.
    SetGroup(m_editGroup, 0.0f, visible && !m_isMenuVisible);
    SetGroup(m_menuGroup, 0.0f, visible && m_isMenuVisible);
    if (active != nullptr) active->SetAlpha(visible ? 1.0f : 0.0f);
    if (other != nullptr) other->SetAlpha(0.0f);
    m_changeVisibleCoroutine = StartRoutine(FadeGroup(active, visible ? 0.0f : 1.0f, visible ? 1.0f : 0.0f));
}

// Swaps menu and edit mode with a cross-fade. Entering edit mode gives s = 1 and e = 0, so the
// menu goes from 1 to 0 and the edit group from 0 to 1; leaving it runs the other way. Input moves
// to the new group before the fade ends.
void MetaGamePanel::ChangeEdit() {
    StopRoutine(m_changeVisibleCoroutine);
    StopRoutine(m_changeEditCoroutine);
    const float s = m_isMenuVisible ? 0.0f : 1.0f;
    const float e = m_isMenuVisible ? 1.0f : 0.0f;
    SetGroup(m_menuGroup, s, m_isMenuVisible);
    SetGroup(m_editGroup, e, !m_isMenuVisible);
    m_changeEditCoroutine = StartRoutine(CrossFade(s, e));
}

platform::Routine MetaGamePanel::FadeGroup(platform::CanvasGroup* group, float from, float to) {
    if (group == nullptr) co_return;
    // Unscaled time keeps the fade running at its normal speed when game time is slowed or
    // stopped. A view time of zero skips the loop, and with it the division, and goes straight to
    // the final alpha.
    for (float t = 0.0f; t < m_viewTime; t += GetWorld().GetTime().UnscaledDeltaTime()) {
        group->SetAlpha(from + (to - from) * (t / m_viewTime));
        co_await platform::NextFrame();
    }
    // The loop ends without drawing the last step, so the exact end value is set here.
    group->SetAlpha(to);
}

// The edit group runs the menu's fade backwards, so the two alphas add up to 1 throughout: going
// from 1 to 0, a quarter of the way in, the menu is at 0.75 and the edit group at 0.25.
platform::Routine MetaGamePanel::CrossFade(float menuFrom, float menuTo) {
    for (float t = 0.0f; t < m_viewTime; t += GetWorld().GetTime().UnscaledDeltaTime()) {
        const float f = t / m_viewTime;
        if (m_menuGroup != nullptr) m_menuGroup->SetAlpha(menuFrom + (menuTo - menuFrom) * f);
        if (m_editGroup != nullptr) m_editGroup->SetAlpha(menuTo + (menuFrom - menuTo) * f);
        co_await platform::NextFrame();
    }
    // Each group ends exactly on its target; the edit group's target is the value the menu started
    // from.
    if (m_menuGroup != nullptr) m_menuGroup->SetAlpha(menuTo);
    if (m_editGroup != nullptr) m_editGroup->SetAlpha(menuFrom);
}

// Sends a click event to the advertising service; without that service the event is dropped.
void MetaGamePanel::ReportDesignEvent(const char* sort, const char* position) {
    if (m_publisherAds) m_publisherAds->LogDesignEvent(platform::DesignEvent{sort, "click", position});
}

bool MetaGamePanel::IsStartShown() const {
    return IsShown(m_startGameButton);
}
bool MetaGamePanel::IsEditShown() const {
    return IsShown(m_editButton);
}
bool MetaGamePanel::IsNextRoomShown() const {
    return IsShown(m_nextRoom);
}
bool MetaGamePanel::IsPrevRoomShown() const {
    return IsShown(m_prevRoom);
}
// True only when the pointer exists, which Tick relies on before it dereferences m_tutorView.
bool MetaGamePanel::IsTutorialShown() const {
    return m_tutorView != nullptr && IsShown(m_tutorView->GetGameObject());
}
bool MetaGamePanel::IsIncomeShown() const {
    return IsShown(m_passiveIncomeButtonRoot);
}

}  // namespace skrivo
