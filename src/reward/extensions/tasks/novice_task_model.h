#pragma once
// The new-user envelope's model: the offer request that the malls and the virtual card call
// directly. Opening the envelope view is not part of this model yet: Show refuses.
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

  static constexpr std::string_view kEnvelopePath = novice::kEnvelopePath;
  static constexpr std::string_view kRequestBody = novice::kRequestBody;
  // The codes of a failed request that the server did not give.
  static constexpr std::int32_t kNoReplyCode = -2;
  static constexpr std::int32_t kUnreadableCode = -3;

  // Whether the envelope's requests show the loading overlay.
  bool isLoading = true;

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;

  // Exactly one of the two runs. A code-0 reply whose data is missing or whose cash is neither a
  // number nor a number text fails with kUnreadableCode and an empty message.
  static void ReqNewUserEnvelope(EnvelopeSuccess success, EnvelopeFail fail);
};

}  // namespace reward
