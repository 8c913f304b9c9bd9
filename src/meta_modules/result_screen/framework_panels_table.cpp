/*
 * Builds a new map from the names of the listed panel constants to their values, so that a panel
 * can be looked up by text at run time.
 */
#include "meta_modules/result_screen/framework_panels_table.h"

#include "ui/ui_panels.h"

namespace skrivo {

std::map<std::string, std::string> FrameworkPanelsIds() {
    using Panels = Meta::UI::UIPanels;
// The key is the identifier's own spelling, so name and value cannot drift apart: ShopPanel gives
// the pair "ShopPanel" and Panels::ShopPanel.
#define SKRIVO_PANEL(name) \
    { #name, Panels::name }
    return {SKRIVO_PANEL(ResultPanel),
            SKRIVO_PANEL(LosePanel),
            SKRIVO_PANEL(RestartPanel),
            SKRIVO_PANEL(CoinsPanel),
            SKRIVO_PANEL(NotificationPopupPanel),
            SKRIVO_PANEL(ConfirmPopupPanel),
            SKRIVO_PANEL(DialoguePopupPanel),
            SKRIVO_PANEL(MenuPanel),
            SKRIVO_PANEL(GiftsPanel),
            SKRIVO_PANEL(ShopPanel),
            SKRIVO_PANEL(TemporaryRewardPanel),
            SKRIVO_PANEL(BaseTutorialPanel),
            SKRIVO_PANEL(BonusProgressGiftPanel),
            SKRIVO_PANEL(FortuneWheelPanel),
            SKRIVO_PANEL(LevelMapPanel),
            SKRIVO_PANEL(LootboxPanel)};
#undef SKRIVO_PANEL
}

}  // namespace skrivo
