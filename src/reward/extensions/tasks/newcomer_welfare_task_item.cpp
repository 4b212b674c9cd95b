/*
 * Drives one task row, from filling its widgets to claiming its reward. Init binds the row's
 * children and clicks, and InitTask chooses the face from the device's counter and the task's
 * taken mark. A claim tap goes through ClaimClick, which reports it, to GetBtnClick, which asks
 * the server and then updates the screen's plan. The widgets and the screen are held by references
 * that are checked before each use, since the screen may close while a request runs.
 */
#include "reward/extensions/tasks/newcomer_welfare_task_item.h"

#include <algorithm>
#include <string>

#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/text/string_format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/track_model.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/newcomer_welfare_reports.h"
#include "reward/extensions/tasks/qn_friend_rebate_model.h"
#include "reward/extensions/tasks/qn_integral_wall_model.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_task_model.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_task_view.h"
#include "reward/extensions/tasks/qn_old_invited_model.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "NewcomerWelfareTaskItem: ";

// A missing child or component gives an empty reference, which the users of these fields skip, so
// a row template may lack some of the parts.
template <class T>
platform::Ref<T> ChildOf(platform::GameObject& row, std::string_view name) {
  platform::Transform* child = row.transform().Find(name);
  return platform::Ref<T>(child ? child->gameObject().GetComponent<T>() : nullptr);
}

void SetShown(platform::Button* button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

void CloseScreen() {
  if (QnNewcomerWelfareTaskView* screen = QnNewcomerWelfareTaskView::Instance.Get()) screen->CloseView();
}

}  // namespace

std::int32_t NewcomerWelfareTaskItem::Progress(const QnNewcomerTaskItem& task) {
  return UserScoreInfo::GetNewcomerWelfareData(task.gameCode);
}

float NewcomerWelfareTaskItem::Fill(std::int32_t progress, std::int32_t levels) {
  if (levels <= 0) return 1;
  return std::clamp(static_cast<float>(progress) / static_cast<float>(levels), 0.0F, 1.0F);
}

// Can be called again on the same item to point it at another row or task. The item must already
// be owned by a shared_ptr; otherwise weak_from_this gives an empty pointer and both buttons do
// nothing.
void NewcomerWelfareTaskItem::Init(std::int32_t dayIndex, std::int32_t position, platform::GameObject& row,
                                   const QnNewcomerTaskItem& task, bool open) {
  index = dayIndex;
  _index = position;
  go = platform::Ref<platform::GameObject>(&row);
  data = task;
  unlock = open;
  desTxt = ChildOf<platform::Text>(row, kTitleName);
  countTxt = ChildOf<platform::Text>(row, kCountName);
  rewardTxt = ChildOf<platform::Text>(row, kRewardName);
  goBtn = ChildOf<platform::Button>(row, kGoName);
  getBtn = ChildOf<platform::Button>(row, kGetName);
  bar = ChildOf<platform::Image>(row, kBarName);
  platform::Transform* mark = row.transform().Find(kReceivedName);
  received = platform::Ref<platform::GameObject>(mark ? &mark->gameObject() : nullptr);
  // The buttons hold the item weakly, so a row's handlers do not keep it alive after its owner
  // drops it.
  std::weak_ptr<NewcomerWelfareTaskItem> weak = weak_from_this();
  if (platform::Button* b = goBtn.Get()) {
    // Clears handlers from an earlier Init; without this a reused row would run one tap several
    // times and could send a claim twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([weak] {
      if (auto self = weak.lock()) self->GoBtnClick();
    });
  }
  if (platform::Button* b = getBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([weak] {
      if (auto self = weak.lock()) self->ClaimClick();
    });
  }
  InitTask();
}

// Redraws from `data` and the current counter. With a target of 5, progress 3 shows 3/5, a fill of
// 0.6 and the go button; progress 7 shows 5/5, a full bar and the claim button.
void NewcomerWelfareTaskItem::InitTask() {
  const std::int32_t p = Progress(data);
  if (platform::Text* t = desTxt.Get()) t->SetText(data.title);
  if (platform::Text* t = countTxt.Get())
    t->SetText(platform::text::StringFormat(countStr, std::min(p, data.levels), data.levels));
  if (platform::Image* fill = bar.Get()) fill->fillAmount = Fill(p, data.levels);
  const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
  if (platform::Text* t = rewardTxt.Get())
    t->SetText(symbol + DoubleExtensions::ToCurrencyString(data.amount, true));
  if (platform::GameObject* mark = received.Get()) mark->SetActive(data.taked == 1);
  // The two conditions split on the target, so an untaken task shows exactly one button. A taken
  // task shows neither, only the received mark.
  SetShown(goBtn.Get(), data.taked == 0 && p < data.levels);
  SetShown(getBtn.Get(), data.taked == 0 && p >= data.levels);
}

