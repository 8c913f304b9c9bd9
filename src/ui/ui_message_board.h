#pragma once
// Base of the popups: a panel over its record T that stores the data before the base runs,
// so that the popup's own Initialize and UpdatePanel see it. A data of another type throws
// std::bad_cast.

#include <memory>
#include <typeinfo>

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

private:
    static std::shared_ptr<T> CastData(const std::shared_ptr<UIPanelData>& data) {
        if (!data) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(data);
        if (!typed) throw std::bad_cast();
        return typed;
    }

    std::shared_ptr<T> m_data;
};

}  // namespace skrivo
