#pragma once
// What the model and entrance tests share: a device that records reports and answers the
// advertising-id and installed checks as told, and a login record with chosen switches.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "bridge/platform_util.h"
#include "reward/core/frame_const.h"
#include "reward/core/login_info.h"

namespace modeltest {

class ReportDevice : public bridge::PlatformUtilDefault {
 public:
  struct Sent {
    std::string event;
    bridge::TextMap values;
  };

  void ReportEvent(const std::string& eventName, const bridge::TextMap& values,
                   bridge::TextAction callback) override {
    sent.push_back({eventName, values});
    if (trace) trace->push_back("report " + eventName);
    if (callback) callback(std::string(bridge::kSuccessStatus));
  }
  std::optional<std::string> GetAdId() override { return adId; }
  bool IsInstalled(const std::string& packageName) override { return installed.count(packageName) > 0; }

  // The event names in order.
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const Sent& s : sent) names.push_back(s.event);
    return names;
  }

  std::vector<Sent> sent;
  // When set, every report is also noted here as "report <event>".
  std::vector<std::string>* trace = nullptr;
  std::optional<std::string> adId = std::string("ad-id-1");
  std::set<std::string> installed;
};

// The device and the login record a test runs with. Both are process state: a fixture holds a
// testsupport::FreshProcessState made before this, and calls Install again after each reset.
class DeviceAndLogin {
 public:
  DeviceAndLogin() : device(std::make_shared<ReportDevice>()) { Install(); }

  void Install() {
    bridge::PlatformUtil::SetInstance(device);
    reward::FrameConst::loginInfo = login;
  }
  // A login whose switches are all 0 but the given ones, which are 1.
  void LoginWith(std::initializer_list<std::int32_t reward::GameScenesMap::*> on) {
    login.emplace();
    for (auto flag : on) login->configDto.gameScenesMap.*flag = 1;
    reward::FrameConst::loginInfo = login;
  }
  void Logout() {
    login.reset();
    reward::FrameConst::loginInfo.reset();
  }

  std::shared_ptr<ReportDevice> device;
  std::optional<reward::LoginInfo> login;
};

}  // namespace modeltest
