/*
 * Sets up the shared mall screen for the game's own coins. CurrencyVariant bundles the scene, the
 * click reports and a set of callbacks into the currency models, and the constructor passes it to
 * MallScreen, which supplies the behaviour.
 */
#include "reward/extensions/malls/qn_currency_mall_view.h"

#include <any>

#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "reward/core/report_events.h"
#include "reward/extensions/malls/qn_currency_mall_model.h"
#include "reward/extensions/malls/qn_currency_mall_record_model.h"

namespace reward {

void QnCurrencyMallView::Bind(platform::Binding<QnCurrencyMallView>& b) {
  BindFields(b);
}
BG_REGISTER_COMPONENT(QnCurrencyMallView);

MallScreen::Variant QnCurrencyMallView::CurrencyVariant() {
  using Event = SDKExtendsReportEvent;
  Variant v;
  v.scene = ExtendsSceneType::CurrencyMall;
  v.withdrawType = QnWithdrawType::custom_withdraw;
  v.safeAreaChild = kSafeAreaChild;
  v.pointsMall = false;
  v.deferredLayout = true;
  v.recordClick = Event::Current_Mall_record_click;
  v.clockinClick = Event::Current_Mall_clockin_click;
  v.inviteClick = Event::Current_Mall_invite_click;
  v.goClick = Event::Current_Mall_GO_click;
  v.otherClick = Event::Current_Mall_other_click;
  // Looked up at each call, since the model replaces its page on every successful fetch; null as
  // long as no page is stored.
  v.page = [] { return std::any_cast<QnWithdrawPage>(&QnCurrencyMallModel::Instance().commonData); };
  v.newUserItems = [] { return &QnCurrencyMallModel::Instance().newUserWithdrawItems; };
  v.sign = [](SignFinish success) { QnCurrencyMallModel::Sign(std::move(success)); };
  // Shows the stored balance times the show rate, the same product scoreSyncListener is told. The
  // page is ignored because its coin is in the server's units.
  v.headPoints = [](const QnWithdrawPage&) {
    return QnCurrencyMallModel::GameCoin() * QnCurrencyMallModel::GameCoinShowRate();
  };
  v.gameLevel = [] { return QnCurrencyMallModel::GameLevel(); };
  // The overload that takes a type leaves the record model's listener as it was.
  v.openRecord = [](MallScreen&) {
    QnCurrencyMallRecordModel::Instance().Show(QnWithdrawType::custom_withdraw);
  };
  return v;
}

}  // namespace reward
