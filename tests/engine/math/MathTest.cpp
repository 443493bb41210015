/*
 * Checks the float comparison, interpolation and clamping helpers, and that a transform matrix
 * multiplied by its inverse returns the starting point.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"

namespace {

TEST(Mathf, ApproximatelyToleranceTable) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a, b;
        bool equal;
    };
    // The tolerance grows with the values: near 1 it lies between 5e-7 and 2e-6, while 1000
    // accepts a gap of 5e-4. Against zero it shrinks to about eight of the smallest denormals, so
    // even 1e-7 differs.
    const std::vector<Case> cases = {
        {1.0f, 1.0f, true},     {1.0f, 1.0f + 5e-7f, true}, {1.0f, 1.0f + 2e-6f, false}, {1000.0f, 1000.0005f, true},
        {0.0f, 7 * tiny, true}, {0.0f, 9 * tiny, false},    {0.0f, 1e-7f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    }
}

TEST(Mathf, LerpClampsAndClamp01) {
    EXPECT_FLOAT_EQ(engine::Mathf::Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(engine::Mathf::Lerp(2, 4, 2.0f), 4);
    EXPECT_FLOAT_EQ(engine::Mathf::Lerp(2, 4, -1.0f), 2);
    EXPECT_FLOAT_EQ(engine::Mathf::Clamp01(1.5f), 1);
}

TEST(Matrix4x4, InverseOfTrsUndoesIt) {
    // The uneven scale matters: an inverse that merely transposed the rotation part would fail.
    auto m = engine::Matrix4x4::TRS({1, 2, 3}, engine::Quaternion::Euler(10, 20, 30), {2, 3, 4});
    auto p = engine::Vector3{0.5f, -1, 7};
    auto back = m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    EXPECT_NEAR(back.z, p.z, 1e-4);
}

}  // namespace
