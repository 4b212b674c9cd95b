#pragma once
// The online shop against the in-process stand-in (its endpoints and the pictures), with handlers of their
// own for the requests whose endpoints the stand-in does not have yet (task claim, sign-in, address
// submission): they answer the scripted replies of their path, else code 0 with an empty data object.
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
  OnlineShopTest() : ExtensionTest({standin::InstallOnlineShopEndpoints, standin::InstallCdnEndpoints}) {
    for (std::string_view path : {shop::kUpdateTaskPath, shop::kSignInPath, shop::kSaveAddressPath}) {
      backend->On("POST", MainPath(path), [path](const standin::Request&, standin::State& state) {
        nlohmann::json& replies = state["online_shop"]["replies"][std::string(path)];
        if (!replies.is_array() || replies.empty()) return standin::Reply::Ok();
        nlohmann::json reply = replies.front();
        replies.erase(replies.begin());
        return standin::Reply::Json(200, reply);
      });
    }
  }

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
