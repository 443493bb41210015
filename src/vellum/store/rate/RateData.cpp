/*
 * Converts the rate record to and from JSON, and its time between text and DateTime. The record
 * holds the time as text, so loading and saving pass it through unparsed, and it is interpreted
 * when ChangedStateDateTime is called.
 */
#include "vellum/store/rate/RateData.h"

#include "vellum/storages/JsonField.h"

namespace Vellum::Store::Rate {

namespace {
// Shared by reading and writing, which must agree: 5 March 2024, 14:07:09 is stored as
// "20240305140709".
constexpr const char* Format = "yyyyMMddHHmmss";
}  // namespace

DateTime RateData::ChangedStateDateTime() const {
    // Falling back to the smallest date makes the last answer look very old, so damaged text
    // leaves the dialog due instead of blocking it.
    return DateTime::TryParseExact(changedStateDateTime, Format, DateTimeKind::Local).value_or(DateTime::MinValue());
}

void RateData::SetChangedStateDateTime(const DateTime& local) { changedStateDateTime = local.ToString(Format); }

void to_json(nlohmann::ordered_json& json, const RateData& data) {
    json = nlohmann::ordered_json{{"State", static_cast<int>(data.State)},
                                  {"RateScore", data.RateScore},
                                  {"CountToShow", data.CountToShow},
                                  {"changedStateDateTime", data.changedStateDateTime}};
}

void from_json(const nlohmann::ordered_json& json, RateData& data) {
    Storages::RequireRecordObject(json, "RateData");
    // Any stored state is kept as it is: one this build does not know lets the dialog show.
    Storages::ReadIfPresent(json, "State", data.State);
    Storages::ReadIfPresent(json, "RateScore", data.RateScore);
    Storages::ReadIfPresent(json, "CountToShow", data.CountToShow);
    if (data.CountToShow < 0) data.CountToShow = 0;
    Storages::ReadIfPresent(json, "changedStateDateTime", data.changedStateDateTime);
}

}  // namespace Vellum::Store::Rate
