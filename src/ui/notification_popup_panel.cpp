/*
 * Shows a message until a routine has counted its lifetime frame by frame, then hides the panel.
 * Initialize starts the routine; UpdatePanel only zeroes the shared m_currentTime, so the running
 * routine counts afresh; DeInitialize stops it.
 */
#include "ui/notification_popup_panel.h"

#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/ui/text.h"

namespace skrivo {

void NotificationPopupPanel::Describe(platform::FieldList<NotificationPopupPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_message", &NotificationPopupPanel::m_message);
}

void NotificationPopupPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::Initialize(std::move(data));
    ShowMessage();
    StartLifeTime();
}

void NotificationPopupPanel::UpdatePanel(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    ShowMessage();
    m_currentTime = 0;
}

void NotificationPopupPanel::DeInitialize() {
    StopRoutine(m_lifeTimeRoutine);
    m_lifeTimeRoutine.Reset();
    UIMessageBoard::DeInitialize();
}

void NotificationPopupPanel::ShowMessage() {
    if (m_message != nullptr && Data()) {
        m_message->SetText(Data()->Message);
    }
}

void NotificationPopupPanel::StartLifeTime() {
    StopRoutine(m_lifeTimeRoutine);
    m_lifeTimeRoutine = StartRoutine(LifeTime());
}

platform::Routine NotificationPopupPanel::LifeTime() {
    m_currentTime = 0;
    for (;;) {
        // Read again each frame, so data with another lifetime takes effect while the message is
        // up.
        const float lifeTime = Data() ? Data()->LifeTime : NotificationPopupPanelData().LifeTime;
        if (m_currentTime >= lifeTime) {
            // Dropped before hiding, so that a DeInitialize reached from InvokeHidePanel does not
            // stop the routine that is still executing.
            m_lifeTimeRoutine.Reset();
            InvokeHidePanel();
            co_return;
        }
        co_await platform::NextFrame();
        m_currentTime += GetWorld().GetTime().UnscaledDeltaTime();
    }
}

}  // namespace skrivo
