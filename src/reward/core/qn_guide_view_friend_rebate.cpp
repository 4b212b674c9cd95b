/*
 * Explains the friend-rebate screen in a series of texts, raising the matching part of the screen
 * above the cover. Start fills the list with sample friends; each OnNextGuideClick then picks the
 * step from guideIndex, with showItem remembering the part to lower before the next is raised. The
 * last text waits for the invite button, after which the guide is stored as done. If the screen or
 * a needed part has gone, Abandon closes the guide and leaves the stored flag alone.
 */
#include "reward/core/qn_guide_view_friend_rebate.h"

#include <string>

#include "frame/locale/language_manager.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/selectable.h"
#include "reward/core/qn_guide_view_demo_friends.h"
#include "reward/core/qn_scroll_rect_control.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward {

namespace {
platform::Stored<std::int32_t>& Done() {
  static platform::Stored<std::int32_t> value{std::string(QnGuideView_FriendRebate::kDoneKey), 0};
  return value;
}

platform::GameObject* ObjectOf(platform::Component* c) {
  return c ? &c->gameObject() : nullptr;
}

// Null for a missing component as well as for one without a parent.
platform::GameObject* ParentObjectOf(platform::Component* c) {
  platform::Transform* parent = c ? c->transform().parent() : nullptr;
  return parent ? &parent->gameObject() : nullptr;
}
}  // namespace

void QnGuideView_FriendRebate::Bind(platform::Binding<QnGuideView_FriendRebate>& b) {
  BindStepFields(b)
      .Method("OnNextGuideClick", &QnGuideView_FriendRebate::OnNextGuideClick)
      .Method("RefreshLayoutRebuilder", &QnGuideView_FriendRebate::RefreshLayoutRebuilder);
}
BG_REGISTER_COMPONENT(QnGuideView_FriendRebate);

QnGuideView_FriendRebate* QnGuideView_FriendRebate::ShowView(QnFriendRebateScreen* rebateView) {
  return OpenGuideOver(rebateView, SceneCommonType::GuideView_FriendRebate,
                       &QnGuideView_FriendRebate::rebateView, Done().Get() == 1);
}

void QnGuideView_FriendRebate::Start() {
  SetText(0);
  HideHand();
  AddUser();
}

void QnGuideView_FriendRebate::AddUser() {
  QnFriendRebateScreen* screen = rebateView.Get();
  platform::GameObject* list = screen ? ParentObjectOf(screen->ScrollRectControl.Get()) : nullptr;
  if (!list) return Abandon();
  showItem = list;
  for (const auto& row : QnGuideViewDemoFriends::ForAccount()) {
    screen->AddFriendItem(QnGuideViewDemoFriends::ToInvited(row));
    // AddFriendItem runs the screen's own code, which could close it, so the handle is tested
    // again before screen is used for the next row.
    if (!rebateView.Get()) return Abandon();
  }
  ShowObject(showItem.Get(), 1);
}

void QnGuideView_FriendRebate::OnNextGuideClick() {
  // Set while the invite button is lifted; the button's callback clears it before calling this
  // method.
  if (isBreakClick) return;
  QnFriendRebateScreen* screen = rebateView.Get();
  if (!screen) return Abandon();
  switch (guideIndex) {
    case 0:
      SetText(1);
      break;
    case 1: {
      platform::Transform* itemP = screen->ItemP.Get();
      platform::GameObject* count = ParentObjectOf(screen->FriendCountTxt.Get());
      // The parts are looked up before anything changes, so a missing one does not leave the step
      // half done.
      if (!itemP || !count) return Abandon();
      // Removes every row under ItemP, not just the sample ones. Counting down keeps the remaining
      // indexes valid even if a child is detached at once.
      for (int i = itemP->childCount() - 1; i >= 0; --i) platform::Destroy(itemP->GetChild(i)->gameObject());
      RemoveCanvasComponent(showItem.Get());
      SetText(2);
      showItem = count;
      ShowObject(count, 1);
      break;
    }
    case 2: {
      platform::GameObject* today = ObjectOf(screen->TodayTxt.Get());
      if (!today) return Abandon();
      RemoveCanvasComponent(showItem.Get());
      SetText(3);
      MoveTextBg(kTextLow);
      showItem = today;
      ShowObject(today, 1);
      break;
    }
    case 3: {
      platform::GameObject* today = ObjectOf(screen->TodayTxt.Get());
      platform::GameObject* countDown = ObjectOf(screen->CountDown.Get());
      if (!today || !countDown) return Abandon();
      RemoveCanvasComponent(showItem.Get());
      SetText(4);
      // Hidden while the countdown is explained; step 4 shows it again. Its extra canvas is
      // already gone, as showItem still pointed to it above.
      today->SetActive(false);
      showItem = countDown;
      ShowObject(countDown, 1);
      break;
    }
    case 4: {
      platform::GameObject* today = ObjectOf(screen->TodayTxt.Get());
      platform::GameObject* countDown = ObjectOf(screen->CountDown.Get());
      platform::Button* invite = screen->InvitedBtn.Get();
      if (!today || !countDown || !invite) return Abandon();
      today->SetActive(true);
      countDown->SetActive(false);
      RemoveCanvasComponent(showItem.Get());
      SetText(5);
      MoveTextBg(kTextHigh);
      // The step returns with guideIndex still 4, skipping the increment below. The button's click
      // raises it to 5 and calls this method again, which then lands in the default case.
      PointAndLift(*invite, 1, true);
      return;
    }
    default:
      // The flag is stored only here, so a guide that was abandoned earlier can be offered again.
      Done().Set(1);
      CloseView();
      break;
  }
  RefreshLayoutRebuilder();
  guideIndex += 1;
}

void QnGuideView_FriendRebate::RefreshLayoutRebuilder() {
  RebuildTextLayout();
}

// key is an index into kTextKeys; the steps use 0 to 5.
void QnGuideView_FriendRebate::SetText(std::size_t key) {
  SetGuideText(kTextKeys[key]);
}

}  // namespace reward
