/*
 * Evaluates and prints conditions that combine other conditions or depend on chance. The
 * constructors drop or replace null children, so IsSatisfied and ToString can dereference them
 * unchecked. Composites ask each child for its own text, so nested conditions print nested.
 */
#include "vellum/common/conditions/BasicConditions.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include "engine/random/Random.h"

namespace Vellum::Conditions {

namespace {
std::vector<ConditionPtr> WithoutNulls(std::vector<ConditionPtr> conditions) {
    std::erase(conditions, nullptr);
    return conditions;
}

// Without children only the name and brackets remain, as in "[AllCondition()]".
std::string Composite(const char* name, const std::vector<ConditionPtr>& conditions) {
    std::string text = std::string("[") + name + "(";
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (i > 0) text += ",";
        text += conditions[i]->ToString();
    }
    return text + ")]";
}
}  // namespace

AllCondition::AllCondition(std::vector<ConditionPtr> conditions) : conditions(WithoutNulls(std::move(conditions))) {}

bool AllCondition::IsSatisfied() const {
    return std::all_of(conditions.begin(), conditions.end(), [](const ConditionPtr& c) { return c->IsSatisfied(); });
}

std::string AllCondition::ToString() const { return Composite("AllCondition", conditions); }

AnyCondition::AnyCondition(std::vector<ConditionPtr> conditions) : conditions(WithoutNulls(std::move(conditions))) {}

bool AnyCondition::IsSatisfied() const {
    return std::any_of(conditions.begin(), conditions.end(), [](const ConditionPtr& c) { return c->IsSatisfied(); });
}

std::string AnyCondition::ToString() const { return Composite("AnyCondition", conditions); }

// In the initializer the name means the parameter, not the member; it is tested before it is moved
// from.
NotCondition::NotCondition(ConditionPtr condition)
    : condition(condition ? std::move(condition) : std::make_shared<SatisfiedCondition>()) {}

std::string NotCondition::ToString() const { return "[NotCondition" + condition->ToString() + "]"; }

ProbabilityCondition::ProbabilityCondition(float rate) : rate(std::clamp(rate, 0.0f, 1.0f)) {
    // NaN passes clamp unchanged; no chance at all is the safe reading of a rate that is no number.
    if (!(this->rate == this->rate)) this->rate = 0.0f;
}

bool ProbabilityCondition::IsSatisfied() const {
    // A draw can be exactly 0 and would pass the <= below, so rate 0 is answered first. Rate 1
    // holds for every draw.
    if (rate == 0.0f) return false;
    return engine::Random::value() <= rate;
}

std::string ProbabilityCondition::ToString() const {
    // to_chars writes the shortest digits that read back as the same float, whatever the locale,
    // and 32 characters hold any rate in [0, 1].
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, rate).ptr;
    return "[ProbabilityCondition" + std::string(buffer, end) + "]";
}

}  // namespace Vellum::Conditions
