/*
 * Plays the gift box's opening as one tween sequence and hands over to the reward view. OpenBox
 * takes the lock, stops the idle clip and chains the steps of kOpening; OnOpened runs at the
 * sequence's end, releases the lock, closes the box and reads the offer from NoviceTaskModel. The
 * lock, isLockView, is shared with CloseView, so the box can't be closed through it halfway
 * through the opening.
 */
#include "reward/extensions/tasks/qn_novice_task_view.h"

#include <any>
#include <string>

#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_novice_task_reward_view.h"
#include "reward/core/report_events.h"
#include "reward/core/reward_audio.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/tasks/novice_task_model.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnNoviceTaskView: ";

}  // namespace

void QnNoviceTaskView::Bind(platform::Binding<QnNoviceTaskView>& b) {
  b.Field("root", &QnNoviceTaskView::root)
      .Field("boxAni", &QnNoviceTaskView::boxAni)
      .Field("title", &QnNoviceTaskView::title)
      .Field("titleImgEn", &QnNoviceTaskView::titleImgEn)
      .Field("titleImgId", &QnNoviceTaskView::titleImgId)
      .Field("boxBtn", &QnNoviceTaskView::boxBtn)
      .Field("openBox", &QnNoviceTaskView::openBox)
      .Method("OpenBox", &QnNoviceTaskView::OpenBox);
}
BG_REGISTER_COMPONENT(QnNoviceTaskView);

std::shared_ptr<platform::Sprite> QnNoviceTaskView::TitleFor(frame::ECountryCode language) const {
  return language == frame::ECountryCode::ID ? titleImgId : titleImgEn;
}

void QnNoviceTaskView::Start() {
  platform::WireClick(root, *this, [](QnNoviceTaskView& v) { v.OpenBox(); });
  if (platform::Image* picture = title.Get()) {
    picture->SetSprite(TitleFor(frame::LanguageManager::Ins().GetCountryCode()));
    // The size is taken after the sprite is set, because the two titles may differ in size.
    picture->SetNativeSize();
  }
  SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_page_show);
}

void QnNoviceTaskView::OpenBox() {
  if (isLockView) return;
  // Held until OnOpened. A second tap would otherwise start another sequence on the same
  // transforms.
  isLockView = true;
  if (AudioManager* audio = AudioManager::Instance.Get())
    audio->SoundPlay(SoundNameText(SoundName::GameEnsure), 1);
  // Stopped before the tweens are built, so the idle clip is not playing on the box while they
  // scale it.
  if (platform::Animation* ani = boxAni.Get()) ani->Stop(kBoxClip);
  platform::Sequence opening = platform::Tweening::Sequence();
  for (const ScaleStep& step : kOpening) {
    platform::Transform* target = step.opened ? openBox.Get() : boxBtn.Get();
    if (target) {
      opening.Append(platform::DOScale(*target, step.scale, step.seconds));
    } else {
      // A missing transform still takes up its time. Without openBox, the last two steps become
      // pauses of 0.3 s and 1.0 s, and the reward view still comes after the full 2.4 s.
      opening.AppendInterval(step.seconds);
    }
  }
  platform::Ref<QnNoviceTaskView> self(this);
  opening
      .OnComplete([self] {
        if (QnNoviceTaskView* view = self.Get()) view->OnOpened();
      })
      .SetTarget(this);
}

void QnNoviceTaskView::OnOpened() {
  if (platform::Transform* box = boxBtn.Get()) platform::DOKill(*box);
  // Must come before CloseView, which returns early while the lock is held and would leave the box
  // on screen.
  isLockView = false;
  CloseView();
  // The offer belongs to the model, so it can be read after the view has been told to close. The
  // pointer form of any_cast gives null when the model holds nothing or another type, where the
  // reference form would throw.
  const auto* offer = std::any_cast<QnNewUserAmount>(&NoviceTaskModel::Instance().commonData);
  if (!offer) {
    platform::Log::Warning(std::string(kLogPrefix) + "the envelope's model holds no offer");
    return;
  }
  cashout::QnNoviceTaskRewardView::Show(*offer);
}

void QnNoviceTaskView::CloseView() {
  if (isLockView) return;
  if (platform::Transform* box = boxBtn.Get()) platform::DOKill(*box);
  Destroy();
}

}  // namespace reward
