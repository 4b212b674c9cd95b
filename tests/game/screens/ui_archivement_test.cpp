/*
 * Runs the points counter as the game does: points are stored in PlayerData, a counter is made
 * from its template, and frames are stepped by hand. An addition moves the bar at a fixed speed,
 * reaching a box plays its effects, and after a delay the counter asks for a reward. The request
 * lands in `bridge->rewards`, where the test calls it to give the answer that claims the box.
 * PlayerData outlives a counter, so points must be stored before creation, which reads them and
 * decides which boxes count as taken.
 */
#include "game/screens/ui_archivement.h"

#include <gtest/gtest.h>

#include "frame/lattix/frame_wait_tool.h"
#include "game/board/bubble.h"
#include "game/screens/flow_fixture.h"
#include "platform/anim/particle_system.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/graphic.h"

namespace {

using game::PlayerData;
using game::UIArchivement;

constexpr const char* kPiece = "screens/parts/Archivement";

class ArchivementTest : public flowtest::FlowTest {
 protected:
  // `linkGlue` goes straight to the base fixture; the unlinked subclass passes false to run the
  // counter without anyone to answer reward requests.
  explicit ArchivementTest(bool linkGlue = true) : FlowTest(linkGlue) {}
  // A counter made from the template piece with `points` stored, as the game screen makes it.
  UIArchivement& Make(int points) {
    // Stored before the template is instantiated, because creation itself reduces the points and
    // settles the claimed boxes.
    PlayerData::I().SetAchieveStep(points);
    const platform::GameObject* tmpl = platform::Resources::LoadTemplate(kPiece);
    EXPECT_NE(tmpl, nullptr);
    platform::GameObject* go = platform::Instantiate(*tmpl, &uiRoot->transform());
    auto* c = go->GetComponent<UIArchivement>();
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(UIArchivement::I(), c);
    return *c;
  }
  static float Fill(UIArchivement& c) { return c.fill.Get()->fillAmount; }
  static const platform::Sprite* SpriteOf(const platform::Ref<platform::Image>& i) {
    return i.Get()->sprite().get();
  }
  std::vector<bool> Claimed(UIArchivement& c) {
    return {c.Claimed(0), c.Claimed(1), c.Claimed(2), c.Claimed(3)};
  }
  // Reads the state off the pictures: a box counts as open when its image holds the very sprite
  // object in `boxOpenedSprite`.
  std::vector<bool> Opened(UIArchivement& c) {
    std::vector<bool> out;
    for (auto* img : {&c.image0, &c.image1, &c.image2, &c.image3})
      out.push_back(SpriteOf(*img) == c.boxOpenedSprite.get());
    return out;
  }
  int points() const { return PlayerData::I().AchieveStep(); }
  // Pops a group of two touching bubbles on the board, as a tap does.
  void PopAPair() {
    game::Bubble* pair[2] = {};
    for (int i = 0; i < 2; ++i) {
      platform::GameObject* go = platform::GameObject::Create("b" + std::to_string(i));
      // Centres 0.6 apart with radii of 0.35 each overlap by 0.1, so the two colliders touch;
      // gravity is off to keep them there.
      go->transform().SetPosition({0.6f * static_cast<float>(i), 0, 0});
      go->AddComponent<platform::Rigidbody2D>()->SetGravityScale(0);
      go->AddComponent<platform::CircleCollider2D>()->SetRadius(0.35f);
      pair[i] = go->AddComponent<game::Bubble>();
      pair[i]->id = 2;
      pair[i]->checkrotateDistance = 0.4f;
    }
    Step();
    gm->canTap = true;
    pair[0]->Pop();
    // The neighbour must be marked within the same Pop call, with no frame in between. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(pair[1]->popping);
  }
};

class UnlinkedArchivementTest : public ArchivementTest {
 protected:
  UnlinkedArchivementTest() : ArchivementTest(false) {}
};

struct InitCase {
  int stored, points;
  std::vector<bool> opened;
};

TEST_F(ArchivementTest, CreationBringsThePointsBelowOneHundredAndOpensTheBoxesTheyReach) {
  // Full hundreds are dropped: 130 becomes 30, which is past 25 and opens box 0, and 275 becomes
  // 75, which opens three. Box 3 would need 100, but that turns into 0, so no stored value here
  // opens it. A negative value is kept, while the bar shows 0 for it.
  const std::vector<InitCase> cases = {
      {0, 0, {false, false, false, false}},  {24, 24, {false, false, false, false}},
      {25, 25, {true, false, false, false}}, {130, 30, {true, false, false, false}},
      {99, 99, {true, true, true, false}},   {100, 0, {false, false, false, false}},
      {275, 75, {true, true, true, false}},  {-10, -10, {false, false, false, false}},
  };
  for (const InitCase& c : cases) {
    SCOPED_TRACE(c.stored);
    UIArchivement& a = Make(c.stored);
    EXPECT_EQ(points(), c.points);
    EXPECT_FLOAT_EQ(Fill(a), std::max(c.points, 0) / 100.0f);
    EXPECT_EQ(Opened(a), c.opened);
    EXPECT_EQ(Claimed(a), c.opened);
    EXPECT_NE(a.boxSprite, nullptr);
    // box 3 got the cash sprite first, then the closed one like the others
    EXPECT_EQ(SpriteOf(a.image3), a.boxSprite.get());
    // Removed at once, so the next case's counter is the only one when Make compares it with
    // `I()`.
    platform::DestroyImmediate(&a.gameObject());
  }
  for (const auto& r : logs.Records()) {
    EXPECT_NE(r.type, platform::LogType::Error) << r.message;
    EXPECT_NE(r.type, platform::LogType::Warning) << r.message;
  }
}

// `reported` is the number of boxes the reward layer says were taken, at 25 points each; `points`
// is what must be stored after that answer.
struct DataCase {
  const char* name;
  int stored;
  int reported;
  int points;
};

TEST_F(ArchivementTest, TheRewardLayersCountSeedsOnlyAnEmptyBar) {
  const std::vector<DataCase> cases = {
      {"fresh install, 2 boxes taken", 0, 2, 50},
      {"fresh install, none taken", 0, 0, 0},
      {"local points win", 10, 3, 10},
      {"request failed", 40, 0, 40},
  };
  for (const DataCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied so that index 0 below is the request of this case's counter.
    bridge->achieveData.clear();
    UIArchivement& a = Make(c.stored);
    Step();
    ASSERT_EQ(bridge->achieveData.size(), 1u);
    bridge->achieveData[0](c.reported);
    EXPECT_EQ(points(), c.points);
    EXPECT_FLOAT_EQ(Fill(a), c.points / 100.0f);
    EXPECT_EQ(a.Claimed(0), c.points >= 25);
    EXPECT_EQ(a.Claimed(1), c.points >= 50);
    EXPECT_EQ(a.Claimed(2), c.points >= 75);
    platform::DestroyImmediate(&a.gameObject());
  }
}

TEST_F(ArchivementTest, ReachingABoxGlidesPlaysItsEffectsAndAsksForTheRewardAfterTheDelay) {
  UIArchivement& a = Make(24);
  Step();
  EXPECT_FLOAT_EQ(Fill(a), 0.24f);
  // Taken before the addition, because the reward delay is measured from the pop and not from the
  // bar's arrival.
  const std::int64_t pop = platform::Time::frameCount();
  a.Add(1);
  EXPECT_EQ(points(), 25);
  const int glide = StepUntil([&] { return !a.ps0.Get()->isStopped(); }, 30);
  EXPECT_NEAR(glide, 3, 1);  // 0.01 at 0.2 a second
  // One frame moves the bar by 0.2 / 60, about 0.0033, so the tolerance allows for stopping one
  // frame past the target.
  EXPECT_NEAR(Fill(a), 0.25f, 0.004f);
  EXPECT_TRUE(Playing("audio/box"));
  EXPECT_TRUE(a.ps1.Get()->isStopped());
  EXPECT_EQ(a.Target(), 0.0f);
  const float stopped = Fill(a);
  Step(5);
  EXPECT_EQ(Fill(a), stopped);  // the bar waits for the next addition

  ASSERT_GE(StepUntil([&] { return !bridge->rewardFrames.empty(); }, 120), 0);
  EXPECT_NEAR(static_cast<double>(bridge->rewardFrames[0] - pop), 73.0, 2.0);  // 1.2 s and a frame
  EXPECT_EQ(a.CurrentBox(), 0);
  EXPECT_FALSE(a.Full());
  // The picture opens before the reward is granted; the claim waits for the answer.
  EXPECT_TRUE(Opened(a)[0]);
  EXPECT_FALSE(a.Claimed(0));
  bridge->rewards[0]();
  EXPECT_TRUE(a.Claimed(0));
  Step(120);
  EXPECT_EQ(bridge->rewards.size(), 1u);
}

TEST_F(ArchivementTest, PopsWhileARewardIsOutstandingAskOnceAndEachAnswerClaimsItsOwnBox) {
  UIArchivement& a = Make(24);
  Step();
  a.Add(1);
  Step(30);
  // Made while the first pop's delay still runs. Its own delay ends about 73 frames later, well
  // inside the 120 frames stepped after the first request, so a duplicate would show.
  a.Add(1);
  ASSERT_GE(StepUntil([&] { return bridge->rewards.size() == 1; }, 120), 0);
  Step(120);
  EXPECT_EQ(bridge->rewards.size(), 1u) << "a box asked for is not asked for again";
  EXPECT_TRUE(a.Pending(0));

  // The next box is reached before the first answer: it is asked for on its own.
  a.Add(24);  // 50 points
  ASSERT_GE(StepUntil([&] { return bridge->rewards.size() == 2; }, 120), 0);
  EXPECT_EQ(a.CurrentBox(), 1);
  // Box 1 is the current one by now, so an answer that looked up the current box would claim the
  // wrong one.
  bridge->rewards[0]();
  EXPECT_TRUE(a.Claimed(0)) << "the first answer claims the box it was asked for";
  EXPECT_FALSE(a.Claimed(1));
  EXPECT_FALSE(a.Pending(0));
  bridge->rewards[1]();
  EXPECT_TRUE(a.Claimed(1));
  // once claimed, a further pop asks for nothing
  a.Add(1);
  Step(120);
  EXPECT_EQ(bridge->rewards.size(), 2u);

  // The effect entry points leave the counter alone.
  a.TestPlayParticle(true, 1);
  a.RefreshUI(true);
  a.PlayParticle();
  EXPECT_EQ(points(), 51);
  EXPECT_TRUE(a.Claimed(0) && a.Claimed(1) && !a.Claimed(2));
}

TEST_F(ArchivementTest, AnAnswerForAGoneCounterClaimsNothingOnTheNewOne) {
  UIArchivement& first = Make(24);
  Step();
  first.Add(1);
  ASSERT_GE(StepUntil([&] { return bridge->rewards.size() == 1; }, 120), 0);
  platform::DestroyImmediate(&first.gameObject());
  // With 25 still stored, the new counter would claim box 0 on creation and the last check could
  // not tell who claimed it.
  PlayerData::I().SetAchieveStep(0);
  const platform::GameObject* tmpl = platform::Resources::LoadTemplate(kPiece);
  auto* second = platform::Instantiate(*tmpl, &uiRoot->transform())->GetComponent<UIArchivement>();
  // Set directly, not through Add: box 0 is now within reach of the points, yet no request of the
  // new counter is under way.
  PlayerData::I().SetAchieveStep(25);
  bridge->rewards[0]();
  EXPECT_FALSE(second->Claimed(0));
}

TEST_F(UnlinkedArchivementTest, WithoutTheRewardGlueTheCycleStandsAndTheBoxStillCountsAsTaken) {
  UIArchivement& a = Make(0);
  Step();
  EXPECT_EQ(points(), 0);
  a.Add(25);
  // Long enough for the glide, 0.25 at 0.2 a second or 75 frames, and for the reward delay of
  // about 73.
  Step(100);
  EXPECT_TRUE(a.Claimed(0));
  EXPECT_FALSE(a.Claimed(1));
}

TEST_F(ArchivementTest, DeductLowersThePointsButNeverTheBar) {
  UIArchivement& a = Make(40);
  Step();
  a.Deduct(20);
  EXPECT_EQ(points(), 20);
  Step(10);
  EXPECT_FLOAT_EQ(Fill(a), 0.4f);
  a.Add(1);  // 21 points: the bar is already past them
  Step(30);
  EXPECT_FLOAT_EQ(Fill(a), 0.4f);
  EXPECT_TRUE(bridge->rewards.empty());
  a.Add(10);                 // 31, still behind the bar
  // Adds 10, which takes the points past the bar's 40, so the bar moves again, by 0.01.
  a.AddArchieveAfterPass();  // 41
  EXPECT_EQ(points(), 41);
  Step(30);
  EXPECT_NEAR(Fill(a), 0.41f, 0.004f);
}

TEST_F(ArchivementTest, TheLastBoxFillsTheCycleAndTheResetStartsANewOne) {
  UIArchivement& a = Make(99);
  Step();
  a.Add(1);
  // Add leaves the points at 100 instead of wrapping them, so the fourth box can be reached; the
  // glide of 0.01 needs about 3 frames.
  EXPECT_GE(StepUntil([&] { return !a.ps3.Get()->isStopped(); }, 10), 0);
  ASSERT_GE(StepUntil([&] { return !bridge->rewards.empty(); }, 200), 0);
  EXPECT_EQ(a.CurrentBox(), 3);
  EXPECT_TRUE(a.Full());
  EXPECT_NE(SpriteOf(a.image3), a.boxOpenedSprite.get());
  bridge->rewards[0]();
  EXPECT_TRUE(a.Claimed(3));
  EXPECT_FLOAT_EQ(Fill(a), 1.0f);

  a.Add(2);  // 102 points
  // The checks below run before any Step, so the routine must do its reset in its first stretch:
  // 102 loses one hundred and the bar drops to 0.
  platform::StartTask(frame::FrameWaitTool::I(), a.RestartStep());
  EXPECT_EQ(points(), 2);
  EXPECT_EQ(Fill(a), 0.0f);
  EXPECT_EQ(Claimed(a), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(Opened(a), (std::vector<bool>{false, false, false, false}));
  Step(30);
  EXPECT_NEAR(Fill(a), 0.02f, 0.004f);  // the fill routine set the bar moving again
  Step(120);
  EXPECT_EQ(bridge->rewards.size(), 1u);
}

TEST_F(ArchivementTest, PopsReachTheCounterAndRoutinesActOnTheNewestCounter) {
  PopAPair();  // no counter yet: nothing, no crash
  EXPECT_EQ(points(), 0);
  UIArchivement& first = Make(24);
  PopAPair();
  EXPECT_EQ(points(), 25);
  // the game screen is rebuilt before the reward routine runs
  platform::DestroyImmediate(&first.gameObject());
  PlayerData::I().SetAchieveStep(25);
  const platform::GameObject* tmpl = platform::Resources::LoadTemplate(kPiece);
  auto* second = platform::Instantiate(*tmpl, &uiRoot->transform())->GetComponent<UIArchivement>();
  EXPECT_TRUE(second->Claimed(0));  // the new counter counts it as taken
  // Outlasts the delay begun by the destroyed counter. Box 0 is already claimed on the new one, so
  // no request may follow.
  Step(120);
  EXPECT_TRUE(bridge->rewards.empty());
}

}  // namespace
