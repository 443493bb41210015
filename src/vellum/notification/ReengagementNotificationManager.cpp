/*
 * Turns a configuration of come-back notifications into scheduled local ones. Init starts the
 * notifier, waits for it, then loads a configuration; ValidateReengagementRemoteConfig installs it
 * and Listen ties it to the application's status, so a suspend schedules and a resume clears. The
 * configuration comes from a remote fetch or from the packaged text, and both routes end in the
 * same validation. Callbacks hold a weak pointer to `self` instead of a bare `this` and lock it
 * when they run, so one that fires after the destructor touches no manager. Push messages are only
 * logged here.
 */
#include "vellum/notification/ReengagementNotificationManager.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "vellum/analytics/sdk/PushMessagingSdk.h"
#include "vellum/analytics/services/FirebaseAnalytics.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/BehaviourExtensions.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/notification/AndroidLocalPushNotification.h"
#include "vellum/remote_config/RemoteConfigManager.h"
#include "vellum/storages/JsonField.h"

namespace Vellum::Notification {
namespace {

using Analytics::Sdk::PushMessage;
using Analytics::Sdk::PushMessagingSdk;

// Push messages come from outside: a line break or control character in them must not make
// a line of the log that the app did not write.
std::string Printable(const std::string& text) {
    // Control bytes become a backslash, an x and two hex digits: a line feed (0x0a) takes Hex[0]
    // and Hex[10] and gives "\x0a". Bytes from 0x80 up pass unchanged, which keeps UTF-8 text
    // whole.
    std::string out;
    out.reserve(text.size());
    // Unsigned matters: as a signed char, a UTF-8 byte such as 0xe3 would be negative, pass the `<
    // 0x20` test and be escaped.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            static constexpr char Hex[] = "0123456789abcdef";
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The codes must match the keys of defaultReengagementRemoteConfigJsonByLanguage. The three
// Chinese variants share one text, and a language without a case here counts as "en".
std::string LanguageCode(engine::SystemLanguage language) {
    switch (language) {
        case engine::SystemLanguage::Japanese: return "ja";
        case engine::SystemLanguage::Chinese:
        case engine::SystemLanguage::ChineseSimplified:
        case engine::SystemLanguage::ChineseTraditional: return "zh";
        default: return "en";
    }
}

}  // namespace

ReengagementNotificationManager::ReengagementNotificationManager() = default;

// Unsubscribes first; `self` then expires with the other members, which covers actions already
// queued for the main thread. An id of 0 means that no subscription was made.
ReengagementNotificationManager::~ReengagementNotificationManager() {
    StopListening();
    if (pushSubscription != 0) PushMessagingSdk::Current()->Unsubscribe(pushSubscription);
}

// The notifier gets a predicate, not a copy of the flag, so it sees useNotifications as it is at
// each call; once the manager is gone the predicate answers false.
ILocalPushNotification& ReengagementNotificationManager::LocalPushNotification() {
    if (!localPushNotification) {
        std::weak_ptr<ReengagementNotificationManager*> alive = self;
        localPushNotification = std::make_shared<AndroidLocalPushNotification>([alive] {
            auto manager = alive.lock();
            return manager && (*manager)->useNotifications;
        });
    }
    return *localPushNotification;
}

// Needs both the setting and a debug build, so a release build writes none of these lines whatever
// the asset says.
void ReengagementNotificationManager::ShowLog(const std::string& line) const {
    if (showsDebugLog && engine::Application::isDebugBuild()) engine::Log::Info(line);
}

void ReengagementNotificationManager::Init() {
    if (IsInitialized()) return;
    SettingsObject::Init();
    // With the switch off, no notifier is made, no configuration is loaded and no push
    // subscription is asked for.
    if (!useNotifications) return;
    LocalPushNotification().Init();

    std::weak_ptr<ReengagementNotificationManager*> alive = self;
    // Loading waits until the notifier reports itself initialized, because the clearing that
    // follows goes through that notifier.
    BehaviourExtensions::DoAfterFlagActivated(
        MainThreadActionContainer::Instance(),
        [alive] {
            auto manager = alive.lock();
            // A manager that is gone waits for nothing more.
            return !manager || (*manager)->LocalPushNotification().InitializedLocalPushNotification();
        },
        [alive] {
            auto manager = alive.lock();
            // The condition also ends the wait when the manager is gone, so this action must check
            // again before using it.
            if (!manager) return;
            (*manager)->LoadReengagementNotifications();
            // Whatever an earlier run left scheduled or on the screen goes.
            (*manager)->HideAndCancelReengagementNotifications();
        });

    Analytics::FirebaseAnalytics::Instance().DoAfterActivated([alive] {
        if (auto manager = alive.lock()) (*manager)->SubscribeToPushMessaging();
    });
}

void ReengagementNotificationManager::SubscribeToPushMessaging() {
    // One subscription per manager: a second one would overwrite the id and leave nothing to
    // remove the first with.
    if (pushSubscription != 0) return;
    std::weak_ptr<ReengagementNotificationManager*> alive = self;
    pushSubscription = PushMessagingSdk::Current()->Subscribe(
        [alive](const std::string&) {
            // The token is a secret of the installation: only its arrival is told.
            MainThreadActionContainer::AddActionOnUpdate([alive] {
                if (auto manager = alive.lock()) (*manager)->ShowLog("Received a registration token for push messages");
            });
        },
        [alive](const PushMessage& message) {
            // Captures the message by value, since the action runs later, when the reference
            // handed to the callback may no longer be valid. The manager is locked inside the
            // action because it can go away in between.
            MainThreadActionContainer::AddActionOnUpdate([alive, message] {
                if (auto manager = alive.lock()) (*manager)->OnMessageReceived(message);
            });
        });
}

void ReengagementNotificationManager::OnMessageReceived(const PushMessage& message) const {
    ShowLog("Received a new message");
    if (message.notification) {
        ShowLog("title: " + Printable(message.notification->title));
        ShowLog("body: " + Printable(message.notification->body));
        ShowLog("android channel_id: " + Printable(message.notification->androidChannelId));
    }
    ShowLog("from: " + Printable(message.from));
    if (!message.link.empty()) ShowLog("link: " + Printable(message.link));
    if (!message.data.empty()) {
        std::string lines = "data:";
        // The line breaks added here are the log's own; those inside a key or value are escaped.
        for (const auto& [key, value] : message.data) lines += "\n  " + Printable(key) + ": " + Printable(value);
        ShowLog(lines);
    }
}

// An English device looks up "en" and gets the general text unless the map has that key. The
// reference points into this manager's fields, so it holds only until they are changed.
const std::string& ReengagementNotificationManager::DefaultReengagementRemoteConfigJson() const {
    const auto it = defaultReengagementRemoteConfigJsonByLanguage.find(LanguageCode(engine::Application::systemLanguage()));
    return it != defaultReengagementRemoteConfigJsonByLanguage.end() ? it->second : defaultReengagementRemoteConfigJson;
}

void ReengagementNotificationManager::LoadReengagementNotifications() {
    // Drops the old configuration before the new one is there: until a load succeeds, a suspend
    // schedules nothing. The resume listener stays, so notifications already set are still cleared
    // when the player returns.
    reengagementConfig.reset();
    if (suspendSubscription != 0 && ApplicationStatusDetector::IsInstantiated())
        ApplicationStatusDetector::Instance()->OnSuspend.Remove(suspendSubscription);
    suspendSubscription = 0;

    // modeInDevelopmentBuild has no effect in a release build, which goes on to the remote fetch.
    if (engine::Application::isDebugBuild() && modeInDevelopmentBuild == Mode::DefaultJson) {
        ValidateReengagementRemoteConfig(ReengagementRemoteConfig::Parse(DefaultReengagementRemoteConfigJson()), false);
        return;
    }
    auto& remoteConfig = RemoteConfig::RemoteConfigManager::Instance();
    std::weak_ptr<ReengagementNotificationManager*> alive = self;
    remoteConfig.FetchAsyncAndActivateFetched(remoteConfig.GetCacheExpiration(), [alive](bool) {
        auto manager = alive.lock();
        if (!manager) return;
        // Fetched or not: the active value when there is one that reads, else the packaged text.
        ReengagementRemoteConfig remote = RemoteConfig::RemoteConfigManager::Instance().GetJson<ReengagementRemoteConfig>(
            std::string(ReengagementRemoteConfigKey), ReengagementRemoteConfig{});
        std::optional<ReengagementRemoteConfig> config;
        // The fallback passed to GetJson has an empty ConfigKey, so a filled key is the sign that
        // a remote value was read.
        if (!remote.ConfigKey.empty()) config = std::move(remote);
        else config = ReengagementRemoteConfig::Parse((*manager)->DefaultReengagementRemoteConfigJson());
        (*manager)->ValidateReengagementRemoteConfig(std::move(config), false);
    });
}

bool ReengagementNotificationManager::ValidateReengagementRemoteConfig(std::optional<ReengagementRemoteConfig> config,
                                                                       bool isForCheck) {
    // On either failure the method returns before installing, so the configuration in force and
    // its listeners stay as they were.
    if (!config) {
        ShowLog("NO reengagement notifications.");
        return false;
    }
    // The call also removes the invalid entries from config, so what is installed and logged below
    // holds only the ones counted here.
    const std::size_t valid = config->GetValidNotifications().size();
    if (valid == 0) {
        ShowLog("NO valid reengagement notifications. The config may be wrong.");
        return false;
    }
    if (!isForCheck) {
        // config is moved from after this line, which is why the log line below reads
        // reengagementConfig in that case.
        reengagementConfig = std::move(config);
        Listen();
    }
    ShowLog(std::to_string(valid) + " valid reengagement notifications. " +
            (isForCheck ? config->ToString() : reengagementConfig->ToString()));
    return true;
}

void ReengagementNotificationManager::Listen() {
    // Removes earlier subscriptions first, so that installing a second configuration does not
    // schedule everything twice on one suspend.
    StopListening();
    ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance();
    if (!detector) {
        engine::Log::Error("ReengagementNotificationManager: no application-status detector, so nothing is scheduled");
        return;
    }
    std::weak_ptr<ReengagementNotificationManager*> alive = self;
    suspendSubscription = detector->OnSuspend.Add([alive] {
        if (auto manager = alive.lock()) (*manager)->ScheduleReengagementNotifications();
    });
    resumeSubscription = detector->OnResume.Add([alive](TimeSpan) {
        if (auto manager = alive.lock()) (*manager)->HideAndCancelReengagementNotifications();
    });
}

void ReengagementNotificationManager::StopListening() {
    // Without a detector there is nothing to remove from, yet the ids are still zeroed so that a
    // later call does not use them on a new one.
    if (ApplicationStatusDetector::IsInstantiated()) {
        ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance();
        if (suspendSubscription != 0) detector->OnSuspend.Remove(suspendSubscription);
        if (resumeSubscription != 0) detector->OnResume.Remove(resumeSubscription);
    }
    suspendSubscription = 0;
    resumeSubscription = 0;
}

void ReengagementNotificationManager::ScheduleReengagementNotifications() {
    if (!reengagementConfig) return;
    int total = 0;
    // The pointers lead into reengagementConfig and hold only until GetValidNotifications runs
    // again. Entries it drops here stay gone until a configuration is loaded again.
    for (ReengagementNotification* notification : reengagementConfig->GetValidNotifications()) {
        if (!notification->IsValid()) continue;
        // Read once, so the repetitions share one base: an interval of 2 hours and a count of 3
        // give first, first + 2 h and first + 4 h.
        const DateTime first = notification->Schedule();
        const TimeSpan interval = notification->RepeatInterval();
        for (int i = 0; i < notification->RepeatCount(); ++i) {
            // Declared outside the try so that the catch covers only the date arithmetic, not an
            // exception from SetNotification.
            DateTime fireTime;
            try {
                // Saturating ticks: a long interval times a large count stays past the calendar's end.
                const double ticks = static_cast<double>(interval.Ticks()) * i;
                // The test has to come before the cast: converting a double beyond the 64-bit
                // range to an integer is undefined behaviour.
                if (ticks > static_cast<double>(DateTime::MaxTicks)) break;
                fireTime = first + TimeSpan(static_cast<std::int64_t>(ticks));
            } catch (const std::invalid_argument&) {
                break;  // the later repetitions lie past the calendar's end too
            }
            ++total;
            LocalPushNotification().SetNotification(notification->Title(), notification->Body(), notification->Badge(),
                                                    fireTime);
        }
    }
    ShowLog("Schedule and save " + std::to_string(total) + " notifications in total.");
}

void ReengagementNotificationManager::HideAndCancelReengagementNotifications() { LocalPushNotification().AllClear(); }

bool ReengagementNotificationManager::DecodeDefaultReengagementRemoteConfigJson() {
    // With isForCheck true, the configuration in force and the listeners are left alone whatever
    // the result.
    return ValidateReengagementRemoteConfig(ReengagementRemoteConfig::Parse(DefaultReengagementRemoteConfigJson()), true);
}

void from_json(const nlohmann::ordered_json& json, ReengagementNotificationManager& m) {
    using Storages::ReadIfPresent;
    ReadIfPresent(json, "useNotifications", m.useNotifications);
    ReadIfPresent(json, "defaultReengagementRemoteConfigJson", m.defaultReengagementRemoteConfigJson);
    // A map in the asset replaces the whole field instead of adding to it.
    if (auto it = json.find("defaultReengagementRemoteConfigJsonByLanguage"); it != json.end()) {
        Storages::RequireRecordObject(*it, "defaultReengagementRemoteConfigJsonByLanguage");
        // Filled aside and moved in at the end, so a text of the wrong kind throws before the old
        // map is touched.
        std::map<std::string, std::string> byLanguage;
        for (const auto& [language, text] : it->items())
            byLanguage[language] = Storages::ReadField<std::string>(text, "defaultReengagementRemoteConfigJsonByLanguage");
        m.defaultReengagementRemoteConfigJsonByLanguage = std::move(byLanguage);
    }
    ReadIfPresent(json, "showsDebugLog", m.showsDebugLog);
    ReadIfPresent(json, "modeInDevelopmentBuild", m.modeInDevelopmentBuild);
}

}  // namespace Vellum::Notification
