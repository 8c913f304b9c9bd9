#include "ui/confirm_popup_panel.h"

#include "platform/core/events.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace skrivo {

void ConfirmPopupPanel::Describe(platform::FieldList<ConfirmPopupPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_message", &ConfirmPopupPanel::m_message);
    fields.Add("m_buttonName", &ConfirmPopupPanel::m_buttonName);
    fields.Add("m_button", &ConfirmPopupPanel::m_button);
}

void ConfirmPopupPanel::Awake() {
    if (m_button != nullptr) {
        auto onClick = platform::Delegate<void()>::Bind(this, &ConfirmPopupPanel::OnClick);
        m_button->OnClick -= onClick;
        m_button->OnClick += onClick;
    }
}

void ConfirmPopupPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::Initialize(std::move(data));
    Refresh();
}

void ConfirmPopupPanel::UpdatePanel(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    Refresh();
}

void ConfirmPopupPanel::Refresh() {
    // The template's own button text, taken once every label of the panel has woken (and
    // been translated).
    if (!m_defaultNameCaptured && m_buttonName != nullptr) {
        m_buttonDefaultName = m_buttonName->GetText();
        m_defaultNameCaptured = true;
    }
    const UiMessageBoardButton button = Data() ? Data()->Button : UiMessageBoardButton{};
    if (m_message != nullptr) m_message->SetText(Data() ? Data()->Message : std::string());
    if (m_buttonName != nullptr) m_buttonName->SetText(ButtonCaption(button, m_buttonDefaultName));
}

void ConfirmPopupPanel::OnClick() {
    // A second tap while the popup goes away must not run the action again.
    if (State() == PanelState::Hiding || State() == PanelState::Hide) return;
    // Held here: the action may show this popup again and replace its data.
    std::shared_ptr<ConfirmPopupPanelData> data = Data();
    if (data && data->Button.Action) data->Button.Action();
    InvokeHidePanel();
}

}  // namespace skrivo
