/*
 * Decides whether the rating prompt may appear and, once the module is shown, passes the request
 * to the store. The validator and the UI meet in one preference flag, which CanShow reads and
 * OnShow clears. OnShow then restarts the interstitial timer if ads are bound and, off Android,
 * starts a routine that hides the module again through the controller.
 */
#include "meta_modules/rate_us/rate_us_module.h"

#include "framework/ads/ads_interface.h"
#include "framework/analytics/analytics.h"
#include "framework/modules/modules_controller.h"
#include "meta_modules/rate_us/rate_us_config.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/wait.h"
#include "platform/services/store_review.h"
#include "platform/storage/preferences.h"
#include "platform/templates/fields.h"
#include "player_data/user.h"

namespace skrivo {

bool RateUsModule::IsRateUsAvailable(const platform::IPreferences& preferences) {
    const int stored = preferences.GetInt(IsRateUsAvailableKey, 1);
    if (stored != 0 && stored != 1) {
        // Static, so one warning serves the whole process however often the flag is read.
        static bool warned = false;
        if (!warned) {
            warned = true;
            platform::Log::Warning("RateUsModule: '{0}' holds {1}, neither 1 nor 0; the prompt counts as available",
                                   IsRateUsAvailableKey, stored);
        }
    }
    return stored != 0;
}

void RateUsModule::SetIsRateUsAvailable(platform::IPreferences& preferences, bool available) {
    preferences.SetInt(IsRateUsAvailableKey, available ? 1 : 0);
}

void RateUsModule::Describe(platform::FieldList<RateUsModule>& fields) {
    (void)fields;
}

void RateUsModule::Validator::Inject(platform::Container& container) {
    m_config = container.TryResolve<RateUsConfig>();
    // Without a bound config the default threshold of 2 applies.
    if (!m_config) m_config = std::make_shared<RateUsConfig>();
    m_user = container.Resolve<User>();
    m_preferences = container.Resolve<platform::IPreferences>();
}

bool RateUsModule::Validator::CanShow(const std::shared_ptr<AbstractArgs>&) {
    // The comparison is strict: with a threshold of 2, level number 2 is refused and 3 is
    // accepted.
    return IsRateUsAvailable(*m_preferences) && m_config->RateUsShowAfter < m_user->Data().CurrentLevelNumber;
}

void RateUsModuleUi::Describe(platform::FieldList<RateUsModuleUi>& fields) {
    fields.Add("m_startPanelRef", &RateUsModuleUi::m_startPanel);
}

void RateUsModuleUi::OnInject(platform::Container& container) {
    m_startPanelRef = PanelAssetReference(m_startPanel.key);
    ModuleBindings::OnInject(container);
    m_ads = container.TryResolve<IAds>();
    m_modulesController = container.Resolve<ModulesController>();
    Analytics = container.Resolve<IAnalytics>();
    m_storeReview = container.TryResolve<platform::IStoreReview>();
    // OnShow calls the service without a null check, so a fallback has to be in place here.
    if (!m_storeReview) m_storeReview = std::make_shared<platform::RecordingStoreReview>();
    m_preferences = container.Resolve<platform::IPreferences>();
}

void RateUsModuleUi::OnShow() {
    ModuleBindings::OnShow();
    platform::Log::Info("RateUsModule: the store's review is requested");
    m_storeReview->RequestReview(nullptr);
    Analytics->CustomEvent("review_window_request");
    // The request passes no callback, so the flag is cleared without knowing whether the store
    // displayed anything.
    RateUsModule::SetIsRateUsAvailable(*m_preferences, false);
    if (m_ads) m_ads->ClearInterstitialTimer();
#if !defined(__ANDROID__)
    // Elsewhere the request is all there is: the module goes once the controller has shown it.
    StartRoutine(HideOnNextFrame());
#endif
}

// The module may have been hidden by other means during the awaited frame, hence the check before
// HideModule.
platform::Routine RateUsModuleUi::HideOnNextFrame() {
    co_await platform::NextFrame();
    if (Module() != nullptr && Module()->IsShowed.Value()) m_modulesController->HideModule(*Module());
}

}  // namespace skrivo
