#pragma once
// Animation clips: keyframe curves on scene-object properties, read from JSON data files.
//
// Clip format:
//   {"name": "Pop", "length": 0.5, "loop": false,
//    "curves": [{"path": "", "property": "localScale.x", "keys": [[0, 1], [0.25, 1.2], [0.5, 1]]},
//               {"path": "Icon", "property": "alpha", "keys": [{"t": 0, "v": 0, "in": 0, "out": 4}]},
//               {"path": "Glow", "property": "active", "keys": [[0, 0], [0.3, 1]]}]}
// - "path" names the animated object below the animating one ("" is that object itself, "A/B" a
//   descendant, as Transform::Find reads it). A path that does not resolve skips its curves.
// - Properties: localPosition.x/y/z (also "position.x" ...), localScale.x/y/z ("scale.x" ...),
//   localEulerAngles.z ("rotation.z", "rotation"), anchoredPosition.x/y, sizeDelta.x/y,
//   color.r/g/b/a and alpha (the same as color.a) through IColorTarget, and active (the object's
//   own active flag: on where the value is 0.5 or more; always stepped).
// - A key is [t, v], [t, v, inTangent, outTangent] or {"t", "v", "in", "out"}. Tangents left out are
//   the slopes to the neighbouring keys (linear pieces); "interpolation": "constant" on a curve makes
//   every key a step. Curves are cubic Hermite between keys (AnimationCurve).
// - "length" defaults to the time of the last key; "loop" defaults to false.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/scene.h"
#include "platform/data/animation_curve.h"

namespace platform {

enum class AnimatedProperty {
  PositionX,
  PositionY,
  PositionZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  RotationZ,
  AnchoredX,
  AnchoredY,
  SizeDeltaX,
  SizeDeltaY,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Active
};

struct ClipCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::PositionX;
  AnimationCurve curve;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
  std::vector<ClipCurve> curves;

  // Null (and a warning naming the reason) when the text is not a clip.
  static std::shared_ptr<AnimationClip> Parse(std::string_view jsonText, std::string* error = nullptr);
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::ordered_json& value, std::string* error);
  static std::shared_ptr<AnimationClip> LoadFile(const std::string& path);

  // Writes the clip's pose at `time` onto `root` and its descendants (resolving paths each call;
  // players keep a ClipBinding instead).
  void SampleAnimation(GameObject& root, float time) const;
  // Clip-local time: wrapped into [0, length] when looping, clamped otherwise. The end of a pass
  // shows the last pose, not the first.
  float LocalTime(float time) const { return LocalTime(time, loop); }
  float LocalTime(float time, bool looping) const;
};

// A clip's curves resolved against one root object.
class ClipBinding {
 public:
  void Bind(const std::shared_ptr<const AnimationClip>& clip, GameObject& root);
  void Reset() {
    clip_.reset();
    targets_.clear();
  }
  bool IsBound() const { return clip_ != nullptr; }
  const AnimationClip* clip() const { return clip_.get(); }
  // Writes the pose at `time`, wrapped when `looping`, else clamped to the clip.
  void Sample(float time, bool looping) const;

 private:
  std::shared_ptr<const AnimationClip> clip_;
  std::vector<Ref<GameObject>> targets_;  // one per curve; absent when the path did not resolve
};

namespace detail {
void WriteProperty(GameObject& target, AnimatedProperty p, float value);
}

}  // namespace platform
