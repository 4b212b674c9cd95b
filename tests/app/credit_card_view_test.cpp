// The virtual card in the program, as a new player of the card currency meets it: the desktop's
// card profile logs in over the simulated device against the stand-in seeded from tools/data; the
// card entrance shows on the game screen's entrance bar, the gift view binds an e-mail, and the card
// view shows the seeded card with its bills, or the guide when there is no bill yet. Screenshots go
// to BG_CARD_SHOTS when it names a folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/startup.h"
#include "bridge/android/simulated_device.h"
#include "bridge/platform_util.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/settings.h"
#include "platform/media/image_codec.h"
#include "platform/media/texture.h"
#include "platform/net/http.h"
#include "platform/platform.h"
#include "platform/render/render.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_credit_card_entrance.h"
#include "reward/cashout/qn_credit_card_gift_view.h"
#include "reward/cashout/qn_credit_card_mask_view.h"
#include "reward/cashout/qn_credit_card_view.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_ui_manager.h"
#include "standin/reward_endpoints.h"
#include "support/engine_fixture.h"
#include "support/standin_fixture.h"
#include "support/temp_dir.h"

namespace {

using reward::SceneCommonType;
using reward::cashout::QnCreditCardEntrance;
using reward::cashout::QnCreditCardGiftView;
using reward::cashout::QnCreditCardView;

class CardProgram : public bgtest::StandinTest {
 protected:
  void Start() {
    const char* source = std::getenv("BG_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    platform::Log::SetEchoToStderr(false);
    standin::InstallRewardEndpoints(Backend());
    platform::PlatformOptions options;
    options.headless = true;
    options.assets = std::filesystem::path(source) / "assets";
    options.dataDir = data.path();
    options.seed = 7;
    options.screenWidth = 540;
    options.screenHeight = 960;
    services = std::make_unique<platform::PlatformServices>(engine, options);
    bridge::PlatformUtil::SetInstance(nullptr);
    platform::Settings::Current().SetString(bridge::kDesktopProfileSettingKey,
                                            (options.assets / "desktop" / "profile_card.json").string());
    ASSERT_TRUE(app::StartGame());
    reward::SDKConfig::Instance().loginConfig.customHost = Backend().BaseUrl();
  }
  void TearDown() override {
    platform::Http::Current().AbandonAll();
    services.reset();
    bridge::PlatformUtil::SetInstance(nullptr);
    platform::Log::SetEchoToStderr(true);
    bgtest::StandinTest::TearDown();
  }
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine.Step(1);
      if (platform::Http::Current().InFlight() > 0)
        platform::Http::Current().Wait(std::chrono::milliseconds(2));
    }
    return done();
  }
  // Until no request is in flight for a few frames, then past the views' openings.
  void Settle() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int quiet = 0;
    while (quiet < 3 && std::chrono::steady_clock::now() < deadline) {
      engine.Step(1);
      if (platform::Http::Current().InFlight() > 0) {
        quiet = 0;
        platform::Http::Current().Wait(std::chrono::milliseconds(2));
      } else {
        ++quiet;
      }
    }
    engine.Step(40);
  }
  static platform::Button* ButtonAt(std::string_view path) {
    platform::GameObject* go = platform::GameObject::Find(path);
    return go && go->activeInHierarchy() ? go->GetComponent<platform::Button>() : nullptr;
  }
  void Shot(const char* name) {
    platform::Texture shot;
    ASSERT_TRUE(platform::Renderer::Backend().Screenshot(shot));
    EXPECT_GT(shot.Width(), 0);
    const char* folder = std::getenv("BG_CARD_SHOTS");
    platform::SavePng(shot, (folder ? std::filesystem::path(folder) : data.path()) / name);
  }
  template <class T>
  static T* CommonView(SceneCommonType type) {
    platform::GameObject* go = reward::SDKUIManager::Instance().GetCommonView(type);
    return go && go->activeInHierarchy() ? go->GetComponent<T>() : nullptr;
  }

  testsupport::FreshProcessState fresh;
  testsupport::ScopedTempDir data;
  platform::Engine engine;
  std::unique_ptr<platform::PlatformServices> services;
};

