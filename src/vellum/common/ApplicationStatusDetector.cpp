/*
 * Turns pause, resume and quit notices into events, polls the device orientation, and fetches web
 * texts whose answers return through the main thread's queue. The autorotation setting and the
 * orientation source are file-wide, so the static methods work without a detector, while the
 * suspension times and the last orientation belong to the instance. AwakeValidly starts the watch
 * only when the autorotation set by then allows more than one orientation; after a later change
 * DetectOrientationChange must be called by hand.
 */
#include "vellum/common/ApplicationStatusDetector.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/common/NetworkReachability.h"
#include "vellum/common/WebTextRequest.h"
#include "vellum/common/WebTextService.h"

namespace Vellum {
namespace {

std::mutex settingsMutex;
ApplicationStatusDetector::Autorotation autorotation;
ScreenOrientationSource screenOrientation;
// Not owned, and read at each poll of the watch, so a source must be replaced here before it is
// destroyed.
std::atomic<IOrientationSource*> orientationOverride{nullptr};

IOrientationSource& OrientationSource() {
    IOrientationSource* source = orientationOverride.load();
    return source ? *source : screenOrientation;
}

// Unknown is not upright either, so the watch keeps its last upright orientation through such
// readings.
bool IsUpright(DeviceOrientation o) {
    return o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown ||
           o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
}

constexpr float OrientationCheckSeconds = 0.1f;

}  // namespace

ApplicationStatusDetector::~ApplicationStatusDetector() {
    // The web service sees the flag at its next progress check and answers at once; the answer is
    // still handed to the main thread, so every request ends in one callback.
    cancelDownloads->store(true);
}

bool ApplicationStatusDetector::IsOrientationRotatable() {
    // One copy taken under the lock keeps the four flags from the same setting. With the defaults
    // only portrait counts, the sum is 1 and the answer is false.
    const Autorotation a = GetAutorotation();
    return (int(a.portrait) + int(a.portraitUpsideDown) + int(a.landscapeLeft) + int(a.landscapeRight)) > 1;
}

void ApplicationStatusDetector::SetAutorotation(const Autorotation& value) {
    std::lock_guard lock(settingsMutex);
    autorotation = value;
}

ApplicationStatusDetector::Autorotation ApplicationStatusDetector::GetAutorotation() {
    std::lock_guard lock(settingsMutex);
    return autorotation;
}

bool ApplicationStatusDetector::HasNetworkConnection() { return NetworkReachability::Current()->IsInternetReachable(); }

void ApplicationStatusDetector::SetOrientationSource(IOrientationSource* source) { orientationOverride.store(source); }

void ApplicationStatusDetector::AwakeValidly() {
    DontDestroyOnLoad();
    if (IsOrientationRotatable()) DetectOrientationChange();
}

void ApplicationStatusDetector::OnApplicationPause(bool paused) {
    if (paused) {
        // A repeated pause must not move suspendedUtc, or the time away would be measured from the
        // later notice.
        if (isSuspended) return;
        isSuspended = true;
        suspendedUtc = DateTime::UtcNow();
        suspendedDateTime = suspendedUtc.ToLocalTime();
        OnSuspend.Invoke();
    } else {
        // Without a pause before it there is no start time to measure from, so no event is raised.
        if (!isSuspended) return;
        isSuspended = false;
        OnResume.Invoke(DateTime::UtcNow() - suspendedUtc);
    }
}

void ApplicationStatusDetector::OnApplicationQuit() { OnQuit.Invoke(); }

// A second watch would share lastOrientation with the first, so a turn is still reported once, by
// whichever polls first.
engine::RoutineHandle ApplicationStatusDetector::DetectOrientationChange() { return StartRoutine(WatchOrientation()); }

engine::Routine ApplicationStatusDetector::WatchOrientation() {
    for (;;) {
        const DeviceOrientation now = OrientationSource().Current();
        if (IsUpright(now) && now != lastOrientation) {
            const bool first = lastOrientation == DeviceOrientation::Unknown;
            // Stored before the event, so a handler that asks LastKnownOrientation gets the new
            // value.
            lastOrientation = now;
            if (!first) OnChangeOrientation.Invoke(now);
        }
        co_await engine::Seconds{OrientationCheckSeconds};
    }
}

void ApplicationStatusDetector::LoadWebText(const std::string& url, std::function<void(const std::string&)> onLoaded,
                                            std::function<void(const std::string&)> onError) {
    engine::Log::Info("ApplicationStatusDetector.LoadWebText: " + url);
    MainThreadActionContainer::Instance();  // the results need a container to run them
    // Always through the container, even when the service answers inside Get: the caller's code
    // after LoadWebText runs before its callback, whoever answers and from whichever thread.
    IWebTextService::Done deliver = [answered = std::make_shared<std::atomic<bool>>(false),
                                     onLoaded = std::move(onLoaded),
                                     onError = std::move(onError)](WebTextResult result) {
        // Copies of deliver share this flag, and the exchange lets one caller through even when
        // two threads answer together.
        if (answered->exchange(true)) return;  // one callback per request, whatever the service does
        MainThreadActionContainer::AddActionOnUpdate([result = std::move(result), onLoaded, onError] {
            if (result.ok) {
                if (onLoaded) onLoaded(result.text);
            } else {
                engine::Log::Warning("ApplicationStatusDetector.LoadWebText: " + result.text);
                if (onError) onError(result.text);
            }
        });
    };
    // A refused address takes the same path, so onError runs at a later update here too.
    if (!IsHttpUrl(url)) {
        deliver({false, NotHttpUrlError(url)});
        return;
    }
    WebTextRequest request;
    request.url = url;
    request.timeoutSeconds = webTextTimeoutSeconds;
    request.maxBodyBytes = webTextMaxBodyBytes;
    request.cancelled = cancelDownloads;
    // deliver captures nothing of the detector, so an answer arriving after its destruction can
    // still be queued.
    WebTextService::Current()->Get(request, std::move(deliver));
}

}  // namespace Vellum
