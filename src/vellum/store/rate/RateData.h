#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "vellum/common/DateTime.h"

namespace Vellum::Store::Rate {

/// The player's last answer to the rate dialog. No code writes Refusal; a stored one is honoured.
enum class RateState : std::int32_t {
    Unrated = 0,
    Rated = 1,
    Refusal = 2
};

/// The stored "RateData" record: the last answer, its stars, how many answers were given and when
/// the last one was ("yyyyMMddHHmmss", local time).
struct RateData {
    /// The smallest date in the stored form: a new record is due at once.
    static constexpr const char* NeverChanged = "00010101000000";

    RateState State = RateState::Unrated;
    int RateScore = 0;
    int CountToShow = 0;
    std::string changedStateDateTime = NeverChanged;

    /// The stored time as local time; the smallest date when it does not read.
    DateTime ChangedStateDateTime() const;
    void SetChangedStateDateTime(const DateTime& local);
};

void to_json(nlohmann::ordered_json& json, const RateData& data);
/// Absent fields keep their defaults; a negative count reads as 0.
void from_json(const nlohmann::ordered_json& json, RateData& data);

}  // namespace Vellum::Store::Rate
