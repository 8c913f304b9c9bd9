#pragma once
// A message that shows for a while and hides itself: the ads service's "no video" notice,
// the shop's "Not enough money!". Showing it again while it is up replaces the text and
// starts its lifetime over.

#include <string>

#include "platform/scene/routine.h"
#include "ui/ui_message_board.h"
#include "ui/ui_panel_data.h"

namespace platform {
class Text;
}  // namespace platform

namespace skrivo {

class NotificationPopupPanelData : public UIPanelData {
public:
    NotificationPopupPanelData() = default;
    explicit NotificationPopupPanelData(std::string message, float lifeTime = 1.0f)
        : Message(std::move(message)), LifeTime(lifeTime) {}

    std::string Message;
    float LifeTime = 1.0f;  // seconds
};

class NotificationPopupPanel : public UIMessageBoard<NotificationPopupPanelData> {
public:
    static void Describe(platform::FieldList<NotificationPopupPanel>& fields);

    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;
    void UpdatePanel(std::shared_ptr<UIPanelData> data = nullptr) override;
    void DeInitialize() override;

    const platform::Text* MessageText() const { return m_message; }

private:
    platform::Routine LifeTime();
    void StartLifeTime();
    void ShowMessage();

    platform::Text* m_message = nullptr;
    platform::RoutineHandle m_lifeTimeRoutine;
    float m_currentTime = 0;
};

}  // namespace skrivo
