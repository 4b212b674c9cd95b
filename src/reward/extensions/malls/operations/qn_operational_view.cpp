/*
 * Builds the operations centre's tab bar once and then switches between its contents. Start adds a
 * tab for each content it can offer, hides all the contents, wires the buttons by position and
 * shows the first content through OnButtonClick. From then on lastShowIndex is the only record of
 * what is shown, and showButtons and showObjects are read by the same index.
 */
#include "reward/extensions/malls/operations/qn_operational_view.h"

#include <cstddef>

#include "platform/data/template.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/extensions/malls/operations/qn_op_activity_view.h"
#include "reward/extensions/malls/operations/qn_op_announce_view.h"
#include "reward/extensions/malls/operations/qn_operational_model.h"

namespace reward {

namespace {

void HideContent(platform::GameObject* content) {
  if (content) content->SetActive(false);
}

void HideButton(const platform::Ref<platform::Button>& button) {
  if (platform::Button* b = button.Get()) b->gameObject().SetActive(false);
}

}  // namespace

void QnOperationalView::Bind(platform::Binding<QnOperationalView>& b) {
  b.Field("backBtn", &QnOperationalView::backBtn)
      .Field("btnNormal", &QnOperationalView::btnNormal)
      .Field("btnSelect", &QnOperationalView::btnSelect)
      .Field("activityBtn", &QnOperationalView::activityBtn)
      .Field("announceBtn", &QnOperationalView::announceBtn)
      .Field("questionBtn", &QnOperationalView::questionBtn)
      .Field("redeemBtn", &QnOperationalView::redeemBtn)
      .Field("activityObj", &QnOperationalView::activityObj)
      .Field("announceObj", &QnOperationalView::announceObj)
      .Field("questionObj", &QnOperationalView::questionObj)
      .Field("redeemObj", &QnOperationalView::redeemObj);
}
BG_REGISTER_COMPONENT(QnOperationalView);

void QnOperationalView::Start() {
  using OPType = QnOperationalModel::OPType;
  const QnOperationalModel& model = QnOperationalModel::Instance();
  std::int32_t start = 0;
  // Has to run straight after the AddTab of its type, because it takes the last position added.
  // With showType Redeem and no announcement, the tabs are activity 0, questions 1 and redeem 2,
  // so start becomes 2 although the enum value is 3. When the wanted tab is absent, start stays 0,
  // the first tab present.
  auto startOn = [&](OPType type) {
    if (model.showType == type) start = static_cast<std::int32_t>(showButtons.size()) - 1;
  };

  platform::WireClick(backBtn, *this, [](QnOperationalView& v) { v.CloseView(); });

  QnOPActivityView* activity = activityObj.Get();
  if (model.activityConfig && activity) {
    activity->RestConfig(*model.activityConfig);
    AddTab(activityBtn, &activity->gameObject());
    startOn(OPType::Activity);
  } else {
    HideButton(activityBtn);
  }
  // Hidden whether or not the tab was added: a content without a tab must not show, and one with a
  // tab waits for OnButtonClick.
  HideContent(activity ? &activity->gameObject() : nullptr);

  QnOPAnnounceView* announce = announceObj.Get();
  if (model.announceConfig && announce) {
    announce->RestConfig(*model.announceConfig);
    AddTab(announceBtn, &announce->gameObject());
    startOn(OPType::Announce);
  } else {
    HideButton(announceBtn);
  }
  HideContent(announce ? &announce->gameObject() : nullptr);

  AddTab(questionBtn, questionObj.Get());
  HideContent(questionObj.Get());
  startOn(OPType::QA);
  AddTab(redeemBtn, redeemObj.Get());
  HideContent(redeemObj.Get());
  startOn(OPType::Redeem);

  // Wired only after the last AddTab, when the positions are final. Each handler captures its own
  // copy of the index.
  for (std::size_t i = 0; i < showButtons.size(); ++i) {
    const auto index = static_cast<std::int32_t>(i);
    platform::WireClick(showButtons[i], *this, [index](QnOperationalView& v) { v.OnButtonClick(index); });
  }
  // lastShowIndex is still -1 here, so even index 0 passes the check for a repeated tab and
  // nothing is hidden first.
  OnButtonClick(start);
}

void QnOperationalView::AddTab(const platform::Ref<platform::Button>& button, platform::GameObject* content) {
  // Both lists grow together even when the button or content is null. Skipping one of them would
  // shift the pairing of the tabs that follow.
  showButtons.push_back(button);
  showObjects.emplace_back(content);
}

void QnOperationalView::SetButtonSprite(std::int32_t index, const std::shared_ptr<platform::Sprite>& sprite) {
  platform::Button* button = showButtons[static_cast<std::size_t>(index)].Get();
  platform::Image* image = button ? button->gameObject().GetComponent<platform::Image>() : nullptr;
  // Without a sprite to set, the button keeps the image it has.
  if (image && sprite) image->SetSprite(sprite);
}

void QnOperationalView::OnButtonClick(std::int32_t index) {
  // A click on the tab already shown changes nothing, and an index outside the list is dropped
  // before it can reach the vectors.
  if (index == lastShowIndex || index < 0 || static_cast<std::size_t>(index) >= showButtons.size()) return;
  if (lastShowIndex != -1) {
    HideContent(showObjects[static_cast<std::size_t>(lastShowIndex)].Get());
    SetButtonSprite(lastShowIndex, btnNormal);
  }
  if (platform::GameObject* content = showObjects[static_cast<std::size_t>(index)].Get())
    content->SetActive(true);
  SetButtonSprite(index, btnSelect);
  lastShowIndex = index;
}

void QnOperationalView::CloseView() {
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

}  // namespace reward
