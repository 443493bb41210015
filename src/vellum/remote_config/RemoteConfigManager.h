#pragma once
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/resources/Resources.h"
#include "vellum/common/GameTimeSpan.h"
#include "vellum/common/SettingsObject.h"
#include "vellum/common/TimeSpan.h"
#include "vellum/common/TypeName.h"
#include "vellum/remote_config/RemoteConfigBinding.h"
#include "vellum/remote_config/RemoteConfigJson.h"
#include "vellum/remote_config/RemoteConfigService.h"
#include "vellum/remote_config/RemoteConfigValue.h"
#include "vellum/remote_config/RemoteConfigurable.h"

namespace Vellum::RemoteConfig {

/// The one gateway to the remote-config service: decides when values are fetched and activated,
/// queues the callers waiting for a fetch, hands out typed values with the caller's default and
/// binds declared component members to remote keys. Main thread only.
class RemoteConfigManager : public SettingsObject<RemoteConfigManager> {
public:
    static constexpr std::string_view TypeName = "RemoteConfigManager";

    enum class State : std::int32_t {
        Idle = 0,
        Fetching = 1,
        Fetched = 2,
        Failed = 3
    };
    /// The outcome handed to fetch callbacks; this manager reports None, Canceled and Faulted.
    enum class Error : std::int32_t {
        None = 0,
        Timeout = 1,
        Canceled = 2,
        Faulted = 3,
        SensitiveRegion = 4
    };
    using Fetched = std::function<void(Error)>;
    using Activated = std::function<void(bool)>;

    static const GameTimeSpan DefaultCacheExpiration;
    static const GameTimeSpan DefaultTimeout;

    /// How a fetch waits until the analytics service is usable: action(true) once it is,
    /// action(false) when it did not become usable within timeoutSeconds, on the caller's thread.
    /// The analytics-service wrapper's DoAfterActivated belongs here; until it exists the service
    /// counts as usable at once.
    using AnalyticsWait = std::function<void(double timeoutSeconds, std::function<void(bool)> action)>;

    // Settings, in declaration order.
    GameTimeSpan cacheExpiration = DefaultCacheExpiration;
    GameTimeSpan timeout = DefaultTimeout;
    bool isABTesting = false;
    bool usesInGoogleSensitiveRegion = false;

    AnalyticsWait analyticsWait = [](double, std::function<void(bool)> action) { action(true); };

    /// Once: Idle; activates the fetched values again when the app quits.
    void Init() override;
    ~RemoteConfigManager() override;

    bool IsABTesting() const { return isABTesting; }
    State GetState() const { return state; }
    /// Zero in development builds (every fetch asks the server), else cacheExpiration.
    TimeSpan GetCacheExpiration() const;

    void FetchAsync(Fetched fetched);
    void FetchAsync(TimeSpan cacheExpiration, Fetched fetched);
    void FetchAsync(TimeSpan cacheExpiration, GameTimeSpan timeout, Fetched fetched);
    void FetchAsyncAndActivateFetched(Activated activated);
    void FetchAsyncAndActivateFetched(TimeSpan cacheExpiration, Activated activated);
    /// Fetches; on success activates and reports the activation's result, otherwise false.
    void FetchAsyncAndActivateFetched(TimeSpan cacheExpiration, GameTimeSpan timeout, Activated activated);
    /// Makes the fetched values active and refreshes every binding; reports whether that worked.
    void ActivateFetched(Activated activated);
    /// When forced or A/B testing: fetch and activate with GetCacheExpiration(); otherwise nothing.
    void FetchAsyncAndActivateForABTest(bool forced);
    /// Exactly one of the two, once, when the fetch-and-activate outcome is known (at once when it
    /// already is). Does not start a fetch.
    void AddFetchedForABTestEventListener(std::function<void()> onSuccess, std::function<void(Error)> onFailure);

    std::string GetString(const std::string& key, const std::string& defaultValue);
    bool GetBool(const std::string& key, bool defaultValue);
    /// The 64-bit value's low 32 bits.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    /// The double narrowed to float.
    float GetFloat(const std::string& key, float defaultValue);
    double GetDouble(const std::string& key, double defaultValue);
    /// Whether the service knows key; a warning when it does not.
    bool ContainsKey(const std::string& key);

