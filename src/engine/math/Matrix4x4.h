#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A column-major 4x4 matrix: m[column][row]; transforms column vectors.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    /// Translation, then rotation, then scale applied to a point (T * R * S).
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// Right-handed view-to-clip with a vertical field of view in degrees (clip z in [-1, 1]).
    static Matrix4x4 Perspective(float fovDeg, float aspect, float nearZ, float farZ);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);

    float operator()(int row, int col) const { return m[col][row]; }
    float& operator()(int row, int col) { return m[col][row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    /// Full projective transform (divides by w).
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Affine transform without the projective divide.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
};

}  // namespace engine
