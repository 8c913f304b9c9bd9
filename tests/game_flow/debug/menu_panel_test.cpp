// The plain menu panel in the real game: shown by its key it offers the rate-us prompt, and its
// start button, tapped where hit-testing finds it, completes the menu state.

#include "game_flow/debug/menu_panel.h"

#include <gtest/gtest.h>

#include "game_flow/state_hub.h"
#include "meta_modules/meta_module_world.h"
#include "ui/ui_manager.h"

namespace skrivo {
namespace {

TEST(MenuPanel, ItsStartButtonCompletesTheMenuState) {
    testing::MetaModuleWorld game;
    auto ui = game.Resolve<UIManager>();
    ui->ShowPanel(MenuPanel::kPanelKey, std::make_shared<MenuPanelData>());
    ASSERT_TRUE(game.StepUntil([&ui] { return ui->IsShow(MenuPanel::kPanelKey); }));
    auto* panel = ui->TryGetPanel<MenuPanel>(MenuPanel::kPanelKey);
    ASSERT_NE(panel, nullptr);
    int completed = 0;
    game.Resolve<IStateComplete>()->OnStateCompleteEvent() +=
        platform::Delegate<void()>([&completed] { ++completed; });
    ASSERT_TRUE(game.Tap(panel->StartButton()));
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace skrivo
