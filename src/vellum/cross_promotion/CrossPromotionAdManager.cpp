/*
 * Prepares the promoted apps and the device data that tracking links carry. Init filters the
 * authored list, picks a random position in it, sets the platform word and starts polling for the
 * advertising id. The polling runs on the ApplicationStatusDetector and ends with the first
 * answer, so DeviceData can be read earlier and then carries an empty id. Callers step through the
 * list with GetNextAvailableCrossPromotionAdSetting, which moves the shared index at each call.
 */
#include "vellum/cross_promotion/CrossPromotionAdManager.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "vellum/ads/AdManager.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/PlatformUtility.h"
#include "vellum/storages/JsonField.h"

namespace Vellum::CrossPromotion {
namespace {

CrossPromotionAdManager::AdvertisingIdQuery& QueryOverride() {
    static CrossPromotionAdManager::AdvertisingIdQuery query;
    // Registered on the first use of the override, so a process reset drops a query set by an
    // earlier run.
    static const engine::ProcessReset reset("CrossPromotionAdManager.AdvertisingIdQuery", [] { query = {}; });
    return query;
}

bool AskAdManager(std::function<void(const std::string&)> onGotId) {
    // Only an ad manager the start-up made: asking must not create one (and start its set-up) early.
    if (!Ads::AdManager::IsInstantiated() || !Ads::AdManager::Instance().IsInitedAdMediation()) return false;
    Ads::AdManager::GetAdversitingID(std::move(onGotId));
    return true;
}

}  // namespace

void CrossPromotionAdManager::SetAdvertisingIdQuery(AdvertisingIdQuery query) { QueryOverride() = std::move(query); }

void CrossPromotionAdManager::Init() {
    // A repeated call stops here, so the list is not rebuilt and the rotation keeps its place.
    if (IsInitialized()) return;
    SettingsObject::Init();
    LoadData();
    LoadPlatform();
    LoadAdID();
    engine::Log::Debug("CrossPromotionAdManager.Init: " + std::to_string(availableCrossPromotionAdSettings.size()) +
                       " promoted apps");
}

void CrossPromotionAdManager::LoadData() {
    availableCrossPromotionAdSettings.clear();
    if (presetCrossPromotionAdSettings) {
        const std::string own = engine::Application::identifier();
        for (const CrossPromotionAdSetting& setting : presetCrossPromotionAdSettings->settings)
            if (setting.AppIdentifier != own) availableCrossPromotionAdSettings.push_back(setting);
    }
    const int count = static_cast<int>(availableCrossPromotionAdSettings.size());
    // GetNextAvailableCrossPromotionAdSetting advances before it reads, so the first app shown is
    // the one after this index: with 3 entries and a start of 2, it is entry 0.
    currentCrossPromotionAdIndex = count == 0 ? 0 : engine::Random::Range(0, count);
}

void CrossPromotionAdManager::LoadPlatform() {
    switch (PlatformUtility::GetApplicationPlatform()) {
        case engine::RuntimePlatform::Android: platformString = "android"; break;
        case engine::RuntimePlatform::IPhonePlayer: platformString = "ios"; break;
        default: platformString.clear();
    }
}

void CrossPromotionAdManager::LoadAdID() {
    advertisingId.clear();
    // An earlier polling is stopped first, so that a refresh does not leave two running.
    StopAdIdRequest();
    ApplicationStatusDetector* host = ApplicationStatusDetector::Instance();
    if (!host) return;
    // This must be cleared before DoRepeatedly, because an answer during its first attempt sets
    // it, and the check after the call relies on that.
    adIdAnswered = false;
    // Answers can come after a test dropped this manager; they then find nobody to write to.
    std::weak_ptr<CrossPromotionAdManager*> alive = self;
    // The query's bool result is not used: an attempt that could not ask is simply followed by the
    // next one a second later.
    adIdRequest = BehaviourExtensions::DoRepeatedly(host, AdvertisingIdRetrySeconds, [alive](int) {
        auto onGotId = [alive](const std::string& id) {
            auto manager = alive.lock();
            if (!manager) return;
            (*manager)->advertisingId = id;
            (*manager)->adIdAnswered = true;
            (*manager)->StopAdIdRequest();
        };
        // Each attempt asks anew without waiting for the last: the first answer ends the polling.
        if (const AdvertisingIdQuery& query = QueryOverride())
            query(std::move(onGotId));
        else
            AskAdManager(std::move(onGotId));
    });
    // The first attempt runs inside DoRepeatedly, before its handle is known here.
    if (adIdAnswered) StopAdIdRequest();
}

void CrossPromotionAdManager::StopAdIdRequest() {
    if (!adIdRequest) return;
    // The routine is stopped only while its host exists, but the handle is cleared either way,
    // which makes a second call do nothing.
    if (ApplicationStatusDetector::IsInstantiated()) ApplicationStatusDetector::Instance()->StopRoutine(adIdRequest);
    adIdRequest = {};
}

// The old id is dropped at once, so links built before the new answer carry an empty one.
void CrossPromotionAdManager::LoadDeviceInformation() {
    LoadPlatform();
    LoadAdID();
}

const CrossPromotionAdSetting* CrossPromotionAdManager::GetNextAvailableCrossPromotionAdSetting() {
    if (availableCrossPromotionAdSettings.empty()) return nullptr;
    const int count = static_cast<int>(availableCrossPromotionAdSettings.size());
    // The index is a public field, so the second modulo keeps even a negative value in range: with
    // 3 entries, 2 leads to 0, and -5 leads to -4 % 3 = -1, then 2.
    currentCrossPromotionAdIndex = ((currentCrossPromotionAdIndex + 1) % count + count) % count;
    return &availableCrossPromotionAdSettings[static_cast<std::size_t>(currentCrossPromotionAdIndex)];
}

LinkDeviceData CrossPromotionAdManager::DeviceData() const {
    return {engine::Application::identifier(), platformString, advertisingId};
}

void from_json(const nlohmann::ordered_json& json, CrossPromotionAdManager& manager) {
    std::string preset;
    Storages::ReadIfPresent(json, "presetCrossPromotionAdSettings", preset);
    if (preset.empty()) return;
    // A missing or damaged list is the same as none: the player then says none is available.
    auto list = engine::Resources::LoadJson(preset);
    if (!list) return;
    // get throws when the JSON does not have the expected shape; the catch turns that into a
    // warning, and the manager keeps the list pointer it had.
    try {
        manager.presetCrossPromotionAdSettings =
            std::make_shared<CrossPromotionAdSettings>(list->get<CrossPromotionAdSettings>());
    } catch (const std::exception& e) {
        engine::Log::Warning("CrossPromotionAdManager: " + preset + " is not a CrossPromotionAdSettings: " + e.what());
    }
}

}  // namespace Vellum::CrossPromotion
