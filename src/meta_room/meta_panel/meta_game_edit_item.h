#pragma once
// A floating button over one gallery item in the meta panel's edit mode: tapping it asks the
// room to fly to that item and open the shop for it.

#include <string>

#include "platform/core/events.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace platform {
class Button;
}  // namespace platform

namespace skrivo {

class MetaGameEditItem : public platform::Component {
public:
    static void Describe(platform::FieldList<MetaGameEditItem>& fields);

    const std::string& UiId() const { return m_uiId; }
    platform::Event<const std::string&> OnEditEvent;
    void OnEditButtonClick() { OnEditEvent.Invoke(m_uiId); }

protected:
    void Awake() override;

private:
    std::string m_uiId;
    platform::Button* m_button = nullptr;
};

}  // namespace skrivo
