#include "reward/cashout/qn_turntable_view.h"

#include <memory>
#include <string>
#include <utility>

#include "frame/audio/button_custom.h"
#include "frame/net/net_utils.h"
#include "platform/anim/animation.h"
#include "platform/anim/particle_system.h"
#include "platform/data/template.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_tweens.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/turntable_model.h"
#include "reward/core/ad_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/qn_toast_view.h"

namespace reward::cashout {

QnTurntableItem::QnTurntableItem()
    : rewardColor(frame::NetUtils::HexToColor(kRewardColor)),
      xColor(frame::NetUtils::HexToColor(kXColor)),
      yColor(frame::NetUtils::HexToColor(kYColor)) {}

void QnTurntableItem::Bind(platform::Binding<QnTurntableItem>& b) {
  b.Field("bgImage", &QnTurntableItem::bgImage)
      .Field("containerTrans", &QnTurntableItem::containerTrans)
      .Field("iconImage", &QnTurntableItem::iconImage)
      .Field("awardText", &QnTurntableItem::awardText);
}
BG_REGISTER_COMPONENT(QnTurntableItem);

void QnTurntableItem::Layout(float angle, int sectorIndex, const OvAward& itemInfo) {
  index = sectorIndex;
  data = itemInfo;
  platform::Image* bg = bgImage.Get();
  if (bg) bg->fillAmount = angle / 360.0f;
  transform().SetLocalEulerAngles({0, 0, (static_cast<float>(index) + 0.5f) * angle});
  if (platform::Transform* container = containerTrans.Get())
    container->SetLocalEulerAngles({0, 0, -0.5f * angle});
  platform::Text* text = awardText.Get();
  if (angle < kFullSizeAngle) {
    const platform::Vector3 scale{angle / kFullSizeAngle, angle / kFullSizeAngle, 1};
    if (platform::Image* icon = iconImage.Get()) icon->transform().SetLocalScale(scale);
    if (text) text->transform().SetLocalScale(scale);
  }
  const bool odd = index % 2 != 0;
  if (bg) bg->color = odd ? yColor : xColor;
  if (text) {
    text->color = odd ? yTextColor : xTextColor;
    text->SetText(DoubleExtensions::ToCurrencyString(data.amount, true));
  }
  frame::NetUtils::SetCurrencyIcon(iconImage.Get(), data.sysCode, data.sysIcon);
}

void QnTurntableItem::AwardEffect() {
  platform::Image* bg = bgImage.Get();
  if (!bg) return;
  bg->color = rewardColor;
  const platform::Color own = index % 2 != 0 ? yColor : xColor;
  platform::Sequence flash = platform::Tweening::Sequence();
  flash.Append(platform::DOColor(*bg, rewardColor, 0.3f))
      .Append(platform::DOColor(*bg, own, 0.7f))
      .SetTarget(this);
}

void QnTurntablePointer::Bind(platform::Binding<QnTurntablePointer>& b) {
  b.Field("pointerParticle", &QnTurntablePointer::pointerParticle);
}
BG_REGISTER_COMPONENT(QnTurntablePointer);

void QnTurntablePointer::OnTriggerEnter2D(platform::Collider2D* other) {
  if (other) Contact(other->gameObject().name());
}

void QnTurntablePointer::OnCollisionEnter2D(const platform::Collision2D& collision) {
  if (platform::GameObject* other = collision.gameObject()) Contact(other->name());
}

void QnTurntablePointer::Contact(const std::string& otherName) {
  if (otherName != kTickName) return;
  if (platform::ParticleSystem* particle = pointerParticle.Get()) particle->Play();
  platform::DOKill(transform());
  platform::Sequence swing = platform::Tweening::Sequence();
  swing
      .Append(platform::DOLocalRotate(transform(), {0, 0, kSwingAngle}, kSwingSeconds)
                  .SetEase(platform::Ease::OutQuart))
      .Append(platform::DOLocalRotate(transform(), {0, 0, 0}, kSwingSeconds))
      .SetTarget(&transform());
  PlaySound(SoundName::GameWheel);
}

void QnTurntableView::Bind(platform::Binding<QnTurntableView>& b) {
  b.Field("backBtn", &QnTurntableView::backBtn)
      .Field("currentText", &QnTurntableView::currentText)
      .Field("playBtn", &QnTurntableView::playBtn)
      .Field("videoObj", &QnTurntableView::videoObj)
      .Field("itemOri", &QnTurntableView::itemOri)
      .Field("itemParent", &QnTurntableView::itemParent)
      .Field("grayMat", &QnTurntableView::grayMat)
      .Field("textParent", &QnTurntableView::textParent)
      .Field("light", &QnTurntableView::light)
      .Field("lightAni", &QnTurntableView::lightAni);
}
BG_REGISTER_COMPONENT(QnTurntableView);

void QnTurntableView::Start() {
  platform::WireClick(backBtn, *this, [](QnTurntableView& v) { v.CloseView(); });
  platform::WireClick(platform::Ref<platform::Button>(playBtn.Get()), *this,
                      [](QnTurntableView& v) { v.PlayClick(); });
  if (frame::ButtonCustom* play = playBtn.Get()) play->isOpenClickScale = true;
  Layout();
}

void QnTurntableView::Layout() {
  const std::vector<OvAward>& awards = TurntableModel::Instance().config.awards;
  const platform::GameObject* original = itemOri.Get();
  platform::Transform* parent = itemParent.Get();
  if (!original || !parent || awards.empty()) return;
  const float angle = 360.0f / static_cast<float>(awards.size());
  for (std::size_t i = 0; i < awards.size(); ++i) {
    platform::GameObject* sector = platform::Instantiate(*original, parent, false);
    sector->SetActive(true);
    sector->transform().SetSiblingIndex(0);
    auto* item = sector->GetComponent<QnTurntableItem>();
    if (!item) continue;
    item->Layout(angle, static_cast<int>(i), awards[i]);
    if (platform::Text* text = item->awardText.Get(); text && textParent)
      text->transform().SetParent(textParent.Get(), true);
    items.emplace_back(item);
  }
}

void QnTurntableView::PlayClick() {
  PlaySound(SoundName::GameEnsure);
  if (isLockView) return;
  TurntableModel& model = TurntableModel::Instance();
  model.ReportEvent_spinClick();
  if (model.IsUpLimit()) {
    QnToastView::ShowLimitTips();
    return;
  }
  isLockView = true;
  platform::Ref<QnTurntableView> self(this);
  AdModel::Play(ValueName(SceneType::Turntable), AdType::reward, BannerType::size_smart,
                AdModel::RewardedCallbacks(
                    [self] {
                      if (self) self->isLockView = false;
                    },
                    [self] {
                      if (self) self->GameStart();
                    }));
}

void QnTurntableView::GameStart() {
  platform::Ref<QnTurntableView> self(this);
  TurntableModel::Instance().ReqFinished(
      [self] {
        if (self) self->Play();
      },
      [self] {
        if (self) self->isLockView = false;
      });
}

platform::Task QnTurntableView::GameEnd() {
  co_await platform::WaitForSeconds(1);
  isLockView = false;
  TurntableModel::Instance().ShowSettlement();
  playTimes += 1;
}

void QnTurntableView::CloseView() {
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

}  // namespace reward::cashout
