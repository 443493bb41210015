/*
 * Runs the detector's downloads over real HTTP, with a small socket server on the loopback
 * interface in the same process. A test starts a server with one canned reply, passes its address
 * to Load, and Load steps frames until a callback has come or real time runs out. The server
 * answers on its own thread, while the callbacks are expected on the thread that steps the world.
 * The server must outlive the download, and its destructor stops and joins that thread.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/MainThreadActionContainer.h"

namespace {

using Vellum::ApplicationStatusDetector;

/// A one-connection-at-a-time HTTP server on the loopback interface that answers every request
/// with one fixed reply, or holds the connection silent until it stops.
class LocalHttpServer {
public:
    explicit LocalHttpServer(std::optional<std::string> reply) : reply_(std::move(reply)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port stays 0 and the system picks a free one. Test runs side by side then
        // don't collide on a fixed port.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        // The chosen port is known only after bind, so it is read back here, in network byte
        // order.
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the socket is listening and the port is set. A client that connects
        // before accept is reached simply waits in the queue.
        thread_ = std::thread([this] { Serve(); });
    }
    // The flag comes first, so a connection being held silent sees it within about 10 ms. Shutting
    // the listener down wakes a thread blocked in accept, and the join must finish before the
    // members it uses are destroyed.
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
            // Also the normal way out: accept fails once the destructor has shut the listener
            // down.
            if (client < 0) return;
            // One read is enough, as the request is only taken off the socket and its content is
            // never looked at.
            char buffer[4096];
            (void)!recv(client, buffer, sizeof buffer, 0);
            // A client that has already hung up would raise SIGPIPE on send and end the whole test
            // process, which MSG_NOSIGNAL prevents. Without a reply the connection stays open and
            // silent, so the client runs into its time-out.
            if (reply_) {
                (void)!send(client, reply_->data(), reply_->size(), MSG_NOSIGNAL);
            } else {
                while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            close(client);
        }
    }

    std::optional<std::string> reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Content-Length is computed from the body so the client knows where it ends, and "Connection:
// close" matches the server closing after each reply.
std::string Reply(int status, const std::string& reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

class WebTextTest : public ::testing::Test {
protected:
    // The queue of main-thread actions is shared by the process, so it is emptied on both sides of
    // a test.
    void SetUp() override { Vellum::MainThreadActionContainer::ResetForTesting(); }
    void TearDown() override { Vellum::MainThreadActionContainer::ResetForTesting(); }

    struct Outcome {
        std::vector<std::string> loaded;
        std::vector<std::string> errors;
        std::vector<std::thread::id> threads;
    };
    /// Runs frames until one callback came or `seconds` of real time passed.
    Outcome Load(const std::string& url, float timeoutSeconds = 5.0f, double seconds = 10.0) {
        auto* detector = ApplicationStatusDetector::Instance();
        // Set on each call because the detector is shared and would keep the value of the call
        // before. The default of 5 s lies below the 10 s deadline, so the download's own time-out
        // comes first.
        detector->webTextTimeoutSeconds = timeoutSeconds;
        Outcome out;
        detector->LoadWebText(
            url,
            [&](const std::string& text) {
                out.loaded.push_back(text);
                out.threads.push_back(std::this_thread::get_id());
            },
            [&](const std::string& error) {
                out.errors.push_back(error);
                out.threads.push_back(std::this_thread::get_id());
            });
        // Measured on the steady clock, which doesn't jump when the system time is changed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (out.threads.empty() && std::chrono::steady_clock::now() < deadline) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        world.Step(3);  // a second callback would show here
        return out;
    }

    engine::LogCapture log{engine::LogLevel::Debug};
    engine::testing::World world;
};

TEST_F(WebTextTest, BodyArrivesOnTheMainThread) {
    LocalHttpServer server(Reply(200, "OK", "{\"campaign\":\"spring\"}"));
    const std::string url = server.Url("/promo.json");
    Outcome out = Load(url);
    EXPECT_EQ(out.loaded, std::vector<std::string>{"{\"campaign\":\"spring\"}"});
    EXPECT_TRUE(out.errors.empty());
    ASSERT_EQ(out.threads.size(), 1u);
    EXPECT_EQ(out.threads[0], std::this_thread::get_id());
    EXPECT_TRUE(log.Contains("ApplicationStatusDetector.LoadWebText: " + url));
}

TEST_F(WebTextTest, FailuresEndInOneErrorCallback) {
    // No reply makes the server hold the connection. Only a part of the error is compared, because
    // the wording around it belongs to the HTTP client.
    struct Case {
        const char* name;
        std::optional<std::string> reply;
        std::string path;
        const char* errorMentions;
    };
    const std::vector<Case> cases = {
        {"not found", Reply(404, "Not Found", "missing"), "/gone", "404"},
        {"server error", Reply(500, "Internal Server Error", ""), "/boom", "500"},
        {"no answer before the time-out", std::nullopt, "/slow", "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own server, which is stopped at the end of the round.
        LocalHttpServer server(c.reply);
        // Half a second keeps the silent case short and is ample for a local reply.
        Outcome out = Load(server.Url(c.path), 0.5f);
        EXPECT_TRUE(out.loaded.empty());
        ASSERT_EQ(out.errors.size(), 1u);
        EXPECT_NE(out.errors[0].find(c.errorMentions), std::string::npos) << out.errors[0];
    }
}

// No server is started, since these addresses must be refused before any connection is made.
TEST_F(WebTextTest, OnlyHttpAndHttpsAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "/etc/hosts", ""}) {
        SCOPED_TRACE(url);
        Outcome out = Load(url);
        EXPECT_TRUE(out.loaded.empty());
        ASSERT_EQ(out.errors.size(), 1u);
        EXPECT_NE(out.errors[0].find("only http and https"), std::string::npos) << out.errors[0];
    }
}

// The first address is plain http and passes the scheme check, so the refusal has to come when the
// redirect is followed. The error text is left open, but it must come exactly once and without any
// body.
TEST_F(WebTextTest, RedirectToAnotherSchemeIsRefused) {
    LocalHttpServer server("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n"
                           "Connection: close\r\n\r\n");
    Outcome out = Load(server.Url("/jump"));
    EXPECT_TRUE(out.loaded.empty());
    EXPECT_EQ(out.errors.size(), 1u);
}

}  // namespace
