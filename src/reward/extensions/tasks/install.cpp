#include "reward/extensions/tasks/install.h"

#include <any>
#include <memory>
#include <optional>
#include <utility>

#include "platform/data/template.h"
#include "reward/cashout/ports.h"
#include "reward/core/ports.h"
#include "reward/extensions/tasks/christmas_install.h"
#include "reward/extensions/tasks/newcomer_welfare_install.h"
#include "reward/extensions/tasks/novice_task_model.h"
#include "reward/extensions/tasks/qn_banner_item.h"
#include "reward/extensions/tasks/qn_bonus_pool_entrance.h"
#include "reward/extensions/tasks/qn_bonus_pool_model.h"
#include "reward/extensions/tasks/qn_bonus_pool_record_model.h"
#include "reward/extensions/tasks/qn_bonus_pool_rule_model.h"
#include "reward/extensions/tasks/qn_daily_bonus_entrance.h"
#include "reward/extensions/tasks/qn_daily_bonus_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_rank_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_record_model.h"
#include "reward/extensions/tasks/qn_integral_wall_home_model.h"
#include "reward/extensions/tasks/qn_integral_wall_model.h"
#include "reward/extensions/tasks/qn_integral_wall_rule_model.h"
#include "reward/extensions/tasks/qn_new_wheel_model.h"
#include "reward/extensions/tasks/qn_old_invited_entrance.h"
#include "reward/extensions/tasks/qn_old_invited_model.h"

// The tasks' view components register themselves in their own sources; this runs them all.
BG_REGISTRARS(reward_extensions_tasks);

