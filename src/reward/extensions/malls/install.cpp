/*
 * Registers the malls' view components and then fills the hooks through which the core and the
 * cash-out reach the mall models. The hooks capture nothing and look up the model's instance when
 * they are called, so the core needs no knowledge of the model classes. Screen hooks pass their
 * listener on to the model's Show; the cash-out's hooks have none and pass an empty one. The
 * currency mall's hooks forward to static functions instead.
 */
#include "reward/extensions/malls/install.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/data/template.h"
#include "reward/cashout/ports.h"
#include "reward/core/ports.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_model.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_rule_model.h"
#include "reward/extensions/malls/operations/qn_answer_view_model.h"
#include "reward/extensions/malls/operations/qn_operational_model.h"
#include "reward/extensions/malls/operations/qn_question_view_model.h"
#include "reward/extensions/malls/qn_announce_model.h"
#include "reward/extensions/malls/qn_currency_mall_model.h"
#include "reward/extensions/malls/qn_notice_tips_model.h"
#include "reward/extensions/malls/qn_points_mall_model.h"
#include "reward/extensions/malls/qn_pop_up_ad_model.h"
#include "reward/extensions/malls/qn_we_media_ad_model.h"

// The malls' view components register themselves in their own sources; this runs them all.
BG_REGISTRARS(reward_extensions_malls);
// The name must match the bg_registrars_ function that Install calls; a further component group
// needs both the declaration here and the call there.
BG_REGISTRARS(reward_extensions_malls_lottery);
BG_REGISTRARS(reward_extensions_malls_operations);

namespace reward::malls {

void Install() {
  // Components are registered before the hooks are filled, so no screen can be opened through a
  // hook while its view components are still unknown.
  bg_registrars_reward_extensions_malls();
  bg_registrars_reward_extensions_malls_lottery();
  bg_registrars_reward_extensions_malls_operations();
  // The scene type selects the hook: each type set here leads to one model, and a new extension
  // screen needs its own entry.
  ports::ExtendsModelShow(ExtendsSceneType::PointsMall)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        // The listener arrives by value and is moved on, so the hook keeps no share in its
        // ownership.
        QnPointsMallModel::Instance().Show(std::move(listener));
      });
  ports::ExtendsModelShow(ExtendsSceneType::CurrencyMall)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        QnCurrencyMallModel::Instance().Show(std::move(listener));
      });
  // Opens the same points mall as the scene hook, but with an empty listener, so Show must accept
  // one.
  cashout::ports::PointsMallShow.Set(
      [] { QnPointsMallModel::Instance().Show(std::shared_ptr<SDKViewLifeListener>{}); });
  // Resets the amount held by the points mall's model without opening the mall.
  cashout::ports::ClearNewUserAmount.Set([] { QnPointsMallModel::Instance().newUserAmount.reset(); });
  ports::ExtendsModelShow(ExtendsSceneType::PopUpAd).Set([](std::shared_ptr<SDKViewLifeListener> listener) {
    QnPopUpAdModel::Instance().Show(std::move(listener));
  });
  // The game screen's we-media opening reaches the model through this.
  ports::ExtendsModelShow(ExtendsSceneType::WeMedia).Set([](std::shared_ptr<SDKViewLifeListener> listener) {
    QnWeMediaAdModel::Instance().Show(std::move(listener));
  });
  ports::ExtendsModelShow(ExtendsSceneType::LuckyDrawPhone)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        QnLuckyDrawPhoneModel::Instance().Show(std::move(listener));
      });
  ports::ExtendsModelShow(ExtendsSceneType::LuckyDrawPhoneRule)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        QnLuckyDrawPhoneRuleModel::Instance().Show(std::move(listener));
      });
  ports::ExtendsModelShow(ExtendsSceneType::Operational)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        QnOperationalModel::Instance().Show(std::move(listener));
      });
  ports::ExtendsModelShow(ExtendsSceneType::Question).Set([](std::shared_ptr<SDKViewLifeListener> listener) {
    QnQuestionViewModel::Instance().Show(std::move(listener));
  });
  ports::ExtendsModelShow(ExtendsSceneType::Answer).Set([](std::shared_ptr<SDKViewLifeListener> listener) {
    QnAnswerViewModel::Instance().Show(std::move(listener));
  });
  // Shares the question model with the Question scene above; only the listener is missing.
  cashout::ports::QuestionViewShow.Set(
      [] { QnQuestionViewModel::Instance().Show(std::shared_ptr<SDKViewLifeListener>{}); });
  ports::ExtendsModelShow(ExtendsSceneType::Announce).Set([](std::shared_ptr<SDKViewLifeListener> listener) {
    QnAnnounceModel::Instance().Show(std::move(listener));
  });
  ports::NoticeReqCallBack.Set(
      [](const QnSDK::Marquee& marquee) { QnNoticeTipsModel::Instance().ReqCallBack(marquee); });
  // The answer is returned by value, so the caller holds its own copy and later changes in the
  // model do not reach it. The optional lets a caller tell no list from an empty one.
  ports::PointsMallNewUserWithdrawItems.Set([]() -> std::optional<std::vector<WithdrawItems>> {
    return QnPointsMallModel::Instance().newUserWithdrawItems;
  });
  using Mall = ports::CurrencyMall;
  // The coin's value and rates go through static functions, so these hooks work without asking for
  // the mall model's instance.
  Mall::GameCoin.Set([] { return QnCurrencyMallModel::GameCoin(); });
  Mall::SetGameCoin.Set([](double value) { QnCurrencyMallModel::SetGameCoin(value); });
  Mall::GameCoinShowRate.Set([] { return QnCurrencyMallModel::GameCoinShowRate(); });
  Mall::SetGameCoinShowRate.Set([](double value) { QnCurrencyMallModel::SetGameCoinShowRate(value); });
  Mall::SetGameCoinRate.Set([](double rate) { QnCurrencyMallModel::SetGameCoinRate(rate); });
  ports::CurrencyMallSetGameLevel.Set([](std::int32_t times) { QnCurrencyMallModel::SetGameLevel(times); });
}

}  // namespace reward::malls
