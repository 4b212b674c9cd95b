/*
 * Sets up the shared mall screen for the points mall: PointsVariant fills in the scene, withdrawal
 * type, report events and callbacks, and the constructor hands them to MallScreen. The page and
 * item callbacks read QnPointsMallModel's instance at the moment they are called.
 */
#include "reward/extensions/malls/qn_points_mall_view.h"

#include <any>

#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "reward/core/report_events.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/malls/qn_points_mall_model.h"
#include "reward/extensions/malls/qn_points_mall_record_model.h"

namespace reward {

namespace {
platform::Stored<int> recordGuideFlag{std::string(MallScreen::kRecordGuideKey), 0};
}  // namespace

void QnPointsMallView::Bind(platform::Binding<QnPointsMallView>& b) {
  BindFields(b);
}
BG_REGISTER_COMPONENT(QnPointsMallView);

MallScreen::Variant QnPointsMallView::PointsVariant() {
  using Event = SDKExtendsReportEvent;
  Variant v;
  v.scene = ExtendsSceneType::PointsMall;
  v.withdrawType = QnWithdrawType::ad_rebate;
  v.safeAreaChild = kSafeAreaChild;
  v.pointsMall = true;
  v.deferredLayout = false;
  v.recordClick = Event::Points_Mall_record_click;
  v.clockinClick = Event::Points_Mall_clockin_click;
  v.inviteClick = Event::Points_Mall_invite_click;
  v.goClick = Event::Points_Mall_GO_click;
  v.otherClick = Event::Points_Mall_other_click;
  // Gives null while commonData holds no QnWithdrawPage.
  v.page = [] { return std::any_cast<QnWithdrawPage>(&QnPointsMallModel::Instance().commonData); };
  // Hands out the model's own list, not a copy, so changes made through the pointer stay in the
  // model.
  v.newUserItems = [] { return &QnPointsMallModel::Instance().newUserWithdrawItems; };
  v.sign = [](SignFinish success) { QnPointsMallModel::Sign(std::move(success)); };
  v.headPoints = [](const QnWithdrawPage& page) { return page.coin; };
  v.gameLevel = [] { return UserScoreInfo::GameLevel(); };
  v.openRecord = [](MallScreen& screen) {
    // The flag is stored only while the hand is visible, so opening the records before the guide
    // has appeared does not use it up.
    if (platform::GameObject* hand = screen.withdrawRecordGuideHand.Get(); hand && hand->activeSelf()) {
      recordGuideFlag.Set(1);
      hand->SetActive(false);
    }
    // A record already held opens the page without a request and serves once. It is copied before
    // reset destroys it, and the next click asks the server unless a new one has been set.
    if (screen._withdrawRecord) {
      const QnInvitationAdWithdrawRecord record = *screen._withdrawRecord;
      screen._withdrawRecord.reset();
      QnPointsMallRecordModel::Instance().Show(record, nullptr);
    } else {
      QnPointsMallRecordModel::Instance().Show(nullptr);
    }
  };
  return v;
}

}  // namespace reward
