/*
 * Holds the data of one paid impression and renders it as a single line of text. The ad format
 * stands apart from the other fields: the constructor does not take it, so AdFormat throws until
 * SetAdFormat has stored a text that is not empty.
 */
#include "vellum/ads/values/AdRevenue.h"

#include <cmath>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace Vellum::Ads {

// The type is written Ads::AdType because inside the class AdType names the getter.
AdRevenue::AdRevenue(double revenue, std::string currencyCode, std::string adNetwork, Ads::AdType adType,
                     std::string adUnitId, std::string adPlacementId, std::string revenuePrecision)
    : revenue(revenue),
      currencyCode(std::move(currencyCode)),
      adNetwork(std::move(adNetwork)),
      adType(adType),
      adUnitId(std::move(adUnitId)),
      adPlacementId(std::move(adPlacementId)),
      revenuePrecision(std::move(revenuePrecision)) {}

const std::string& AdRevenue::AdFormat() const {
    if (adForamt.empty()) throw std::logic_error("AdFormat must not be null or empty.");
    return adForamt;
}

namespace {
// "0.####" in the invariant culture (to_chars ignores the C locale): rounded to four decimals, trailing zeros and a bare point dropped, "-0" never shown.
std::string UpToFourDecimals(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // Room for the largest double: 309 digits, a sign, the point and four decimals.
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4).ptr;
    std::string text(buffer, end);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The point stops the zero trimming, so 100 goes from "100.0000" to "100." to "100", and
    // -0.00001 ends as "-0".
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}
}  // namespace

std::string AdRevenue::ToString() const {
    // Qualified, since the member ToString hides the free function here.
    return UpToFourDecimals(revenue) + currencyCode + " - " + adNetwork + ":" + Ads::ToString(adType) + " (" +
           revenuePrecision + ")";
}

}  // namespace Vellum::Ads
