/*
 * Collects defaults from scene components for the service, fetches newer values and activates
 * them, after which the bindings are updated. The member state records how the last fetch went and
 * fetchedActions holds the callers still waiting; the fetch, answer and listener methods share
 * both. Service completions pass through OnMainThread before they touch the manager. The typed
 * getters bypass this flow: they read from the service at once and return the caller's default for
 * a key it does not know.
 */
#include "vellum/remote_config/RemoteConfigManager.h"

#include <typeinfo>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/LocaleInfo.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/storages/DurationField.h"
#include "vellum/storages/JsonField.h"

namespace Vellum::RemoteConfig {

const GameTimeSpan RemoteConfigManager::DefaultCacheExpiration = GameTimeSpan::CreateFromTotalHours(12);
const GameTimeSpan RemoteConfigManager::DefaultTimeout = GameTimeSpan::CreateFromTotalSeconds(30);

// The switch has no default label, so a compiler can point out a new State without a name.
// "Unknown" is left for numbers cast to State that match no enumerator.
std::string_view ToString(RemoteConfigManager::State state) {
    switch (state) {
        case RemoteConfigManager::State::Idle: return "Idle";
        case RemoteConfigManager::State::Fetching: return "Fetching";
        case RemoteConfigManager::State::Fetched: return "Fetched";
        case RemoteConfigManager::State::Failed: return "Failed";
    }
    return "Unknown";
}

// Covers the four declared settings only; analyticsWait and the runtime state are not part of the
// JSON.
void from_json(const nlohmann::ordered_json& json, RemoteConfigManager& manager) {
    Storages::ReadDurationIfPresent(json, "cacheExpiration", manager.cacheExpiration);
    Storages::ReadDurationIfPresent(json, "timeout", manager.timeout);
    Storages::ReadIfPresent(json, "isABTesting", manager.isABTesting);
    Storages::ReadIfPresent(json, "usesInGoogleSensitiveRegion", manager.usesInGoogleSensitiveRegion);
}

void RemoteConfigManager::Init() {
    // A second call must not get past here: it would reset state during a running fetch and add
    // another quit handler, leaving the first one's id overwritten and impossible to remove.
    if (IsInitialized()) return;
    SettingsObject::Init();
    state = State::Idle;
    // Values fetched late in a run become active before the process ends.
    if (auto* detector = ApplicationStatusDetector::Instance()) {
        // The handler holds a weak reference instead of this, so a quit event raised after the
        // manager is gone finds nothing to lock and does nothing.
        std::weak_ptr<RemoteConfigManager*> self = alive;
        quitSubscription = detector->OnQuit.Add([self] {
            if (auto manager = self.lock()) (*manager)->ActivateFetched(nullptr);
        });
    }
}

RemoteConfigManager::~RemoteConfigManager() {
    // An id of 0 means Init() never subscribed. The detector can be gone before the manager at
    // shutdown, hence the check before Instance() is used.
    if (quitSubscription != 0 && ApplicationStatusDetector::IsInstantiated())
        ApplicationStatusDetector::Instance()->OnQuit.Remove(quitSubscription);
}

TimeSpan RemoteConfigManager::GetCacheExpiration() const {
    return engine::Application::isDebugBuild() ? TimeSpan::Zero() : cacheExpiration.ToTimeSpan();
}

void RemoteConfigManager::FetchAsync(Fetched fetched) { Fetch(GetCacheExpiration(), std::move(fetched), timeout); }

void RemoteConfigManager::FetchAsync(TimeSpan expiration, Fetched fetched) {
    Fetch(expiration, std::move(fetched), timeout);
}

void RemoteConfigManager::FetchAsync(TimeSpan expiration, GameTimeSpan wait, Fetched fetched) {
    Fetch(expiration, std::move(fetched), wait);
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(Activated activated) {
    FetchAsyncAndActivateFetched(GetCacheExpiration(), timeout, std::move(activated));
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(TimeSpan expiration, Activated activated) {
    FetchAsyncAndActivateFetched(expiration, timeout, std::move(activated));
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(TimeSpan expiration, GameTimeSpan wait, Activated activated) {
    // The callback may capture this because it waits in fetchedActions, which the manager owns. An
    // empty activated is allowed: activation still runs and only the report is left out.
    Fetch(
        expiration,
        [this, activated = std::move(activated)](Error error) {
            if (error == Error::None) {
                ActivateFetched(activated);
            } else if (activated) {
                activated(false);
            }
        },
        wait);
}

// The result is dropped here; code that needs it registers through
// AddFetchedForABTestEventListener.
void RemoteConfigManager::FetchAsyncAndActivateForABTest(bool forced) {
    if (forced || isABTesting) FetchAsyncAndActivateFetched(GetCacheExpiration(), [](bool) {});
}

void RemoteConfigManager::Fetch(TimeSpan expiration, Fetched fetched, GameTimeSpan wait) {
    // Queued before any check, so that each path below, immediate or delayed, reaches the caller
    // through the same Answer().
    fetchedActions.push_back(std::move(fetched));
    // A blocked region counts as a failed fetch: state becomes Failed, so a listener added
    // afterwards is told Faulted at once, and neither the analytics wait nor the service is used.
    if (!usesInGoogleSensitiveRegion && IsSensitiveToGoogle()) {
        state = State::Failed;
        Answer(Error::Faulted);
        return;
    }
    // The caller joins the fetch already running and is answered with it; its own expiration and
    // wait are not used. Idle and Failed pass both checks, so a call after a failure tries again.
    if (state == State::Fetching) return;
    if (state == State::Fetched) {
        Answer(Error::None);
        return;
    }
    // Must be set before the wait starts. analyticsWait may run its action before it returns, as
    // the default one does, and a Failed set in there would otherwise be overwritten with
    // Fetching, leaving later callers queued behind a fetch that has ended.
    state = State::Fetching;
    std::weak_ptr<RemoteConfigManager*> self = alive;
    analyticsWait(wait.ToTimeSpan().TotalSeconds(), [self, expiration](bool usable) {
        // The wait may end after the manager is destroyed. alive points to a pointer to the
        // manager, hence the double dereference below.
        auto manager = self.lock();
        if (!manager) return;
        RemoteConfigManager& m = **manager;
        if (!usable) {
            m.state = State::Failed;
            m.Answer(Error::Faulted);
            return;
        }
        // The inner callback can hold a plain reference to the manager because OnMainThread runs
        // it only while alive still exists.
        RemoteConfigService::Current()->FetchAsync(
            expiration, m.OnMainThread([&m](TaskStatus status) { m.OnServiceFetchEnded(status); }));
    });
}

// Each case sets state before it answers, since callbacks act on it: ActivateFetched logs a
// warning unless state is Fetched, and a new fetch requested from a callback would merely queue up
// if state were still Fetching.
void RemoteConfigManager::OnServiceFetchEnded(TaskStatus status) {
    switch (status) {
        case TaskStatus::Canceled:
            state = State::Failed;
            Answer(Error::Canceled);
            return;
        case TaskStatus::Faulted:
            state = State::Failed;
            Answer(Error::Faulted);
            return;
        case TaskStatus::Completed:
            state = State::Fetched;
            Answer(Error::None);
            return;
    }
}

void RemoteConfigManager::Answer(Error error) {
    // Taken out first: a callback that asks for another fetch queues it for a later answer
    // instead of changing the list being answered.
    std::vector<Fetched> waiting = std::exchange(fetchedActions, {});
    // Callers are answered in the order they asked, each once. Empty callbacks are queued like the
    // others and skipped here.
    for (auto& action : waiting)
        if (action) action(error);
}

// Works in two steps. The returned function may run on any thread and only queues the work; the
// queued part then checks on the main thread that the manager still exists. Checking earlier would
// miss a manager destroyed between queueing and running.
std::function<void(TaskStatus)> RemoteConfigManager::OnMainThread(std::function<void(TaskStatus)> action) {
    std::weak_ptr<RemoteConfigManager*> self = alive;
    return [self, action = std::move(action)](TaskStatus status) {
        MainThreadActionContainer::AddActionOnUpdate(
            [self, action, status] {
                if (self.lock()) action(status);
            },
            true);
    };
}

void RemoteConfigManager::ActivateFetched(Activated activated) {
    // Only a warning: activation goes ahead in any state.
    if (state != State::Fetched) engine::Log::Warning("RemoteConfigManager.ActivateFetched: Not fetched yet.");
    RemoteConfigService::Current()->ActivateAsync(OnMainThread([this, activated = std::move(activated)](TaskStatus status) {
        if (status == TaskStatus::Completed) {
            // Bindings are updated before the callback runs, so activated(true) means the update
            // pass is finished.
            for (auto& [key, binding] : remoteConfigBindings) binding->UpdateValue();
            if (activated) activated(true);
        } else if (activated) {
            activated(false);
        }
    }));
}

void RemoteConfigManager::AddFetchedForABTestEventListener(std::function<void()> onSuccess,
                                                           std::function<void(Error)> onFailure) {
    if (!onSuccess || !onFailure) {
        engine::Log::Error("Actions must not be null.");
        return;
    }
    if (state == State::Failed) {
        onFailure(Error::Faulted);
        return;
    }
    if (state == State::Fetched) {
        onSuccess();
        return;
    }
    // Reached while Idle or Fetching. The listener waits in the same queue as fetch callers, and
    // success is reported only after activation has completed too. Any failure, a canceled fetch
    // included, arrives as Faulted.
    fetchedActions.push_back([this, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](Error error) {
        if (error != Error::None) {
            onFailure(Error::Faulted);
            return;
        }
        ActivateFetched([onSuccess, onFailure](bool ok) {
            if (ok) {
                onSuccess();
            } else {
                onFailure(Error::Faulted);
            }
        });
    });
}

void RemoteConfigManager::WarnIfNotFetched() const {
    if (state != State::Fetched)
        engine::Log::Warning("RemoteConfigManager: Not fetched yet: " + std::string(ToString(state)));
}

// Keys() covers defaults as well as active values, so a registered default counts as known and
// wins over the defaultValue passed to a getter, even before the first fetch.
bool RemoteConfigManager::ContainsKey(const std::string& key) {
    if (RemoteConfigService::Current()->Keys().contains(key)) return true;
    engine::Log::Warning("FirebaseRemoteConfig does not contains key: " + key);
    return false;
}

std::string RemoteConfigManager::GetString(const std::string& key, const std::string& defaultValue) {
    // Not having fetched only logs a warning; the lookup continues. The other typed getters follow
    // the same steps.
    WarnIfNotFetched();
    if (!ContainsKey(key)) return defaultValue;
    return RemoteConfigService::Current()->GetValue(key).AsString();
}

bool RemoteConfigManager::GetBool(const std::string& key, bool defaultValue) {
    WarnIfNotFetched();
    if (!ContainsKey(key)) return defaultValue;
    return RemoteConfigService::Current()->GetValue(key).AsBool();
}

// A value beyond 32 bits wraps instead of giving defaultValue: 4294967301, which is 2^32 + 5,
// comes back as 5.
std::int32_t RemoteConfigManager::GetInt(const std::string& key, std::int32_t defaultValue) {
    WarnIfNotFetched();
    if (!ContainsKey(key)) return defaultValue;
    // Modular conversion: the low 32 bits.
    return static_cast<std::int32_t>(RemoteConfigService::Current()->GetValue(key).AsLong());
}

std::int64_t RemoteConfigManager::GetLong(const std::string& key, std::int64_t defaultValue) {
    WarnIfNotFetched();
    if (!ContainsKey(key)) return defaultValue;
    return RemoteConfigService::Current()->GetValue(key).AsLong();
}

float RemoteConfigManager::GetFloat(const std::string& key, float defaultValue) {
    WarnIfNotFetched();
    if (!ContainsKey(key)) return defaultValue;
    return static_cast<float>(RemoteConfigService::Current()->GetValue(key).AsDouble());
}

double RemoteConfigManager::GetDouble(const std::string& key, double defaultValue) {
    WarnIfNotFetched();
    if (!ContainsKey(key)) return defaultValue;
    return RemoteConfigService::Current()->GetValue(key).AsDouble();
}

// Underscores are dropped and the character after them is upper-cased, while the rest keeps its
// case: "ad__unit_" gives "AdUnit" and "AD_ID" gives "ADID". An empty key gives an empty string.
std::string RemoteConfigManager::ConvertSnakeToCamel(const std::string& key) {
    std::string out;
    out.reserve(key.size());
    bool partStart = true;
    for (char c : key) {
        if (c == '_') {
            partStart = true;
            continue;
        }
        out.push_back(partStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
        partStart = false;
    }
    return out;
}

void RemoteConfigManager::WarnCannotConvert(const std::string& str, const std::string& typeName) {
    engine::Log::Warning("Cannot convert: \"" + str + "\" to " + typeName + ".");
}

bool RemoteConfigManager::IsSensitiveToGoogle() {
    // The consent area's region test, which this area cannot include: fetching stays off in China.
    return LocaleInfo::Current()->Region() == "CN";
}

void RemoteConfigManager::RegisterRemoteConfigValuesInCurrentScene() {
    if (auto* scene = engine::SceneManager::GetActiveScene()) RegisterRemoteConfigValuesInScene(*scene);
}

// The member list is requested once per component class and cached under its runtime type, so
// later instances reuse it.
void RemoteConfigManager::RegisterRemoteConfigValuesInScene(const engine::Scene& scene) {
    for (const auto& root : scene.roots()) {
        for (const auto& component : root->components()) {
            const auto* configurable = dynamic_cast<const RemoteConfigurable*>(component.get());
            if (!configurable) continue;
            // Being a reference to a polymorphic object, held makes typeid give the component's
            // actual class and not engine::Component.
            const engine::Component& held = *component;
            const std::type_index type(typeid(held));
            auto it = remoteConfigMemberInfoPerType.find(type);
            if (it == remoteConfigMemberInfoPerType.end())
                it = remoteConfigMemberInfoPerType.emplace(type, configurable->RemoteConfigMembers()).first;
            const RemoteConfigMemberInfoPackage& package = it->second;
            for (const auto* members : {&package.fieldInfo, &package.propertyInfo}) {
                for (const RemoteConfigMemberInfo& member : *members) {
                    const std::string key = member.key.value_or(member.name);
                    // A key that is already bound gets the newer binding. The right side is
                    // evaluated first, so if Create throws, no null entry stays in the map for
                    // SetDefaults() or ActivateFetched() to dereference.
                    remoteConfigBindings[key] = RemoteConfigBindingFactory::Create(key, *component, member);
                }
            }
        }
    }
    SetDefaults();
}

void RemoteConfigManager::SetDefaults() {
    for (auto& [key, binding] : remoteConfigBindings) binding->RegisterSelfWith(defaults);
    // The whole map is passed, not just new entries, because the service replaces its defaults
    // layer on each call.
    RemoteConfigService::Current()->SetDefaultsAsync(defaults);
}

}  // namespace Vellum::RemoteConfig
