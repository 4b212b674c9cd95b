#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/net/net_utils.h"
#include "minigames_fixture.h"
#include "platform/anim/particle_system.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/graphic.h"
#include "reward/cashout/qn_sign_in_view.h"
#include "reward/cashout/qn_turntable_view.h"
#include "reward/cashout/sign_in_model.h"
#include "reward/cashout/turntable_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/ports.h"

namespace {

using reward::SceneType;
using reward::cashout::QnSignInView;
using reward::cashout::QnTurntableItem;
using reward::cashout::QnTurntablePointer;
using reward::cashout::QnTurntableView;
using reward::cashout::SignInModel;
using reward::cashout::TurntableModel;

std::vector<reward::OvAward> Awards(int n) {
  std::vector<reward::OvAward> awards;
  for (int i = 0; i < n; ++i) {
    reward::OvAward a;
    a.id = std::to_string(i + 1);
    a.sysCode = "COIN";
    a.amount = 100 * (i + 1);
    awards.push_back(a);
  }
  return awards;
}

class WheelSignInTest : public minigametest::MiniGamesTest {};

TEST_F(WheelSignInTest, EveryOpeningOfTheWheelAndTheSignInIsRefused) {
  TurntableModel::Instance().Show(Listener("wheel"));
  reward::ports::TurntableModelShow(Listener("wheel port"));
  reward::ports::TurntableShow();
  SignInModel::Instance().Show(Listener("sign"));
  SignInModel::Instance().AutoShow(Listener("sign auto"));
  reward::ports::SignInModelAutoShow(Listener("sign port"));
  reward::ports::SignInAutoShow();
  Answered();
  for (const char* tag : {"wheel", "wheel port", "sign", "sign auto", "sign port"})
    EXPECT_NE(std::find(trace.begin(), trace.end(), std::string(tag) + " OnFail scene unavailable"),
              trace.end())
        << tag;
  EXPECT_EQ(View(SceneType::Turntable), nullptr);
  EXPECT_EQ(View(SceneType::SignIn), nullptr);
  EXPECT_TRUE(TurntableModel::Instance().config.awards.empty());
  // The requests answer nothing but a failure, and a finished game reaches nobody.
  std::vector<std::string> calls;
  TurntableModel::Instance().ReqStar([&] { calls.push_back("ok"); }, [&] { calls.push_back("fail"); });
  SignInModel::Instance().ReqStar([&] { calls.push_back("ok"); }, [&] { calls.push_back("fail"); });
  TurntableModel::Instance().ReqFinished([&] { calls.push_back("ok"); }, [&] { calls.push_back("fail"); });
  SignInModel::Instance().ReqFinished([&] { calls.push_back("ok"); }, [&] { calls.push_back("fail"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"fail", "fail"}));
  EXPECT_TRUE(backend->Requests().empty() || backend->RequestsTo("/main/sdk/enter/config").empty());
}

TEST_F(WheelSignInTest, TheWheelLaysOutOneSectorPerAwardRoundTheCircle) {
  struct Case {
    int awards;
    float fill, angle, iconScale;
  };
  for (const Case& c : std::vector<Case>{{8, 0.125f, 45, 0.75f}, {6, 1 / 6.0f, 60, 1}, {4, 0.25f, 90, 1}}) {
    TurntableModel::Instance().config.awards = Awards(c.awards);
    Manager().ShowView(SceneType::Turntable);
    Step(2);
    auto* view = ViewOf<QnTurntableView>(SceneType::Turntable);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->items.size(), static_cast<std::size_t>(c.awards));
    for (int i = 0; i < c.awards; ++i) {
      QnTurntableItem* item = view->items[static_cast<std::size_t>(i)].Get();
      EXPECT_FLOAT_EQ(item->bgImage->fillAmount, c.fill);
      EXPECT_FLOAT_EQ(item->transform().localEulerAngles().z, (i + 0.5f) * c.angle) << i;
      // -half a sector, read back in [0, 360).
      EXPECT_FLOAT_EQ(item->containerTrans->localEulerAngles().z, 360 - 0.5f * c.angle);
      EXPECT_FLOAT_EQ(item->iconImage->transform().localScale().x, c.iconScale);
      EXPECT_FLOAT_EQ(item->awardText->transform().localScale().x, c.iconScale);
      const bool odd = i % 2 == 1;
      EXPECT_EQ(item->bgImage->color, odd ? item->yColor : item->xColor) << i;
      EXPECT_EQ(item->awardText->color,
                odd ? platform::Color(1, 1, 1, 1) : platform::Color(1, 0.92f, 0.016f, 1));
      // The amount texts lie above every sector.
      EXPECT_EQ(item->awardText->transform().parent(), view->textParent.Get());
      // Each new sector lies beneath the earlier ones.
      EXPECT_EQ(item->transform().GetSiblingIndex(), c.awards - 1 - i);
    }
    EXPECT_EQ(view->items[0]->xColor, frame::NetUtils::HexToColor(QnTurntableItem::kXColor));
    Manager().DestroyView(SceneType::Turntable);
    Step(2);
  }
}

TEST_F(WheelSignInTest, ARewardedWheelSpinLocksTheScreenForAGameThatNeverStarts) {
  TurntableModel::Instance().config.awards = Awards(8);
  Manager().ShowView(SceneType::Turntable);
  Step(2);
  auto* view = ViewOf<QnTurntableView>(SceneType::Turntable);
  ASSERT_NE(view, nullptr);
  Click(SceneType::Turntable, "Panel/PlayBtn");
  ASSERT_EQ(ads->answers.size(), 1u);
  Answer(0, {"loadShow", "close"});
  EXPECT_FALSE(view->isLockView);
  Click(SceneType::Turntable, "Panel/PlayBtn");
  Answer(1, {"loadShow", "rewardFinish", "close"});
  EXPECT_TRUE(view->isLockView);
  Click(SceneType::Turntable, "Panel/BackBtn");
  Step(2);
  EXPECT_NE(View(SceneType::Turntable), nullptr);
}

