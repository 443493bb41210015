/*
 * Lays out the per-format totals as a fixed-width text table, one line per format and a closing
 * sum.
 */
#include "vellum/ads/values/AdRevenueSummary.h"

#include <charconv>
#include <cstdio>

namespace Vellum::Ads {

namespace {
std::string Dollars(double revenue) {
    // to_chars: a point as decimal separator whatever the C locale says.
    char buffer[400];
    // The largest double needs 309 digits, a point and six decimals, which fits.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, revenue, std::chars_format::fixed, 6).ptr;
    const std::string text = "$" + std::string(buffer, end);
    // 1.5 becomes "$1.500000", nine characters, and gets one space; longer amounts are never cut
    // and push the column out.
    return text.size() < 10 ? std::string(10 - text.size(), ' ') + text : text;
}

std::string Line(const char* label, const AdFormatTotals& totals) {
    char count[32];
    std::snprintf(count, sizeof count, "%10lld", totals.count);
    return std::string(label) + "\t" + count + " times,\t" + Dollars(totals.revenue);
}
}  // namespace

std::string FormatAdRevenueSummary(const AdTotals& totals) {
    // Summed before rounding, so four revenues of 0.0000004 each print as zero but total
    // $0.000002.
    const double total =
        totals.banner.revenue + totals.interstitial.revenue + totals.rewarded.revenue + totals.appOpen.revenue;
    return Line("BN:", totals.banner) + "\n" + Line("IV:", totals.interstitial) + "\n" +
           Line("RV:", totals.rewarded) + "\n" + Line("AO:", totals.appOpen) + "\n" + "TOTAL:\t" + Dollars(total);
}

}  // namespace Vellum::Ads
