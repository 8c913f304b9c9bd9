#include "platform/backends/desktop/http/curl_http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/format.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// A tiny HTTP server on 127.0.0.1 for the client to talk to. Paths:
//   /ok       200 "hello"           /slow    answers after 3 s
//   /big      2 MB, length unknown  /bigdecl 2 MB with Content-Length
//   /missing  404                   /never   reads the request and never answers
//   /tofile   redirect to file://
class LocalServer {
public:
    LocalServer() {
        // A proxy from the environment must not stand between the client and this server.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_listen, 16);
        socklen_t length = sizeof(address);
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { Accept(); });
    }
    ~LocalServer() {
        m_stop = true;
        m_acceptor.join();
        for (std::thread& t : m_connections) t.join();
        close(m_listen);
    }
    std::string Url(const char* path) const { return Format("http://127.0.0.1:{0}{1}", m_port, path); }

private:
    void Accept() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int client = accept(m_listen, nullptr, nullptr);
            if (client >= 0) m_connections.emplace_back([this, client] { Serve(client); });
        }
    }
    // Sleeps in small steps so the server can shut down at once.
    bool Wait(std::chrono::milliseconds total) {
        auto end = Clock::now() + total;
        while (!m_stop && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !m_stop;
    }
    static void Send(int client, const std::string& text) {
        size_t sent = 0;
        while (sent < text.size()) {
            ssize_t n = send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += size_t(n);
        }
    }
    void Serve(int client) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{client, POLLIN, 0};
            if (m_stop) break;
            if (poll(&p, 1, 20) <= 0) continue;
            ssize_t n = recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            request.append(buffer, size_t(n));
        }
        if (request.compare(0, 4, "GET ") != 0) {
            close(client);
            return;
        }
        std::string path = request.substr(4, request.find(' ', 4) - 4);
        const std::string big(2 * 1024 * 1024, 'x');
        if (path == "/ok") {
            Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
        } else if (path == "/slow") {
            if (Wait(std::chrono::milliseconds(3000))) {
                Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nlate");
            }
        } else if (path == "/big") {
            Send(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big);
        } else if (path == "/bigdecl") {
            Send(client,
                 Format("HTTP/1.1 200 OK\r\nContent-Length: {0}\r\nConnection: close\r\n\r\n", big.size()) +
                     big);
        } else if (path == "/never") {
            Wait(std::chrono::milliseconds(60000));
        } else if (path == "/tofile") {
            Send(client, "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
        } else {
            Send(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        }
        close(client);
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;
};

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Steps frames until the answer arrives or the deadline passes; returns the frames it took.
    int WaitForAnswer(std::chrono::milliseconds deadline = std::chrono::milliseconds(5000)) {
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
        client.Get(std::move(request), [this](const HttpResponse& r) {
            EXPECT_TRUE(insideUpdate);
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answer = r;
        });
    }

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
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2500));
}

TEST_F(CurlHttpClientTest, AnswersPastTheSizeCapFail) {
    for (const char* path : {"/big", "/bigdecl"}) {
        answer.reset();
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
    client.Get({server.Url("/slow"), 0.5f}, [](const HttpResponse&) {});
    auto end = Clock::now() + std::chrono::seconds(5);
    while (bodies.size() < 8 && Clock::now() < end) {
        client.Update(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(bodies, std::vector<std::string>(8, "hello"));
}

TEST(CurlHttpClientShutdownTest, DestroyingTheClientCancelsTransfersAtOnce) {
    LocalServer server;
    bool called = false;
    auto start = Clock::now();
    {
        CurlHttpClient client;
        client.Get({server.Url("/never"), 60.0f}, [&](const HttpResponse&) { called = true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(called);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
}

TEST(CurlHttpClientShutdownTest, ReachabilityAnswers) {
    NetworkReachability r = DesktopNetworkReachability();
    EXPECT_TRUE(r == NetworkReachability::NotReachable ||
                r == NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace platform
