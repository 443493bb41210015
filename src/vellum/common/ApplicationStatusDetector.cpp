#include "vellum/common/ApplicationStatusDetector.h"

#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/common/WebTextRequest.h"

namespace Vellum {
namespace {

std::mutex settingsMutex;
ApplicationStatusDetector::Autorotation autorotation;
InterfaceNetworkReachability defaultReachability;
std::atomic<INetworkReachability*> reachabilityOverride{nullptr};
ScreenOrientationSource screenOrientation;
std::atomic<IOrientationSource*> orientationOverride{nullptr};

IOrientationSource& OrientationSource() {
    IOrientationSource* source = orientationOverride.load();
    return source ? *source : screenOrientation;
}

bool IsUpright(DeviceOrientation o) {
    return o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown ||
           o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
}

constexpr float OrientationCheckSeconds = 0.1f;

}  // namespace

ApplicationStatusDetector::~ApplicationStatusDetector() {
    // Workers see the flag at their next progress check and return at once; their results are
    // still handed to the main thread, so every request ends in one callback.
    cancelDownloads->store(true);
    for (auto& d : downloads)
        if (d->worker.joinable()) d->worker.join();
}

bool ApplicationStatusDetector::IsOrientationRotatable() {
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

bool ApplicationStatusDetector::HasNetworkConnection() {
    INetworkReachability* r = reachabilityOverride.load();
    return (r ? *r : static_cast<INetworkReachability&>(defaultReachability)).IsInternetReachable();
}

void ApplicationStatusDetector::SetNetworkReachability(INetworkReachability* reachability) {
    reachabilityOverride.store(reachability);
}

void ApplicationStatusDetector::SetOrientationSource(IOrientationSource* source) { orientationOverride.store(source); }

void ApplicationStatusDetector::AwakeValidly() {
    DontDestroyOnLoad();
    if (IsOrientationRotatable()) DetectOrientationChange();
}

void ApplicationStatusDetector::OnApplicationPause(bool paused) {
    if (paused) {
        if (isSuspended) return;
        isSuspended = true;
        suspendedUtc = DateTime::UtcNow();
        suspendedDateTime = suspendedUtc.ToLocalTime();
        OnSuspend.Invoke();
    } else {
        if (!isSuspended) return;
        isSuspended = false;
        OnResume.Invoke(DateTime::UtcNow() - suspendedUtc);
    }
}

void ApplicationStatusDetector::OnApplicationQuit() { OnQuit.Invoke(); }

engine::RoutineHandle ApplicationStatusDetector::DetectOrientationChange() { return StartRoutine(WatchOrientation()); }

engine::Routine ApplicationStatusDetector::WatchOrientation() {
    for (;;) {
        const DeviceOrientation now = OrientationSource().Current();
        if (IsUpright(now) && now != lastOrientation) {
            const bool first = lastOrientation == DeviceOrientation::Unknown;
            lastOrientation = now;
            if (!first) OnChangeOrientation.Invoke(now);
        }
        co_await engine::Seconds{OrientationCheckSeconds};
    }
}

void ApplicationStatusDetector::LoadWebText(const std::string& url, std::function<void(const std::string&)> onLoaded,
                                            std::function<void(const std::string&)> onError) {
    engine::Log::Info("ApplicationStatusDetector.LoadWebText: " + url);
    JoinFinishedDownloads();
    MainThreadActionContainer::Instance();  // the results need a container to run them
    auto download = std::make_unique<Download>();
    Download* raw = download.get();
    const double timeout = webTextTimeoutSeconds;
    const std::size_t maxBodyBytes = webTextMaxBodyBytes;
    raw->worker = std::thread([url, timeout, maxBodyBytes, cancel = cancelDownloads, raw,
                               onLoaded = std::move(onLoaded), onError = std::move(onError)] {
        WebTextResult result = FetchWebText(url, timeout, *cancel, maxBodyBytes);
        MainThreadActionContainer::AddActionOnUpdate([result = std::move(result), onLoaded, onError] {
            if (result.ok) {
                if (onLoaded) onLoaded(result.text);
            } else {
                engine::Log::Warning("ApplicationStatusDetector.LoadWebText: " + result.text);
                if (onError) onError(result.text);
            }
        });
        raw->finished.store(true);
    });
    downloads.push_back(std::move(download));
}

void ApplicationStatusDetector::Update() { JoinFinishedDownloads(); }

void ApplicationStatusDetector::JoinFinishedDownloads() {
    std::erase_if(downloads, [](const std::unique_ptr<Download>& d) {
        if (!d->finished.load()) return false;
        d->worker.join();
        return true;
    });
}

}  // namespace Vellum
