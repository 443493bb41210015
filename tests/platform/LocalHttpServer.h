#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Real HTTP on 127.0.0.1 inside a test, on raw sockets: every test that talks to a server uses it.
namespace platform::testing {

/// A one-connection-at-a-time HTTP server on the loopback interface. Each connection gets the
/// handler's answer: by default one fixed reply, or a silent connection held until the server stops.
class LocalHttpServer {
public:
    /// Writes the answer to a connection; `stopping` turns true when the server is being shut down.
    using Handler = std::function<void(int client, const std::atomic<bool>& stopping)>;

    explicit LocalHttpServer(std::optional<std::string> reply)
        : LocalHttpServer([reply = std::move(reply)](int client, const std::atomic<bool>& stopping) {
              if (reply) {
                  (void)!send(client, reply->data(), reply->size(), MSG_NOSIGNAL);
              } else {
                  while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          }) {}
    explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void Serve() {
        while (!stopping_) {
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            (void)!recv(client, buffer, sizeof buffer, 0);
            handler_(client, stopping_);
            close(client);
        }
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

/// Sends `head`, then `piece` again and again until the client hangs up, the server stops, or (so
/// the loop ends on its own) 30 s or 1 GiB have gone by. Counts what it sent.
inline LocalHttpServer::Handler Stream(std::string head, std::string piece, std::shared_ptr<std::atomic<std::size_t>> sent) {
    return [head = std::move(head), piece = std::move(piece), sent](int client, const std::atomic<bool>& stopping) {
        if (send(client, head.data(), head.size(), MSG_NOSIGNAL) < 0) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!stopping && sent->load() < (std::size_t{1} << 30) && std::chrono::steady_clock::now() < deadline) {
            const ssize_t n = send(client, piece.data(), piece.size(), MSG_NOSIGNAL);
            if (n <= 0) return;
            sent->fetch_add(static_cast<std::size_t>(n));
        }
    };
}

inline std::string Reply(int status, const std::string& reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}


}  // namespace platform::testing
