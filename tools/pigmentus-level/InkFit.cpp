#include "InkFit.h"

#include <cmath>
#include <vector>

#include "game/picture/AnswerAnalysis.h"

namespace {

using Vec3 = std::array<double, 3>;

Vec3 Rgb(engine::Color c) { return {c.r, c.g, c.b}; }

// Solves the n × n system a · x = b (n ≤ 3) by Gaussian elimination with partial pivoting; false
// when it is singular (the chosen inks are not affinely independent).
bool Solve(std::vector<std::vector<double>> a, std::vector<double> b, std::vector<double>& x) {
    const std::size_t n = b.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-12) return false;
        std::swap(a[pivot], a[col]);
        std::swap(b[pivot], b[col]);
        for (std::size_t r = col + 1; r < n; ++r) {
            const double f = a[r][col] / a[col][col];
            for (std::size_t k = col; k < n; ++k) a[r][k] -= f * a[col][k];
            b[r] -= f * b[col];
        }
    }
    x.assign(n, 0.0);
    for (std::size_t i = n; i-- > 0;) {
        double s = b[i];
        for (std::size_t k = i + 1; k < n; ++k) s -= a[i][k] * x[k];
        x[i] = s / a[i][i];
    }
    return true;
}

}  // namespace

const std::array<engine::Color, 5>& InkFit::Inks() {
    static const std::array<engine::Color, 5> inks = {engine::Color(1, 0, 0), engine::Color(0, 0, 1),
                                                      engine::Color(1, 1, 0), engine::Color(0, 1, 0),
                                                      engine::Color(1, 1, 1)};
    return inks;
}

// The nearest point of a convex hull lies in the relative interior of one of its faces, and in three
// dimensions every face is spanned by at most four of the points. So: for every subset of one to four
// inks, project onto its affine hull; keep the projections whose weights are all non-negative.
InkFit::Result InkFit::Nearest(engine::Color target) {
    const auto& inks = Inks();
    const Vec3 c = Rgb(target);
    Result best;
    double bestDistance = INFINITY;
    for (unsigned mask = 1; mask < (1u << inks.size()); ++mask) {
        std::vector<int> members;
        for (int i = 0; i < 5; ++i)
            if (mask & (1u << i)) members.push_back(i);
        if (members.size() > 4) continue;
        const Vec3 p0 = Rgb(inks[members[0]]);
        const std::size_t m = members.size() - 1;
        std::vector<Vec3> d(m);
        for (std::size_t j = 0; j < m; ++j) {
            const Vec3 pj = Rgb(inks[members[j + 1]]);
            for (int k = 0; k < 3; ++k) d[j][k] = pj[k] - p0[k];
        }
        std::vector<double> v;
        if (m > 0) {
            std::vector<std::vector<double>> normal(m, std::vector<double>(m));
            std::vector<double> rhs(m);
            for (std::size_t i = 0; i < m; ++i) {
                for (std::size_t j = 0; j < m; ++j)
                    normal[i][j] = d[i][0] * d[j][0] + d[i][1] * d[j][1] + d[i][2] * d[j][2];
                rhs[i] = d[i][0] * (c[0] - p0[0]) + d[i][1] * (c[1] - p0[1]) + d[i][2] * (c[2] - p0[2]);
            }
            if (!Solve(normal, rhs, v)) continue;
        }
        std::array<double, 5> w{};
        double rest = 1.0;
        for (std::size_t j = 0; j < m; ++j) {
            w[members[j + 1]] = v[j];
            rest -= v[j];
        }
        w[members[0]] = rest;
        bool feasible = true;
        for (double wi : w) feasible = feasible && wi >= -1e-9;
        if (!feasible) continue;
        Vec3 blend{0, 0, 0};
        for (int i = 0; i < 5; ++i)
            for (int k = 0; k < 3; ++k) blend[k] += w[i] * Rgb(inks[i])[k];
        const double dist = std::sqrt((blend[0] - c[0]) * (blend[0] - c[0]) + (blend[1] - c[1]) * (blend[1] - c[1]) +
                                      (blend[2] - c[2]) * (blend[2] - c[2]));
        if (dist < bestDistance) {
            bestDistance = dist;
            for (int i = 0; i < 5; ++i) best.weights[i] = static_cast<float>(std::max(0.0, w[i]));
            best.blend =
                engine::Color(static_cast<float>(blend[0]), static_cast<float>(blend[1]), static_cast<float>(blend[2]));
        }
    }
    best.difference = static_cast<float>(bestDistance / AnswerAnalysis::MAX);
    return best;
}
