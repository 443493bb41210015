#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vellum/ads/values/AdRevenue.h"
#include "vellum/analytics/AnalyticsRecords.h"
#include "vellum/analytics/adapters/AnalyticsAdapter.h"

namespace Vellum::Analytics {

/// The one door for analytics: fans every event out to its adapters (one adapter's failure is
/// logged and contained), records every name ever sent (persisted, so one-time events stay sent
/// across restarts), screens ad revenue and keeps the install attribution. Main thread.
class AnalyticsManager : public Adapters::AnalyticsAdapter {
public:
    static constexpr const char* EventLogKey = "AnalyticsManagerEventLog";
    static constexpr const char* AttributionKey = "AnalyticsManagerAttribution";
    using AdapterPtr = std::shared_ptr<Adapters::AnalyticsAdapter>;

    /// The process's manager, made on first use with DefaultAdapters(isDebugBuild()).
    static AnalyticsManager& Instance();
    static void ResetForTesting();
    /// Development runs: the log and the analytics service. Release runs: the log, attribution,
    /// analytics, social and engine services.
    static std::vector<AdapterPtr> DefaultAdapters(bool debugBuild);

    /// Loads the stored records (a fresh log starts from the attribution layer's legacy list).
    explicit AnalyticsManager(std::vector<AdapterPtr> adapters);

    /// Appends an AnalyticsAdapter (anything else is ignored).
    void AddAdapter(const std::shared_ptr<Adapters::IAdapter>& adapter);
    /// Removes its first occurrence.
    void RemoveAdapter(const std::shared_ptr<Adapters::IAdapter>& adapter);
    const std::vector<AdapterPtr>& Adapters() const { return adapters; }

    /// Starts the services behind the adapters (the attribution service except in debug builds).
    void Activate(bool active);

    /// Every adapter in turn; true when at least one took the event. The name is recorded.
    bool _SendEvent(const IEventKey& eventKey, const EventValues& parameters) override;

    /// As SendEvent, unless an event of this name was ever sent (then false, nothing sent).
    template <class... Ts, class... Us>
        requires(sizeof...(Ts) == sizeof...(Us) && (AcceptsValue<Ts, Us> && ...))
    bool SendUniqueEvent(const EventKey<Ts...>& eventKey, Us&&... values) {
        if (eventData.Contains(eventKey.EventName())) return false;
        return SendEvent(eventKey, std::forward<Us>(values)...);
    }

    /// Nothing for no revenue; an implausible one (1.0 or more on Android, or not a number) is
    /// reported as "invalid_revenue" instead of reaching the services.
    void SendAdRevenueEvent(const Ads::AdRevenue& revenue);

    /// The attribution service's answer: user properties, the first non-organic attribution and
    /// the latest one, stored. costAmountCurrency is not used.
    void SaveAttribution(const std::optional<std::string>& adNetwork, const std::optional<std::string>& campaign,
                         std::optional<double> costAmount, const std::string& costCurrency,
                         const std::string& costAmountCurrency = "");
    std::string GetInitialAttributionNetwork() const { return attrData.InitialNetwork; }
    std::string GetInitialAttributionCampaign() const { return attrData.InitialCampaign; }
    std::optional<double> GetInitialAttributionCostAmount() const { return attrData.InitialCostAmount; }
    std::string GetInitialAttributionCostCurrency() const { return attrData.InitialCostCurrency; }
    /// "1.23 USD", or "" without a positive initial cost.
    std::string GetInitialAttributionCPI() const;
    const AttributionData& GetAttributionData() const { return attrData; }

    std::vector<std::string> GetSentEventNames() const { return eventData.SentEventNames; }
    /// Stores the event log now.
    void SaveData();

private:
    bool AddLog(const std::string& eventName);

    std::vector<AdapterPtr> adapters;
    AttributionData attrData;
    EventLogData eventData;
};

}  // namespace Vellum::Analytics
