/*
 * Checks the country lookup against a scripted HTTP client, with no network and with time moved by
 * hand. A test sets the client's answer, starts the start-up waiter, steps frames until it
 * completes and then reads the service's record. The waiter completes with true even when the
 * lookup fails, so start-up goes on; whether a country was learned shows only in IsInited.
 */
#include <gtest/gtest.h>

#include "geo_world.h"
#include "platform/core/log.h"
#include "platform/services/scripted_http_client.h"

namespace skrivo {
namespace {

using platform::HttpError;
using platform::HttpResponse;
using testing::GeoSettings;
using testing::GeoWorld;

// Serves both as the configured address and as the route's key; the scripted answer is found only
// if the two agree.
constexpr const char* Url = "https://geo.example/json";

// The client is declared first because members are initialised in order and the second one takes
// it.
struct World {
    std::shared_ptr<platform::ScriptedHttpClient> http = std::make_shared<platform::ScriptedHttpClient>();
    GeoWorld geo{http, GeoSettings(Url)};
};

// Codes are compared exactly, so "de" is kept as text but sets no flag. GB counts as inside the EU
// here and NO does not. An answer without a code still counts as a good one, with an empty code
// and both flags off.
TEST(IpApiServiceTest, TheAnswersCountryCodeSetsTheFlags) {
    struct Case {
        const char* body;
        const char* code;
        bool inEu;
        bool inCn;
    } cases[] = {
        {R"({"status": "success", "country": "Germany", "cc": "DE", "ip": "1.2.3.4"})", "DE", true, false},
        {R"({"country": "China", "cc": "CN"})", "CN", false, true},
        {R"({"country": "United Kingdom", "cc": "GB"})", "GB", true, false},
        {R"({"country": "Germany", "cc": "de"})", "de", false, false},
        {R"({"country": "Norway", "cc": "NO"})", "NO", false, false},
        {R"({"country": "Somewhere"})", "", false, false},
    };
    for (const Case& c : cases) {
        World w;
        w.http->Route(Url, HttpResponse{HttpError::None, 200, c.body, {}});
        w.geo.StartWaiter();
        w.geo.Frame(0.02f);
        ASSERT_EQ(w.geo.done, true) << c.body;
        const GeoData& data = w.geo.service->CurrentGeoData();
        EXPECT_TRUE(data.IsInited) << c.body;
        EXPECT_EQ(data.CountryCode, c.code);
        EXPECT_EQ(data.InEu, c.inEu) << c.body;
        EXPECT_EQ(data.InCn, c.inCn) << c.body;
    }
}

// Covers an error status, text that is not JSON, JSON of the wrong shape, a field of the wrong
// type and an oversized answer. Each leaves one warning and no country.
TEST(IpApiServiceTest, FailuresLeaveTheRecordNotInitialisedWithOneLogLineAndStartUpGoesOn) {
    struct Case {
        HttpResponse response;
        const char* logged;
    } cases[] = {
        {{HttpError::HttpStatus, 500, {}, "the server answered 500"}, "HttpStatus"},
        {{HttpError::None, 200, "<html>not json</html>", {}}, "not JSON"},
        {{HttpError::None, 200, "[1, 2]", {}}, "not a JSON object"},
        {{HttpError::None, 200, R"({"country": 4, "cc": "DE"})", {}}, "\"country\" is not text"},
        {{HttpError::TooLarge, 200, {}, "the answer is longer than 16384 bytes"}, "TooLarge"},
    };
    for (const Case& c : cases) {
        World w;
        w.http->Route(Url, c.response);
        // Starts after the world is built, so that only lines from the lookup are counted.
        platform::LogCapture log;
        w.geo.StartWaiter();
        w.geo.Frame(0.02f);
        ASSERT_EQ(w.geo.done, true) << c.logged;
        EXPECT_FALSE(w.geo.service->CurrentGeoData().IsInited);
        EXPECT_FALSE(w.geo.service->CurrentGeoData().InEu);
        // Has to stop the test on failure, because the next line reads the first entry.
        ASSERT_EQ(log.Entries().size(), 1u) << c.logged;
        EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::Warning, c.logged)) << log.Entries()[0].line;
    }
}

// No frame is stepped: the waiter completes inside StartWaiter, so being offline costs start-up no
// time.
TEST(IpApiServiceTest, AnOfflineDeviceSendsNothingAndDoesNotWait) {
    World w;
    w.http->SetReachability(platform::NetworkReachability::NotReachable);
    w.geo.StartWaiter();
    EXPECT_EQ(w.geo.done, true);
    EXPECT_TRUE(w.http->Requests().empty());
}

TEST(IpApiServiceTest, WithoutAnAddressTheLookupIsSkippedAtOnce) {
    auto http = std::make_shared<platform::ScriptedHttpClient>();
    GeoWorld geo(http, GeoSettings(""));
    platform::LogCapture log;
    geo.StartWaiter();
    EXPECT_EQ(geo.done, true);
    EXPECT_TRUE(http->Requests().empty());
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Info, "Geo lookup skipped: no geolocation service address is set"));
}

// The configured 9 s are cut to 3 s. After 149 frames of 0.02 s, 2.98 s have passed and the waiter
// still holds; three more make 3.04 s, leaving room for rounding in the summed time.
TEST(IpApiServiceTest, AServerThatNeverAnswersIsGivenUpAfterTheTimeLimit) {
    auto http = std::make_shared<platform::ScriptedHttpClient>();
    http->RouteSilent(Url);
    GeoWorld geo(http, GeoSettings(Url, 9.0f));
    EXPECT_FLOAT_EQ(geo.service->Config().TimeoutSeconds(), 3.0f) << "never more than 3 s";
    geo.StartWaiter();
    for (int i = 0; i < 149; ++i) geo.Frame(0.02f);
    EXPECT_FALSE(geo.done.has_value()) << "still within the limit";
    for (int i = 0; i < 3; ++i) geo.Frame(0.02f);
    EXPECT_EQ(geo.done, true);
    EXPECT_FALSE(geo.service->CurrentGeoData().IsInited);
    // The request carries the shortened limit too, not the configured 9 s.
    EXPECT_EQ(http->Requests().at(0).timeoutSeconds, 3.0f);
}

// Passing no settings makes the world read them through the asset loader, which hands work to
// later frames, so a few frames may pass before the waiter completes.
TEST(IpApiServiceTest, TheShippedSettingsLeaveTheAddressEmpty) {
    auto http = std::make_shared<platform::ScriptedHttpClient>();
    GeoWorld geo(http, std::nullopt);
    platform::LogCapture log;
    geo.StartWaiter();
    for (int i = 0; i < 3 && !geo.done; ++i) geo.Frame(0.02f);
    EXPECT_EQ(geo.done, true);
    EXPECT_TRUE(http->Requests().empty());
    EXPECT_EQ(geo.service->Config().m_url, "");
    EXPECT_FLOAT_EQ(geo.service->Config().TimeoutSeconds(), 2.5f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace skrivo
