// The slot machine and the scratch card in the program on the shipped assets, against the stand-in:
// the game screen's entrance bar opens both (the wheel's entrance stays closed), each plays after
// the simulated device's advertisement and pays through the reward pop-up. The scratch card is
// rubbed off with real pointer drags; the slot spins its reels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/media/texture.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_util.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/erase_mask.h"
#include "reward/cashout/qn_scratcher_view.h"
#include "reward/cashout/qn_slot_view.h"
#include "reward/cashout/qn_turntable_view.h"
#include "reward/cashout/scratch_card_model.h"
#include "reward/cashout/scratcher_card.h"
#include "reward/cashout/sign_in_model.h"
#include "reward/cashout/slot_model.h"
#include "reward/cashout/turntable_model.h"
#include "reward/core/qn_entrance.h"
#include "reward/core/sdk_ui_manager.h"
#include "standin_program.h"

namespace {

using platform::InputEvent;
using reward::SceneType;

platform::Camera* UiCamera() {
  return reward::SDKUIManager::Instance().UICamera();
}

platform::Vector2 ScreenOf(const platform::Transform& t, platform::Vector3 local = {}) {
  return platform::RectTransformUtility::WorldToScreenPoint(UiCamera(), t.TransformPoint(local));
}

void Tap(apptest::StandinProgram& program, platform::Vector2 at) {
  platform::Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerDown, 0, at));
  program.session.engine.Step(1);
  platform::Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerUp, 0, at));
  program.session.engine.Step(1);
}

// A finger drag along local points of the cover, a few pixels per frame.
void Drag(apptest::StandinProgram& program, const platform::Transform& cover, platform::Vector3 from,
          platform::Vector3 to, int steps) {
  platform::Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerDown, 0, ScreenOf(cover, from)));
  program.session.engine.Step(1);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    platform::Input::Push(
        InputEvent::Pointer(InputEvent::Kind::PointerMove, 0, ScreenOf(cover, from + (to - from) * t)));
    program.session.engine.Step(1);
  }
  platform::Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerUp, 0, ScreenOf(cover, to)));
  program.session.engine.Step(1);
}

reward::QnEntrance* Entrance(SceneType scene) {
  for (reward::QnEntrance* e : platform::FindObjectsOfType<reward::QnEntrance>(true))
    if (e->sceneType == scene) return e;
  return nullptr;
}

