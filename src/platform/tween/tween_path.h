#pragma once
// Path geometry for path tweens.
//
// Linear paths are straight segments between the waypoints. Catmull-Rom paths pass through every
// waypoint; the open path's first control point is the second waypoint and its last one mirrors the
// last segment, as the tweening library the game was written for builds them. A Catmull-Rom path is
// sampled `resolution` times per waypoint into an arc-length table, so that a tween moves along it
// at constant speed; a linear path measures its segments exactly.
#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class PathType { Linear, CatmullRom };
// How a path tween would orient its target; only Full3D paths are in use and orientation is not
// offered, so the mode changes nothing.
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };

class TweenPath {
 public:
  TweenPath() = default;
  TweenPath(std::vector<Vector3> waypoints, PathType type, int resolution = 10);

  PathType type() const { return type_; }
  const std::vector<Vector3>& waypoints() const { return wps_; }
  float Length() const { return length_; }

  // The point at a fraction of the path's length (clamped to [0, 1]).
  Vector3 PointAtLength(float fraction) const;
  // The point at a fraction of the curve parameter: equal steps per segment, not per length.
  Vector3 PointAtParameter(float fraction) const;

 private:
  float ParameterAtLength(float fraction) const;

  std::vector<Vector3> wps_;
  PathType type_ = PathType::Linear;
  Vector3 controlStart_;
  Vector3 controlEnd_;
  std::vector<float> segmentEnds_;  // linear: cumulative length at the end of each segment
  std::vector<float> times_;        // Catmull-Rom: parameter at each sample
  std::vector<float> lengths_;      // Catmull-Rom: length up to each sample
  float length_ = 0;
};

}  // namespace platform
