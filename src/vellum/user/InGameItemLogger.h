#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace Vellum::User {

/// The item types the framework itself logs.
struct InGameItemTypes {
    static constexpr std::string_view Skin = "skin";
    static constexpr std::string_view VirtualCoin = "virtualcoin";
};

/// Turns item gains and spendings (coins included) into the analytics events "<type>_get" and
/// "<type>_consume", unless the caller switched the type off. Main thread only.
class InGameItemLogger {
public:
    /// The coin type of the single-coin entries.
    static constexpr std::string_view DefaultCoinType = "default";

    /// The process's logger, made on first use; the process resets drop it.
    static InGameItemLogger& Instance();

    /// Item types whose gains (or consumptions) are not logged.
    std::set<std::string>& LogOmmitTypeForGet() { return logOmmitTypeForGet; }
    std::set<std::string>& LogOmmitTypeForConsume() { return logOmmitTypeForConsume; }

    /// count > 0 sends "<type>_get", count < 0 "<type>_consume" with the count as it is
    /// (negative), 0 nothing. The event's quantity is 32-bit: larger counts are sent at its limit.
    void GetItem(const std::string& itemType, const std::string& itemId, std::int64_t count);
    /// GetItem with -count.
    void ConsumeItem(const std::string& itemType, const std::string& itemId, std::int64_t count);
    void GetSkin(const std::string& skinId);
    void GetVirtualCoin(std::int64_t coin);
    void GetVirtualCoin(const std::string& coinType, std::int64_t coin);
    void ConsumeVirtualCoin(std::int64_t coin);
    void ConsumeVirtualCoin(const std::string& coinType, std::int64_t coin);

private:
    std::set<std::string> logOmmitTypeForGet;
    std::set<std::string> logOmmitTypeForConsume;
};

}  // namespace Vellum::User
