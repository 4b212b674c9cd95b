#pragma once
// A path drawn on a template: its points, in world units, for a box to fly along.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace reward::cashout {

class QnFlyPath : public platform::Component {
 public:
  static void Bind(platform::Binding<QnFlyPath>& b);

  std::vector<platform::Vector3> nodes;
};

}  // namespace reward::cashout
