/*
 * Explains the invitation reward and then the friend's advertisement count, with guideIndex
 * choosing the step. Start shows the intro, and OnNextGuideClick checks screen and configuration,
 * fills a text pattern and raises the matching button. showItem holds the object raised at the
 * moment, so it has to be lowered before a step replaces it. Only the last step stores the guide
 * as done; abandoning it leaves the guide available for the next opening.
 */
#include "reward/core/qn_guide_view_old_invited.h"

#include <string>

#include "frame/locale/language_manager.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/text/string_format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/selectable.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/qn_guide_view_demo_friends.h"
#include "reward/core/qn_scroll_rect_control.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward {

namespace {
platform::Stored<std::int32_t>& Done() {
  static platform::Stored<std::int32_t> value{std::string(QnGuideView_OldInvited::kDoneKey), 0};
  return value;
}

// key indexes kTextKeys unchecked and must be 0 to 2: 0 is the intro, 1 and 2 are the step
// patterns.
std::string Pattern(std::size_t key) {
  return frame::LanguageManager::Ins().GetTextByKey(QnGuideView_OldInvited::kTextKeys[key]);
}
}  // namespace

void QnGuideView_OldInvited::Bind(platform::Binding<QnGuideView_OldInvited>& b) {
  BindStepFields(b)
      .Method("OnNextGuideClick", &QnGuideView_OldInvited::OnNextGuideClick)
      .Method("RefreshLayoutRebuilder", &QnGuideView_OldInvited::RefreshLayoutRebuilder)
      .Method("AddUser", &QnGuideView_OldInvited::AddUser);
}
BG_REGISTER_COMPONENT(QnGuideView_OldInvited);

QnGuideView_OldInvited* QnGuideView_OldInvited::ShowView(QnOldInvitedScreen* rebateView) {
  return OpenGuideOver(rebateView, SceneCommonType::QnGuideView_OldInvited,
                       &QnGuideView_OldInvited::rebateView, Done().Get() == 1);
}

void QnGuideView_OldInvited::Start() {
  if (platform::Text* text = guideText.Get()) text->SetText(Pattern(0));
  HideHand();
  Invoke("RefreshLayoutRebuilder", kRefreshDelaySeconds);
}

void QnGuideView_OldInvited::OnNextGuideClick() {
  if (isBreakClick) return;
  QnOldInvitedScreen* screen = rebateView.Get();
  if (!screen) return Abandon();
  // Read anew at each tap. Steps 0 and 1 need it and abandon the guide without it, while the
  // finishing step works even when it is absent.
  const std::optional<OldInvitedConfig> config = ports::OldInvitedCommonData();
  RemoveCanvasComponent(showItem.Get());
  switch (guideIndex) {
    case 0: {
      platform::Button* invite = screen->InvitedBtn.Get();
      if (!invite || !config) return Abandon();
      // Without login data the symbol is left out, and the amount is still shown.
      const std::string symbol =
          FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
      if (platform::Text* text = guideText.Get())
        text->SetText(platform::text::StringFormat(
            Pattern(1), kFigurePrefix, symbol,
            DoubleExtensions::ToCurrencyString(config->singleInviteAmount, true), kFigureSuffix));
      MoveTextBg(kTextHigh);
      PointAndLift(*invite, 1, false);
      // Returns past the shared layout pass and the guideIndex increment below the switch.
      return;
    }
    case 1: {
      platform::Button* friendBtn = screen->FriendBtn.Get();
      if (!friendBtn || !config) return Abandon();
      // With needAdNum 3 the three placeholders become <color=#FFD23F>, 3 and </color>, so just
      // the number is coloured.
      if (platform::Text* text = guideText.Get())
        text->SetText(
            platform::text::StringFormat(Pattern(2), kFigurePrefix, config->needAdNum, kFigureSuffix));
      if (platform::GameObject* hand = guideHand.Get()) {
        ShowObject(hand, 2);
        hand->transform().SetPosition(friendBtn->transform().position());
        PulseHand(hand->transform());
      }
      MoveTextBg(kTextLow);
      // Remembered so that the next tap can take the canvas off this button again.
      showItem = &friendBtn->gameObject();
      ShowObject(showItem.Get(), 1);
      break;
    }
    default:
      Done().Set(1);
      CloseView();
      break;
  }
  RefreshLayoutRebuilder();
  guideIndex += 1;
}

void QnGuideView_OldInvited::RefreshLayoutRebuilder() {
  if (!rebateView.Get()) return Abandon();
  RebuildTextLayout();
}

// Fills the list from the sample rows for the account and then makes the list's parent the current
// showItem. Without a list or a parent, showItem becomes null.
void QnGuideView_OldInvited::AddUser() {
  QnOldInvitedScreen* screen = rebateView.Get();
  if (!screen) return Abandon();
  for (const auto& row : QnGuideViewDemoFriends::ForAccount()) {
    screen->AddFriendItem(QnGuideViewDemoFriends::ToOldInvited(row));
    // Adding a row runs screen code, so the handle is checked before the raw screen pointer is
    // used again.
    if (!rebateView.Get()) return Abandon();
  }
  QnScrollRectControl* list = screen->ScrollRectControl.Get();
  platform::Transform* parent = list ? list->transform().parent() : nullptr;
  showItem = parent ? &parent->gameObject() : nullptr;
}

}  // namespace reward
