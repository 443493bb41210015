/*
 * Builds show conditions as plain descriptions and prints them as text; nothing here evaluates
 * one. Each named builder makes a leaf with a threshold and a comparison, while the two
 * combinators wrap a list of children, which may be combinators themselves. ToString walks that
 * tree recursively.
 */
#include "vellum/ads/Condition.h"

#include <charconv>
#include <utility>

namespace Vellum::Conditions {
namespace {

Condition Leaf(std::string kind, double value, Calculator::CompareOperation compare) {
    return {std::move(kind), value, compare, {}};
}

std::string NumberText(double value) {
    // The shortest exact form of a double takes at most 24 characters, so 32 are enough; 30.0
    // comes out as "30".
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : "?";
}

}  // namespace

std::string Condition::ToString() const {
    // Combinators are recognised by their kind string, so it must match what the builders write.
    // Without children the text is "All()" or "Any()".
    if (kind == "AllCondition" || kind == "AnyCondition") {
        std::string out = kind == "AllCondition" ? "All(" : "Any(";
        for (std::size_t i = 0; i < children.size(); ++i) out += (i ? ", " : "") + children[i].ToString();
        return out + ")";
    }
    return kind + Calculator::ToMarkString(compare) + NumberText(value);
}

Condition ConditionFactory::IntervalFromInstall(double s, Calculator::CompareOperation c) {
    return Leaf("IntervalFromInstall", s, c);
}
Condition ConditionFactory::IntervalFromLastInterstitialAd(double s, Calculator::CompareOperation c) {
    return Leaf("IntervalFromLastInterstitialAd", s, c);
}
Condition ConditionFactory::IntervalFromOpen(double s, Calculator::CompareOperation c) {
    return Leaf("IntervalFromOpen", s, c);
}
Condition ConditionFactory::PlayCountFromLastInterstitialAd(int n, Calculator::CompareOperation c) {
    return Leaf("PlayCountFromLastInterstitialAd", n, c);
}
Condition ConditionFactory::IntervalFromLastRewardAdSuccess(double s, Calculator::CompareOperation c) {
    return Leaf("IntervalFromLastRewardAdSuccess", s, c);
}
Condition ConditionFactory::AllCondition(std::vector<Condition> conditions) {
    // The zero and the comparison only fill the fields; ToString ignores both for a combinator.
    return {"AllCondition", 0, Calculator::CompareOperation::GreaterThanOrEqualTo, std::move(conditions)};
}
Condition ConditionFactory::AnyCondition(std::vector<Condition> conditions) {
    return {"AnyCondition", 0, Calculator::CompareOperation::GreaterThanOrEqualTo, std::move(conditions)};
}

}  // namespace Vellum::Conditions
