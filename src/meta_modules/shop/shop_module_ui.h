#pragma once
// The shop's interface part: keeps the shop panel up, with the module and its arguments, while
// the shop module is shown.

#include "framework/modules/depended_ui.h"
#include "framework/modules/module_bindings.h"
#include "meta_modules/shop/shop_module.h"
#include "ui/ui_panels.h"

namespace skrivo {

class ShopModuleUi final : public ModuleBindings<ShopModuleUi, ModuleUiWithArgs<ShopModule>> {
public:
    ShopModuleUi() { m_startPanelRef = PanelAssetReference(Meta::UI::UIPanels::ShopPanel); }
};

}  // namespace skrivo
