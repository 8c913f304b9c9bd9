#pragma once
// Asks once in the game's life for a store rating, after the player has passed
// RateUsConfig::RateUsShowAfter levels. Shown through the modules controller (module name
// "RateUsModule") when its Validator lets it; once shown, IsRateUsAvailable is false for good
// (kept in the preferences under "is_rate_us_available") and the module is never offered again.

#include <memory>

#include "framework/modules/depended_ui.h"
#include "framework/modules/module.h"
#include "framework/modules/module_bindings.h"
#include "framework/modules/module_show_validator.h"
#include "platform/scene/routine.h"
#include "platform/templates/asset_ref.h"

namespace platform {
class IPreferences;
class IStoreReview;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class IAds;
class IAnalytics;
class ModulesController;
class RateUsConfig;
class User;

class RateUsModule final : public ModuleBindings<RateUsModule, Module> {
public:
    static constexpr const char* kModuleName = "RateUsModule";
    static constexpr const char* IsRateUsAvailableKey = "is_rate_us_available";

    // Shown when the prompt is still available and RateUsShowAfter is below the user's
    // CurrentLevelNumber.
    class Validator final : public ModuleShowValidator {
    public:
        static constexpr const char* TypeName = "RateUsModuleValidator";
        void Inject(platform::Container& container) override;
        bool CanShow(const std::shared_ptr<AbstractArgs>& args = nullptr) override;

    private:
        std::shared_ptr<RateUsConfig> m_config;
        std::shared_ptr<User> m_user;
        std::shared_ptr<platform::IPreferences> m_preferences;
    };

    static void Describe(platform::FieldList<RateUsModule>& fields);

    // 1 (also when the key is missing) is available, 0 is not; any other stored value is
    // logged once as a warning and read as available. Writing stores the value at once.
    static bool IsRateUsAvailable(const platform::IPreferences& preferences);
    static void SetIsRateUsAvailable(platform::IPreferences& preferences, bool available);
};

class RateUsModuleUi final : public ModuleBindings<RateUsModuleUi, ModuleUi<RateUsModule>> {
public:
    static void Describe(platform::FieldList<RateUsModuleUi>& fields);

protected:
    void OnInject(platform::Container& container) override;
    // The start panel (when the template names one), the store's review request,
    // "review_window_request", the prompt made unavailable, the interstitial timer restarted;
    // then, except on Android, where the start panel closes it, the module hides.
    void OnShow() override;

private:
    platform::Routine HideOnNextFrame();

    platform::AssetRef m_startPanel;
    std::shared_ptr<IAds> m_ads;
    std::shared_ptr<ModulesController> m_modulesController;
    std::shared_ptr<IAnalytics> Analytics;
    std::shared_ptr<platform::IStoreReview> m_storeReview;
    std::shared_ptr<platform::IPreferences> m_preferences;
};

}  // namespace skrivo