    /// The key's text parsed into a new T (absent fields keep their defaults), with Json and
    /// ConfigKey filled in; defaultValue for an empty value or a text that does not parse as a T.
    template <class T>
    T GetJson(const std::string& key, T defaultValue);
    /// The packed resource (sprite or texture) at the path the key's text names, else defaultValue.
    template <class T>
    std::shared_ptr<T> GetResource(const std::string& key, std::shared_ptr<T> defaultValue);

    /// Parses an enum member's name ignoring case, then as snake case; false with a warning else.
    /// TEnum provides `TryParseEnumName(std::string_view lowerName, TEnum&)` and `EnumTypeName(TEnum)`.
    template <class TEnum>
    static bool TryParse(const std::string& str, TEnum& result);
    /// "ad_impressions" -> "AdImpressions": each part's first character upper-cased.
    static std::string ConvertSnakeToCamel(const std::string& key);

    void RegisterRemoteConfigValuesInCurrentScene();
    /// Binds the listed members of the scene's root components (not their children's), then
    /// SetDefaults(). NotImplementedError for an unsupported member type: bindings made before stay
    /// and the defaults are not handed over.
    void RegisterRemoteConfigValuesInScene(const engine::Scene& scene);
    /// Hands every binding's default to the service.
    void SetDefaults();

    const std::map<std::string, std::unique_ptr<RemoteConfigBinding>>& Bindings() const { return remoteConfigBindings; }

private:
    void Fetch(TimeSpan cacheExpiration, Fetched fetched, GameTimeSpan timeout);
    void OnServiceFetchEnded(TaskStatus status);
    void Answer(Error error);
    static bool IsSensitiveToGoogle();
    static void WarnCannotConvert(const std::string& str, const std::string& typeName);
    void WarnIfNotFetched() const;
    /// Runs action on the main thread while this manager lives (service answers come on any thread).
    std::function<void(TaskStatus)> OnMainThread(std::function<void(TaskStatus)> action);

    std::map<std::string, DefaultValue> defaults;
    std::map<std::string, std::unique_ptr<RemoteConfigBinding>> remoteConfigBindings;
    std::map<std::type_index, RemoteConfigMemberInfoPackage> remoteConfigMemberInfoPerType;
    State state = State::Idle;
    std::vector<Fetched> fetchedActions;
    std::uint64_t quitSubscription = 0;
    /// Expires with the manager, so an answer arriving after it is gone is dropped.
    std::shared_ptr<RemoteConfigManager*> alive = std::make_shared<RemoteConfigManager*>(this);
};

/// "Idle", "Fetching", "Fetched" or "Failed".
std::string_view ToString(RemoteConfigManager::State state);

void from_json(const nlohmann::ordered_json& json, RemoteConfigManager& manager);

template <class T>
T RemoteConfigManager::GetJson(const std::string& key, T defaultValue) {
    static_assert(std::is_base_of_v<RemoteConfigJson, T>, "GetJson reads RemoteConfigJson records");
    const std::string json = GetString(key, "");
    if (json.empty()) return defaultValue;
    T result{};
    try {
        const auto parsed = nlohmann::ordered_json::parse(json);
        if (!parsed.is_object()) return defaultValue;
        from_json(parsed, result);
    } catch (const std::exception& e) {
        engine::Log::Warning("RemoteConfigManager.GetJson: " + key + " does not read as " + SimpleTypeNameOf<T>() +
                             ": " + e.what());
        return defaultValue;
    }
    result.Json = json;
    result.ConfigKey = key;
    return result;
}

template <class T>
std::shared_ptr<T> RemoteConfigManager::GetResource(const std::string& key, std::shared_ptr<T> defaultValue) {
    const std::string path = GetString(key, "");
    if (path.empty()) return defaultValue;
    std::shared_ptr<T> loaded;
    if constexpr (std::is_same_v<T, engine::Sprite>) {
        loaded = engine::Resources::LoadSprite(path);
    } else {
        static_assert(std::is_same_v<T, engine::Texture2D>, "GetResource loads sprites and textures");
        loaded = engine::Resources::LoadTexture(path);
    }
    return loaded ? loaded : defaultValue;
}

template <class TEnum>
bool RemoteConfigManager::TryParse(const std::string& str, TEnum& result) {
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    if (TryParseEnumName(lower(str), result)) return true;
    if (TryParseEnumName(lower(ConvertSnakeToCamel(str)), result)) return true;
    WarnCannotConvert(str, EnumTypeName(TEnum{}));
    return false;
}

}  // namespace Vellum::RemoteConfig
