#pragma once
// The online shop against the in-process stand-in: its endpoints, seeded from tools/data, and the
// pictures.
#include <string>
#include <string_view>

#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/onlineshop/online_shop_protocol.h"
#include "standin/cdn_endpoints.h"
#include "standin/online_shop_endpoints.h"

namespace shoptest {

namespace shop = reward::onlineshop;

class OnlineShopTest : public exttest::ExtensionTest {
 protected:
  OnlineShopTest() : ExtensionTest({standin::InstallOnlineShopEndpoints, standin::InstallCdnEndpoints}) {}

  static std::string MainPath(std::string_view path) { return "/main" + std::string(path); }
  // The next reply of a path.
  void Script(std::string_view path, const nlohmann::json& reply) {
    backend->WithState([&](standin::State& state) {
      nlohmann::json& replies = state["online_shop"]["replies"][std::string(path)];
      if (!replies.is_array()) replies = nlohmann::json::array();
      replies.push_back(reply);
    });
  }
  std::string LastBody(std::string_view path) const {
    const auto requests = backend->RequestsTo(MainPath(path));
    return requests.empty() ? std::string("<none>") : requests.back().body;
  }
};

}  // namespace shoptest
