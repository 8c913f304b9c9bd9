#pragma once
// A tiny HTTP server on 127.0.0.1 for the tests of code that talks HTTP: each request's path
// goes to the test's route, on its own thread, which answers through the connection.
//
//   LocalHttpServer server([](LocalHttpServer::Connection& c, const std::string& path) {
//       if (path == "/ok") c.Send(LocalHttpServer::Ok("hello"));
//   });
//   client.Get({server.Url("/ok")}, ...);

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/format.h"

namespace platform::testing {

class LocalHttpServer {
public:
    // One request being answered. A connection the route leaves unanswered is closed.
    class Connection {
    public:
        Connection(int socket, const std::atomic<bool>& stop) : m_socket(socket), m_stop(stop) {}
        void Send(const std::string& text) const {
            size_t sent = 0;
            while (sent < text.size()) {
                const ssize_t n = send(m_socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) return;
                sent += static_cast<size_t>(n);
            }
        }
        // Sleeps in small steps so that the server can shut down at once; false when it does.
        bool Wait(std::chrono::milliseconds total) const {
            const auto end = std::chrono::steady_clock::now() + total;
            while (!m_stop && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return !m_stop;
        }

    private:
        int m_socket;
        const std::atomic<bool>& m_stop;
    };
    using Route = std::function<void(Connection&, const std::string& path)>;

    // A 200 answer with `body`.
    static std::string Ok(const std::string& body) {
        return Format("HTTP/1.1 200 OK\r\nContent-Length: {0}\r\nConnection: close\r\n\r\n", body.size()) + body;
    }

    explicit LocalHttpServer(Route route) : m_route(std::move(route)) {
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
    ~LocalHttpServer() {
        m_stop = true;
        m_acceptor.join();
        for (std::thread& t : m_connections) t.join();
        close(m_listen);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const char* path) const { return Format("http://127.0.0.1:{0}{1}", m_port, path); }

private:
    void Accept() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const int client = accept(m_listen, nullptr, nullptr);
            if (client >= 0) m_connections.emplace_back([this, client] { Serve(client); });
        }
    }
    void Serve(int client) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos && !m_stop) {
            pollfd p{client, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        // Only GET is served; anything else is hung up on.
        if (request.compare(0, 4, "GET ") == 0) {
            Connection connection(client, m_stop);
            m_route(connection, request.substr(4, request.find(' ', 4) - 4));
        }
        close(client);
    }

    Route m_route;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;
};

}  // namespace platform::testing
