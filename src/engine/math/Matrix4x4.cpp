/*
 * Builds, combines, applies and inverts 4x4 transforms. Since m is indexed by column first, the
 * translation lies in m[3], and a product applies its right-hand matrix first. The builders start
 * from the identity that a default matrix holds and overwrite only what differs. The point and
 * vector methods all go through the Vector4 product and differ in the w they put in and what they
 * do with the w that comes out.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    // Each of the first three columns is the image of one local axis: scaled first, then rotated.
    Vector3 cx = q * Vector3{s.x, 0, 0};
    Vector3 cy = q * Vector3{0, s.y, 0};
    Vector3 cz = q * Vector3{0, 0, s.z};
    r.m[0][0] = cx.x;
    r.m[0][1] = cx.y;
    r.m[0][2] = cx.z;
    r.m[0][3] = 0;
    r.m[1][0] = cy.x;
    r.m[1][1] = cy.y;
    r.m[1][2] = cy.z;
    r.m[1][3] = 0;
    r.m[2][0] = cz.x;
    r.m[2][1] = cz.y;
    r.m[2][2] = cz.z;
    r.m[2][3] = 0;
    r.m[3][0] = p.x;
    r.m[3][1] = p.y;
    r.m[3][2] = p.z;
    r.m[3][3] = 1;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float n, float f) {
    Matrix4x4 r;
    // The cotangent of half the vertical angle: 90 degrees gives 1, and a narrower view gives a
    // larger scale.
    float t = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    r.m[0][0] = t / aspect;
    r.m[1][1] = t;
    // With the -1 below, clip w is -z. A point at z = -n gets clip z -n and w n, so depth -1; at z
    // = -f it gets f and f, so depth 1.
    r.m[2][2] = -(f + n) / (f - n);
    r.m[2][3] = -1.0f;
    r.m[3][2] = -2.0f * f * n / (f - n);
    // Clears the identity's 1, which would otherwise be added to w.
    r.m[3][3] = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
    Matrix4x4 r;
    // Scale and offset map each range to [-1, 1]: with l = 0 and rt = 800, x = 800 gives 2 - 1 = 1
    // and x = 0 gives -1.
    r.m[0][0] = 2.0f / (rt - l);
    r.m[1][1] = 2.0f / (t - b);
    r.m[2][2] = -2.0f / (f - n);
    r.m[3][0] = -(rt + l) / (rt - l);
    r.m[3][1] = -(t + b) / (t - b);
    r.m[3][2] = -(f + n) / (f - n);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    Vector4 r;
    for (int row = 0; row < 4; ++row) r[row] = m[0][row] * v.x + m[1][row] * v.y + m[2][row] * v.z + m[3][row] * v.w;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p, 1.0f};
    // With w = 0 there is no finite point to divide out, so xyz is returned undivided.
    return r.w != 0.0f ? r.xyz() / r.w : r.xyz();
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const { return (*this * Vector4{p, 1.0f}).xyz(); }

// A w of 0 cancels the translation column, so only rotation and scale act on v.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const { return (*this * Vector4{v, 0.0f}).xyz(); }

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan on a row-major copy; a singular matrix gives all zeros.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = (*this)(r, c);
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        // Taking the largest entry left in the column as pivot limits rounding error and steps
        // past a zero on the diagonal.
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        // The limit is absolute, so a matrix with extremely small scales also counts as singular.
        if (std::fabs(a[pivot][c]) < 1e-12f) {
            Matrix4x4 zero;
            for (auto& col : zero.m)
                for (float& v : col) v = 0;
            return zero;
        }
        if (pivot != c)
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        float inv = 1.0f / a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Copied first, because the loop overwrites a[r][c] when k reaches c.
            float f = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    // The left half is now the identity, and the right half holds the inverse.
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out(r, c) = a[r][c + 4];
    return out;
}

}  // namespace engine
