/*
 * Leads a new user to the mall's convert button. Start decides whether the guide applies, raises
 * the first slot and hands the button a callback, while PointAtConvert places the hand a moment
 * later. Done is written only in that callback, so closing in any other way leaves the guide open
 * for another try. The raised row belongs to the mall, so both the callback and Abandon take its
 * canvas off before closing.
 */
#include "reward/core/qn_guide_view_points_mall_new_user.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/ui/selectable.h"
#include "reward/core/ports.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/user_score_info.h"

namespace reward {

namespace {
platform::Stored<std::int32_t>& Done() {
  static platform::Stored<std::int32_t> value{std::string(QnGuideView_PointsMall_NewUser::kDoneKey), 0};
  return value;
}
}  // namespace

void QnGuideView_PointsMall_NewUser::Bind(platform::Binding<QnGuideView_PointsMall_NewUser>& b) {
  b.Field("guideHand", &QnGuideView_PointsMall_NewUser::guideHand)
      .Field("guideTextBg", &QnGuideView_PointsMall_NewUser::guideTextBg)
      .Method("OnNextGuideClick", &QnGuideView_PointsMall_NewUser::OnNextGuideClick);
}
BG_REGISTER_COMPONENT(QnGuideView_PointsMall_NewUser);

QnGuideView_PointsMall_NewUser* QnGuideView_PointsMall_NewUser::ShowView(QnPointsMallScreen* pointsMallView) {
  QnGuideViewScreen<QnPointsMallScreen> screen(pointsMallView);
  if (screen.Get() && screen.Get()->GroupItemList.empty()) return nullptr;
  return OpenGuideOver(pointsMallView, SceneCommonType::GuideView_PointsMall_NewUser,
                       &QnGuideView_PointsMall_NewUser::pointsMallView, Done().Get() == 1);
}

void QnGuideView_PointsMall_NewUser::Start() {
  if (platform::GameObject* hand = guideHand.Get()) hand->SetActive(false);
  QnPointsMallScreen* screen = pointsMallView.Get();
  if (!screen) return CloseView();
  BaseMallTaskGroupItem* first =
      screen->GroupItemList.empty() ? nullptr : screen->GroupItemList.front().Get();
  const std::optional<std::vector<WithdrawItems>> items = ports::PointsMallNewUserWithdrawItems();
  // The type comes from the screen's first slot, the price from the first withdraw item of the
  // port. The null and empty tests must stay ahead of the reads they protect. An amount equal to
  // the balance is enough: 5 against a coin of 5 passes.
  const bool affordable = first && items && !items->empty() && first->data.resetType == kNewUserResetType &&
                          UserScoreInfo::coinInfo && items->front().amount <= UserScoreInfo::coinInfo->coin;
  platform::Button* convert = screen->convertBtn.Get();
  if (!affordable || !convert) return CloseView();

  row_ = &first->gameObject();
  ShowObject(row_.Get(), 1);
  ShowObject(guideHand.Get(), 1);
  platform::StartTask(*this, PointAtConvert());
  // The button can outlive the guide, so the callback holds a handle and does nothing once the
  // guide is gone.
  platform::Ref<QnGuideView_PointsMall_NewUser> self(this);
  ShowButton(convert, [self] {
    QnGuideView_PointsMall_NewUser* guide = self.Get();
    if (!guide) return;
    Done().Set(1);
    RemoveCanvasComponent(guide->row_.Get());
    if (platform::GameObject* hand = guide->guideHand.Get()) hand->SetActive(false);
    guide->CloseView();
  });
}

platform::Task QnGuideView_PointsMall_NewUser::PointAtConvert() {
  co_await platform::WaitForSeconds(kHandDelaySeconds);
  // Fetched again after the wait, since the screen or its button may have gone; the row raised by
  // Start is then lowered through Abandon.
  QnPointsMallScreen* screen = pointsMallView.Get();
  platform::Button* convert = screen ? screen->convertBtn.Get() : nullptr;
  if (!convert) {
    Abandon();
    co_return;
  }
  if (platform::GameObject* hand = guideHand.Get()) {
    hand->transform().SetPosition(convert->transform().position());
    ShowObject(hand, 2);
    PulseHand(hand->transform());
  }
}

void QnGuideView_PointsMall_NewUser::OnNextGuideClick() {}

void QnGuideView_PointsMall_NewUser::Abandon() {
  RemoveCanvasComponent(row_.Get());
  CloseView();
}

}  // namespace reward
