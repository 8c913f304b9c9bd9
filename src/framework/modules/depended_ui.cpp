/*
 * Ties a panel to the shown state of another object: a change in the followed flag calls Show or
 * Hide here, and those open or close the start panel through the panel manager.
 */
#include "framework/modules/depended_ui.h"

#include "platform/core/log.h"
#include "ui/ui_manager.h"

namespace skrivo {

void DependedUiBase::BindBase(platform::Container& container, const std::string* id) {
    if (id != nullptr) {
        container.Bind<DependedUiBase>().WithId(*id).FromInstance(this);
    } else {
        container.Bind<DependedUiBase>().FromInstance(this);
    }
}

void DependedUiBase::OnInject(platform::Container& container) {
    // May stay null; OnShow then logs an error if there is a panel to show, and OnHide does
    // nothing.
    UiManager = container.TryResolve<skrivo::UIManager>();
}

void DependedUiBase::OnShow() {
    const std::optional<std::string> panel = m_startPanelRef.PanelId();
    if (!panel) {
        return;
    }
    if (!UiManager) {
        platform::Log::Error("{0}: no panel manager to show its start panel {1}", TypeName(), *panel);
        return;
    }
    UiManager->ShowPanel(*panel, CreatePanelData(), Container);
}

void DependedUiBase::OnHide() {
    if (const std::optional<std::string> panel = m_startPanelRef.PanelId(); panel && UiManager) {
        UiManager->HidePanel(*panel);
    }
}

void DependedUiBase::FollowShownState(const platform::ReactiveProperty<bool>& showed) {
    Subscribe(
        showed,
        [this](const bool& value) {
            // Skips a value this part already has, since a repeated Show would run OnShow and
            // request the panel again.
            if (value == IsShowed.Value()) {
                return;
            }
            if (value) {
                Show(nullptr);
            } else {
                Hide();
            }
        },
        SubscriptionStage::Inactive);
}

}  // namespace skrivo
