/*
 * Searches by brute force for ways to blend a target colour: each ink alone, then with one touch
 * of another ink, then with a second touch on top, trying shares in steps of 0.01. The loops of
 * PlanRecipes nest, so a two-touch recipe extends the one-touch recipe around it and reuses its
 * colour. A local map keeps the cheapest candidate per base and inks touched, and the survivors
 * are sorted by Cost.
 */
#include "game/bot/MixRecipe.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "game/picture/AnswerAnalysis.h"

namespace {

engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// Shares near the middle of the reachable range are the ones a drag hits most reliably, and every
// extra touch is another chance for the palette to surprise.
float Cost(const MixRecipe& r, float middle) {
    float c = r.difference + 0.01f * static_cast<float>(r.touches.size());
    // With a middle of 0.5, a touch at share 0.7 costs 0.01 for being there and 0.04 * 0.2 = 0.008
    // for its distance.
    for (const auto& t : r.touches) c += 0.04f * std::fabs(t.alpha - middle);
    return c;
}

}  // namespace

std::vector<MixRecipe> PlanRecipes(engine::Color target, const std::vector<engine::Color>& inks, float minAlpha,
                                   float maxAlpha) {
    const int n = static_cast<int>(inks.size());
    const float middle = 0.5f * (minAlpha + maxAlpha);
    std::vector<float> alphas;
    // The small slack lets the last share in when repeated adding lands a hair above maxAlpha.
    for (float a = minAlpha; a <= maxAlpha + 1e-6f; a += 0.01f) alphas.push_back(a);
    // Best recipe per (base, first ink, second ink); -1 = no touch.
    std::map<std::tuple<int, int, int>, std::pair<float, MixRecipe>> best;
    auto offer = [&](MixRecipe r, int i1, int i2) {
        r.difference = AnswerAnalysis::GetColorDifference(r.result, target);
        const float c = Cost(r, middle);
        auto key = std::make_tuple(r.base, i1, i2);
        auto it = best.find(key);
        // On equal cost the earlier candidate stays, and the cost is taken before the recipe is
        // moved away.
        if (it == best.end() || c < it->second.first) best[key] = {c, std::move(r)};
    };
    for (int b = 0; b < n; ++b) {
        MixRecipe plain;
        plain.base = b;
        plain.result = inks[b];
        offer(plain, -1, -1);
        for (int i = 0; i < n; ++i) {
            if (i == b) continue;
            for (float a1 : alphas) {
                MixRecipe one;
                one.base = b;
                const engine::Color c1 = Lerp(inks[b], inks[i], a1);
                one.touches.push_back({i, a1, c1});
                one.result = c1;
                offer(one, i, -1);
                for (int j = 0; j < n; ++j) {
                    // Only the ink just touched is barred, so the second touch may go back to the
                    // base ink.
                    if (j == i) continue;
                    for (float a2 : alphas) {
                        MixRecipe two = one;
                        const engine::Color c2 = Lerp(c1, inks[j], a2);
                        two.touches.push_back({j, a2, c2});
                        two.result = c2;
                        offer(two, i, j);
                    }
                }
            }
        }
    }
    std::vector<std::pair<float, MixRecipe>> all;
    for (auto& [key, value] : best) all.push_back(std::move(value));
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<MixRecipe> out;
    for (auto& [cost, recipe] : all) out.push_back(std::move(recipe));
    return out;
}
