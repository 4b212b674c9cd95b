#pragma once
// The daily bonus pop-up's guide: one explanation, done at the first tap on its cover.
#include <string_view>

#include "reward/core/qn_guide_base_view.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace reward {

class QnGuideView_DailyBonus : public QnGuideBaseView {
 public:
  static void Bind(platform::Binding<QnGuideView_DailyBonus>& b);

  static constexpr std::string_view kDoneKey = "QnGuideView_DailyBonus.done";

  // Opens at the given order unless the guide is done; its component, or null.
  static QnGuideView_DailyBonus* ShowView(int sortingOrder);

  void OnNextGuideClick();
};

}  // namespace reward
