/*
 * Raises the mall's cash balance with a text and ends at the first tap. ShowView needs a filled
 * list, Start picks the object to raise from the screen, and OnNextGuideClick lowers it again. The
 * raised object belongs to the mall and outlives the guide, which is why it is kept in raised_
 * until the end.
 */
#include "reward/core/qn_guide_view_points_mall.h"

#include <string>

#include "frame/locale/language_manager.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward {

namespace {
platform::Stored<std::int32_t>& Done() {
  static platform::Stored<std::int32_t> value{std::string(QnGuideView_PointsMall::kDoneKey), 0};
  return value;
}
}  // namespace

void QnGuideView_PointsMall::Bind(platform::Binding<QnGuideView_PointsMall>& b) {
  b.Field("guideHand", &QnGuideView_PointsMall::guideHand)
      .Field("guideTextBg", &QnGuideView_PointsMall::guideTextBg)
      .Field("guideText", &QnGuideView_PointsMall::guideText)
      .Method("OnNextGuideClick", &QnGuideView_PointsMall::OnNextGuideClick);
}
BG_REGISTER_COMPONENT(QnGuideView_PointsMall);

QnGuideView_PointsMall* QnGuideView_PointsMall::ShowView(QnPointsMallScreen* pointsMallView) {
  QnGuideViewScreen<QnPointsMallScreen> screen(pointsMallView);
  // A null or dead screen passes this test and is turned down by OpenGuideOver, which also returns
  // null.
  if (screen.Get() && screen.Get()->GroupItemList.empty()) return nullptr;
  return OpenGuideOver(pointsMallView, SceneCommonType::GuideView_PointsMall,
                       &QnGuideView_PointsMall::pointsMallView, Done().Get() == 1);
}

void QnGuideView_PointsMall::Start() {
  QnPointsMallScreen* screen = pointsMallView.Get();
  platform::Text* cash = screen ? screen->cash.Get() : nullptr;
  platform::Transform* parent = cash ? cash->transform().parent() : nullptr;
  // With no screen, cash text or parent there is nothing to raise; the guide closes without being
  // marked done.
  if (!parent) return CloseView();
  if (platform::Text* text = guideText.Get())
    text->SetText(frame::LanguageManager::Ins().GetTextByKey(kTextKey));
  if (platform::GameObject* hand = guideHand.Get()) hand->SetActive(false);
  raised_ = &parent->gameObject();
  ShowObject(raised_.Get(), 1);
  if (platform::RectTransform* bg = guideTextBg.Get()) bg->anchoredPosition = kTextPosition;
}

void QnGuideView_PointsMall::OnNextGuideClick() {
  RemoveCanvasComponent(raised_.Get());
  // Stored only while the mall still exists; otherwise the guide can be shown again.
  if (pointsMallView.Get()) Done().Set(1);
  CloseView();
}

}  // namespace reward
