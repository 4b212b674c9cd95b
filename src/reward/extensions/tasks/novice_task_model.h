#pragma once
// The new-user envelope's model: fetches the offer, withholds it from players whose first
// advertisement's eCPM lies in a refusing band, credits a coin offer, then opens the novice reward
// view, which reads the offer back from commonData. The malls and the virtual card call the offer
// request directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "reward/core/extends_view_model.h"
#include "reward/core/qn_new_user_amount.h"
#include "reward/extensions/tasks/novice_task_paths.h"

namespace reward {

class NoviceTaskModel : public extends::ViewModel<NoviceTaskModel> {
 public:
  using EnvelopeSuccess = std::function<void(const QnNewUserAmount&)>;
  using EnvelopeFail = std::function<void(std::int32_t code, const std::string& msg)>;
  using CoinFinish = std::function<void(double added)>;

  static constexpr std::string_view kEnvelopePath = novice::kEnvelopePath;
  static constexpr std::string_view kCoinPath = novice::kCoinPath;
  static constexpr std::string_view kRequestBody = novice::kRequestBody;
  // The failure report's keys and markers, and the eCPM report's key.
  static constexpr std::string_view kCodeKey = "code";
  static constexpr std::string_view kMessageKey = "msg";
  static constexpr std::string_view kNoReplyMarker = "no_reply";
  static constexpr std::string_view kNoCoinMarker = "no_coin";
  static constexpr std::string_view kNoCoinMessage = "the coin envelope credited nothing";
  static constexpr std::string_view kEcpmKey = "ecpm";
  // The codes of a failed request that the server did not give.
  static constexpr std::int32_t kNoReplyCode = -2;
  static constexpr std::int32_t kUnreadableCode = -3;

  // Whether the envelope's requests show the loading overlay.
  bool isLoading = true;

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  void ShowWithLoading(std::shared_ptr<SDKViewLifeListener> listener);
  void ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> listener);
  // Credits a coin offer: `finish` gets the coins credited, or -1 on any failure.
  void ReqCoin(CoinFinish finish);
  // Opens the gift box over the offer in commonData, which the box hands to the novice reward view;
  // false, and nothing opens, while there is no offer or the box is already open.
  bool ShowBox();

  // Whether an eCPM band withholds the offer from a player whose first advertisement's eCPM is e.
  static bool IsWithheld(const QnNewUserAmount& offer, float e);

  // Exactly one of the two runs. A code-0 reply whose data is missing or whose cash is neither a
  // number nor a number text fails with kUnreadableCode and an empty message.
  static void ReqNewUserEnvelope(EnvelopeSuccess success, EnvelopeFail fail);

 private:
  void OnOffer(QnNewUserAmount offer);
  void Open(const QnNewUserAmount& offer);
};

}  // namespace reward
