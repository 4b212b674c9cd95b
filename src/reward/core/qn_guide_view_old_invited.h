#pragma once
// The old-invited screen's guide: the reward of one invitation at the real invite button, which
// the player uses, then the advertisements a friend must watch at the friend list's cash-out
// button.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_guide_step_view.h"
#include "reward/core/qn_guide_view_screen.h"
#include "reward/core/qn_old_invited_screen.h"

namespace reward {

class QnGuideView_OldInvited : public QnGuideStepView {
 public:
  static void Bind(platform::Binding<QnGuideView_OldInvited>& b);

  static constexpr std::string_view kDoneKey = "QnGuideView_OldInvited.done";
  // The intro, then the patterns of steps 1 ({0}{1}{2}{3}: prefix, currency symbol, money text,
  // suffix) and 2 ({0}{1}{2}: prefix, advertisement count, suffix).
  static constexpr std::array<std::string_view, 3> kTextKeys = {"guide_old_invited_intro",
                                                                "guide_old_invited_1", "guide_old_invited_2"};
  // Around the figures of the step texts.
  static constexpr std::string_view kFigurePrefix = "<color=#FFD23F>";
  static constexpr std::string_view kFigureSuffix = "</color>";
  static constexpr float kRefreshDelaySeconds = 0.1f;
  static constexpr platform::Vector2 kTextLow{0, -230};
  static constexpr platform::Vector2 kTextHigh{0, 230};

  QnGuideViewScreen<QnOldInvitedScreen> rebateView;

  // Opens one order above the screen's canvas unless the guide is done or that order is 0; its
  // component, or null.
  static QnGuideView_OldInvited* ShowView(QnOldInvitedScreen* rebateView);

  void Start() override;
  void OnNextGuideClick() override;
  // Rebuilds the text background's layout; a gone screen closes the guide.
  void RefreshLayoutRebuilder();
  // Puts the sample friends into the screen's list.
  void AddUser();
};

}  // namespace reward
