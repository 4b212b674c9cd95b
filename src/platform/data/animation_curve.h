#pragma once
// Editor-set curves of Hermite keyframes, as the engine evaluates them: before the first key and
// after the last the curve holds the end keys' values; between two keys it is the cubic Hermite of
// their values and tangents (the left key's out-tangent, the right key's in-tangent, in value per
// unit time). An infinite tangent on either side makes that segment a step holding the left value.
// Tweens take a curve as an ease: the tween's progress maps onto [0, last key time].
#include <initializer_list>
#include <vector>

namespace platform {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v, float in = 0, float out = 0)
      : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line between two keys (tangents are the slope).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // An S-curve between two keys (flat tangents).
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // Inserts in time order; returns the key's index, or -1 when a key at that time exists already.
  int AddKey(Keyframe key);
  void RemoveKey(int index);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

  // 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace platform
