/*
 * Fans each event out to a list of adapters and keeps two encrypted records in LocalPrefs, the
 * event log and the install attribution. The constructor loads both; AddLog and SaveAttribution
 * write them back. An event passes through _SendEvent, which tries the adapters and then logs the
 * name, and SendUniqueEvent reads that same log to refuse a repeat. Ad revenue goes straight to
 * AnalyticsServices, unless the amount is implausible, in which case it becomes an ordinary event.
 */
#include "vellum/analytics/AnalyticsManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <typeinfo>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "vellum/analytics/AdjustEventManager.h"
#include "vellum/analytics/adapters/AdjustAnalyticsAdapter.h"
#include "vellum/analytics/adapters/EngineAnalyticsAdapter.h"
#include "vellum/analytics/adapters/FacebookAnalyticsAdapter.h"
#include "vellum/analytics/adapters/FirebaseAnalyticsAdapter.h"
#include "vellum/analytics/adapters/LogAnalyticsAdapter.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/analytics/services/AnalyticsServices.h"
#include "vellum/analytics/services/FirebaseAnalytics.h"
#include "vellum/common/PlatformUtility.h"
#include "vellum/common/TypeName.h"
#include "vellum/storages/LocalPrefs.h"

namespace Vellum::Analytics {

namespace {
std::unique_ptr<AnalyticsManager>& Slot() {
    static std::unique_ptr<AnalyticsManager> instance;
    return instance;
}

// Compares whole names without regard to ASCII case; the four-iterator std::equal also requires
// equal lengths. The casts matter because std::tolower is undefined for negative char values.
bool IsOrganic(const std::string& network) {
    constexpr std::string_view organic = AnalyticsServices::AdNetworkPropertyOrganicValue;
    return std::equal(network.begin(), network.end(), organic.begin(), organic.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}
}  // namespace

AnalyticsManager& AnalyticsManager::Instance() {
    auto& slot = Slot();
    if (!slot) {
        // The slot stays empty until the constructor returns, so nothing that construction runs
        // may call Instance(). The static below registers the reset once, however often the slot
        // is refilled.
        slot = std::make_unique<AnalyticsManager>(DefaultAdapters(engine::Application::isDebugBuild()));
        static const engine::ProcessReset reset("AnalyticsManager", [] { ResetForTesting(); });
    }
    return *slot;
}

// References obtained from Instance() dangle after this; the next Instance() call loads the stored
// records again.
void AnalyticsManager::ResetForTesting() { Slot().reset(); }

std::vector<AnalyticsManager::AdapterPtr> AnalyticsManager::DefaultAdapters(bool debugBuild) {
    using namespace Adapters;
    if (debugBuild) return {std::make_shared<LogAnalyticsAdapter>(), FirebaseAnalyticsAdapter::CreateDefault()};
    return {std::make_shared<LogAnalyticsAdapter>(), AdjustAnalyticsAdapter::CreateDefault(),
            FirebaseAnalyticsAdapter::CreateDefault(), FacebookAnalyticsAdapter::CreateDefault(),
            EngineAnalyticsAdapter::CreateDefault()};
}

AnalyticsManager::AnalyticsManager(std::vector<AdapterPtr> adapterList) : adapters(std::move(adapterList)) {
    // Later code dereferences adapters without a null check, so null entries are dropped here;
    // AddAdapter keeps that rule because a failed cast is not appended.
    std::erase(adapters, nullptr);
    attrData = IOUtility::LocalPrefs::LoadEncryptedObject<AttributionData>(AttributionKey).value_or(AttributionData{});
    // The legacy list is consulted only when no log is stored. Its names stay in memory until a
    // new event name or a SaveData call writes the log.
    if (auto stored = IOUtility::LocalPrefs::LoadEncryptedObject<EventLogData>(EventLogKey)) {
        eventData = std::move(*stored);
    } else if (AdjustEventManager::Exists()) {
        // Installs from before this log: what the attribution layer sent counts as sent.
        for (const std::string& name : AdjustEventManager::Instance().GetSentEventIdsInObsolescence()) eventData.Add(name);
    }
}

void AnalyticsManager::AddAdapter(const std::shared_ptr<Adapters::IAdapter>& adapter) {
    if (auto analytics = std::dynamic_pointer_cast<Adapters::AnalyticsAdapter>(adapter)) adapters.push_back(analytics);
}

void AnalyticsManager::RemoveAdapter(const std::shared_ptr<Adapters::IAdapter>& adapter) {
    // Something that is not an AnalyticsAdapter casts to null and matches nothing, since the list
    // holds no nulls.
    auto it = std::find_if(adapters.begin(), adapters.end(),
                           [&](const AdapterPtr& a) { return a.get() == dynamic_cast<Adapters::AnalyticsAdapter*>(adapter.get()); });
    if (adapter && it != adapters.end()) adapters.erase(it);
}

void AnalyticsManager::Activate(bool active) {
    auto& services = AnalyticsServices::Instance();
    for (const AdapterPtr& adapter : adapters) {
        if (dynamic_cast<Adapters::FirebaseAnalyticsAdapter*>(adapter.get())) services.ActivateFirebaseAnalytics(active);
        else if (dynamic_cast<Adapters::FacebookAnalyticsAdapter*>(adapter.get())) services.ActivateFacebookAnalytics(active);
        else if (dynamic_cast<Adapters::LogAnalyticsAdapter*>(adapter.get())) engine::Log::Info("Initizalize AnalyticsServices.");
    }
    // Attribution depends on the build type and not on the adapter list, so this runs even if no
    // attribution adapter was added.
    if (!engine::Application::isDebugBuild()) services.ActivateAdjust(active);
}

bool AnalyticsManager::_SendEvent(const IEventKey& eventKey, const EventValues& parameters) {
    bool taken = false;
    // A snapshot: an adapter may add or remove adapters while it sends.
    const std::vector<AdapterPtr> snapshot = adapters;
    for (const AdapterPtr& adapter : snapshot) {
        const Adapters::AnalyticsAdapter& sender = *adapter;
        try {
            // The call stands left of || so that an adapter still gets the event after an earlier
            // one took it.
            taken = adapter->_SendEvent(eventKey, parameters) || taken;
        } catch (const std::exception& e) {
            engine::Log::Warning("Fail to send event:" + eventKey.EventName() + " @ " + SimpleTypeName(typeid(sender)));
            engine::Log::Warning(e.what());
        } catch (...) {
            engine::Log::Warning("Fail to send event:" + eventKey.EventName() + " @ " + SimpleTypeName(typeid(sender)));
            engine::Log::Warning("unknown error");
        }
    }
    // The name is logged even when every adapter refused or threw, so a later SendUniqueEvent of
    // that name sends nothing.
    AddLog(eventKey.EventName());
    return taken;
}

bool AnalyticsManager::AddLog(const std::string& eventName) {
    if (!eventData.Add(eventName)) return false;
    SaveData();
    return true;
}

void AnalyticsManager::SaveData() { IOUtility::LocalPrefs::SaveEncryptedObject(EventLogKey, eventData); }

void AnalyticsManager::SendAdRevenueEvent(const Ads::AdRevenue& revenue) {
    const double amount = revenue.Revenue();
    if (!(amount > 0)) return;  // nothing earned (a NaN earns nothing either)
    // NaN has already returned above, so the finite test catches infinity. On Android 0.99 passes
    // and 1.0 is reported; elsewhere any finite positive amount passes.
    const bool implausible =
        !std::isfinite(amount) || (PlatformUtility::IsTargetPlatform(engine::RuntimePlatform::Android) && amount >= 1.0);
    if (implausible) {
        const std::string reason = "IAA, " + Ads::ToString(revenue.AdType()) + ", " + revenue.AdNetwork();
        Instance().SendEvent(DefaultEventKeys::InvalidRevenueKey(), amount, revenue.CurrencyCode(), reason);
        // On the process's manager the send above has already logged this name and the call
        // changes nothing; another instance records it in its own log.
        AddLog(std::string(DefaultEventKeys::EventName::InvalidRevenue));
        return;
    }
    AnalyticsServices::Instance().SendAdRevenueEvent(revenue);
}

void AnalyticsManager::SaveAttribution(const std::optional<std::string>& adNetwork,
                                       const std::optional<std::string>& campaign, std::optional<double> costAmount,
                                       const std::string& costCurrency, const std::string&) {
    const std::string network = adNetwork.value_or("");
    const std::string campaignName = campaign.value_or("");
    if (network.empty() && campaignName.empty()) return;
    FirebaseAnalytics::Instance().SetUserPropertyOfAttribution(network, campaignName);
    const bool hasCost = costAmount && *costAmount > 0;
    // The initial attribution is written once, by the first named network that is not organic.
    // After an organic answer, then "A" costing 1.5, then "B" costing 2, the initial values remain
    // "A" and 1.5 while the latest are "B" and 2. If "A" arrives without a cost, later answers do
    // not fill the initial cost in.
    if (attrData.InitialNetwork.empty() && !network.empty() && !IsOrganic(network)) {
        attrData.InitialNetwork = network;
        if (attrData.InitialCampaign.empty() && !campaignName.empty()) attrData.InitialCampaign = campaignName;
        if (hasCost) {
            attrData.InitialCostAmount = costAmount;
            attrData.InitialCostCurrency = costCurrency;
        }
    }
    // Each latest part is replaced only by a real value, so an answer without a campaign or a
    // positive cost keeps the previous one.
    if (!network.empty()) attrData.LatestNetwork = network;
    if (!campaignName.empty()) attrData.LatestCampaign = campaignName;
    if (hasCost) {
        attrData.LatestCostAmount = costAmount;
        attrData.LatestCostCurrency = costCurrency;
    }
    IOUtility::LocalPrefs::SaveEncryptedObject(AttributionKey, attrData);
}

std::string AnalyticsManager::GetInitialAttributionCPI() const {
    if (!attrData.InitialCostAmount || !(*attrData.InitialCostAmount > 0) || !std::isfinite(*attrData.InitialCostAmount))
        return "";
    char buffer[400];
    // The largest double has 309 digits before the point, so with two decimals it fits the buffer
    // and to_chars cannot run out of room. A cost of 1.234 in USD gives "1.23 USD", and 0.004
    // gives "0.00 USD".
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, *attrData.InitialCostAmount, std::chars_format::fixed, 2).ptr;
    return std::string(buffer, end) + " " + attrData.InitialCostCurrency;
}

}  // namespace Vellum::Analytics
