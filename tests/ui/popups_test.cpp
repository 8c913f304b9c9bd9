/*
 * Checks the popups from the player's side: their texts, what their buttons run, how long a
 * notification stays, and how they treat data of the wrong type. A test shows a popup through the
 * manager, waits for it to settle, then presses buttons or steps frames and reads the result.
 * Popups are held by raw pointers, so a new pointer is fetched once a popup has gone and been
 * shown again. Tests whose button actions change a local variable wait for the popup to go before
 * they end. The last test builds the framework's templates directly, without showing them.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "ui/confirm_popup_panel.h"
#include "ui/dialogue_popup_panel.h"
#include "ui/notification_popup_panel.h"
#include "ui/panel_world.h"
#include "ui/ui_panels.h"

namespace skrivo::test {
namespace {

using Keys = Meta::UI::UIPanels;
using Type = UiMessageBoardButtonType;

class PopupsTest : public PanelWorld {
protected:
    // Returns once the panel is shown and the manager is idle, so its buttons can be pressed
    // straight away. The pointer is for use only until the panel is gone.
    template <typename T>
    T* Show(const char* key, std::shared_ptr<UIPanelData> data) {
        manager->ShowPanel(key, std::move(data));
        StepUntil([&] { return manager->IsShow(key) && Idle(); });
        return manager->TryGetPanel<T>(key);
    }
    // Frames until the panel is gone, or the limit.
    int FramesUntilGone(const char* key, int limit = 600) {
        // A panel that is still hiding is present in the manager, so this ends later than the
        // moment its state leaves Show.
        return StepUntil([&] { return manager->TryGetPanel(key) == nullptr; }, limit);
    }
};

TEST_F(PopupsTest, NotificationHidesItselfAfterItsLifetime) {
    auto* popup =
        Show<NotificationPopupPanel>(Keys::NotificationPopupPanel,
                                     std::make_shared<NotificationPopupPanelData>("Not enough money!", 2.0f));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MessageText()->GetText(), "Not enough money!");
    const float shownAt = world.GetTime().RealTimeSinceStartup();
    StepUntil([&] { return StateOf(Keys::NotificationPopupPanel) == UIPanel::PanelState::Hiding; });
    const float lived = world.GetTime().RealTimeSinceStartup() - shownAt;
    // It started counting while its show animation ran, so it begins hiding a little early.
    EXPECT_GT(lived, 1.5f);
    // The upper bound is the lifetime of 2 s plus three frames of 1/60 s.
    EXPECT_LT(lived, 2.05f);
    FramesUntilGone(Keys::NotificationPopupPanel);
}

TEST_F(PopupsTest, ShowingTheNotificationAgainReplacesTheTextAndRestartsItsLifetime) {
    Show<NotificationPopupPanel>(Keys::NotificationPopupPanel,
                                 std::make_shared<NotificationPopupPanelData>("first", 2.0f));
    Frame(90);  // 1.5 s
    manager->ShowPanel(Keys::NotificationPopupPanel,
                       std::make_shared<NotificationPopupPanelData>("second", 2.0f));
    // No frame is stepped after ShowPanel, so for a panel already on screen the new text has to be
    // in place when that call returns.
    auto* popup = manager->TryGetPanel<NotificationPopupPanel>(Keys::NotificationPopupPanel);
    EXPECT_EQ(popup->MessageText()->GetText(), "second");
    Frame(90);
    EXPECT_TRUE(manager->IsShow(Keys::NotificationPopupPanel))
        << "3 s after the first show, 1.5 s after the second";
    // 90 + 40 frames are about 2.17 s after the second show, past its 2 s. The popup may be hiding
    // or already gone, so the check only rules out Show.
    Frame(40);
    EXPECT_NE(StateOf(Keys::NotificationPopupPanel), UIPanel::PanelState::Show);
}

TEST_F(PopupsTest, NotificationWithoutLifetimeHidesOnItsFirstFrame) {
    // Show() is not used here because it waits for the shown state, which a popup that hides on
    // its first frame may not reach.
    manager->ShowPanel(Keys::NotificationPopupPanel,
                       std::make_shared<NotificationPopupPanelData>("gone", 0.0f));
    // The panel is also absent before it has been created, so without this wait the next one could
    // end at once and prove nothing.
    StepUntil([&] { return manager->TryGetPanel(Keys::NotificationPopupPanel) != nullptr; });
    FramesUntilGone(Keys::NotificationPopupPanel);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(PopupsTest, ConfirmButtonTextFollowsItsType) {
    struct Case {
        Type type;
        const char* language;
        const char* shown;
    };
    // None is not left blank: it gives the text of an Ok button in the current language, "Ok" in
    // English and "OK" in German.
    const Case cases[] = {{Type::Ok, "en", "Ok"},   {Type::Exit, "en", "Exit"},
                          {Type::None, "en", "Ok"}, {Type::Confirm, "de", "Bestätigen"},
                          {Type::None, "de", "OK"}, {Type::No, "ru", "Нет"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.shown);
        // Set before the popup is shown, and each round ends only when the popup is gone, so no
        // label is carried over from the case before.
        localization->SetLanguage(c.language);
        auto* popup = Show<ConfirmPopupPanel>(
            Keys::ConfirmPopupPanel,
            std::make_shared<ConfirmPopupPanelData>("message", UiMessageBoardButton(c.type, nullptr)));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ButtonText()->GetText(), c.shown);
        EXPECT_EQ(popup->MessageText()->GetText(), "message");
        manager->HidePanel(Keys::ConfirmPopupPanel);
        FramesUntilGone(Keys::ConfirmPopupPanel);
    }
}

TEST_F(PopupsTest, ConfirmClickRunsTheActionThenHides) {
    int clicked = 0;
    auto* popup = Show<ConfirmPopupPanel>(Keys::ConfirmPopupPanel,
                                          std::make_shared<ConfirmPopupPanelData>(
                                              "Reward!", UiMessageBoardButton(Type::Ok, [&] { ++clicked; })));
    // Press() runs the action and starts the hiding within the call; no frame passes before the
    // two checks.
    popup->GetButton()->Press();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(StateOf(Keys::ConfirmPopupPanel), UIPanel::PanelState::Hiding);
    Frame();
    // The pointer can still be used because the panel is only hiding, one frame after the first
    // press.
    popup->GetButton()->Press();
    EXPECT_EQ(clicked, 1) << "a second tap while it hides runs nothing";
    // The action refers to the local variable clicked, so the popup has to be gone before the test
    // returns.
    FramesUntilGone(Keys::ConfirmPopupPanel);
}

TEST_F(PopupsTest, ATapOnTheScreenReachesThePopupsButton) {
    int clicked = 0;
    auto* popup = Show<ConfirmPopupPanel>(Keys::ConfirmPopupPanel,
                                          std::make_shared<ConfirmPopupPanelData>(
                                              "Tap me", UiMessageBoardButton(Type::Ok, [&] { ++clicked; })));
    platform::Rect button = popup->GetButton()->GetComponent<platform::RectTransform>()->GetScreenRect();
    const platform::Vec2 centre{button.x + button.width / 2, button.y + button.height / 2};
    // A tap beside the card lands on the veil: nothing happens, nothing below is reached.
    world.GetInput().FeedTouch(0, platform::TouchPhase::Began, {20, 20});
    // Each touch phase gets a frame of its own, so the press and the release are handled one after
    // the other.
    Frame();
    // Asked while the finger is still down, before its Ended phase is fed.
    EXPECT_TRUE(platform::UiSystem::Of(world).IsPointerOverUI(0));
    world.GetInput().FeedTouch(0, platform::TouchPhase::Ended, {20, 20});
    Frame();
    EXPECT_EQ(clicked, 0);
    world.GetInput().FeedTouch(0, platform::TouchPhase::Began, centre);
    Frame();
    world.GetInput().FeedTouch(0, platform::TouchPhase::Ended, centre);
    Frame();
    EXPECT_EQ(clicked, 1);
    FramesUntilGone(Keys::ConfirmPopupPanel);
}

TEST_F(PopupsTest, DialogueButtonsRunTheirOwnActionOrOnlyHide) {
    int confirmed = 0;
    // One data object serves both shows. The first has to leave the count at 0, so the 1 at the
    // end comes from the second show alone.
    auto data = std::make_shared<DialoguePopupPanelData>(
        "Leave the level?", UiMessageBoardButton(Type::Confirm, [&] { ++confirmed; }),
        UiMessageBoardButton(Type::No, nullptr));
    auto* popup = Show<DialoguePopupPanel>(Keys::DialoguePopupPanel, data);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ConfirmButtonText()->GetText(), "Confirm");
    EXPECT_EQ(popup->DeclineButtonText()->GetText(), "No");
    popup->DeclineButton()->Press();
    EXPECT_EQ(confirmed, 0) << "a button without an action only hides the dialogue";
    FramesUntilGone(Keys::DialoguePopupPanel);

    // The first popup is gone by now, so the pointer is replaced before any button is pressed.
    popup = Show<DialoguePopupPanel>(Keys::DialoguePopupPanel, data);
    popup->ConfirmButton()->Press();
    // No frame passes between the three presses. The first one starts the hiding, and both the
    // repeated confirm and the decline after it must be ignored.
    popup->ConfirmButton()->Press();
    popup->DeclineButton()->Press();
    EXPECT_EQ(confirmed, 1);
    FramesUntilGone(Keys::DialoguePopupPanel);
}

TEST_F(PopupsTest, DialogueUpdateChangesOnlyTheMessage) {
    auto* popup = Show<DialoguePopupPanel>(
        Keys::DialoguePopupPanel,
        std::make_shared<DialoguePopupPanelData>("first", UiMessageBoardButton(Type::Ok, nullptr),
                                                 UiMessageBoardButton(Type::None, nullptr)));
    // None leaves this button with the text it has in the template, whereas the confirm popup
    // shows "Ok" for the same type.
    EXPECT_EQ(popup->DeclineButtonText()->GetText(), "No") << "the template's own text";
    // An Exit button would read "Exit" in English, so the unchanged labels below show that an
    // update passes over the buttons.
    manager->UpdatePanel(Keys::DialoguePopupPanel, std::make_shared<DialoguePopupPanelData>(
                                                       "second", UiMessageBoardButton(Type::Exit, nullptr),
                                                       UiMessageBoardButton(Type::Exit, nullptr)));
    Frame(2);
    EXPECT_EQ(popup->MessageText()->GetText(), "second");
    EXPECT_EQ(popup->ConfirmButtonText()->GetText(), "Ok");
    EXPECT_EQ(popup->DeclineButtonText()->GetText(), "No");
}

TEST_F(PopupsTest, APopupGivenAnotherPanelsDataIsAProgrammingError) {
    platform::GameObject* object = world.CreateGameObject("Popup");
    // Added to a bare object, without manager or template, so the exception reaches the test
    // directly. A dynamic_cast to a reference throws std::bad_cast when the object is of another
    // type.
    auto* popup = object->AddComponent<ConfirmPopupPanel>();
    EXPECT_THROW(popup->Initialize(std::make_shared<NotificationPopupPanelData>("x")), std::bad_cast);
    // Null data is accepted, even by a popup that no template has filled in.
    EXPECT_NO_THROW(popup->Initialize(nullptr));
}

}  // namespace
}  // namespace skrivo::test

namespace skrivo::test {
namespace {

// The framework's templates instantiate cleanly: no unknown component, field or reference,
// and the popups carry a UIPanel on their root.
TEST_F(PanelWorld, TheFrameworkTemplatesInstantiate) {
    int checked = 0;
    for (const char* name : {"UI/UIManager", "UI/PanelLayer", "UI/NotificationPopupPanel",
                             "UI/ConfirmPopupPanel", "UI/DialoguePopupPanel"}) {
        const platform::AssetEntry* entry = loader->Catalog().FindByName(name);
        ASSERT_NE(entry, nullptr) << name;
        SCOPED_TRACE(entry->Describe());
        platform::AssetHandle handle = loader->Load(*entry);
        // The loader works in the world's frames, so the handle is not done until some have been
        // stepped.
        StepUntil([&] { return handle.IsDone(); });
        ASSERT_NE(handle.Get(), nullptr) << handle.Error();
        auto source = handle.Get()->ShareObject<const platform::Template>();
        ASSERT_NE(source, nullptr);
        // Uses the registry that SetUp filled; a component name missing from it would show up
        // here.
        platform::TemplateInstantiator instantiator(*registry);
        platform::GameObject* root = instantiator.Instantiate(*source, world, container);
        ASSERT_NE(root, nullptr);
        // Picks the three popups: "UI/UIManager" and "UI/PanelLayer" do not end in "Panel".
        if (entry->name.ends_with("Panel") && entry->name != "UI/PanelLayer") {
            EXPECT_NE(root->GetComponent<UIPanel>(), nullptr);
        }
        world.Destroy(root);
        ++checked;
    }
    // One more step, so that errors which appear only in a frame after building or destroying the
    // objects are logged before they are counted.
    Frame();
    EXPECT_EQ(checked, 5);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace skrivo::test
