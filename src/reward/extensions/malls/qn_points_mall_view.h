#pragma once
// The points mall: the reward points and their money, with the new-user block, the guides, the
// announcement on the second opening and the record guide.
#include <string_view>

#include "reward/extensions/malls/mall_screen.h"

namespace reward {

class QnPointsMallView : public MallScreen {
 public:
  static void Bind(platform::Binding<QnPointsMallView>& b);

  static constexpr std::string_view kSafeAreaChild = "PointsMallTop";

  static Variant PointsVariant();

  QnPointsMallView() : MallScreen(PointsVariant()) {}
};

}  // namespace reward
