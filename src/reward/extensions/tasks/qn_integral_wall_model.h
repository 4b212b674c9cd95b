#pragma once
// The offer wall's model: fetches the wall by the device's advertising id and builds the ordered
// list of its entries: offers (weighted, by index) with the outside service's placement and the
// other walls placed among them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/net/config_model.h"
#include "reward/core/extends_view_model.h"
#include "reward/extensions/tasks/qn_integral_wall_config.h"

namespace reward {

class QnIntegralWallModel : public extends::ViewModel<QnIntegralWallModel> {
 public:
  // The ordered entries point into the stored reply, so a change of an entry reaches it.
  using List = std::vector<std::shared_ptr<QnIntegralItemInt>>;
  using ListSuccess = std::function<void(const List&)>;
  using TextFail = std::function<void(const std::string&)>;

  static constexpr std::string_view kOkSpinType = "OkSpin";

  QnIntegralWallModel();

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // Opens the wall scrolled to the offer of this product.
  void Show(const std::string& targetPrdid);

  // Posts the advertising id; on success stores the reply, counts installs and orders. Leaves
  // commonData alone. Either action may be empty.
  void ReqConfig(ListSuccess success, TextFail fail);

  // The ordered list of a reply. `placement` is the outside service's wall placement, `live`
  // whether it is shown and ready. Weighting changes the offers of `config`.
  static List Order(const std::shared_ptr<QnIntegralWallConfig>& config,
                    const std::optional<frame::OKSpinPlacement>& placement, bool live);
  // The offers of the last reply as the install counter reads them; nothing before a reply.
  std::optional<std::vector<QnIntegralItem>> Offers() const;

  std::string targetPrdid;
  // The last reply; the rows and the screen read it and the screen changes its amounts.
  std::shared_ptr<QnIntegralWallConfig> integralWallConfig = std::make_shared<QnIntegralWallConfig>();
  // Whether a reply has come in this run.
  bool hasConfig = false;
};

}  // namespace reward
