/*
 * Declares the one-button popup and the data it is shown with. Initialize and UpdatePanel both
 * hand the data to the base and then run the same Refresh, so an update replaces the caption as
 * well as the message. Awake connects the button to OnClick.
 */
#pragma once
// A message with one button; the click runs the button's action, then the popup hides.

#include <string>

#include "ui/ui_message_board.h"
#include "ui/ui_message_board_button.h"
#include "ui/ui_panel_data.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace skrivo {

class ConfirmPopupPanelData : public UIPanelData {
public:
    ConfirmPopupPanelData() = default;
    ConfirmPopupPanelData(std::string message, UiMessageBoardButton button)
        : Message(std::move(message)), Button(std::move(button)) {}

    std::string Message;
    UiMessageBoardButton Button{UiMessageBoardButtonType::None, nullptr};
};

class ConfirmPopupPanel : public UIMessageBoard<ConfirmPopupPanelData> {
public:
    static void Describe(platform::FieldList<ConfirmPopupPanel>& fields);

    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;
    void UpdatePanel(std::shared_ptr<UIPanelData> data = nullptr) override;
    void OnClick();

    const platform::Text* MessageText() const { return m_message; }
    const platform::Text* ButtonText() const { return m_buttonName; }
    platform::Button* GetButton() const { return m_button; }

protected:
    void Awake() override;

private:
    void Refresh();

    platform::Text* m_message = nullptr;
    platform::Text* m_buttonName = nullptr;
    platform::Button* m_button = nullptr;
    // The caption found on the label at the first Refresh. It is kept apart because SetText later
    // overwrites the label, and ButtonCaption receives it on every refresh.
    std::string m_buttonDefaultName;
    bool m_defaultNameCaptured = false;
};

}  // namespace skrivo
