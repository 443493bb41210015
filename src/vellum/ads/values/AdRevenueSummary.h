#pragma once
#include <string>

namespace Vellum::Ads {

/// Impressions and revenue (dollars) of one ad format.
struct AdFormatTotals {
    long long count = 0;
    double revenue = 0;
};

/// The persisted ad totals per format, as the ad manager's summary shows them.
struct AdTotals {
    AdFormatTotals banner;
    AdFormatTotals interstitial;
    AdFormatTotals rewarded;
    AdFormatTotals appOpen;
};

/// Five lines "BN:", "IV:", "RV:", "AO:" (count right-aligned in 10, " times,", revenue) and
/// "TOTAL:" (the summed revenue), each label followed by a tab; revenues as "$0.000000"
/// right-aligned in 10.
std::string FormatAdRevenueSummary(const AdTotals& totals);

}  // namespace Vellum::Ads
