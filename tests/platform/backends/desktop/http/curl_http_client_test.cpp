/*
 * Drives the HTTP client against a local server to check how answers, time limits, size caps, bad
 * addresses, parallel requests and shutdown behave. The server calls Answer on a thread for each
 * connection, while the test thread steps Update. The fixture's callback stores the response in
 * `answer`, which WaitForAnswer polls, so a test that asks twice must reset `answer` in between.
 */
#include "platform/backends/desktop/http/curl_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/backends/desktop/http/local_http_server.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// What the local server answers. Paths:
//   /ok       200 "hello"           /slow    answers after 3 s
//   /big      2 MB, length unknown  /bigdecl 2 MB with Content-Length
//   /missing  404                   /never   reads the request and never answers
//   /tofile   redirect to file://
void Answer(testing::LocalHttpServer::Connection& c, const std::string& path) {
    const std::string big(2 * 1024 * 1024, 'x');
    if (path == "/ok") {
        c.Send(testing::LocalHttpServer::Ok("hello"));
    } else if (path == "/slow") {
        // Wait returns false when the server is stopping, so nothing is sent then and the server's
        // destructor is not held up for 3 s.
        if (c.Wait(std::chrono::milliseconds(3000))) c.Send(testing::LocalHttpServer::Ok("late"));
    } else if (path == "/big") {
        // Without Content-Length the body ends when the connection closes, so a client can find
        // the size only by counting the bytes it receives.
        c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big);
    } else if (path == "/bigdecl") {
        // Ok states Content-Length: 2097152, so here the size is known before the body arrives.
        c.Send(testing::LocalHttpServer::Ok(big));
    } else if (path == "/never") {
        c.Wait(std::chrono::milliseconds(60000));
    } else if (path == "/tofile") {
        c.Send("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
    } else {
        c.Send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
}

class LocalServer : public testing::LocalHttpServer {
public:
    LocalServer() : LocalHttpServer(Answer) {}
};

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Steps frames until the answer arrives or the deadline passes; returns the frames it took.
    int WaitForAnswer(std::chrono::milliseconds deadline = std::chrono::milliseconds(5000)) {
        // The deadline is measured in real time, while Update gets a fixed 16 ms step. If `answer`
        // is already set, the loop is skipped and the result is 0.
        int frames = 0;
        auto end = Clock::now() + deadline;
        while (!answer && Clock::now() < end) {
            ++frames;
            insideUpdate = true;
            client.Update(0.016f);
            insideUpdate = false;
            if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return frames;
    }
    void Get(HttpRequest request) {
        // The response is copied so that the test can read it after the callback has returned. The
        // two checks prove that the callback runs inside Update and on the test's thread.
        client.Get(std::move(request), [this](const HttpResponse& r) {
            EXPECT_TRUE(insideUpdate);
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answer = r;
        });
    }

    // Declared before the client so that it is destroyed after it: the client never outlives the
    // server it talks to.
    LocalServer server;
    CurlHttpClient client;
    std::optional<HttpResponse> answer;
    bool insideUpdate = false;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(CurlHttpClientTest, AGoodAnswerIsHandedOverOnALaterFrame) {
    Get({server.Url("/ok")});
    EXPECT_FALSE(answer);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the transfer is done by now
    EXPECT_FALSE(answer);                                         // but only Update hands it over
    EXPECT_GE(WaitForAnswer(), 1);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Ok()) << answer->message;
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "hello");
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, ASlowServerHitsTheTimeLimitInsteadOfHanging) {
    auto start = Clock::now();
    Get({server.Url("/slow"), 0.3f});
    WaitForAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, HttpError::Timeout) << answer->message;
    // The bound lies between the 0.3 s limit and the server's 3 s delay, so a client that waited
    // for the server would fail here.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2500));
}

TEST_F(CurlHttpClientTest, AnswersPastTheSizeCapFail) {
    for (const char* path : {"/big", "/bigdecl"}) {
        answer.reset();
        // The cap is 65536 bytes and the body is 32 times that. The 10 s limit is longer than the
        // 5 s wait, so a timeout cannot end the transfer first.
        Get({server.Url(path), 10.0f, 64 * 1024});
        WaitForAnswer();
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->error, HttpError::TooLarge) << path << ": " << answer->message;
        EXPECT_TRUE(answer->body.empty());
    }
}

TEST_F(CurlHttpClientTest, ErrorStatusesBadAddressesAndForeignRedirectsFail) {
    struct Case {
        std::string url;
        HttpError error;
    } cases[] = {
        {server.Url("/missing"), HttpError::HttpStatus},
        {server.Url("/tofile"), HttpError::InvalidUrl},
        {"file:///etc/passwd", HttpError::InvalidUrl},
        {"http://127.0.0.1:1/", HttpError::Network},
    };
    for (const Case& c : cases) {
        answer.reset();
        Get({c.url, 5.0f});
        WaitForAnswer();
        ASSERT_TRUE(answer) << c.url;
        EXPECT_EQ(answer->error, c.error) << c.url << ": " << answer->message;
    }
}

TEST_F(CurlHttpClientTest, ManyRequestsRunTogether) {
    std::vector<std::string> bodies;
    for (int i = 0; i < 8; ++i) {
        client.Get({server.Url("/ok")}, [&](const HttpResponse& r) { bodies.push_back(r.body); });
    }
    // The loop below does not wait for this request, which may still be running when the test
    // ends. Its callback therefore touches no locals.
    client.Get({server.Url("/slow"), 0.5f}, [](const HttpResponse&) {});
    auto end = Clock::now() + std::chrono::seconds(5);
    while (bodies.size() < 8 && Clock::now() < end) {
        client.Update(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A failed request would push its body too, so the contents are compared and not just the
    // count.
    EXPECT_EQ(bodies, std::vector<std::string>(8, "hello"));
}

TEST(CurlHttpClientShutdownTest, DestroyingTheClientCancelsTransfersAtOnce) {
    LocalServer server;
    bool called = false;
    auto start = Clock::now();
    {
        // The inner block ends the client's life before the checks, while the server outlives it
        // and its own shutdown stays out of the measured time.
        CurlHttpClient client;
        client.Get({server.Url("/never"), 60.0f}, [&](const HttpResponse&) { called = true; });
        // Gives the transfer time to start, so that the destructor has something to cancel.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(called);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
}

TEST(CurlHttpClientShutdownTest, ReachabilityAnswers) {
    NetworkReachability r = DesktopNetworkReachability();
    // The result depends on the machine's network, so either value passes.
    EXPECT_TRUE(r == NetworkReachability::NotReachable ||
                r == NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace platform