TEST_F(WheelSignInTest, ThePointerTicksOnAContactWithAPegOnly) {
  struct Case {
    std::string name;
    bool ticks;
  };
  for (const Case& c :
       std::vector<Case>{{std::string(QnTurntablePointer::kTickName), true}, {"Sector", false}}) {
    platform::GameObject* pointerGo = platform::GameObject::Create("Pointer");
    auto* body = pointerGo->AddComponent<platform::Rigidbody2D>();
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    auto* collider = pointerGo->AddComponent<platform::CircleCollider2D>();
    collider->SetRadius(0.2f);
    collider->SetIsTrigger(true);
    platform::GameObject* sparkGo = platform::GameObject::Create("Spark", &pointerGo->transform());
    auto* spark = sparkGo->AddComponent<platform::ParticleSystem>();
    spark->playOnAwake = false;
    spark->loop = true;
    spark->Stop();
    auto* pointer = pointerGo->AddComponent<QnTurntablePointer>();
    pointer->pointerParticle = spark;

    platform::GameObject* peg = platform::GameObject::Create(c.name);
    peg->transform().SetPosition({3, 0, 0});
    auto* pegBody = peg->AddComponent<platform::Rigidbody2D>();
    pegBody->SetGravityScale(0);
    peg->AddComponent<platform::CircleCollider2D>()->SetRadius(0.2f);
    Step(2);
    peg->transform().SetPosition({0.1f, 0, 0});
    Step(6);
    EXPECT_EQ(spark->isPlaying(), c.ticks) << c.name;
    EXPECT_NEAR(pointerGo->transform().localEulerAngles().z, c.ticks ? 20 : 0, c.ticks ? 6 : 0.01) << c.name;
    Seconds(0.5);
    EXPECT_NEAR(pointerGo->transform().localEulerAngles().z, 0, 0.01);
    platform::Destroy(pointerGo);
    platform::Destroy(peg);
    Step(2);
  }
}

TEST_F(WheelSignInTest, TheCalendarMarksEarlierAndClaimedDaysAndGlowsOnTodayWhileItIsOpen) {
  struct Case {
    int currentDay, checkedToday;
    int doneCells;  // cells 1 .. doneCells masked and ticked
    int glowing;    // the glowing cell, 0 for none
    bool claimButton;
  };
  for (const Case& c :
       std::vector<Case>{{3, 0, 3, 4, true}, {3, 1, 4, 0, false}, {7, 0, 7, 0, false}, {0, 0, 0, 1, true}}) {
    SignInModel::Instance().config = {c.currentDay, c.checkedToday, Awards(7)};
    Manager().ShowView(SceneType::SignIn);
    Step(2);
    ASSERT_NE(View(SceneType::SignIn), nullptr);
    const std::string tag = std::to_string(c.currentDay) + "/" + std::to_string(c.checkedToday);
    for (int d = 1; d <= 7; ++d) {
      const std::string cell = "Panel/Days/Day" + std::to_string(d) + "/";
      EXPECT_EQ(ActiveAt(SceneType::SignIn, cell + "mask"), d <= c.doneCells) << tag << " day " << d;
      EXPECT_EQ(ActiveAt(SceneType::SignIn, cell + "signedIcon"), d <= c.doneCells) << tag << " day " << d;
      EXPECT_EQ(ActiveAt(SceneType::SignIn, cell + "signEffect"), d == c.glowing) << tag << " day " << d;
      EXPECT_FALSE(ActiveAt(SceneType::SignIn, cell + "videoTag"));
      EXPECT_EQ(TextIn(SceneType::SignIn, cell + "dayText"), "Day " + std::to_string(d));
      EXPECT_EQ(TextIn(SceneType::SignIn, cell + "amoutText"),
                reward::DoubleExtensions::ToCurrencyString(100.0 * d, true));
    }
    EXPECT_EQ(ActiveAt(SceneType::SignIn, "Panel/GetBtn"), c.claimButton) << tag;
    Manager().DestroyView(SceneType::SignIn);
    Step(2);
  }
}

TEST_F(WheelSignInTest, AClaimOfAClaimedDayToastsAndAnOpenDayLocksTheCalendar) {
  SignInModel::Instance().config = {2, 1, Awards(7)};
  // What an accepted Show would have set before opening the screen.
  SignInModel::Instance().sceneType = SceneType::SignIn;
  Manager().ShowView(SceneType::SignIn);
  Step(2);
  auto* view = ViewOf<QnSignInView>(SceneType::SignIn);
  ASSERT_NE(view, nullptr);
  view->GetReward();
  Step(2);
  EXPECT_EQ(Toast(), std::string(QnSignInView::kClaimedToast));
  EXPECT_FALSE(view->isLockView);
  SignInModel::Instance().config.checkedToday = 0;
  view->GetReward();
  EXPECT_TRUE(view->isLockView);
  Click(SceneType::SignIn, "Panel/CloseBtn");
  Step(2);
  EXPECT_NE(View(SceneType::SignIn), nullptr);
  const std::vector<std::string> days = ReportValues("spin_click", "sign_check_day");
  EXPECT_EQ(days, (std::vector<std::string>{"2", "2"}));
}

}  // namespace
