/*
 * Declares the two-button dialogue and the data it is shown with. The data carries the message and
 * one button description for each side; Initialize turns these into texts, and the click handlers
 * later read the actions from the data again. The template's own captions are remembered so that
 * ButtonCaption can be given them on each Initialize.
 */
#pragma once
// A message with a confirm and a decline button; either click runs that button's action,
// then the popup hides. An update changes the message only.

#include <string>

#include "ui/ui_message_board.h"
#include "ui/ui_message_board_button.h"
#include "ui/ui_panel_data.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace skrivo {

// Default-made data has an empty message and two buttons of type None without an action; a click
// on such a button just hides the dialogue.
class DialoguePopupPanelData : public UIPanelData {
public:
    DialoguePopupPanelData() = default;
    DialoguePopupPanelData(std::string message, UiMessageBoardButton confirmButton,
                           UiMessageBoardButton declineButton)
        : Message(std::move(message)),
          ConfirmButton(std::move(confirmButton)),
          DeclineButton(std::move(declineButton)) {}

    std::string Message;
    UiMessageBoardButton ConfirmButton{UiMessageBoardButtonType::None, nullptr};
    UiMessageBoardButton DeclineButton{UiMessageBoardButtonType::None, nullptr};
};

class DialoguePopupPanel : public UIMessageBoard<DialoguePopupPanelData> {
public:
    static void Describe(platform::FieldList<DialoguePopupPanel>& fields);

    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;
    void UpdatePanel(std::shared_ptr<UIPanelData> data = nullptr) override;
    void OnConfirmButtonClick();
    void OnDeclineButtonClick();

    const platform::Text* MessageText() const { return m_message; }
    const platform::Text* ConfirmButtonText() const { return m_confirmButtonName; }
    const platform::Text* DeclineButtonText() const { return m_declineButtonName; }
    platform::Button* ConfirmButton() const { return m_confirmButton; }
    platform::Button* DeclineButton() const { return m_declineButton; }

protected:
    void Awake() override;

private:
    // Shared end of both click handlers; null stands for a panel without data. The caller must
    // keep the button's owner alive until this returns.
    void Click(const UiMessageBoardButton* button);

    platform::Text* m_message = nullptr;
    platform::Text* m_confirmButtonName = nullptr;
    platform::Text* m_declineButtonName = nullptr;
    platform::Button* m_confirmButton = nullptr;
    platform::Button* m_declineButton = nullptr;
    std::string m_confirmButtonDefaultName;
    std::string m_declineButtonDefaultName;
    // One flag covers both captions: it is set by the first Initialize even when a label is null,
    // and that caption then stays empty.
    bool m_defaultNamesCaptured = false;
};

}  // namespace skrivo
