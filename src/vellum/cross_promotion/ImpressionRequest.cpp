/*
 * Checks a link, sends one GET for it and logs how it ended. The web service's callback does not
 * log by itself but queues an action for the main thread's update. The caller gets no result back,
 * so the log is the one trace of a failure.
 */
#include "vellum/cross_promotion/ImpressionRequest.h"

#include <utility>

#include "engine/core/Log.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/common/WebTextRequest.h"
#include "vellum/common/WebTextService.h"

namespace Vellum::CrossPromotion {
namespace {

// The answer comes from outside: only printable characters of its first part reach the log.
std::string ForLog(const std::string& body) {
    std::string out;
    // Line breaks and bytes outside ASCII become spaces, so an answer stays on one log line. A
    // body of 250 bytes gives 200 characters and "...".
    for (char c : body.substr(0, ImpressionLoggedBodyChars)) out += (c >= 0x20 && c < 0x7f) ? c : ' ';
    if (body.size() > ImpressionLoggedBodyChars) out += "...";
    return out;
}

}  // namespace

void SendImpressionRequest(const std::string& url) {
    if (!IsHttpUrl(url)) {
        engine::Log::Warning("Error While Sending: " + NotHttpUrlError(url));
        return;
    }
    MainThreadActionContainer::Instance();  // the answer is logged through it
    WebTextRequest request;
    request.url = url;
    request.timeoutSeconds = ImpressionTimeoutSeconds;
    request.maxBodyBytes = ImpressionMaxBodyBytes;
    // The callback may run after this function has returned, so it captures nothing from here.
    WebTextService::Current()->Get(request, [](WebTextResult result) {
        MainThreadActionContainer::AddActionOnUpdate([result = std::move(result)] {
            if (result.ok)
                engine::Log::Info("Received: " + ForLog(result.text));
            else
                engine::Log::Warning("Error While Sending: " + ForLog(result.text));
        });
    });
}

}  // namespace Vellum::CrossPromotion