TEST(MiniGamesViews, TheScratchCardAndTheSlotOpenFromTheEntranceBarPlayAndPay) {
  apptest::StandinProgram program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  program.UseStandin();
  ASSERT_TRUE(program.session.PlayFromMain(0, 0));
  program.Settle();
  // A first start opens the gift selection over the game screen; the player closes it.
  reward::SDKUIManager::Instance().DestroyView(reward::ExtendsSceneType::OnlineShopGiftSelection);
  program.Settle(10);

  reward::QnEntrance* scratch = Entrance(SceneType::ScratchCard);
  reward::QnEntrance* slot = Entrance(SceneType::Slot);
  reward::QnEntrance* wheel = Entrance(SceneType::Turntable);
  ASSERT_NE(scratch, nullptr);
  ASSERT_NE(slot, nullptr);
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(scratch->gameObject().activeInHierarchy());
  EXPECT_TRUE(slot->gameObject().activeInHierarchy());
  EXPECT_FALSE(wheel->gameObject().activeSelf()) << "the wheel has no switch of its own";
  apptest::StandinProgram::Keep("BG_MINIGAMES_BAR_SHOT");

  // The scratch card: the entrance (under the first-time guide's mask, so its button is pressed
  // directly), the video button, then a finger across the cover.
  scratch->GetComponent<platform::Button>()->onClick.Invoke();
  program.Settle();
  platform::GameObject* card = reward::SDKUIManager::Instance().GetView(SceneType::ScratchCard);
  ASSERT_NE(card, nullptr);
  auto* view = card->GetComponent<reward::cashout::QnScratcherView>();
  apptest::StandinProgram::Keep("BG_SCRATCH_LOCKED_SHOT");
  Tap(program, ScreenOf(*card->transform().Find("Panel/LockView/VideoBtn")));
  program.Settle();
  reward::cashout::EraseMask* cover = view->currentCard->scratchers.Get();
  ASSERT_FALSE(cover->isLock) << "the simulated advertisement unlocked the card";
  Drag(program, cover->transform(), {-220, 0, 0}, {220, 0, 0}, 30);
  ASSERT_TRUE(cover->isStartEraser);
  for (int x = -200; x <= 200; x += 50) {
    const int px = x + cover->mWidth / 2;
    EXPECT_EQ(cover->MyTex->GetPixel(px, cover->mHeight / 2).a, 0) << x;
  }
  EXPECT_EQ(cover->MyTex->GetPixel(5, 5).a, 255);
  program.session.engine.Step(2);
  const platform::Texture rubbed = apptest::StandinProgram::Shot("BG_SCRATCH_RUBBED_SHOT");
  // Where the finger went the screen shows the card's symbols, not the cover.
  const platform::Vector2 onPath = ScreenOf(cover->transform(), {-150, 0, 0});
  const platform::Vector2 offPath = ScreenOf(cover->transform(), {-150, 130, 0});
  const auto pixelAt = [&rubbed](platform::Vector2 p) {
    return rubbed.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_NE(pixelAt(onPath), pixelAt(offPath));

  // Rows across the whole cover until it reveals (the screen closes itself a second later).
  platform::Ref<reward::cashout::EraseMask> alive(cover);
  for (float y : {-120.0f, -40.0f, 40.0f, 120.0f}) {
    if (!alive || alive->isEndEraser) break;
    Drag(program, alive->transform(), {-250, y, 0}, {250, y, 0}, 30);
  }
  ASSERT_TRUE(alive);
  EXPECT_TRUE(alive->isEndEraser);
  EXPECT_GE(alive->curFate, 70);
  EXPECT_FALSE(alive->gameObject().activeSelf());
  // The pay-out asks the stand-in a second after the reveal; its answer opens the pop-up.
  const auto paid = [] {
    return reward::SDKUIManager::Instance().GetCommonView(reward::SceneCommonType::RewardView) != nullptr;
  };
  program.SettleUntil(paid);
  program.Settle(30);
  EXPECT_NE(reward::SDKUIManager::Instance().GetCommonView(reward::SceneCommonType::RewardView), nullptr)
      << "the revealed card pays through the reward pop-up";
  EXPECT_EQ(reward::cashout::ScratchCardModel::Instance().currentLevel(), 1);
  apptest::StandinProgram::Keep("BG_SCRATCH_PAID_SHOT");
  EXPECT_EQ(reward::SDKUIManager::Instance().GetView(SceneType::ScratchCard), nullptr)
      << "one card per opening by the built-in pacing";
  reward::SDKUIManager::Instance().DestroyView(reward::SceneCommonType::RewardView);
  program.session.engine.Step(5);

  // The slot: the entrance, then a spin.
  slot->GetComponent<platform::Button>()->onClick.Invoke();
  program.Settle();
  platform::GameObject* machine = reward::SDKUIManager::Instance().GetView(SceneType::Slot);
  ASSERT_NE(machine, nullptr);
  apptest::StandinProgram::Keep("BG_SLOT_SHOT");
  Tap(program, ScreenOf(*machine->transform().Find("Panel/PlayBtn")));
  program.session.engine.Step(120);
  apptest::StandinProgram::Keep("BG_SLOT_SPIN_SHOT");
  program.session.engine.Step(300);
  program.SettleUntil(paid);
  EXPECT_NE(reward::SDKUIManager::Instance().GetCommonView(reward::SceneCommonType::RewardView), nullptr);
  EXPECT_EQ(reward::cashout::SlotModel::Instance().currentLevel(), 1);
  apptest::StandinProgram::Keep("BG_SLOT_PAID_SHOT");
}

// The wheel and the sign-in cannot be opened by a player; opened directly over a configuration
// set here, their screens lay out on the shipped templates.
TEST(MiniGamesViews, TheWheelAndTheSignInScreensLayOutWhenOpenedDirectly) {
  apptest::StandinProgram program;
  ASSERT_TRUE(program.session.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  std::vector<reward::OvAward> awards;
  for (int i = 0; i < 8; ++i) {
    reward::OvAward a;
    a.sysCode = "COIN";
    a.amount = 50.0 * (i + 1);
    awards.push_back(a);
  }
  reward::cashout::TurntableModel::Instance().config.awards = awards;
  reward::SDKUIManager::Instance().ShowView(SceneType::Turntable);
  program.session.engine.Step(30);
  platform::GameObject* wheel = reward::SDKUIManager::Instance().GetView(SceneType::Turntable);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->GetComponent<reward::cashout::QnTurntableView>()->items.size(), 8u);
  apptest::StandinProgram::Keep("BG_WHEEL_SHOT");
  reward::SDKUIManager::Instance().DestroyView(SceneType::Turntable);

  awards.resize(7);
  reward::cashout::SignInModel::Instance().config = {3, 0, awards};
  reward::SDKUIManager::Instance().ShowView(SceneType::SignIn);
  program.session.engine.Step(30);
  platform::GameObject* calendar = reward::SDKUIManager::Instance().GetView(SceneType::SignIn);
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(apptest::StandinProgram::TextOf(calendar, "Panel/Days/Day4/dayText"), "Day 4");
  apptest::StandinProgram::Keep("BG_SIGN_IN_SHOT");
}

}  // namespace