// Game-level and ad-count tasks only close the screen, which returns the player to what lies
// beneath; install and invite tasks also open their own screens. An unknown kind leaves the screen
// open.
void NewcomerWelfareTaskItem::GoBtnClick() {
  const std::optional<UserScoreInfo::NewcomerWelfareTaskType> kind =
      UserScoreInfo::TaskTypeFromText(data.gameCode);
  if (!kind) return;
  using Type = UserScoreInfo::NewcomerWelfareTaskType;
  CloseScreen();
  if (*kind == Type::install) {
    QnIntegralWallModel::Instance().Show(std::shared_ptr<SDKViewLifeListener>());
  } else if (*kind == Type::invite) {
    QnFriendRebateModel::Instance().Show(nullptr);
    QnOldInvitedModel::Instance().Show(nullptr);
  }
}

void NewcomerWelfareTaskItem::ClaimClick() {
  // Days are counted from 0 in the row and from 1 in the report, so index 0 is sent as "1".
  const std::string dayText = std::to_string(index + 1);
  const bridge::TextMap values{{std::string(newcomer::kDayKey), dayText}};
  using Type = UserScoreInfo::NewcomerWelfareTaskType;
  std::string_view event;
  if (const auto kind = UserScoreInfo::TaskTypeFromText(data.gameCode)) {
    switch (*kind) {
      case Type::game_level:
        event = newcomer::kClaimGameLevelEvent;
        break;
      case Type::install:
        event = newcomer::kClaimInstallEvent;
        break;
      case Type::ad_num:
        event = newcomer::kClaimAdNumEvent;
        break;
      case Type::invite:
        event = newcomer::kClaimInviteEvent;
        break;
    }
  }
  // An unknown kind leaves the event empty: nothing is reported, but the claim below still goes
  // ahead.
  if (!event.empty())
    TrackModel::ReportEvent(
        std::string(event), values,
        [dayText] { platform::Log::Info(std::string(kLogPrefix) + "claim reported, day " + dayText); }, {});
  // The lock is checked only in there, so a tap on a locked day is reported as well.
  GetBtnClick();
}

void NewcomerWelfareTaskItem::GetBtnClick() {
  platform::Ref<QnNewcomerWelfareTaskView> screen = QnNewcomerWelfareTaskView::Instance;
  // Leaves before the overlay goes up, because no answer would come to take it down.
  if (!unlock) {
    if (QnNewcomerWelfareTaskView* view = screen.Get())
      view->ShowToast(frame::LanguageManager::Ins().GetTextByKey(QnNewcomerWelfareTaskView::kLockedDayKey));
    return;
  }
  QnSDKExtends::ShowLoading();
  std::weak_ptr<NewcomerWelfareTaskItem> weak = weak_from_this();
  const std::int32_t id = data.id;
  QnNewcomerWelfareTaskModel::TakeNewcomerTask(
      id,
      [screen, weak, id] {
        QnSDKExtends::HideLoading();
        QnNewcomerWelfareTaskView* view = screen.Get();
        // The overlay is hidden before this check, so it does not stay up when the screen has
        // closed in the meantime.
        if (!view) return;
        // The screen's copy of the plan is what its rows are made from again.
        for (auto& [day, tasks] : view->taskList)
          for (QnNewcomerTaskItem& task : tasks)
            if (task.id == id) task.taked = 1;
        // The item may be gone or bound to another task by now, so the id is compared before its
        // own copy is marked.
        if (auto self = weak.lock(); self && self->data.id == id) self->data.taked = 1;
        // Comes after the marks, so rows made again from the plan show the task as received.
        view->RefreshData(false);
      },
      [screen](const std::string&) {
        QnSDKExtends::HideLoading();
        if (QnNewcomerWelfareTaskView* view = screen.Get()) view->RefreshData(true);
      });
}

}  // namespace reward
