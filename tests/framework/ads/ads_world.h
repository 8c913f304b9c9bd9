/*
 * Gives ad tests a fixture in which a rewarded video can be requested and followed frame by frame.
 * InstallAdsService binds the services, builds the ads service and puts the proxy around it; it
 * has to run before Request, and any config a test changes for the install has to be set earlier
 * still. AdFrames then moves the SDK and the world together, while callbacks fill a VideoOutcome
 * and analytics events pile up in the recorder.
 */
#pragma once
// The panel world (real panel manager, catalogue and English texts) with the advertising
// service installed as the game installs it: over the engine's simulated publisher SDK
// unless the test asks for the stand-alone simulator, decorated with the proxy, with a
// recording analytics service and the world's real clock.

#include <memory>
#include <string>
#include <vector>

#include "framework/ads/ads_installer.h"
#include "framework/ads/tarsel_ads_proxy.h"
#include "framework/ads/tarsel_ads_simulation_config.h"
#include "framework/analytics/analytics.h"
#include "platform/services/simulated_publisher_ads.h"
#include "ui/notification_popup_panel.h"
#include "ui/panel_world.h"
#include "ui/ui_panels.h"

namespace skrivo::test {

// Keeps events just as they were sent: the fillers are stored but not applied, so no default
// parameters appear, and the type and tracking flag are dropped.
class RecordingAnalytics final : public IAnalytics {
public:
    struct Sent {
        std::string name;
        OptionalParameters parameters;
        std::string Parameter(std::string_view key) const {
            const AnalyticsValue* value = parameters ? parameters->Find(key) : nullptr;
            return value ? AnalyticsValueText(*value) : std::string("<none>");
        }
    };
    std::vector<ParametersFillerFunction>& ParametersFiller() override { return m_fillers; }
    void CustomEvent(std::string_view name, OptionalParameters parameters, AnalyticsType, bool) override {
        events.push_back({std::string(name), std::move(parameters)});
    }
    void CustomEvent(const AnalyticsEvent& e, AnalyticsType type, bool track) override {
        CustomEvent(e.Name(), e.Parameters(), type, track);
    }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus) override {}
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Sent& e : events) names.push_back(e.name);
        return names;
    }
    std::vector<Sent> events;

private:
    std::vector<ParametersFillerFunction> m_fillers;
};

// What one rewarded-video request heard.
struct VideoOutcome {
    int closed = 0;
    int finished = 0;
    int success = 0;
    std::vector<std::string> errors;
};

class AdsWorld : public PanelWorld {
protected:
    void InstallAdsService(bool overPublisherSdk = true) {
        container.Bind<IAnalytics>().FromInstance(analytics);
        container.Bind<platform::Scheduler>().FromInstance(&world.GetScheduler());
        // This binding is what makes the installer use the publisher SDK; without it the
        // stand-alone simulator is installed.
        if (overPublisherSdk) container.Bind<platform::IPublisherAds>().FromInstance(publisherAds);
        // The order matters: the bindings above come first, then the service, then the proxy that
        // wraps it, and only then is the container initialized and the service resolved.
        InstallAds(container, adConfig);
        DecorateAds(container);
        container.Initialize();
        ads = container.Resolve<IAds>();
        proxy = std::dynamic_pointer_cast<TarselAdsProxy>(ads);
        ASSERT_NE(proxy, nullptr);
        // The proxy reads the world's clock, so stepping frames is what runs down its repeat
        // guard. The lambda holds the fixture and must not be called after it is gone.
        proxy->RealTime = [this] { return world.GetTime().RealTimeAsDouble(); };
    }
    // The game's frame: the SDK first, then the world.
    void AdFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            publisherAds->Update(kFrame);
            Frame();
        }
    }
    // The callbacks refer to the outcome, so it has to live until the video is over.
    void Request(VideoOutcome& outcome, const std::string& placement = "gift") {
        ads->TryShowRewardedVideo([&outcome] { ++outcome.closed; }, [&outcome] { ++outcome.finished; },
                                  [&outcome] { ++outcome.success; },
                                  [&outcome](const std::string& code) { outcome.errors.push_back(code); },
                                  placement);
    }
    const NotificationPopupPanel* Notification() const {
        return manager->TryGetPanel<NotificationPopupPanel>(Meta::UI::UIPanels::NotificationPopupPanel);
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<platform::SimulatedPublisherAds> publisherAds =
        std::make_shared<platform::SimulatedPublisherAds>();
    std::shared_ptr<PublisherAdConfig> adConfig = std::make_shared<PublisherAdConfig>();
    std::shared_ptr<IAds> ads;
    std::shared_ptr<TarselAdsProxy> proxy;
};

}  // namespace skrivo::test
