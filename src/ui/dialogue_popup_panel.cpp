/*
 * Drives a message popup with two buttons. Awake connects the buttons, Initialize fills the
 * message and both captions from the data, and the two click handlers meet in Click, which runs
 * the chosen action and hides the panel. The captions found on the labels at the first Initialize
 * are kept as defaults, because the SetText calls that follow overwrite them.
 */
#include "ui/dialogue_popup_panel.h"

#include "platform/core/events.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace skrivo {

void DialoguePopupPanel::Describe(platform::FieldList<DialoguePopupPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_message", &DialoguePopupPanel::m_message);
    fields.Add("m_confirmButtonName", &DialoguePopupPanel::m_confirmButtonName);
    fields.Add("m_declineButtonName", &DialoguePopupPanel::m_declineButtonName);
    fields.Add("m_confirmButton", &DialoguePopupPanel::m_confirmButton);
    fields.Add("m_declineButton", &DialoguePopupPanel::m_declineButton);
}

void DialoguePopupPanel::Awake() {
    if (m_confirmButton != nullptr) {
        auto onConfirm = platform::Delegate<void()>::Bind(this, &DialoguePopupPanel::OnConfirmButtonClick);
        // Removing the delegate before adding it keeps a single subscription, so one click does
        // not run the handler twice if Awake is run again.
        m_confirmButton->OnClick -= onConfirm;
        m_confirmButton->OnClick += onConfirm;
    }
    if (m_declineButton != nullptr) {
        auto onDecline = platform::Delegate<void()>::Bind(this, &DialoguePopupPanel::OnDeclineButtonClick);
        m_declineButton->OnClick -= onDecline;
        m_declineButton->OnClick += onDecline;
    }
}

void DialoguePopupPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::Initialize(std::move(data));
    // The template's own button texts, taken once every label has woken (and been translated).
    if (!m_defaultNamesCaptured) {
        // Must come before the SetText calls below. The flag keeps a second Initialize from taking
        // the previous dialogue's captions for the template's.
        if (m_confirmButtonName != nullptr) m_confirmButtonDefaultName = m_confirmButtonName->GetText();
        if (m_declineButtonName != nullptr) m_declineButtonDefaultName = m_declineButtonName->GetText();
        m_defaultNamesCaptured = true;
    }
    const UiMessageBoardButton confirm = Data() ? Data()->ConfirmButton : UiMessageBoardButton{};
    const UiMessageBoardButton decline = Data() ? Data()->DeclineButton : UiMessageBoardButton{};
    // Without data the message is cleared, so the text of an earlier showing does not stay.
    if (m_message != nullptr) m_message->SetText(Data() ? Data()->Message : std::string());
    if (m_confirmButtonName != nullptr)
        m_confirmButtonName->SetText(ButtonCaption(confirm, m_confirmButtonDefaultName));
    if (m_declineButtonName != nullptr)
        m_declineButtonName->SetText(ButtonCaption(decline, m_declineButtonDefaultName));
}

void DialoguePopupPanel::UpdatePanel(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    // The captions are left as Initialize set them; ButtonCaption is not consulted here.
    if (m_message != nullptr) m_message->SetText(Data() ? Data()->Message : std::string());
}

void DialoguePopupPanel::OnConfirmButtonClick() {
    // This copy keeps the data, and the button inside it that Click gets a pointer to, alive while
    // the action runs, even if the action shows the dialogue again with other data.
    std::shared_ptr<DialoguePopupPanelData> data = Data();
    Click(data ? &data->ConfirmButton : nullptr);
}

void DialoguePopupPanel::OnDeclineButtonClick() {
    std::shared_ptr<DialoguePopupPanelData> data = Data();
    Click(data ? &data->DeclineButton : nullptr);
}

void DialoguePopupPanel::Click(const UiMessageBoardButton* button) {
    // A second tap while the dialogue goes away must not run an action again.
    if (State() == PanelState::Hiding || State() == PanelState::Hide) return;
    // A null button (no data) or an empty action is skipped, but the dialogue still hides.
    if (button != nullptr && button->Action) button->Action();
    InvokeHidePanel();
}

}  // namespace skrivo
