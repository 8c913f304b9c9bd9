/*
 * Turns the start panel key read from the template into a panel reference, setting it before the
 * base class's injection runs.
 */
#include "meta_modules/gifts/gifts_module_ui.h"

#include "platform/templates/fields.h"

namespace skrivo {

void GiftsModuleUi::Describe(platform::FieldList<GiftsModuleUi>& fields) {
    fields.Add("m_startPanelRef", &GiftsModuleUi::m_startPanel);
}

void GiftsModuleUi::OnInject(platform::Container& container) {
    m_startPanelRef = PanelAssetReference(m_startPanel.key);
    ModuleBindings::OnInject(container);
}

}  // namespace skrivo