TEST_F(CardProgram, ANewCardPlayerBindsAnEmailAndSeesTheCardWithItsBills) {
  Start();
  ASSERT_TRUE(StepUntil([] { return ButtonAt("Canvas/UIRoot/UIMain(Clone)/Play") != nullptr; }, 900));
  ASSERT_TRUE(reward::FrameConst::loginInfo.has_value());
  EXPECT_EQ(reward::FrameConst::loginInfo->accountDto.currency, "USD");
  engine.Step(2);
  ButtonAt("Canvas/UIRoot/UIMain(Clone)/Play")->onClick.Invoke();
  Settle();

  QnCreditCardEntrance* entrance = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        auto found = platform::FindObjectsOfType<QnCreditCardEntrance>();
        entrance = found.empty() ? nullptr : found.front();
        return entrance && entrance->gameObject().activeInHierarchy();
      },
      300))
      << "the card entrance shows on the entrance bar";

  // A first level opens the gift by itself; a tap on the entrance opens it too.
  if (!CommonView<QnCreditCardGiftView>(SceneCommonType::CreditCardGiftView))
    entrance->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
  Settle();
  auto* gift = CommonView<QnCreditCardGiftView>(SceneCommonType::CreditCardGiftView);
  ASSERT_NE(gift, nullptr);
  Shot("card_gift.png");
  gift->btnClaim->onClick.Invoke();
  gift->emailInput->SetText("new.player@example.com");
  engine.Step(10);
  Shot("card_gift_email.png");
  gift->btnBind->onClick.Invoke();
  Settle();
  EXPECT_EQ(CommonView<QnCreditCardGiftView>(SceneCommonType::CreditCardGiftView), nullptr);
  EXPECT_EQ(reward::FrameConst::loginInfo->accountDto.email, "new.player@example.com");
  EXPECT_EQ(Backend().RequestsTo("/account/email/bind").size(), 1u);

  entrance->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
  Settle();
  auto* card = CommonView<QnCreditCardView>(SceneCommonType::CreditCard);
  ASSERT_NE(card, nullptr) << "the bound player goes straight to the card";
  EXPECT_EQ(card->labCardNumber->text(), "4000 1234 5678 9010");
  EXPECT_EQ(card->labDeadLine->text(), "03/27");
  EXPECT_EQ(card->billList.size(), 4u) << "the seeded card bills";
  EXPECT_FALSE(card->guideView->activeSelf());
  Shot("card_bills.png");
  card->btn_close->onClick.Invoke();
  Settle();

  // A player without a bill yet gets the guide over the card.
  Backend().WithState(
      [](standin::State& s) { s["withdraw"]["users"]["desktop-card"]["records"] = nlohmann::json::array(); });
  entrance->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
  Settle();
  card = CommonView<QnCreditCardView>(SceneCommonType::CreditCard);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->billList.empty());
  EXPECT_TRUE(card->guideView->activeSelf());
  Shot("card_guide.png");

  // The card's tap claims the new-user envelope straight to the card: it comes back as the first bill.
  card->cardObj->GetComponent<platform::Button>()->onClick.Invoke();
  ASSERT_TRUE(StepUntil([card] { return !card->billList.empty(); }, 600));
  EXPECT_EQ(Backend().RequestsTo("/main/withdraw/apply").size(), 1u);
  EXPECT_EQ(card->billList[0].withdrawType, reward::QnSDK::kCardWithdrawType);
  EXPECT_FALSE(card->guideView->activeSelf());
  card->btn_close->onClick.Invoke();
  Settle();

  // The claim pop-up's template, with its lines played out (no control opens it).
  reward::cashout::QnCreditCardMaskView::Init(false, std::nullopt);
  reward::SDKUIManager::Instance().ShowView(SceneCommonType::CreditCardMask, {}, -1);
  engine.Step(200);
  auto* mask = CommonView<reward::cashout::QnCreditCardMaskView>(SceneCommonType::CreditCardMask);
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->btn_close->gameObject().activeInHierarchy());
  Shot("card_mask.png");
}

}  // namespace
