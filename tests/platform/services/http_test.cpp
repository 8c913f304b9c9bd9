/*
 * Checks URL filtering and request limits, then plays requests through a scripted client that
 * answers from registered routes. Get queues a request, and its callback runs from a later Update,
 * which also supplies the time for latency and timeouts. The fixture stores the last response and
 * counts callbacks, so tests can tell a missing answer from a repeated one. Failures come back
 * through the same callback, with an error kind in place of a body.
 */
#include "platform/services/scripted_http_client.h"

#include <gtest/gtest.h>

#include <optional>

namespace platform {
namespace {

// The scheme is matched without regard to case and the host may not be empty, even when a port
// follows. Spaces, line breaks and user:password parts are refused as well; a line break could
// otherwise carry an extra header into the request.
TEST(HttpUrlTest, OnlyHttpAndHttpsAddressesWithAHostAreAccepted) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"http://example.com", true},
        {"https://example.com/geo?x=1", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"http://127.0.0.1:8080/a", true},
        {"http://[::1]:80/", true},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"example.com", false},
        {"http://", false},
        {"http:///path", false},
        {"http://:80/", false},
        {"http://exa mple.com", false},
        {"http://a.com/\r\nHost: b", false},
        {"http://user:pw@example.com/", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsHttpUrl(c.url), c.ok) << c.url;
}

TEST(HttpUrlTest, RequestLimitsAreKeptSane) {
    // A negative timeout and a zero byte limit count as unset and get the defaults: 10 seconds and
    // 1 MiB.
    HttpRequest unset = SanitizeRequest({"http://a", -1.0f, 0});
    EXPECT_FLOAT_EQ(unset.timeoutSeconds, 10.0f);
    EXPECT_EQ(unset.maxBytes, 1024u * 1024u);
    // Positive timeouts are clamped to the range 0.1 to 120 seconds.
    EXPECT_FLOAT_EQ(SanitizeRequest({"http://a", 1000.0f, 5}).timeoutSeconds, 120.0f);
    EXPECT_FLOAT_EQ(SanitizeRequest({"http://a", 0.001f, 5}).timeoutSeconds, 0.1f);
}

class ScriptedHttpTest : public ::testing::Test {
protected:
    // The callback writes into the fixture, so the fixture must outlive the request. Since calls
    // is increased each time, a second delivery would show.
    void Get(HttpRequest request) {
        client.Get(std::move(request), [this](const HttpResponse& r) {
            ++calls;
            answer = r;
        });
    }
    ScriptedHttpClient client;
    std::optional<HttpResponse> answer;
    int calls = 0;
};

TEST_F(ScriptedHttpTest, AGoodAnswerArrivesOnALaterUpdateNeverInsideGet) {
    client.Route("http://geo/json", {HttpError::None, 200, R"({"cc":"DE"})", {}});
    Get({"http://geo/json"});
    EXPECT_FALSE(answer);
    client.Update(0.016f);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Ok());
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, R"({"cc":"DE"})");
    // A further Update must not deliver the same answer again.
    client.Update(0.016f);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(client.Requests().size(), 1u);
    EXPECT_EQ(client.Requests()[0].url, "http://geo/json");
}

TEST_F(ScriptedHttpTest, LatencyIsCountedInUpdateTime) {
    client.Route("http://slow", {HttpError::None, 200, "ok", {}}, 1.0f);
    Get({"http://slow", 5.0f});
    client.Update(0.5f);
    client.Update(0.5f);
    // The two updates add up to the one-second latency, yet the answer is still pending. It
    // arrives with the third.
    EXPECT_FALSE(answer);
    client.Update(0.5f);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Ok());
}

TEST_F(ScriptedHttpTest, FailuresAreReportedAsSuch) {
    // The body has 101 bytes and the request below allows 100, one over the limit.
    client.Route("http://big", {HttpError::None, 200, std::string(101, 'x'), {}});
    client.Route("http://down", {HttpError::None, 503, "busy", {}});
    // The latency of 3 seconds is longer than the request's 2-second timeout, so the timeout wins
    // although an answer is scripted.
    client.Route("http://slow", {HttpError::None, 200, "late", {}}, 3.0f);
    client.RouteSilent("http://never");
    struct Case {
        HttpRequest request;
        HttpError error;
        float waitSeconds;
    } cases[] = {
        {{"http://big", 10.0f, 100}, HttpError::TooLarge, 0.0f},
        {{"http://down"}, HttpError::HttpStatus, 0.0f},
        {{"http://slow", 2.0f}, HttpError::Timeout, 2.0f},
        {{"http://never", 1.0f}, HttpError::Timeout, 1.0f},
        {{"http://unknown"}, HttpError::Network, 0.0f},
        {{"gopher://x"}, HttpError::InvalidUrl, 0.0f},
    };
    for (const Case& c : cases) {
        // Without the reset, the answer from the previous case would satisfy the checks.
        answer.reset();
        Get(c.request);
        // Even an Update of zero seconds delivers failures that need no waiting, such as a refused
        // URL or an unknown route. Timeouts must still be pending here.
        client.Update(0.0f);
        if (c.waitSeconds > 0.0f) {
            EXPECT_FALSE(answer) << c.request.url;
            client.Update(c.waitSeconds);
        }
        ASSERT_TRUE(answer) << c.request.url;
        EXPECT_EQ(answer->error, c.error) << c.request.url;
        EXPECT_FALSE(answer->Ok());
        // A failed response carries no body, even for the 503 route that was scripted with one.
        // The explanation is in message.
        EXPECT_TRUE(answer->body.empty());
        EXPECT_FALSE(answer->message.empty());
    }
}

TEST_F(ScriptedHttpTest, UnreachableNetworkFailsEveryRequest) {
    client.Route("http://geo", {HttpError::None, 200, "{}", {}});
    // The route exists, so the Network error must come from the reachability setting and not from
    // an unknown address.
    client.SetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(client.HasInternet());
    Get({"http://geo"});
    client.Update(0.016f);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, HttpError::Network);
}

TEST_F(ScriptedHttpTest, ACallbackMayIssueTheNextRequest) {
    client.Route("http://a", {HttpError::None, 200, "a", {}});
    client.Route("http://b", {HttpError::None, 200, "b", {}});
    std::vector<std::string> bodies;
    client.Get({"http://a"}, [&](const HttpResponse& r) {
        bodies.push_back(r.body);
        // The request is issued while Update is delivering another one. It must neither disturb
        // that delivery nor be answered within the same Update.
        client.Get({"http://b"}, [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
    });
    client.Update(0.016f);
    EXPECT_EQ(bodies, (std::vector<std::string>{"a"}));
    client.Update(0.016f);
    EXPECT_EQ(bodies, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace platform
