/*
 * Turns a click on the start button into the completion of the menu state. Describe links the
 * template's button to the panel and Inject fetches the two services, which must be there before
 * the panel is shown or clicked.
 */
#include "game_flow/debug/menu_panel.h"

#include "framework/modules/abstract_args.h"
#include "game_flow/state_hub.h"
#include "platform/core/container.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"

namespace skrivo {

void MenuPanel::Describe(platform::FieldList<MenuPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_startButton", &MenuPanel::m_startButton);
}

void MenuPanel::Inject(platform::Container& container) {
    UiPanel::Inject(container);
    StateComplete = container.Resolve<IStateComplete>();
    ModulesController = container.Resolve<IModulesController>();
}

void MenuPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UiPanel::Initialize(std::move(data));
    if (m_startButton != nullptr) {
        auto handler = platform::Delegate<void()>::Bind(this, &MenuPanel::OnStartGame);
        // Removing the handler before adding it keeps one binding when Initialize runs again, so a
        // click completes the state once.
        m_startButton->OnClick -= handler;
        m_startButton->OnClick += handler;
    }
}

void MenuPanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    (void)ModulesController->TryShowModule(kRateUsModule, nullptr);
}

void MenuPanel::OnStartGame() {
    StateComplete->OnStateComplete();
}

}  // namespace skrivo
