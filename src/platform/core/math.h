/*
 * Supplies the small value types and scalar formulas for interpolation, angles, springs and
 * rectangles. Most are short inline functions without state; the longer vector operations and the
 * springs are only declared here. The vector and colour interpolations clamp through Mathf, with
 * unclamped forms for values meant to run past the ends. Vector2 and Vector3 convert into each
 * other implicitly, so a 2D value can go straight into a 3D function and back, losing z on the
 * way.
 */
#pragma once
// Vectors, colours and the scalar helpers with the engine's formulas.
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/color.h"

namespace platform {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float, not the rounding step near 1: adding it to an ordinary number
// changes nothing.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
// Passed as maxSpeed to a SmoothDamp with positive smoothTime, this lifts the speed cap.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
// A separate overload keeps integers exact; a float can't hold every int above 16777216.
inline int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
// Values of t outside [0, 1] extrapolate: from 0 to 10 with t 1.5 gives 15.
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
// Equal ends give 0 instead of dividing by zero. The ends may be in descending order: a 10, b 0, v
// 2.5 gives -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) {
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// t - floor(t / length) * length, clamped into [0, length].
inline float Repeat(float t, float length) {
  // The floor makes negative input wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
  // clamp absorbs rounding error, so a result equal to length is possible.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Folds a sawtooth of twice the length into a triangle wave: with length 3, t 4 gives 3 - |4 - 3|
// = 2, already on the way back.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float f) {
  return f >= 0.0f ? 1.0f : -1.0f;
}
inline float MoveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target stops the value from swinging around it when the last step is
  // too long.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
// Shortest difference between two angles in degrees, in [-180, 180].
inline float DeltaAngle(float current, float target) {
  // Repeat first brings the difference into one turn, then more than half a turn is taken the
  // other way. From 350 to 10: -340 becomes 20. From 10 to 350: 340 becomes -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
// Goes the short way round and doesn't wrap the result: halfway from 350 to 10 is 360, not 0.
inline float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}
// True when a and b differ by less than a relative epsilon, or by less than 8 smallest floats near zero.
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger value: about 0.001 at 1000. The Epsilon term keeps it
  // above zero, so that 0 equals 0 under the strict comparison.
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Round half to even, as the engine's RoundToInt does.
inline int RoundToInt(float f) {
  // nearbyint follows the current floating-point rounding mode; in the default one 2.5 gives 2 and
  // 3.5 gives 4.
  return static_cast<int>(std::nearbyint(f));
}
inline float Round(float f) {
  return std::nearbyint(f);
}
// Rounds towards minus infinity: -0.5 gives -1, where a plain cast would give 0.
inline int FloorToInt(float f) {
  return static_cast<int>(std::floor(f));
}
inline int CeilToInt(float f) {
  return static_cast<int>(std::ceil(f));
}
// Critically damped spring towards target; returns the new value and updates velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Dividing by zero gives infinities or NaN rather than an error, which is why normalized() and
  // MoveTowards() test the length first.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
  // Equality is approximate, as in the engine (squared distance below 1e-10).
  bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

  // Cheaper than magnitude() because it needs no square root; enough for comparing lengths if the
  // limit is squared too.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const;
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Unsigned angle in degrees, 0 for a zero vector.
  static float Angle(Vector2 from, Vector2 to);
  // Angle from `from` to `to`, positive counter-clockwise.
  static float SignedAngle(Vector2 from, Vector2 to);
  // The velocity is the spring's memory: keep one variable per animated value, start it at zero
  // and pass it unchanged into the next call.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit as in the engine
  // Drops z without notice, so a Vector3 passed where a Vector2 is expected is measured in the xy
  // plane alone.
  constexpr operator Vector2() const { return {x, y}; }   // NOLINT
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
  // True for points less than about 1e-5 apart. Such equality isn't transitive, so it doesn't suit
  // hashing or ordered keys.
  bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const;
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: right x up gives forward, and swapping them gives back. Parallel vectors give
  // zero.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Angle(Vector3 from, Vector3 to);
  // Angle from `from` to `to` in degrees, signed by the direction of the axis.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
};

inline Color LerpColor(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Channels are not clamped either, so a t outside [0, 1] can take them beyond the range of both
// colours.
inline Color LerpColorUnclamped(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Stored as a corner and a size; the far corner and the centre are derived on each call, so
// changing x or y moves the whole rectangle.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Contains(Vector2 p) const {
    // The near edges are inside and the far ones outside, so rectangles sharing an edge don't both
    // claim a point on it. With x 0 and width 10, 0 is in and 10 is out; a zero or negative size
    // contains nothing.
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  // Compares the four fields exactly, unlike the tolerant vector equality.
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
