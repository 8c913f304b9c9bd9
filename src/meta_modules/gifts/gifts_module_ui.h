#pragma once
// The gifts module's interface: while the module is shown it keeps its start panel up (the
// game's gifts panel, UIPanels::GiftsPanel) with a GiftsPanel::ShowArgs that carries the module.

#include <memory>

#include "framework/modules/depended_ui.h"
#include "meta_modules/gifts/gifts_module.h"
#include "meta_modules/gifts/gifts_panel.h"
#include "platform/templates/asset_ref.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class GiftsModuleUi final : public ModuleBindings<GiftsModuleUi, ModuleUi<GiftsModule>> {
public:
    static void Describe(platform::FieldList<GiftsModuleUi>& fields);

protected:
    void OnInject(platform::Container& container) override;
    std::shared_ptr<UIPanelData> CreatePanelData() override {
        return std::make_shared<GiftsPanel::ShowArgs>(Module());
    }

private:
    // The template's "m_startPanelRef": the start panel's key.
    platform::AssetRef m_startPanel;
};

}  // namespace skrivo
