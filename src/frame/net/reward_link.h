#pragma once
// What the frame's network functions read of the reward layer, which stands on the frame and so
// cannot be linked from here. The reward core installs it at start-up; tests install fakes. An
// empty member reads as "absent" (no login, no header, no host).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Component;
struct Sprite;
}  // namespace platform

namespace frame {

struct RewardLink {
  // Whether the login record exists.
  std::function<bool()> hasLoginInfo;
  // The advertisement header; nullopt while absent (an empty text is present).
  std::function<std::optional<std::string>()> adHeader;
  // Base address of the main server.
  std::function<std::string()> serverHost;
  // Full request and reply texts may be logged (debug builds of the login settings).
  std::function<bool()> verboseLog;
  // The persistent host object that request tasks run on; null when none.
  std::function<platform::Component*()> requestHost;
  // The picture of a coin system's configuration row (the last matching row); null when none.
  std::function<std::shared_ptr<platform::Sprite>(std::string_view sysCode)> currencyIcon;
};

class RewardLinks {
 public:
  static void Install(RewardLink link);
  static const RewardLink& Get();
  static void Reset() { Install({}); }

  static bool HasLoginInfo();
  static std::optional<std::string> AdHeader();
  static std::string ServerHost();
  static bool VerboseLog();
  static platform::Component* RequestHost();
};

}  // namespace frame
