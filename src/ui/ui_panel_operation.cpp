/*
 * Builds the requests that wait in the panel queue and supplies the name table of their types.
 * Each constructor sets only the fields its kind of request uses and leaves the others at the
 * defaults in the header. None of them compares the type with the overload chosen, so the caller
 * must pass a matching pair. Strings, data and callbacks arrive by value and are moved into the
 * members, while the container is kept as a plain pointer that the operation does not own.
 */
#include "ui/ui_panel_operation.h"

#include <array>

namespace skrivo {

namespace {

constexpr std::array<std::pair<std::string_view, UIPanelOperation::OperationType>, 4> kOperationNames{{
    {"ShowPanel", UIPanelOperation::OperationType::ShowPanel},
    {"HidePanel", UIPanelOperation::OperationType::HidePanel},
    {"UpdatePanel", UIPanelOperation::OperationType::UpdatePanel},
    {"ChangePanel", UIPanelOperation::OperationType::ChangePanel},
}};

}  // namespace

UIPanelOperation::UIPanelOperation(OperationType type, std::string panelId, std::shared_ptr<UIPanelData> data,
                                   platform::Container* injectContainer, std::function<void()> completeAction,
                                   bool isInstanceAnim)
    : m_type(type),
      m_panelId(std::move(panelId)),
      m_data(std::move(data)),
      m_injectContainer(injectContainer),
      m_completeAction(std::move(completeAction)),
      m_isInstanceAnim(isInstanceAnim) {}

UIPanelOperation::UIPanelOperation(OperationType type, std::string panelId,
                                   std::function<void()> completeAction, bool isInstanceAnim)
    : m_type(type),
      m_panelId(std::move(panelId)),
      m_completeAction(std::move(completeAction)),
      m_isInstanceAnim(isInstanceAnim) {}

// The container stays null and the completion action stays an empty std::function, which throws
// std::bad_function_call if invoked without a test.
UIPanelOperation::UIPanelOperation(OperationType type, std::string panelId, std::shared_ptr<UIPanelData> data)
    : m_type(type), m_panelId(std::move(panelId)), m_data(std::move(data)) {}

UIPanelOperation::UIPanelOperation(OperationType type, std::string hidePanelId, std::string panelId,
                                   std::shared_ptr<UIPanelData> data, platform::Container* injectContainer,
                                   std::function<void()> completeAction, bool isInstanceAnim)
    : m_type(type),
      m_panelId(std::move(panelId)),
      m_hidePanelId(std::move(hidePanelId)),
      m_data(std::move(data)),
      m_injectContainer(injectContainer),
      m_completeAction(std::move(completeAction)),
      m_isInstanceAnim(isInstanceAnim) {}

std::span<const std::pair<std::string_view, UIPanelOperation::OperationType>> EnumEntries(
    UIPanelOperation::OperationType) {
    // The parameter only selects the overload. The span stays valid after the return because the
    // table has static storage.
    return kOperationNames;
}

}  // namespace skrivo
