/*
 * Draws one row of the daily task list and handles its button. ShowContent stores the task, picks
 * one of three faces from the claim flag and the levels, and attaches the matching click handler:
 * OnGoClick while progress is missing, OnClaimClick once the levels are reached, none after the
 * claim. A successful claim sets the flag in the stored task and runs ShowContent again, so the
 * row redraws without a reload. Click handlers and request callbacks hold the row through a Ref,
 * since it can be gone by the time they run.
 */
#include "reward/extensions/tasks/task_item.h"

#include <memory>
#include <string>

#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/render/sprite_sheet.h"
#include "platform/text/string_format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/sign_in_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/tasks/daily_task_kinds.h"
#include "reward/extensions/tasks/daily_task_listener.h"
#include "reward/extensions/tasks/daily_task_model.h"
#include "reward/extensions/tasks/invite_task_model.h"
#include "reward/extensions/tasks/qn_daily_task_view.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "TaskItem: ";

// Looks the sprite up by the name the kind declares; an unknown code or a sheet without that name
// gives null, and the caller then leaves the icon as it is.
std::shared_ptr<platform::Sprite> KindSprite(std::string_view gameCode) {
  const DailyTaskKind* kind = FindDailyTaskKind(gameCode);
  if (!kind) return nullptr;
  for (const auto& sprite : platform::LoadSpriteSheet(kDailyTaskAtlas))
    if (sprite && sprite->name == kind->sprite) return sprite;
  return nullptr;
}

void Face(const platform::Ref<platform::Image>& ref, const std::shared_ptr<platform::Sprite>& sprite) {
  platform::Image* image = ref.Get();
  if (!image) return;
  image->SetSprite(sprite);
  // Comes after SetSprite because the native size is that of the sprite now in place.
  image->SetNativeSize();
}

}  // namespace

void TaskItem::Bind(platform::Binding<TaskItem>& b) {
  b.Field("claimBtn", &TaskItem::claimBtn)
      .Field("claimBtnBg", &TaskItem::claimBtnBg)
      .Field("icon", &TaskItem::icon)
      .Field("taskTitle", &TaskItem::taskTitle)
      .Field("taskProgress", &TaskItem::taskProgress)
      .Field("taskBtnText", &TaskItem::taskBtnText)
      .Field("moneyText", &TaskItem::moneyText)
      .Field("doneSprite", &TaskItem::doneSprite)
      .Field("activeSprite", &TaskItem::activeSprite)
      .Field("claimedSprite", &TaskItem::claimedSprite)
      .Field("claimSprite", &TaskItem::claimSprite);
}
BG_REGISTER_COMPONENT(TaskItem);

void TaskItem::ShowContent(QnDailyTaskView* taskView, std::size_t index, const TaskInfo& info) {
  _taskView = taskView;
  _index = index;
  // On the redraw after a claim, info refers to _info itself, so this assignment has to tolerate
  // both sides being the same object.
  _info = info;
  const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
  if (platform::Text* text = moneyText.Get())
    text->SetText(symbol + DoubleExtensions::ToCurrencyString(info.amount, true));
  platform::Button* button = claimBtn.Get();
  // A row can be shown again in another state, so the earlier handler goes first; otherwise a
  // claimed row would still send a claim when clicked.
  if (button) button->onClick.RemoveAllListeners();
  if (auto sprite = KindSprite(info.gameCode))
    if (platform::Image* image = icon.Get()) image->SetSprite(sprite);

  const frame::LanguageManager& language = frame::LanguageManager::Ins();
  platform::Ref<TaskItem> self(this);
  platform::Image* caption = taskBtnText.Get();
  // The claim flag is tested before the levels, so a claimed task at 3 of 3 stays done. Without
  // the flag, 2 of 3 gives the go button and 3 of 3 the claim button.
  if (info.taked == 1) {
    Face(claimBtnBg, doneSprite);
    if (platform::Text* text = taskProgress.Get()) text->SetText(std::string(LoginConfig::kCommonDefault));
    if (caption) caption->gameObject().SetActive(true);
    Face(taskBtnText, claimedSprite);
  } else if (info.currentLevel < info.levels) {
    // The go label is text while the other two captions are images, so the image is hidden here
    // and shown again in the other branches.
    if (caption) caption->gameObject().SetActive(false);
    Face(claimBtnBg, activeSprite);
    if (platform::Text* text = taskProgress.Get()) text->SetText(language.GetTextByKey(kGoKey));
    if (button)
      button->onClick.AddListener([self] {
        if (TaskItem* item = self.Get()) item->OnGoClick();
      });
  } else {
    Face(claimBtnBg, activeSprite);
    if (platform::Text* text = taskProgress.Get()) text->SetText(std::string(LoginConfig::kCommonDefault));
    if (caption) caption->gameObject().SetActive(true);
    Face(taskBtnText, claimSprite);
    if (button)
      button->onClick.AddListener([self] {
        if (TaskItem* item = self.Get()) item->OnClaimClick();
      });
  }
  if (platform::Text* text = taskTitle.Get())
    text->SetText(platform::text::StringFormat(language.GetTextByKey(kTitleKey), info.title,
                                               info.currentLevel, info.levels));
}

void TaskItem::OnClaimClick() {
  QnSDKExtends::ShowLoading();
  platform::Ref<TaskItem> self(this);
  const std::string gameCode = _info.gameCode;
  const std::int32_t levels = _info.levels;
  DailyTaskModel::ReqClaim(
      gameCode,
      [self, gameCode, levels] {
        // Hidden before the row is checked, or the loading display would stay up when the row has
        // gone.
        QnSDKExtends::HideLoading();
        TaskItem* item = self.Get();
        if (!item) return;
        QnToastView::Show(frame::LanguageManager::Ins().GetTextByKey(kClaimedToastKey), false, kToastSeconds);
        // Must be set before ShowContent, which reads it to choose the done face and to leave the
        // button without a handler.
        item->_info.taked = 1;
        if (QnDailyTaskView* view = item->_taskView.Get()) {
          item->ShowContent(view, item->_index, item->_info);
          view->OnTaskClaimed(item->_index);
        }
        SDKExtendsReport::Report(SDKExtendsReportEvent::daily_task_click_claim,
                                 bridge::TextMap{{std::string(tasks::kKindKey), gameCode},
                                                 {std::string(tasks::kTargetKey), std::to_string(levels)}});
      },
      [self](const std::string& msg) {
        QnSDKExtends::HideLoading();
        platform::Log::Info(std::string(kLogPrefix) + "claim failed: " + msg);
        if (self) QnToastView::ShowNetworkError();
      });
}

// Does nothing when the view is gone or the code has no kind. The sign-in and invite screens get a
// listener built on this view, while Close shuts the view itself.
void TaskItem::OnGoClick() {
  QnDailyTaskView* view = _taskView.Get();
  if (!view) return;
  const DailyTaskKind* kind = FindDailyTaskKind(_info.gameCode);
  if (!kind) return;
  switch (kind->go) {
    case DailyTaskGo::SignIn:
      cashout::SignInModel::Instance().Show(std::make_shared<DailyTaskListener>(view));
      break;
    case DailyTaskGo::InviteTask:
      InviteTaskModel::Instance().Show(std::make_shared<DailyTaskListener>(view));
      break;
    case DailyTaskGo::Close:
      view->CloseView();
      break;
    case DailyTaskGo::None:
      break;
  }
}

}  // namespace reward
