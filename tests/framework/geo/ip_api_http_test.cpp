// The country lookup against a real HTTP server on 127.0.0.1 through the desktop client:
// whatever the server does, start-up is held for at most the time limit and never 3 s.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "geo_world.h"
#include "platform/backends/desktop/http/curl_http_client.h"
#include "platform/backends/desktop/http/local_http_server.h"

namespace skrivo {
namespace {

using Clock = std::chrono::steady_clock;
using testing::GeoSettings;
using testing::GeoWorld;

// What the local server answers. Paths: /de a good answer, /slow answers after 10 s, /never
// reads and never answers, /garbage 200 with text that is no JSON, /big 1 MB of JSON, /error 500.
void Answer(platform::testing::LocalHttpServer::Connection& c, const std::string& path) {
    using platform::testing::LocalHttpServer;
    if (path == "/de") {
        c.Send(LocalHttpServer::Ok(R"({"status":"success","country":"Germany","cc":"DE"})"));
    } else if (path == "/slow") {
        if (c.Wait(std::chrono::milliseconds(10000))) c.Send(LocalHttpServer::Ok(R"({"country":"Late","cc":"LT"})"));
    } else if (path == "/never") {
        c.Wait(std::chrono::milliseconds(60000));
    } else if (path == "/garbage") {
        c.Send(LocalHttpServer::Ok("\x01\x02 this is { not json"));
    } else if (path == "/big") {
        c.Send(LocalHttpServer::Ok(R"({"country":"Germany","cc":"DE","pad":")" + std::string(1024 * 1024, 'x') +
                                   "\"}"));
    } else {
        c.Send("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
}

class LocalGeoServer : public platform::testing::LocalHttpServer {
public:
    LocalGeoServer() : LocalHttpServer(Answer) {}
};

// The desktop client, reachable even on a machine whose only link is the loopback.
class LoopbackHttpClient final : public platform::IHttpClient {
public:
    void Get(platform::HttpRequest request, platform::HttpCallback callback) override {
        m_client.Get(std::move(request), std::move(callback));
    }
    platform::NetworkReachability Reachability() const override {
        return platform::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    void Update(float dt) override { m_client.Update(dt); }

private:
    platform::CurlHttpClient m_client;
};

// Runs the start-up waiter in real time; the seconds it held start-up.
double HoldSeconds(GeoWorld& geo) {
    const auto start = Clock::now();
    auto last = start;
    geo.StartWaiter();
    while (!geo.done && Clock::now() - start < std::chrono::seconds(8)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto now = Clock::now();
        geo.Frame(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(IpApiHttpTest, AGoodAnswerArrivesQuickly) {
    LocalGeoServer server;
    GeoWorld geo(std::make_shared<LoopbackHttpClient>(), GeoSettings(server.Url("/de")));
    EXPECT_LT(HoldSeconds(geo), 1.0);
    ASSERT_EQ(geo.done, true);
    EXPECT_TRUE(geo.service->CurrentGeoData().IsInited);
    EXPECT_EQ(geo.service->CurrentGeoData().Country, "Germany");
    EXPECT_TRUE(geo.service->CurrentGeoData().InEu);
}

TEST(IpApiHttpTest, NoServerBehaviourHoldsStartUpPastTheTimeLimit) {
    LocalGeoServer server;
    struct Case {
        const char* path;
        float limit;
    } cases[] = {{"/slow", 1.0f}, {"/never", 1.0f}, {"/garbage", 2.5f},
                 {"/big", 2.5f},  {"/error", 2.5f}, {"/never", 30.0f}};
    for (const Case& c : cases) {
        GeoWorld geo(std::make_shared<LoopbackHttpClient>(), GeoSettings(server.Url(c.path), c.limit));
        const double held = HoldSeconds(geo);
        ASSERT_EQ(geo.done, true) << c.path;
        EXPECT_FALSE(geo.service->CurrentGeoData().IsInited) << c.path;
        EXPECT_LT(held, std::min(c.limit, 3.0f) + 0.3) << c.path << " held start-up for " << held << " s";
    }
}

}  // namespace
}  // namespace skrivo