namespace reward::tasks {

namespace {

void InstallOfferWall() {
  using Listener = std::shared_ptr<SDKViewLifeListener>;
  ports::ExtendsModelShow(ExtendsSceneType::IntegralWall).Set([](Listener listener) {
    QnIntegralWallModel::Instance().Show(std::move(listener));
  });
  ports::ExtendsModelShow(ExtendsSceneType::IntegralWallRule).Set([](Listener listener) {
    QnIntegralWallRuleModel::Instance().Show(std::move(listener));
  });
  ports::ExtendsModelShow(ExtendsSceneType::IntegralWallHome).Set([](Listener listener) {
    QnIntegralWallHomeModel::Instance().Show(std::move(listener));
  });
  ports::IntegralWallReqConfig.Set([](std::function<void(const ports::IntegralWallList&)> success,
                                      std::function<void(const std::string&)> fail) {
    QnIntegralWallModel::Instance().ReqConfig(std::move(success), std::move(fail));
  });
  ports::IntegralWallHomeShow.Set([](std::shared_ptr<const QnIntegralItem> offer, Listener listener) {
    QnIntegralWallHomeModel::Instance().Show(std::move(offer), std::move(listener));
  });
  ports::IntegralWallHomeIsShow.Set([] { return QnIntegralWallHomeModel::Instance().isShow; });
  ports::SetIntegralWallHomeIsShow.Set(
      [](bool value) { QnIntegralWallHomeModel::Instance().isShow = value; });
  ports::OfferWallOffers.Set([]() -> std::optional<std::vector<UserScoreInfo::Offer>> {
    auto offers = QnIntegralWallModel::Instance().Offers();
    if (!offers) return std::nullopt;
    std::vector<UserScoreInfo::Offer> counted;
    for (const QnIntegralItem& offer : *offers) counted.push_back({offer.invitedType, offer.pkgName});
    return counted;
  });
  ports::ActivateBanner.Set([] {
    if (QnBannerItem* banner = QnBannerItem::Instance.Get()) banner->gameObject().SetActive(true);
  });
}

void InstallInvitations() {
  using Listener = std::shared_ptr<SDKViewLifeListener>;
  ports::ExtendsModelShow(ExtendsSceneType::FriendRebate).Set([](Listener listener) {
    QnFriendRebateModel::Instance().Show(std::move(listener));
  });
  ports::ExtendsModelShow(ExtendsSceneType::FriendRebateRank).Set([](Listener listener) {
    QnFriendRebateRankModel::Instance().Show(std::move(listener));
  });
  ports::ExtendsModelShow(ExtendsSceneType::FriendRebateRecord).Set([](Listener listener) {
    QnFriendRebateRecordModel::Instance().Show(std::move(listener));
  });
  ports::ExtendsModelShow(ExtendsSceneType::OldInvited).Set([](Listener listener) {
    QnOldInvitedModel::Instance().Show(std::move(listener));
  });
  ports::OldInvitedReqConfig.Set(
      [](std::function<void(std::int32_t)> success, std::function<void(const std::string&)> fail) {
        QnOldInvitedModel::ReqConfig(
            [success = std::move(success)](const OldInvitedConfig& config) {
              if (success) success(config.invitedUserNum);
            },
            std::move(fail));
      });
  ports::OldInvitedEntranceFlushUI.Set(
      [](platform::GameObject& entrance) { QnOldInvitedEntrance::Of(entrance).FlushUI(); });
  ports::OldInvitedCommonData.Set([]() -> std::optional<OldInvitedConfig> {
    const OldInvitedConfig* config = QnOldInvitedModel::Instance().Record();
    if (!config) return std::nullopt;
    return *config;
  });
}

}  // namespace

void Install() {
  bg_registrars_reward_extensions_tasks();
  InstallOfferWall();
  InstallInvitations();
  InstallSeasonalGames();
  ports::ReqNewUserEnvelope.Set([](std::function<void(const QnNewUserAmount&)> success,
                                   std::function<void(std::int32_t, const std::string&)> fail) {
    NoviceTaskModel::ReqNewUserEnvelope(std::move(success), std::move(fail));
  });
  cashout::ports::NoviceTaskCommonData.Set([]() -> std::optional<QnNewUserAmount> {
    const auto* offer = std::any_cast<QnNewUserAmount>(&NoviceTaskModel::Instance().commonData);
    if (!offer) return std::nullopt;
    return *offer;
  });

  // The balance loads after login through the pool's record.
  ports::ReqBonusPool.Set([](std::function<void(const QnAdRebateCoinInfo&)> done) {
    QnBonusPoolModel::ReqConfig(std::move(done), {});
  });
  ports::ExtendsModelShow(ExtendsSceneType::BonusPool).Set([](std::shared_ptr<SDKViewLifeListener> listener) {
    QnBonusPoolModel::Instance().Show(std::move(listener));
  });
  ports::ExtendsModelShow(ExtendsSceneType::BonusPoolRecord)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        QnBonusPoolRecordModel::Instance().Show(std::move(listener));
      });
  ports::ExtendsModelShow(ExtendsSceneType::BonusPoolRule)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        QnBonusPoolRuleModel::Instance().Show(std::move(listener));
      });
  ports::ExtendsModelShow(ExtendsSceneType::NewLuckyWheel)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        QnNewWheelModel::Instance().Show(std::move(listener));
      });
  // Only the daily reset clears today's spins; one handler however often Install runs.
  static const int kWheelReset = 0;
  ports::DailyReset.Remove(&kWheelReset);
  ports::DailyReset.Add([] { QnNewWheelModel::Instance().SetCurrentLevel(0); }, &kWheelReset);
  ports::BonusPoolEntranceFlushUI.Set(
      [](platform::GameObject& entrance) { QnBonusPoolEntrance::Of(entrance).FlushUI(); });
  ports::BonusPoolEntranceDiamondCurrencyUpdate.Set(
      [](platform::GameObject& entrance, double coin, double bonus) {
        QnBonusPoolEntrance::Of(entrance).DiamondCurrencyUpdate(coin, bonus);
      });
  ports::ExtendsModelShow(ExtendsSceneType::DailyBonus)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        QnDailyBonusModel::Instance().Show(std::move(listener));
      });
  ports::DailyBonusEntranceFlushUI.Set(
      [](platform::GameObject& entrance) { QnDailyBonusEntrance::Of(entrance).FlushUI(); });
  InstallNewcomerWelfare();
}

}  // namespace reward::tasks
