#pragma once
// The points mall's model: fetches the page, runs the new-user envelope step before the screen
// opens, signs in for the day and keeps the mall's stored counters.
//
// The new-user step: an envelope already known, or a new-user withdrawal that reached a final
// transfer state (the stored flag), opens the screen at once; otherwise the envelope's withdrawal
// record is asked for, and without one the envelope itself, whose cash is turned into money by the
// cached balance's rate once, when it arrives.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "reward/core/extends_view_model.h"
#include "reward/core/qn_invitation_ad_withdraw_record.h"
#include "reward/core/qn_new_user_amount.h"
#include "reward/core/withdraw_items.h"
#include "reward/extensions/malls/qn_withdraw_page.h"

namespace reward {

class QnPointsMallModel : public extends::ViewModel<QnPointsMallModel> {
 public:
  using PageFinish = std::function<void(const std::optional<QnWithdrawPage>& page)>;
  using SignSuccess = std::function<void(std::int32_t day, bool signResult)>;

  static constexpr std::string_view kShowTimeKey = "reward.pointsMall.showTime";
  static constexpr std::string_view kNewUserWithdrawnKey = "reward.pointsMall.newUserWithdrawn";

  // The not-exhausted new-user items of the page last shown (the screen fills it).
  std::vector<WithdrawItems> newUserWithdrawItems;
  // The envelope offered to this player, its cash already in money; none when unknown or cashed out.
  std::optional<QnNewUserAmount> newUserAmount;
  // The envelope's withdrawal record, once known.
  std::optional<QnInvitationAdWithdrawRecord_beanList> newUserRecord;

  QnPointsMallModel() { sceneType = ExtendsSceneType::PointsMall; }

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  void Show(std::int32_t level);
  static void SetGameLevel(std::int32_t level);

  // The page, or none when the request failed; a page also becomes the cached balance.
  static void ReqAdRebateInfo(PageFinish finish);
  // `success` only on a code-0 reply; failures are logged.
  static void Sign(SignSuccess success);

  // The last page, when one came.
  const QnWithdrawPage* Page() const;

  static std::int32_t showTime();
  static void SetShowTime(std::int32_t value);
  // 1 once the envelope's withdrawal reached a final transfer state.
  static std::int32_t NewUserWithdrawn();

 private:
  void NewUserStep();
  void OnNewUserRecord(const QnInvitationAdWithdrawRecord& record);
  void OnEnvelope(const QnNewUserAmount& amount);
  void OnEnvelopeFail(std::int32_t code);
  void OpenScreen();
  void Fail();
};

}  // namespace reward
