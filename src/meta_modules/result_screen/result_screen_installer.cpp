/*
 * Connects the result-screen module to the framework in two separate ways. One function registers
 * a factory for the installer, which later binds the saved record and the two configurations into
 * the container. The other registers the component classes under the names that templates refer
 * to. Both must have run before anything that looks up those names is loaded.
 */
#include "meta_modules/result_screen/result_screen_installer.h"

#include "meta_modules/result_screen/accuracy_widget.h"
#include "meta_modules/result_screen/level_multipliers_config.h"
#include "meta_modules/result_screen/lose_panel.h"
#include "meta_modules/result_screen/model3d_widget.h"
#include "meta_modules/result_screen/money_profit_widget.h"
#include "meta_modules/result_screen/pencils_money_profit_widget.h"
#include "meta_modules/result_screen/pencils_result_widget.h"
#include "meta_modules/result_screen/result_level_widget.h"
#include "meta_modules/result_screen/result_next_button_widget.h"
#include "meta_modules/result_screen/result_panel.h"
#include "meta_modules/result_screen/result_screen_config.h"
#include "meta_modules/result_screen/result_screen_data_model.h"
#include "meta_modules/result_screen/result_screen_module.h"
#include "meta_modules/result_screen/result_screen_module_ui.h"
#include "meta_modules/result_screen/result_title_widget.h"
#include "meta_modules/result_screen/result_value_widgets.h"
#include "meta_modules/result_screen/stars_widget.h"
#include "meta_modules/result_screen/timer_widget.h"
#include "meta_modules/result_screen/view_element.h"
#include "platform/core/container.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

// Takes shared ownership of configurations that were loaded elsewhere; nothing is read from them
// here.
ResultScreenInstaller::ResultScreenInstaller(std::shared_ptr<ResultScreenConfig> resultScreenConfig,
                                             std::shared_ptr<LevelMultipliersConfig> levelMultipliersConfig)
    : m_resultScreenConfig(std::move(resultScreenConfig)),
      m_levelMultipliersConfig(std::move(levelMultipliersConfig)) {}

void ResultScreenInstaller::OnInstallBindings() {
    BindData<ResultScreenData>();
    // Binds the very object passed to the constructor, so whoever resolves the configuration sees
    // the values it already carries, with no second load.
    Container().Bind<ResultScreenConfig>().FromInstance(m_resultScreenConfig);
    Container().Bind<LevelMultipliersConfig>().FromInstance(m_levelMultipliersConfig);
}

void RegisterResultScreenModule(ModuleTypes& types, std::shared_ptr<ResultScreenConfig> resultScreenConfig,
                                std::shared_ptr<LevelMultipliersConfig> levelMultipliersConfig) {
    // The factory captures both pointers by value, which keeps the configurations alive for as
    // long as it stays registered. Each call makes a new installer around the same two objects.
    types.RegisterInstaller(ResultScreenInstaller::TypeName, [resultScreenConfig, levelMultipliersConfig] {
        return std::make_shared<ResultScreenInstaller>(resultScreenConfig, levelMultipliersConfig);
    });
}

// The strings are the contract with the templates: a class may be renamed in code, but a changed
// string no longer matches templates that use the old one. Registering a widget only makes it
// available; whether it appears depends on the queues set up in the panel's template.
void RegisterResultScreenComponents(platform::ComponentRegistry& registry) {
    // The same text as ResultScreenModule::ModuleName; keep the two equal.
    registry.Register<ResultScreenModule>("ResultScreenModule");
    registry.Register<ResultScreenModuleUi>("ResultScreenModuleUi");
    registry.Register<ResultPanel>("ResultPanel");
    registry.Register<MoneyProfitWidget>("MoneyProfitWidget");
    registry.Register<PencilsMoneyProfitWidget>("PencilsMoneyProfitWidget");
    registry.Register<PencilsResultWidget>("PencilsResultWidget");
    registry.Register<ResultTitleWidget>("ResultTitleWidget");
    registry.Register<ResultLevelWidget>("ResultLevelWidget");
    registry.Register<StarsWidget>("StarsWidget");
    registry.Register<UIStarElement>("UIStarElement");
    registry.Register<ViewElement>("ViewElement");
    registry.Register<AccuracyWidget>("AccuracyWidget");
    registry.Register<LeaderboardPositionWidget>("LeaderboardPositionWidget");
    registry.Register<TargetParameterWidget>("TargetParameterWidget");
    registry.Register<Model3DWidget>("Model3DWidget");
    registry.Register<ResultNextButtonWidget>("ResultNextButtonWidget");
    registry.Register<TimerWidget>("TimerWidget");
    registry.Register<LosePanel>("LosePanel");
    registry.Register<RestartPanel>("RestartPanel");
}

}  // namespace skrivo
