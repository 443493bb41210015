/*
 * Finds a whole-part ink mix for a colour by trying totals of one part, two parts and so on. For
 * each total, Compositions hands every split of the parts to the visitor in Shortest, which blends
 * it and keeps the closest match. Inks are known by their index in InkFit::Inks, so the names and
 * part counts must keep that order.
 */
#include "InkRecipe.h"

#include <numeric>

#include "InkFit.h"
#include "game/picture/AnswerAnalysis.h"

namespace {

constexpr const char* InkNames[5] = {"red", "blue", "yellow", "green", "white"};

// `total` must be the sum of `parts` and above zero: 2 red + 1 white gives (3/3, 1/3, 1/3).
engine::Color Blend(const std::array<int, 5>& parts, int total) {
    const auto& inks = InkFit::Inks();
    float r = 0, g = 0, b = 0;
    for (std::size_t i = 0; i < inks.size(); ++i) {
        r += static_cast<float>(parts[i]) * inks[i].r;
        g += static_cast<float>(parts[i]) * inks[i].g;
        b += static_cast<float>(parts[i]) * inks[i].b;
    }
    const float t = static_cast<float>(total);
    return {r / t, g / t, b / t, 1.0f};
}

// Calls visit with every way of sharing `left` parts among inks [ink, 5), the earlier inks taking
// as many as they can first.
template <class Visit>
void Compositions(std::array<int, 5>& parts, std::size_t ink, int left, Visit& visit) {
    // The last ink takes whatever remains, so every visited split adds up to the full total.
    if (ink == parts.size() - 1) {
        parts[ink] = left;
        visit(parts);
        return;
    }
    for (int p = left; p >= 0; --p) {
        parts[ink] = p;
        Compositions(parts, ink + 1, left - p, visit);
    }
}

}  // namespace

int InkRecipe::Parts() const { return found ? std::accumulate(parts.begin(), parts.end(), 0) : 0; }

int InkRecipe::Inks() const {
    int n = 0;
    for (int p : parts) n += p > 0 ? 1 : 0;
    return n;
}

std::string InkRecipe::Text() const {
    if (!found) return "none within " + std::to_string(MaxParts) + " parts";
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == 0) continue;
        if (!out.empty()) out += " + ";
        out += std::to_string(parts[i]) + " " + InkNames[i];
    }
    return out;
}

InkRecipe InkRecipe::Shortest(engine::Color target) {
    InkRecipe best;
    // A match ends the search only once its whole total has been tried, so a closer mix of the
    // same length can still replace it.
    for (int total = 1; total <= MaxParts && !best.found; ++total) {
        std::array<int, 5> parts{};
        auto visit = [&](const std::array<int, 5>& p) {
            // Parts with a common factor are a shorter recipe already tried.
            int common = 0;
            // gcd(0, v) is v, so unused inks do not count: 2 red + 2 white gives 2.
            for (int v : p) common = std::gcd(common, v);
            if (common > 1) return;
            const engine::Color blend = Blend(p, total);
            const float d = AnswerAnalysis::GetColorDifference(blend, target);
            if (d >= AnswerAnalysis::MatchThreshold || (best.found && d >= best.difference)) return;
            best.found = true;
            best.parts = p;
            best.blend = blend;
            best.difference = d;
        };
        Compositions(parts, 0, total, visit);
    }
    return best;
}
