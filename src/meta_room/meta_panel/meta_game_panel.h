#pragma once
// The meta panel over the gallery. Menu mode: the start button, the edit button, the room
// arrows and the passive-income collect button. Edit mode: one floating button over every
// editable item of the room. While a finished picture waits to be uncovered (tutorial) only
// the pointer over that frame shows; tapping it uncovers the picture. The close-up and the
// shop fade the content out; it fades back afterwards.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "meta_room/meta_panel/meta_game_panel_data.h"
#include "platform/scene/routine.h"
#include "ui/ui_panel.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class IChannelSdk;
class ILocalization;
class IPublisherAds;
class RectTransform;
class SignalBus;
class Text;
class Transform;
}  // namespace platform

namespace skrivo {

class GameDataModel;
class IStateComplete;
class MetaGameEditItem;
class User;

class MetaGamePanel : public UiPanel<MetaGamePanelData> {
public:
    static constexpr const char* kPanelKey = "4fb6436c63fc243b9adc9386f77b71a4";

    static void Describe(platform::FieldList<MetaGamePanel>& fields);
    void Inject(platform::Container& container) override;

    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;
    void UpdatePanel(std::shared_ptr<UIPanelData> data = nullptr) override;
    void DeInitialize() override;
    void Tick() override;

    void OnStartGameButtonClick();
    void OnSettingsButtonClick();
    void OnNextRoomButtonClick();
    void OnPrevRoomButtonClick();
    void OnPassiveIncomeButtonClick();
    void OnShowEditMode();
    void OnHideEditMode();
    void OpenMoreGame();
    void OnEditItem(const std::string& uiId);
    // The tutorial pointer's button: uncovers the waiting picture.
    void OnTutorialButtonClick();

    platform::Button* StartButton() const { return m_startButtonComponent; }
    bool IsStartShown() const;
    bool IsEditShown() const;
    bool IsNextRoomShown() const;
    bool IsPrevRoomShown() const;
    bool IsTutorialShown() const;
    bool IsIncomeShown() const;
    const platform::Text* IncomeText() const { return m_passiveIncomeText; }
    bool IsMenuVisible() const { return m_isMenuVisible; }

private:
    void BindButtons();
    void UpdateElements();
    void UpdatePassiveIncomeButton();
    void PlaceOver(platform::RectTransform& element, platform::Vec3 world) const;
    void ChangeVisible(bool visible);
    void ChangeEdit();
    platform::Routine FadeGroup(platform::CanvasGroup* group, float from, float to);
    platform::Routine CrossFade(float menuFrom, float menuTo);
    platform::Routine WaitForIncome(float seconds);
    void ReportDesignEvent(const char* sort, const char* position);
    void SetGroup(platform::CanvasGroup* group, float alpha, bool input);

    platform::GameObject* m_gengduo = nullptr;
    platform::GameObject* m_startGameButton = nullptr;
    platform::GameObject* m_editButton = nullptr;
    platform::GameObject* m_nextRoom = nullptr;
    platform::GameObject* m_prevRoom = nullptr;
    platform::RectTransform* m_tutorView = nullptr;
    platform::CanvasGroup* m_menuGroup = nullptr;
    platform::CanvasGroup* m_editGroup = nullptr;
    float m_viewTime = 0.5f;
    platform::GameObject* m_passiveIncomeButtonRoot = nullptr;
    platform::Text* m_passiveIncomeText = nullptr;
    std::vector<MetaGameEditItem*> m_editButtons;
    // Buttons wired in code.
    platform::Button* m_startButtonComponent = nullptr;
    platform::Button* m_editButtonComponent = nullptr;
    platform::Button* m_hideEditButton = nullptr;
    platform::Button* m_nextRoomButton = nullptr;
    platform::Button* m_prevRoomButton = nullptr;
    platform::Button* m_settingsButton = nullptr;
    platform::Button* m_passiveIncomeButton = nullptr;
    platform::Button* m_moreGamesButton = nullptr;
    platform::Button* m_tutorButton = nullptr;

    std::shared_ptr<User> m_user;
    std::shared_ptr<IStateComplete> m_stateComplete;
    std::shared_ptr<GameDataModel> m_gameDataModel;
    std::shared_ptr<platform::SignalBus> m_signalBus;
    std::shared_ptr<platform::ILocalization> m_localization;
    std::shared_ptr<platform::IPublisherAds> m_publisherAds;
    std::shared_ptr<platform::IChannelSdk> m_channelSdk;

    std::map<MetaGameEditItem*, platform::Transform*> m_editTransforms;
    platform::RoutineHandle m_changeVisibleCoroutine;
    platform::RoutineHandle m_changeEditCoroutine;
    platform::RoutineHandle m_passiveIncomeButtonCoroutine;
    bool m_isMenuVisible = true;
    bool m_isVisible = true;
    bool m_started = false;
};

}  // namespace skrivo
