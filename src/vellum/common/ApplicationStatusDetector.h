#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/DeviceOrientation.h"
#include "vellum/common/Event.h"
#include "vellum/common/SingletonBehaviour.h"
#include "vellum/common/TimeSpan.h"
#include "vellum/common/WebTextRequest.h"

namespace Vellum {

/// Turns the application's pause, resume and quit notices and device turns into events, measures
/// the time spent in the background, answers whether the device is online and downloads texts.
/// Lives for the whole process. The window layer calls OnApplicationPause and OnApplicationQuit.
class ApplicationStatusDetector : public SingletonBehaviour<ApplicationStatusDetector> {
public:
    static constexpr std::string_view TypeName = "ApplicationStatusDetector";

    /// Which screen orientations the app may rotate to on its own.
    struct Autorotation {
        bool portrait = true;
        bool portraitUpsideDown = false;
        bool landscapeLeft = false;
        bool landscapeRight = false;
    };

    Event<> OnSuspend;
    /// Argument: the time spent in the background.
    Event<TimeSpan> OnResume;
    Event<> OnQuit;
    /// Argument: the new upright orientation.
    Event<DeviceOrientation> OnChangeOrientation;

    /// Seconds a text download may take before it fails.
    float webTextTimeoutSeconds = 30.0f;
    /// Bytes a downloaded text may have; a longer body fails the download (onError) as soon as
    /// its excess arrives.
    std::size_t webTextMaxBodyBytes = DefaultWebTextMaxBodyBytes;

    ~ApplicationStatusDetector() override;

    /// True when more than one of the four screen orientations may be rotated to.
    static bool IsOrientationRotatable();
    static void SetAutorotation(const Autorotation& autorotation);
    static Autorotation GetAutorotation();
    /// True unless the installed reachability query reports the internet as not reachable
    /// (false while none is installed).
    static bool HasNetworkConnection();
    /// Where the orientation watch reads from; nullptr restores the screen. The caller keeps ownership.
    static void SetOrientationSource(IOrientationSource* source);

    /// paused: the app went to the background (minimised, hidden); false: it came back.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    bool IsSuspended() const { return isSuspended; }

    /// Starts the orientation watch: every 0.1 s of game time, a turn to another upright
    /// orientation fires OnChangeOrientation. The first upright reading is taken silently.
    engine::RoutineHandle DetectOrientationChange();
    /// The orientation the watch last settled on (Unknown before its first upright reading).
    DeviceOrientation LastKnownOrientation() const { return lastOrientation; }

    /// GETs url through the installed web service; exactly one of onLoaded(body) or
    /// onError(error text) runs, on the main thread at a later update, never inside this call.
    /// Only http and https are fetched; missing callbacks are skipped. Main thread.
    void LoadWebText(const std::string& url, std::function<void(const std::string&)> onLoaded,
                     std::function<void(const std::string&)> onError);

protected:
    void AwakeValidly() override;

private:
    engine::Routine WatchOrientation();

    DateTime suspendedDateTime;  // local, as shown to people
    DateTime suspendedUtc;       // for the time away: local clocks jump at daylight-saving changes
    bool isSuspended = false;
    DeviceOrientation lastOrientation = DeviceOrientation::Unknown;
    // Set when the detector goes: its downloads end early, and still end in their one callback.
    std::shared_ptr<std::atomic<bool>> cancelDownloads = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Vellum
