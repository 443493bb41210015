#pragma once
#include <string>
#include <utility>

namespace Vellum::Ads {

/// What a rewarded video granted: the reward's label and amount.
struct AdReward {
    AdReward(std::string label, float amount) : Label(std::move(label)), Amount(amount) {}
    std::string Label;
    float Amount = 0;
};

}  // namespace Vellum::Ads
