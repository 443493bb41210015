#include "platform/net/DesktopWebText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <utility>

#include <curl/curl.h>

namespace platform::net {
namespace {

// The body as it arrives, held to its limit: a server may send without end.
struct Body {
    std::string text;
    std::size_t limit = 0;
    bool tooLarge = false;
};

std::size_t Append(char* data, std::size_t size, std::size_t count, void* target) {
    auto& body = *static_cast<Body*>(target);
    const std::size_t n = size * count;
    if (n > body.limit - body.text.size()) {
        body.tooLarge = true;
        return 0;  // anything but n makes the transfer fail at once
    }
    body.text.append(data, n);
    return n;
}

// What the progress check reads: the asker's flag and the client's own.
struct StopFlags {
    const std::atomic<bool>* cancelled = nullptr;
    const std::atomic<bool>* closing = nullptr;
};

int CheckStopped(void* flags, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& f = *static_cast<const StopFlags*>(flags);
    return (f.cancelled && f.cancelled->load()) || f.closing->load() ? 1 : 0;
}

void InitCurlOnce() {
    // Not thread-safe itself, so it runs once before any transfer.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

DesktopWebText::~DesktopWebText() {
    // Workers see the flag at their next progress check and return at once.
    closing.store(true);
    workers.JoinAll();
}

void DesktopWebText::Get(const Vellum::WebTextRequest& request, Done done) {
    workers.Start([this, request, done = std::move(done)] {
        Vellum::WebTextResult result = Fetch(request, closing);
        if (done) done(std::move(result));
    });
}

Vellum::WebTextResult DesktopWebText::Fetch(const Vellum::WebTextRequest& request, const std::atomic<bool>& closing) {
    const std::string& url = request.url;
    if (!Vellum::IsHttpUrl(url)) return {false, Vellum::NotHttpUrlError(url)};
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) return {false, "could not start a web request"};

    Body body;
    body.limit = request.maxBodyBytes;
    StopFlags stop{request.cancelled.get(), &closing};
    char errorText[CURL_ERROR_SIZE] = {0};
    const long timeoutMs = static_cast<long>(std::max(0.001, request.timeoutSeconds) * 1000.0);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get SIGALRM
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // A length announced beyond the limit fails before any of the body is read.
    curl_easy_setopt(
        curl, CURLOPT_MAXFILESIZE_LARGE,
        static_cast<curl_off_t>(std::min<std::uint64_t>(request.maxBodyBytes, std::numeric_limits<curl_off_t>::max())));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckStopped);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK) return {true, std::move(body.text)};
    if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return {false,
                "the response body is larger than the limit of " + std::to_string(request.maxBodyBytes) + " bytes"};
    if (code == CURLE_ABORTED_BY_CALLBACK) return {false, "the request was cancelled"};
    return {false, errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code))};
}

}  // namespace platform::net
