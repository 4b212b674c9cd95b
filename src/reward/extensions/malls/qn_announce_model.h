#pragma once
// The pop-up announcement's model: the entry configuration's announcement is due while its text is
// not empty and differs, by its stable hash, from the text last closed with the tick set.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/extends_view_model.h"

namespace reward {

class QnAnnounceModel : public extends::ViewModel<QnAnnounceModel> {
 public:
  static constexpr std::string_view kHiddenHashKey = "reward.announce.hiddenHash";

  QnAnnounceModel() { sceneType = ExtendsSceneType::Announce; }

  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  void ReqStar(Action success, Action fail) override;

  // The announcement of the last check.
  std::optional<QnPopUpAnnounceConfig> popUpAnnounce;

  static std::int32_t HiddenHash();
  static void SetHiddenHash(std::int32_t hash);
  static std::int32_t TextHash(const std::string& text);
};

}  // namespace reward
