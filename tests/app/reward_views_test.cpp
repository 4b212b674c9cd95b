// The reward views in the program on the shipped assets: the loading overlay opens over the main
// screen under QnSDKUI/QnUIRoot, drawn above the game, and goes again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game_session.h"
#include "platform/driver/headless_script.h"
#include "platform/media/image_codec.h"
#include "platform/media/texture.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/reward_audio.h"
#include "reward/core/sdk_common_res_config.h"
#include "reward/core/sdk_extends_res_config.h"
#include "reward/core/sdk_res_config.h"
#include "reward/core/sdk_ui_manager.h"

namespace {

// The tree dump's object at a path of names from the roots, or null.
const nlohmann::ordered_json* DumpedAt(const nlohmann::ordered_json& roots,
                                       std::initializer_list<const char*> path) {
  const nlohmann::ordered_json* level = &roots;
  const nlohmann::ordered_json* found = nullptr;
  for (const char* name : path) {
    found = nullptr;
    for (const auto& node : *level) {
      if (node["name"] == name) found = &node;
    }
    if (!found) return nullptr;
    level = &(*found)["children"];
  }
  return found;
}

using apptest::Brightness;

TEST(RewardViews, TheLoadingOverlayCoversTheMainScreenAndGoesAgain) {
  apptest::GameSession session(540, 960);
  ASSERT_TRUE(session.started);
  platform::Texture before;
  ASSERT_TRUE(session.ReachMain(before));

  reward::QnSDKCommon::ShowLoading();
  session.engine.Step(40);  // past the panel's opening
  platform::GameObject* view = platform::GameObject::Find("QnSDKUI/QnUIRoot/QnLoadingView");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->activeInHierarchy());
  auto* canvas = view->GetComponent<platform::Canvas>();
  EXPECT_EQ(canvas->sortingLayerName, "Reward");
  EXPECT_EQ(canvas->sortingOrder, 1000);
  ASSERT_NE(canvas->worldCamera.Get(), nullptr);
  EXPECT_EQ(canvas->worldCamera->gameObject().name(), "QnUICamera");
  EXPECT_NE(canvas->worldCamera.Get(), platform::Camera::main());
  const nlohmann::ordered_json tree = platform::DumpTree();
  const auto* dumped = DumpedAt(tree, {"QnSDKUI", "QnUIRoot", "QnLoadingView"});
  ASSERT_NE(dumped, nullptr);
  EXPECT_TRUE((*dumped)["activeInHierarchy"].get<bool>());

  // The cover darkens the screen and takes the taps at its middle.
  platform::Texture shown;
  ASSERT_TRUE(platform::Renderer::Backend().Screenshot(shown));
  ASSERT_EQ(shown.Width(), 540);
  EXPECT_LT(Brightness(shown, 30, 100), Brightness(before, 30, 100));
  std::vector<platform::RaycastResult> hits;
  platform::EventSystem::RaycastAll({270, 700}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].module->gameObject().name(), "QnLoadingView");
  if (const char* keep = std::getenv("BG_REWARD_VIEWS_SHOT")) platform::SavePng(shown, keep);

  reward::QnSDKCommon::HideLoading();
  session.engine.Step(2);
  EXPECT_FALSE(view->activeInHierarchy());
  EXPECT_FALSE(reward::SDKUIManager::Instance().IsShow(reward::SceneType::Loading));
  platform::Texture after;
  ASSERT_TRUE(platform::Renderer::Backend().Screenshot(after));
  EXPECT_EQ(Brightness(after, 30, 100), Brightness(before, 30, 100));
  hits.clear();
  platform::EventSystem::RaycastAll({270, 700}, hits);
  for (const auto& hit : hits) EXPECT_NE(hit.module->gameObject().name(), "QnLoadingView");

  EXPECT_FALSE(session.Logs().Contains("unknown sorting layer"));
  EXPECT_FALSE(session.Logs().Contains("SDKUIManager: cannot open"));
}

TEST(RewardViews, AToastShowsOverTheMainScreenAndLeaves) {
  apptest::GameSession session(540, 960);
  ASSERT_TRUE(session.started);
  platform::Texture before;
  ASSERT_TRUE(session.ReachMain(before));
  // A fresh install's play guide opens on the main screen: its hole and description settle first.
  session.engine.Step(90);
  ASSERT_TRUE(platform::Renderer::Backend().Screenshot(before));

  reward::QnToastView::ShowNetworkError();
  session.engine.Step(30);  // fully in
  reward::QnToastView* toast = reward::QnToastView::Instance();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->gameObject().name(), "QnToastCanvas");
  EXPECT_FALSE(toast->contentText->text().empty());
  EXPECT_FLOAT_EQ(toast->canvasGroup->alpha, 1);
  platform::Texture shown;
  ASSERT_TRUE(platform::Renderer::Backend().Screenshot(shown));
  // The toast's dark panel sits above the middle of the screen at its resting height; the point is
  // inside its left margin, beside the text (pixel rows count from the bottom).
  const int panelX = 100;
  const int panelY = 480 + static_cast<int>(toast->yPos / 2) - 20;
  EXPECT_LT(Brightness(shown, panelX, panelY), Brightness(before, panelX, panelY));
  if (const char* keep = std::getenv("BG_TOAST_SHOT")) {
    platform::SavePng(shown, keep);
    platform::SavePng(before, std::string(keep) + ".before.png");
  }

  session.engine.Step(120);  // gone after 2.3 s
  EXPECT_FALSE(toast->running);
  platform::Texture after;
  ASSERT_TRUE(platform::Renderer::Backend().Screenshot(after));
  EXPECT_EQ(Brightness(after, panelX, panelY), Brightness(before, panelX, panelY));
  EXPECT_FALSE(session.Logs().Contains("message dropped"));
}

TEST(RewardViews, TheShippedTablesLoadWithEverySound) {
  apptest::GameSession session;
  ASSERT_TRUE(session.started);
  reward::SDKResConfig* table = reward::SDKResConfig::Instance();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->GetConfig(reward::SceneType::Loading), nullptr);
  ASSERT_EQ(table->audioConfig.size(), 9u);
  for (const reward::SDKAudioConfig& row : table->audioConfig) {
    SCOPED_TRACE(reward::SoundNameText(row.name));
    ASSERT_NE(row.clip, nullptr);
    EXPECT_GT(row.clip->LengthSeconds(), 0.1);
  }
  EXPECT_NE(reward::SDKCommonResConfig::Instance(), nullptr);
  EXPECT_NE(reward::SDKExtendsResConfig::Instance(), nullptr);
}

}  // namespace
