#pragma once
// One queued request to the UIManager: show, hide, update or change (hide one panel and show
// another). Made by the manager's request calls and carried out by its queue in order.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "ui/ui_panel_data.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class UIPanelOperation {
public:
    enum class OperationType : int32_t { ShowPanel = 1, HidePanel = 2, UpdatePanel = 3, ChangePanel = 4 };

    // A show.
    UIPanelOperation(OperationType type, std::string panelId, std::shared_ptr<UIPanelData> data,
                     platform::Container* injectContainer, std::function<void()> completeAction,
                     bool isInstanceAnim);
    // A hide.
    UIPanelOperation(OperationType type, std::string panelId, std::function<void()> completeAction,
                     bool isInstanceAnim);
    // An update.
    UIPanelOperation(OperationType type, std::string panelId, std::shared_ptr<UIPanelData> data);
    // A change: hide `hidePanelId`, show `panelId`.
    UIPanelOperation(OperationType type, std::string hidePanelId, std::string panelId,
                     std::shared_ptr<UIPanelData> data, platform::Container* injectContainer,
                     std::function<void()> completeAction, bool isInstanceAnim);

    OperationType Type() const { return m_type; }
    const std::string& PanelId() const { return m_panelId; }
    const std::string& HidePanelId() const { return m_hidePanelId; }
    const std::shared_ptr<UIPanelData>& Data() const { return m_data; }
    // Null: the manager's own container.
    platform::Container* InjectContainer() const { return m_injectContainer; }
    const std::function<void()>& CompleteAction() const { return m_completeAction; }
    bool IsInstanceAnim() const { return m_isInstanceAnim; }

private:
    OperationType m_type;
    std::string m_panelId;
    std::string m_hidePanelId;
    std::shared_ptr<UIPanelData> m_data;
    platform::Container* m_injectContainer = nullptr;
    std::function<void()> m_completeAction;
    bool m_isInstanceAnim = false;
};

std::span<const std::pair<std::string_view, UIPanelOperation::OperationType>> EnumEntries(
    UIPanelOperation::OperationType);

}  // namespace skrivo
