// The country lookup against a real HTTP server on 127.0.0.1 through the desktop client:
// whatever the server does, start-up is held for at most the time limit and never 3 s.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "geo_world.h"
#include "platform/backends/desktop/http/curl_http_client.h"
#include "platform/core/format.h"

namespace skrivo {
namespace {

using Clock = std::chrono::steady_clock;
using testing::GeoSettings;
using testing::GeoWorld;

// Paths: /de a good answer, /slow answers after 10 s, /never reads and never answers,
// /garbage 200 with text that is no JSON, /big 1 MB of JSON, /error 500.
class LocalGeoServer {
public:
    LocalGeoServer() {
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_listen, 16);
        socklen_t length = sizeof(address);
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { Accept(); });
    }
    ~LocalGeoServer() {
        m_stop = true;
        m_acceptor.join();
        for (std::thread& t : m_connections) t.join();
        close(m_listen);
    }
    std::string Url(const char* path) const {
        return platform::Format("http://127.0.0.1:{0}{1}", m_port, path);
    }

private:
    void Accept() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int client = accept(m_listen, nullptr, nullptr);
            if (client >= 0) m_connections.emplace_back([this, client] { Serve(client); });
        }
    }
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
    static std::string Ok(const std::string& body) {
        return platform::Format("HTTP/1.1 200 OK\r\nContent-Length: {0}\r\nConnection: close\r\n\r\n",
                                body.size()) +
               body;
    }
    void Serve(int client) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos && !m_stop) {
            pollfd p{client, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            ssize_t n = recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            request.append(buffer, size_t(n));
        }
        const std::string path = request.size() > 4 ? request.substr(4, request.find(' ', 4) - 4) : "";
        if (path == "/de") {
            Send(client, Ok(R"({"status":"success","country":"Germany","cc":"DE"})"));
        } else if (path == "/slow") {
            if (Wait(std::chrono::milliseconds(10000))) Send(client, Ok(R"({"country":"Late","cc":"LT"})"));
        } else if (path == "/never") {
            Wait(std::chrono::milliseconds(60000));
        } else if (path == "/garbage") {
            Send(client, Ok("\x01\x02 this is { not json"));
        } else if (path == "/big") {
            Send(client,
                 Ok(R"({"country":"Germany","cc":"DE","pad":")" + std::string(1024 * 1024, 'x') + "\"}"));
        } else {
            Send(client,
                 "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        }
        close(client);
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;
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
