#pragma once
// The diagnostic panel: each time it is enabled it asks the device for the login again and shows
// what came back, without storing it: the product name, the account's country, the version and
// creation time, and the review flag and nine feature switches as read-only toggles. Disabled, it
// empties every row.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "reward/core/login_info.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace devtools {

class JudgePanel : public platform::Component {
 public:
  static void Bind(platform::Binding<JudgePanel>& b);

  static constexpr std::string_view kProductName = "bubblegame";
  static constexpr std::string_view kReviewOn = "Review: on";
  static constexpr std::string_view kReviewOff = "Review: off";
  static constexpr std::string_view kSwitchOn = "On";
  static constexpr std::string_view kSwitchOff = "Off";
  static constexpr std::string_view kBalanceOn = "Balance: on";
  static constexpr std::string_view kBalanceOff = "Balance: off";
  static constexpr std::string_view kBalanceOther = "Balance: other";

  // One toggle row: whether it is on and its label.
  struct Row {
    bool on = false;
    std::string label;
    bool operator==(const Row&) const = default;
  };
  // The five texts and the nine toggle rows of a login record.
  static std::array<std::string, 5> Texts(const reward::LoginInfo& info);
  static std::array<Row, 9> Rows(const reward::LoginInfo& info);

  // Each shows its value in the text of its first child.
  std::vector<platform::Ref<platform::GameObject>> texts;
  // Each holds a toggle with a label text under it.
  std::vector<platform::Ref<platform::GameObject>> selects;

  void OnEnable() override;
  void OnDisable() override;
  // Fills the rows; nothing for an absent record.
  void Reset(const std::optional<reward::LoginInfo>& info);
};

}  // namespace devtools
