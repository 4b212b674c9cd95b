// The program's start-up with the network unreachable: the loading screen checks again each second,
// then shows the glue's retry dialog over the game; confirming it with the network still gone shows
// it again at once, and with the network back the reward layer logs in and the main screen opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/locale/localization.h"
#include "game_session.h"
#include "platform/driver/headless_script.h"
#include "platform/media/image_codec.h"
#include "platform/media/texture.h"
#include "platform/net/reachability.h"
#include "platform/render/render.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/ingame/game_util.h"

namespace {

using platform::GameObject;
using reward::GameUtil;

constexpr const char* kModalPath = "Canvas/GameModal(Clone)";

// The first object in the tree dump with this name, or null.
const nlohmann::ordered_json* FindInDump(const nlohmann::ordered_json& node, const std::string& name) {
  if (node.is_object() && node.value("name", std::string()) == name) return &node;
  if (node.is_object() || node.is_array()) {
    for (const auto& child : node) {
      if (const nlohmann::ordered_json* found = FindInDump(child, name)) return found;
    }
  }
  return nullptr;
}

struct OfflineStart : ::testing::Test {
  ~OfflineStart() override { platform::Network::SetOverride(std::nullopt); }

  static bool ModalShown() { return apptest::GameSession::Shown(kModalPath); }
  static platform::Button* Confirm() {
    return apptest::GameSession::ButtonAt(std::string(kModalPath) + "/" +
                                          std::string(GameUtil::kModalConfirmPath));
  }

  apptest::GameSession session{540, 960};
};

TEST_F(OfflineStart, RetryDialogAfterTheRechecksThenLogsInOnceTheNetworkIsBack) {
  ASSERT_TRUE(session.started);
  platform::Network::SetOverride(platform::NetworkReachability::NotReachable);

  // The first check and four more, one second apart: the dialog comes only after the last.
  session.engine.Step(60 * 4 - 20);
  EXPECT_FALSE(ModalShown());
  ASSERT_TRUE(session.StepUntil(ModalShown, 60));
  session.engine.Step(10);

  GameObject* modal = GameObject::Find(kModalPath);
  ASSERT_NE(modal, nullptr);
  const std::string expected =
      frame::Localization::t("network_error", frame::Localization::t("wifi"),
                             frame::Localization::t("mobile_data"), frame::Localization::t("airplane_mode"));
  auto* content =
      modal->transform().Find(GameUtil::kModalContentPath)->gameObject().GetComponent<platform::Text>();
  EXPECT_EQ(content->text(), expected);
  EXPECT_NE(content->text().find("Wi-Fi"), std::string::npos);
  EXPECT_FALSE(
      apptest::GameSession::Shown(std::string(kModalPath) + "/" + std::string(GameUtil::kModalCancelPath)));
  EXPECT_EQ(modal->transform().GetSiblingIndex(), modal->transform().parent()->childCount() - 1);

  const nlohmann::ordered_json tree = platform::DumpTree();
  const nlohmann::ordered_json* dumped = FindInDump(tree, "GameModal(Clone)");
  ASSERT_NE(dumped, nullptr);
  EXPECT_NE(dumped->dump().find("Wi-Fi"), std::string::npos) << "the dump carries the dialog's text";

  platform::Texture shot;
  ASSERT_TRUE(platform::Renderer::Backend().Screenshot(shot));
  if (const char* keep = std::getenv("BG_RETRY_DIALOG_SHOT")) platform::SavePng(shot, keep);
  // The dim cover darkens the loading screen around the panel; the panel itself is bright.
  EXPECT_LT(apptest::Brightness(shot, 20, 20), apptest::Brightness(shot, 270, 480));

  // Still offline: confirming asks again, and the dialog is back at once.
  ASSERT_NE(Confirm(), nullptr);
  Confirm()->onClick.Invoke();
  EXPECT_TRUE(ModalShown());

  platform::Network::SetOverride(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
  Confirm()->onClick.Invoke();
  EXPECT_FALSE(ModalShown());
  platform::Texture main;
  ASSERT_TRUE(session.ReachMain(main));
  EXPECT_FALSE(ModalShown());
  EXPECT_EQ(session.Logs().Count(platform::LogType::Warning, "no utility component"), 0u);
}

}  // namespace
