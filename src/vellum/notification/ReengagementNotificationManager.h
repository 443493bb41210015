#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/Event.h"
#include "vellum/common/SettingsObject.h"
#include "vellum/notification/ILocalPushNotification.h"
#include "vellum/notification/ReengagementRemoteConfig.h"

namespace Vellum::Analytics::Sdk {
struct PushMessage;
}

namespace Vellum::Notification {

/// Invites the player back while the app is in the background: on each suspend it schedules the
/// configured come-back notifications (remote value "reengagement", else the packaged default),
/// on each resume it cancels and clears them all. Main thread.
class ReengagementNotificationManager : public SettingsObject<ReengagementNotificationManager> {
public:
    static constexpr std::string_view TypeName = "ReengagementNotificationManager";
    static constexpr std::string_view ReengagementRemoteConfigKey = "reengagement";

    /// Where a debug build takes its configuration from.
    enum class Mode : std::int32_t { DefaultJson = 0, RemoteConfig = 1 };

    /// Master switch.
    bool useNotifications = true;
    /// The packaged default configuration, the same JSON form as the remote value (English).
    std::string defaultReengagementRemoteConfigJson;
    /// The packaged default in the device's other languages, by language code ("ja", "zh");
    /// a language without one gets defaultReengagementRemoteConfigJson.
    std::map<std::string, std::string> defaultReengagementRemoteConfigJsonByLanguage;
    /// This manager's diagnostic lines (debug builds only).
    bool showsDebugLog = false;
    Mode modeInDevelopmentBuild = Mode::DefaultJson;

    ReengagementNotificationManager();
    /// Stops listening to the application's status and to push messages.
    ~ReengagementNotificationManager() override;

    bool UseNotifications() const { return useNotifications; }
    /// The platform notifier, made on first use (an AndroidLocalPushNotification).
    ILocalPushNotification& LocalPushNotification();
    /// The configuration in force, or none.
    const std::optional<ReengagementRemoteConfig>& ReengagementConfig() const { return reengagementConfig; }

    /// Once: starts the notifier, then loads the configuration and clears what an earlier run
    /// left; listens to push messages once the analytics service is usable.
    void Init() override;
    /// Obtains the configuration (remote value or packaged default) and installs it.
    void LoadReengagementNotifications();
    /// Whether config has a valid notification; installs it (and listens to suspend and resume)
    /// unless isForCheck.
    bool ValidateReengagementRemoteConfig(std::optional<ReengagementRemoteConfig> config, bool isForCheck);
    /// Sets every valid notification with its repetitions (on suspend).
    void ScheduleReengagementNotifications();
    /// Cancels and clears every notification (on resume).
    void HideAndCancelReengagementNotifications();
    /// Whether the packaged default reads and holds a valid notification; installs nothing.
    bool DecodeDefaultReengagementRemoteConfigJson();
    /// The packaged default text in the device's language.
    const std::string& DefaultReengagementRemoteConfigJson() const;

private:
    void ShowLog(const std::string& line) const;
    void Listen();
    void StopListening();
    void SubscribeToPushMessaging();
    void OnMessageReceived(const Analytics::Sdk::PushMessage& message) const;

    std::optional<ReengagementRemoteConfig> reengagementConfig;
    std::shared_ptr<ILocalPushNotification> localPushNotification;
    Event<>::Subscription suspendSubscription = 0;
    Event<>::Subscription resumeSubscription = 0;
    int pushSubscription = 0;
    // Callbacks that outlive the manager (process resets drop it) find this expired.
    std::shared_ptr<ReengagementNotificationManager*> self = std::make_shared<ReengagementNotificationManager*>(this);
};

/// Reads the settings asset's fields; absent ones keep their defaults.
void from_json(const nlohmann::ordered_json& json, ReengagementNotificationManager& manager);

}  // namespace Vellum::Notification
