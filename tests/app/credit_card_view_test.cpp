// The virtual card in the program, as a new player of the card currency meets it: the desktop's
// card profile logs in over the simulated device against the stand-in seeded from tools/data; the
// card entrance shows on the game screen's entrance bar, the gift view binds an e-mail, and the card
// view shows the seeded card with its bills, or the guide when there is no bill yet. Screenshots go
// where BG_CARD_GIFT_SHOT, BG_CARD_EMAIL_SHOT, BG_CARD_BILLS_SHOT, BG_CARD_GUIDE_SHOT and
// BG_CARD_MASK_SHOT say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_credit_card_entrance.h"
#include "reward/cashout/qn_credit_card_gift_view.h"
#include "reward/cashout/qn_credit_card_mask_view.h"
#include "reward/cashout/qn_credit_card_view.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/sdk_ui_manager.h"
#include "standin_program.h"

namespace {

using reward::SceneCommonType;
using reward::cashout::QnCreditCardEntrance;
using reward::cashout::QnCreditCardGiftView;
using reward::cashout::QnCreditCardMaskView;
using reward::cashout::QnCreditCardView;

constexpr const char* kCardHeader = R"({"deviceId":"desktop-card","packageName":"bubblegame.desktop"})";

template <class T>
T* CommonView(SceneCommonType type) {
  platform::GameObject* go = reward::SDKUIManager::Instance().GetCommonView(type);
  return go && go->activeInHierarchy() ? go->GetComponent<T>() : nullptr;
}

void Tap(platform::GameObject& object) {
  object.GetComponent<platform::Button>()->onClick.Invoke();
}

TEST(CreditCardViews, ANewCardPlayerBindsAnEmailAndSeesTheCardWithItsBills) {
  apptest::StandinProgram program({}, bgtest::SourceDir() / "assets" / "desktop" / "profile_card.json");
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  program.UseStandin(kCardHeader);
  platform::Texture main;
  ASSERT_TRUE(program.session.ReachMain(main));
  ASSERT_TRUE(reward::FrameConst::loginInfo.has_value());
  EXPECT_EQ(reward::FrameConst::loginInfo->accountDto.currency, "USD") << "logged in with the card profile";
  ASSERT_TRUE(program.session.PlayFromMain(0, 0));
  program.Settle();

  QnCreditCardEntrance* entrance = nullptr;
  ASSERT_TRUE(program.session.StepUntil(
      [&] {
        auto found = platform::FindObjectsOfType<QnCreditCardEntrance>();
        entrance = found.empty() ? nullptr : found.front();
        return entrance && entrance->gameObject().activeInHierarchy();
      },
      300))
      << "the card entrance shows on the entrance bar";

  // A first level opens the gift by itself; a tap on the entrance opens it too.
  if (!CommonView<QnCreditCardGiftView>(SceneCommonType::CreditCardGiftView)) Tap(entrance->gameObject());
  program.Settle();
  auto* gift = CommonView<QnCreditCardGiftView>(SceneCommonType::CreditCardGiftView);
  ASSERT_NE(gift, nullptr);
  apptest::StandinProgram::Shot("BG_CARD_GIFT_SHOT");
  gift->btnClaim->onClick.Invoke();
  gift->emailInput->SetText("new.player@example.com");
  program.session.engine.Step(10);
  apptest::StandinProgram::Shot("BG_CARD_EMAIL_SHOT");
  gift->btnBind->onClick.Invoke();
  program.Settle();
  EXPECT_EQ(CommonView<QnCreditCardGiftView>(SceneCommonType::CreditCardGiftView), nullptr);
  EXPECT_EQ(reward::FrameConst::loginInfo->accountDto.email, "new.player@example.com");
  EXPECT_EQ(program.backend->RequestsTo("/account/email/bind").size(), 1u);

  Tap(entrance->gameObject());
  program.Settle();
  auto* card = CommonView<QnCreditCardView>(SceneCommonType::CreditCard);
  ASSERT_NE(card, nullptr) << "the bound player goes straight to the card";
  EXPECT_EQ(card->labCardNumber->text(), "4000 1234 5678 9010");
  EXPECT_EQ(card->labDeadLine->text(), "03/27");
  EXPECT_EQ(card->billList.size(), 4u) << "the seeded card bills";
  EXPECT_FALSE(card->guideView->activeSelf());
  apptest::StandinProgram::Shot("BG_CARD_BILLS_SHOT");
  card->btn_close->onClick.Invoke();
  program.Settle();

  // A player without a bill yet gets the guide over the card.
  program.backend->WithState(
      [](standin::State& s) { s["withdraw"]["users"]["desktop-card"]["records"] = nlohmann::json::array(); });
  Tap(entrance->gameObject());
  program.Settle();
  card = CommonView<QnCreditCardView>(SceneCommonType::CreditCard);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->billList.empty());
  EXPECT_TRUE(card->guideView->activeSelf());
  apptest::StandinProgram::Shot("BG_CARD_GUIDE_SHOT");

  // The card's tap claims the new-user envelope straight to the card: it comes back as the first bill.
  Tap(*card->cardObj.Get());
  ASSERT_TRUE(program.session.StepUntil(
      [&] {
        if (platform::Http::Current().InFlight() > 0)
          platform::Http::Current().Wait(std::chrono::milliseconds(2));
        return !card->billList.empty();
      },
      600));
  EXPECT_EQ(program.Requests("/withdraw/apply"), 1u);
  EXPECT_EQ(card->billList[0].withdrawType, reward::QnSDK::kCardWithdrawType);
  EXPECT_FALSE(card->guideView->activeSelf());
  card->btn_close->onClick.Invoke();
  program.Settle();

  // The claim pop-up's template, with its lines played out (no control opens it).
  QnCreditCardMaskView::Init(false, std::nullopt);
  reward::SDKUIManager::Instance().ShowView(SceneCommonType::CreditCardMask, {}, -1);
  program.session.engine.Step(200);
  auto* mask = CommonView<QnCreditCardMaskView>(SceneCommonType::CreditCardMask);
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->btn_close->gameObject().activeInHierarchy());
  apptest::StandinProgram::Shot("BG_CARD_MASK_SHOT");
}

}  // namespace
