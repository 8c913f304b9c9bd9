#pragma once
// Base of the popups: a panel over its record T that stores the data before the base runs,
// so that the popup's own Initialize and UpdatePanel see it. A data of another type throws
// std::bad_cast.

#include <memory>
#include <typeinfo>

#include "platform/core/container.h"
#include "platform/services/localization.h"
#include "ui/localized_text.h"
#include "ui/ui_message_board_button.h"
#include "ui/ui_panel.h"

namespace skrivo {

template <typename T>
class UIMessageBoard : public UIPanel {
public:
    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override {
        m_data = CastData(data);
        UIPanel::Initialize(std::move(data));
    }
    void UpdatePanel(std::shared_ptr<UIPanelData> data = nullptr) override {
        m_data = CastData(data);
        UIPanel::UpdatePanel(std::move(data));
    }
    void DeInitialize() override {
        UIPanel::DeInitialize();
        m_data = nullptr;
    }

    const std::shared_ptr<T>& Data() const { return m_data; }

    void Inject(platform::Container& container) override {
        UIPanel::Inject(container);
        m_localization = container.TryResolve<platform::ILocalization>();
    }

protected:
    // A button's text: its type's name in the player's language, or `defaultName` for None.
    std::string ButtonCaption(const UiMessageBoardButton& button, const std::string& defaultName) const {
        return TranslateOr(m_localization.get(), ButtonTextKey(button.Type), ButtonName(button, defaultName));
    }

private:
    static std::shared_ptr<T> CastData(const std::shared_ptr<UIPanelData>& data) {
        if (!data) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(data);
        if (!typed) throw std::bad_cast();
        return typed;
    }

    std::shared_ptr<T> m_data;
    std::shared_ptr<platform::ILocalization> m_localization;
};

}  // namespace skrivo
