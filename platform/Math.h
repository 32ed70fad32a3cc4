/*
 * Defines copyable geometry values that hold no shared state, with short operations inline and the
 * longer quaternion and matrix work out of line. Defaults carry meaning: vectors start at zero,
 * and Quat and Mat4 start as the identity, which builders and fallback paths build on. Directions
 * or angles become a Quat, and Mat4::TRS() combines that with a position and a scale into a matrix
 * for transforming points.
 */
#pragma once
// Small vector, quaternion and matrix types. Frame: y up, left-handed, +z away from a default camera; angles in
// degrees.

#include <cmath>

namespace tessera {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Exact comparison per component: 0 equals -0, and a NaN equals nothing, itself included.
    constexpr bool operator==(const Vec3&) const = default;
    // There is no range check: 0 is x, 1 is y, and any other index lands on z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
};

inline constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
inline constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters, since swapping the operands negates the result. Up crossed with forward gives
// right, the convention LookRotation() builds on.
inline constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Length(Vec3 v) {
    return std::sqrt(Dot(v, v));
}
inline float Distance(Vec3 a, Vec3 b) {
    return Length(a - b);
}
// A vector too short to have a direction yields zero rather than NaN, and LookRotation() tests for
// that zero.
inline Vec3 Normalize(Vec3 v) {
    float l = Length(v);
    return l > 1e-12f ? v / l : Vec3{};
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
// t is not clamped, so values outside 0 to 1 run past the ends: Lerp(0, 10, 1.5) is 15. Slerp()
// does clamp its t.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Applied z first, then x, then y, as the level data assumes.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat Slerp(Quat a, Quat b, float t);
    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    // This is the conjugate, which undoes the rotation only when the quaternion has unit length.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    // Euler angles in degrees, each in [0, 360), that Euler() maps back to this rotation.
    Vec3 EulerAngles() const;
    // Compares the four numbers, so q and -q differ here although they are the same rotation;
    // Angle() gives 0 for such a unit pair.
    bool operator==(const Quat&) const = default;
};

float Angle(Quat a, Quat b);  // degrees between two rotations

// Column-major 4x4 matrix (m[col*4+row]).
struct Mat4 {
    // Starting as the identity lets builders leave entries unwritten, and lets a failed inverse
    // return its untouched result.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 Orthographic(float halfHeight, float aspect, float nearZ, float farZ);
    // Translation sits in column 3, so At(0, 3) is m[12].
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;     // with perspective divide
    Vec3 MultiplyPoint3x4(Vec3 p) const;  // affine
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;
    // For matrices whose last row is 0 0 0 1 (every transform's): much cheaper than Inverse(), and the identity for a
    // singular matrix as Inverse() gives.
    Mat4 AffineInverse() const;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    // Lower edges are inside and upper edges outside, so two rectangles sharing an edge do not
    // both claim a point on it: with x = 0 and width = 10, 0 is inside and 10 is not. A zero or
    // negative size contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color {
    // Values left out of a braced list keep these defaults, so Color{0, 0, 0} has a = 1.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace tessera
