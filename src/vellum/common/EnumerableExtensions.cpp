/*
 * Names the band a number falls in, checks lists of limits and weights, and draws weighted random
 * indexes. The checks and draws for int and float share one template each, while the two band-name
 * overloads differ in where a band starts. Naming and drawing do not run the checks themselves:
 * unsorted limits just give the first one not below the value.
 */
#include "vellum/common/EnumerableExtensions.h"

#include <charconv>
#include <set>

#include "engine/core/Log.h"

namespace Vellum {
namespace {

// The shortest text that reads back as the same float: 10 -> "10", 10.5 -> "10.5".
std::string FloatText(float v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(v);
}

const char* NegativeValue = "配列の中に負の値が存在します。";
const char* RepeatedValue = "配列の中に同じ値が複数存在します。";
const char* NotAscending = "配列が昇順にソートされていません。";

template <class T>
bool ValidGroups(const std::vector<T>& groups) {
    for (T g : groups)
        if (g < 0) {
            engine::Log::Error(NegativeValue);
            return false;
        }
    // Equal neighbours would pass the sort check below, so repeats need this test; [10, 10, 5] is
    // reported as repeated, not as unsorted.
    if (std::set<T>(groups.begin(), groups.end()).size() != groups.size()) {
        engine::Log::Error(RepeatedValue);
        return false;
    }
    if (!std::is_sorted(groups.begin(), groups.end())) {
        engine::Log::Error(NotAscending);
        return false;
    }
    return true;
}

template <class T>
bool ValidRates(const std::vector<T>& rates) {
    for (T r : rates)
        if (r < 0) {
            engine::Log::Error(NegativeValue);
            return false;
        }
    return true;
}

template <class T>
int RandomIndex(const std::vector<T>& rates) {
    double sum = 0.0;
    for (T r : rates)
        if (r > 0) sum += static_cast<double>(r);
    // An empty list or one without positive weights ends here, before a random number is used up.
    if (!(sum > 0.0)) return -1;
    const double target = static_cast<double>(engine::Random::value()) * sum;
    double running = 0.0;
    int lastPositive = -1;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        if (!(rates[i] > 0)) continue;  // a draw of exactly 0 must not land on a weightless entry
        running += static_cast<double>(rates[i]);
        lastPositive = static_cast<int>(i);
        if (running >= target) return lastPositive;
    }
    return lastPositive;  // rounding in the sum can leave the top draw just above it
}

}  // namespace

std::string EnumerableExtensions::GetGroupName(const std::vector<int>& groups, int value) {
    // Wider than int, so a limit of INT_MAX can still be stepped past without overflow.
    long long lower = 0;
    for (int g : groups) {
        if (g >= value) return std::to_string(lower) + "~" + std::to_string(g);
        lower = static_cast<long long>(g) + 1;
    }
    return std::to_string(lower) + "~";
}

std::string EnumerableExtensions::GetGroupName(const std::vector<float>& groups, float value) {
    // Limits belong to the band they close: for [10, 20], 10 gives "0~10" and 10.5 gives "10~20".
    float lower = 0.0f;
    for (float g : groups) {
        if (g >= value) return FloatText(lower) + "~" + FloatText(g);
        lower = g;
    }
    return FloatText(lower) + "~";
}

bool EnumerableExtensions::IsValidGroups(const std::vector<int>& groups) { return ValidGroups(groups); }
bool EnumerableExtensions::IsValidGroups(const std::vector<float>& groups) { return ValidGroups(groups); }
int EnumerableExtensions::GetRandomIndex(const std::vector<float>& rates) { return RandomIndex(rates); }
int EnumerableExtensions::GetRandomIndex(const std::vector<int>& rates) { return RandomIndex(rates); }
bool EnumerableExtensions::IsValidRates(const std::vector<float>& rates) { return ValidRates(rates); }
bool EnumerableExtensions::IsValidRates(const std::vector<int>& rates) { return ValidRates(rates); }

}  // namespace Vellum
