/*
 * Checks that the platform services can be resolved from the container and go on working while the
 * game is paused. The same services object is given to the container bindings and to a world
 * system, so a request made directly on a service is answered only as the world steps its frames.
 * With the time scale at zero, the answers can come only from real time.
 */
#include "framework/platform_services/platform_services_system.h"

#include <gtest/gtest.h>

#include "platform/services/headless_audio.h"
#include "platform/services/scripted_http_client.h"
#include "platform/services/simulated_publisher_ads.h"

namespace skrivo {
namespace {

TEST(PlatformServicesSystemTest, ServicesAreBoundAndTickedByRealTimeWhileTheGameIsPaused) {
    PlatformServices services{std::make_shared<platform::HeadlessAudio>(),
                              std::make_shared<platform::ScriptedHttpClient>(),
                              std::make_shared<platform::SimulatedPublisherAds>()};
    platform::Container container;
    BindPlatformServices(container, services);
    EXPECT_EQ(container.Resolve<platform::IAudio>(), services.audio);
    EXPECT_EQ(container.Resolve<platform::IHttpClient>(), services.http);
    EXPECT_EQ(container.Resolve<platform::IPublisherAds>(), services.publisherAds);
    // The advertising service can also be resolved by its concrete class, not just by its
    // interface.
    EXPECT_NE(container.Resolve<platform::SimulatedPublisherAds>(), nullptr);

    platform::World world;
    world.AddSystem(std::make_unique<PlatformServicesSystem>(services));
    // Zero stops scaled time altogether, so a service ticked by game time would never answer.
    world.GetTime().SetTimeScale(0.0f);
    auto http = std::static_pointer_cast<platform::ScriptedHttpClient>(services.http);
    http->Route("https://example.test/", platform::HttpResponse{platform::HttpError::None, 200, "ok", {}},
                0.1f);
    bool answered = false;
    http->Get({"https://example.test/"}, [&](const platform::HttpResponse& r) { answered = r.Ok(); });
    auto* publisherAds = static_cast<platform::SimulatedPublisherAds*>(services.publisherAds.get());
    bool rewarded = false;
    publisherAds->ShowRewardedVideo(platform::RewardedVideoPlaces::All("test"),
                                    [&](platform::RewardedVideoStatus s) {
                                        // Once Success has been reported the flag stays true,
                                        // whatever statuses follow it.
                                        rewarded = rewarded || s == platform::RewardedVideoStatus::Success;
                                    });
    // Thirty frames of 0.02 make 0.6 seconds of real time, in which both callbacks must arrive.
    world.StepFrames(30, 0.02f);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(rewarded);
}

}  // namespace
}  // namespace skrivo
