#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "vellum/common/BehaviourExtensions.h"
#include "vellum/common/SettingsObject.h"
#include "vellum/cross_promotion/CrossPromotionAdSetting.h"
#include "vellum/cross_promotion/CrossPromotionLinks.h"

namespace Vellum::CrossPromotion {

/// Holds the promoted apps this app may show (its own entry filtered out), rotates through them
/// and keeps the device data the tracking links carry.
class CrossPromotionAdManager : public SettingsObject<CrossPromotionAdManager> {
public:
    static constexpr std::string_view TypeName = "CrossPromotionAdManager";
    /// Seconds between advertising-id attempts until one is answered.
    static constexpr float AdvertisingIdRetrySeconds = 1.0f;

    /// Asks for the advertising id once, handing `onGotId` on; false when it cannot ask yet (the
    /// ad mediation is not up) and nothing was asked.
    using AdvertisingIdQuery = std::function<bool(std::function<void(const std::string&)> onGotId)>;
    /// Replaces how the id is asked for (tests); an empty function restores the ad manager's
    /// GetAdversitingID once its mediation is initialised. Process-wide; reset between tests.
    static void SetAdvertisingIdQuery(AdvertisingIdQuery query);

    /// The authored list (the asset the settings name); null when they name none or it is missing.
    std::shared_ptr<CrossPromotionAdSettings> presetCrossPromotionAdSettings;
    /// The entries that may be shown, built at Init.
    std::vector<CrossPromotionAdSetting> availableCrossPromotionAdSettings;
    /// The entry shown last.
    int currentCrossPromotionAdIndex = 0;

    /// Once: the list, the platform word, then the advertising-id polling.
    void Init() override;

    /// The entry after the one shown last, wrapping round; none (nullptr) when the list is empty.
    /// The pointer is valid until the list is rebuilt.
    const CrossPromotionAdSetting* GetNextAvailableCrossPromotionAdSetting();
    /// Reads the platform word and asks for the advertising id again.
    void LoadDeviceInformation();

    /// "" until the platform answers (and again when it answers "").
    const std::string& AdvertisingId() const { return advertisingId; }
    /// "android", "ios" or "".
    const std::string& PlatformString() const { return platformString; }
    /// What links built now carry: the running app's identifier, the platform word, the id.
    LinkDeviceData DeviceData() const;

private:
    void LoadData();
    void LoadPlatform();
    void LoadAdID();
    void StopAdIdRequest();

    std::string advertisingId;
    std::string platformString;
    BehaviourExtensions::Handle adIdRequest;
    bool adIdAnswered = false;
    // What the advertising-id answers hold on to: they may arrive after this manager is gone.
    std::shared_ptr<CrossPromotionAdManager*> self = std::make_shared<CrossPromotionAdManager*>(this);
};

/// "presetCrossPromotionAdSettings": the resource path of the list asset.
void from_json(const nlohmann::ordered_json& json, CrossPromotionAdManager& manager);

}  // namespace Vellum::CrossPromotion
