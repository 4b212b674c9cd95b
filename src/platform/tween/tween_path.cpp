/*
 * Measures a path once, in the constructor, and then answers position queries by searching the
 * stored lengths. Linear paths keep the running length at the end of each segment; Catmull-Rom
 * paths keep parameter and length pairs sampled along the curve. PointAtLength is the
 * constant-speed query: for a curve it maps length to parameter through ParameterAtLength and
 * evaluates PointAtParameter there.
 */
#include "platform/tween/tween_path.h"

#include <algorithm>
#include <cmath>

namespace platform {

TweenPath::TweenPath(std::vector<Vector3> waypoints, PathType type, int resolution)
    : wps_(std::move(waypoints)), type_(type) {
  if (wps_.empty()) return;
  if (wps_.size() == 1 || type_ == PathType::Linear) {
    type_ = PathType::Linear;
    for (std::size_t i = 1; i < wps_.size(); ++i) {
      length_ += Vector3::Distance(wps_[i - 1], wps_[i]);
      segmentEnds_.push_back(length_);
    }
    return;
  }
  std::size_t n = wps_.size();
  // Both control points must be set before the sampling loop, since PointAtParameter reads them
  // for the first and last segments.
  controlStart_ = wps_[1];
  controlEnd_ = wps_[n - 1] + (wps_[n - 1] - wps_[n - 2]);
  int subdivisions = static_cast<int>(n) * std::max(1, resolution);
  times_.resize(subdivisions);
  lengths_.resize(subdivisions);
  float step = 1.0f / static_cast<float>(subdivisions);
  Vector3 prev = PointAtParameter(0);
  for (int i = 1; i <= subdivisions; ++i) {
    float t = step * static_cast<float>(i);
    Vector3 p = PointAtParameter(t);
    length_ += Vector3::Distance(p, prev);
    prev = p;
    times_[i - 1] = t;
    lengths_[i - 1] = length_;
  }
}

Vector3 TweenPath::PointAtParameter(float t) const {
  if (wps_.empty()) return {};
  if (type_ == PathType::Linear) {
    if (wps_.size() == 1 || length_ <= 0) return wps_.back();
    return PointAtLength(t);
  }
  int sections = static_cast<int>(wps_.size()) - 1;
  // With 4 waypoints, t = 0.5 gives 1.5: segment 1, u = 0.5. At t = 1 the floor would name a
  // segment past the end, so it is capped and u becomes 1.
  int current = std::min(sections - 1, static_cast<int>(std::floor(t * static_cast<float>(sections))));
  current = std::max(current, 0);
  float u = t * static_cast<float>(sections) - static_cast<float>(current);
  Vector3 a = current == 0 ? controlStart_ : wps_[current - 1];
  Vector3 b = wps_[current];
  Vector3 c = wps_[current + 1];
  Vector3 d = current + 2 > sections ? controlEnd_ : wps_[current + 2];
  return ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) +
          (-a + c) * u + 2.0f * b) *
         0.5f;
}

float TweenPath::ParameterAtLength(float fraction) const {
  if (fraction <= 0) return 0;
  if (fraction >= 1) return 1;
  float target = length_ * fraction;
  // First sample whose length passes the target; interpolate from the one before.
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
  if (it == lengths_.end()) return 1;
  std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
  float t0 = i > 0 ? times_[i - 1] : 0.0f;
  float l0 = i > 0 ? lengths_[i - 1] : 0.0f;
  float t1 = times_[i];
  float l1 = lengths_[i];
  // For samples (0.2, 3) and (0.3, 5) as parameter and length, a target of 4 gives 0.25.
  float t = l1 > l0 ? t0 + (target - l0) / (l1 - l0) * (t1 - t0) : t1;
  return std::clamp(t, 0.0f, 1.0f);
}

Vector3 TweenPath::PointAtLength(float fraction) const {
  if (wps_.empty()) return {};
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (type_ == PathType::CatmullRom) return PointAtParameter(ParameterAtLength(fraction));
  if (wps_.size() == 1 || length_ <= 0) return fraction <= 0 ? wps_.front() : wps_.back();
  float target = length_ * fraction;
  // Segments of 3 and 4 end at 3 and 7; a fraction of 0.5 targets 3.5, which is 0.125 into the
  // second one.
  auto it = std::lower_bound(segmentEnds_.begin(), segmentEnds_.end(), target);
  std::size_t seg = it == segmentEnds_.end() ? segmentEnds_.size() - 1
                                             : static_cast<std::size_t>(it - segmentEnds_.begin());
  float segStart = seg > 0 ? segmentEnds_[seg - 1] : 0.0f;
  float segLength = segmentEnds_[seg] - segStart;
  // Repeated waypoints make a zero-length segment, which would divide by zero below.
  if (segLength <= 0) return wps_[seg + 1];
  return Vector3::LerpUnclamped(wps_[seg], wps_[seg + 1], (target - segStart) / segLength);
}

}  // namespace platform
