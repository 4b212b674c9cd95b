/*
 * Tests a bubble's life on the board: the search for its group, the choice of a tier, the tap, the
 * delayed removals, and the explosions, scores and messages that follow. The fixture wakes a game
 * manager with detached templates, adds an idle game screen that holds the tiers and the bubble
 * list, and listens on the message bus. Bubbles are real physics bodies, so tests step a frame
 * after placing them and before popping one. Pop marks the group and takes it off the screen's
 * list at once, while the objects go one by one over later frames. Those delays are checked by
 * counting steps of 1/60 s.
 */
#include "game/board/bubble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "game/screens/player_data.h"
#include "game/screens/ui_archivement.h"
#include "platform/core/engine.h"
#include "platform/data/resources.h"
#include "platform/media/haptics.h"
#include "platform/platform.h"
#include "platform/render/render.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

using game::Bubble;
using game::BubbleEffect;
using namespace platform;

namespace {

constexpr float kCanvasScale = 10.0f / 1920.0f;  // a camera canvas's world scale
// Twice the collider radius of 63 that AddLoose sets, so neighbours in a row just touch.
constexpr float kStep = 126.0f;                  // touching bubbles, in canvas units

// The group score and banner keep their defaults; a test that needs a banner sets it on the
// screen's tier.
BubbleEffect Tier(int minCount, bool canPop = true) {
  BubbleEffect e;
  e.tierName = "t" + std::to_string(minCount);
  e.minCount = minCount;
  e.canPop = canPop;
  return e;
}

// Member templates must outlive the bubbles and pools that point at them. They are freed after the
// destructor body and before the base fixture is torn down.
class BubbleTest : public boardtest::BoardTest {
 protected:
  BubbleTest() {
    // The recorder is owned by the haptics slot; the raw pointer kept beside it is good until the
    // destructor puts the previous backend back.
    previousHaptics = SetCurrentHaptics(std::make_unique<RecordingHaptics>());
    haptics = static_cast<RecordingHaptics*>(&CurrentHaptics());
    explosionTmpl = GameObject::CreateDetached("Explosion");
    bombTmpl = GameObject::CreateDetached("BubbleBomb");
    scoreTmpl = GameObject::CreateDetached("Score", true);
    scoreTmpl->AddComponent<Text>();
    // The templates are assigned while the manager is still inactive, so they are in place when it
    // wakes.
    gm = MakeManager([this](game::GameManager& m) {
      m.bubbleBomb = bombTmpl.get();
      m.scoreText = Ref<const GameObject>(scoreTmpl.get());
    });
    gm->canTap = true;
    board = GameObject::Create("Board");
    board->transform().SetLocalScale({kCanvasScale, kCanvasScale, 1});
    screen = MakeIdleScreen();
    // Ordered by rising minCount, as the tier search expects. The first tier does not pop, so
    // tests that tap a lone bubble successfully switch its canPop on.
    screen->bubbleEffects = {Tier(1, false), Tier(2), Tier(5), Tier(8)};
    // Far from the board, so that score popups fly their full second.
    screen->scorePosition->SetPosition({1000, 1000, 0});
    counter = GameObject::Create("Achievement")->AddComponent<game::UIArchivement>();
    listener = GameObject::Create("listener");
    // Each listener logs its own key, so `sent` holds both which messages came and in what order.
    for (std::string_view key : {game::kCollectPopMessage, game::kMinerPopMessage, game::kBankPopMessage}) {
      std::string k(key);
      frame::NamedMessageBus::Register(
          key,
          frame::EventHandle::Closure(*listener, k, std::function<void()>([this, k] { sent.push_back(k); })));
    }
    frame::NamedMessageBus::Register(
        game::kBubbleHitMessage,
        frame::EventHandle::Closure(*listener, "hit",
                                    std::function<void(Vector3, bool)>([this](Vector3 p, bool f) {
                                      sent.push_back(std::string(game::kBubbleHitMessage));
                                      hitPos = p;
                                      hitFlag = f;
                                    })));
  }
  ~BubbleTest() override {
    // Removes the remaining bubbles while the recording backend and the templates still exist,
    // since destroying a bubble can set off its explosion.
    DestroyImmediate(board);
    SetCurrentHaptics(std::move(previousHaptics));
  }

  // The reward glue's answer to each pop and the collect block's state, through their hooks.
  void LinkGlue() {
    // Both hooks read the fixture's fields when called, so a test can change the guide answer or
    // the collecting state after linking. Tests that skip LinkGlue run with these hooks unset by
    // the fixture.
    game::ports::OnHit.Set([this](std::int32_t finish) {
      hits.push_back(finish);
      return guideAnswer;
    });
    game::ports::Collecting.Set([this] { return collecting; });
  }
  // The bubbles are the screen's, as the screen's own board gives them.
  Bubble* Add(int id, float col, float row = 0) {
    // Group removal and the next check work through the screen's list, so a bubble made with
    // AddLoose alone would not show up in it.
    Bubble* b = AddLoose(id, col, row);
    screen->bubbles.emplace_back(b);
    return b;
  }
  bool OnScreen(const Bubble* b) const {
    for (const auto& r : screen->bubbles)
      if (r.Get() == b) return true;
    return false;
  }
  // The points of the score popups in flight.
  static std::vector<std::int32_t> Popups() {
    std::vector<std::int32_t> out;
    for (auto* s : FindObjectsOfType<game::ScoreItem>(true)) out.push_back(s->remain);
    return out;
  }
  static int Achieved() { return game::PlayerData::I().AchieveStep(); }

  Bubble* AddLoose(int id, float col, float row = 0) {
    // The running count gives each bubble its own name, which the failure messages print.
    GameObject* go = GameObject::Create("b" + std::to_string(count++), &board->transform());
    // Rows of a hexagonal heap: odd rows sit half a step to the side.
    go->transform().SetLocalPosition({col * kStep, row * kStep * std::sqrt(3.0f) / 2, 0});
    // Without gravity the bubbles stay where they are placed, so contacts depend only on the given
    // columns and rows. Half a column aside and one row up is 63 across and about 109.1 up, which
    // is 126 away: touching.
    go->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    go->AddComponent<CircleCollider2D>()->SetRadius(63);
    auto* b = go->AddComponent<Bubble>();
    b->id = id;
    b->explosion = explosionTmpl.get();
    return b;
  }

  // Columns 0 to n - 1 form one connected line, with each bubble touching the next.
  std::vector<Bubble*> Row(int id, int n) {
    std::vector<Bubble*> out;
    for (int i = 0; i < n; ++i) out.push_back(Add(id, static_cast<float>(i)));
    return out;
  }

  // Checks the 25 ms length of each vibration as it counts, so a wrong length fails the calling
  // test too.
  int Vibrations() const {
    int n = 0;
    for (const auto& e : haptics->Events()) {
      if (e.kind == RecordingHaptics::Kind::Vibrate) {
        EXPECT_EQ(e.milliseconds, 25);
        ++n;
      }
    }
    return n;
  }

  std::unique_ptr<HapticsBackend> previousHaptics;
  // Not owned; points at the backend installed by the constructor.
  RecordingHaptics* haptics = nullptr;
  std::unique_ptr<GameObject> explosionTmpl;
  std::unique_ptr<GameObject> bombTmpl;
  std::unique_ptr<GameObject> scoreTmpl;
  game::GameManager* gm = nullptr;
  game::UIGame* screen = nullptr;
  game::UIArchivement* counter = nullptr;
  std::vector<std::int32_t> hits;
  // Returned by the OnHit hook, and expected to come back as the flag of the hit message.
  bool guideAnswer = false;
  // While true, the messages after the first are held back.
  bool collecting = false;
  GameObject* board = nullptr;
  GameObject* listener = nullptr;
  int count = 0;
  std::vector<std::string> sent;
  Vector3 hitPos;
  bool hitFlag = false;
};

TEST_F(BubbleTest, TheSearchFollowsTouchingBubblesOfOneColour) {
  // Red red red blue red on a row, one red over the first two, and a red two rows up.
  std::vector<Bubble*> row = {Add(0, 0), Add(0, 1), Add(0, 2), Add(1, 3), Add(0, 4)};
  // Half a step in on the first odd row, so it touches both row[0] and row[1].
  Bubble* over = Add(0, 0.5f, 1);
  // Two rows above `over`, about 218 units away, so it is the right colour but out of reach.
  Bubble* far = Add(0, 0.5f, 3);
  Step();

  std::vector<Bubble*> group;
  row[0]->CollectConnected(row[0]->transform(), group);
  // Four members show that the start bubble is listed once and not added again when its neighbours
  // find it.
  ASSERT_EQ(group.size(), 4u);  // the start bubble's own collider is found too
  for (Bubble* b : {row[0], row[1], row[2], over}) {
    EXPECT_NE(std::find(group.begin(), group.end(), b), group.end()) << b->name();
  }
  // The same colour, but the blue bubble between breaks the contact.
  EXPECT_EQ(std::find(group.begin(), group.end(), row[4]), group.end());
  EXPECT_EQ(std::find(group.begin(), group.end(), far), group.end());

  group.clear();
  row[3]->CollectConnected(row[3]->transform(), group);
  EXPECT_EQ(group, (std::vector<Bubble*>{row[3]}));

  // A chain is followed through each member, not just around the start.
  std::vector<Bubble*> chain;
  // A zigzag between rows 6 and 7. The last bubble is 2.5 columns, or 315 units, from the first,
  // so it can be reached only by way of the others.
  for (int i = 0; i < 6; ++i)
    chain.push_back(Add(2, 0.5f * static_cast<float>(i), 6.0f + static_cast<float>(i % 2)));
  group.clear();
  chain[0]->CollectConnected(chain[0]->transform(), group);
  EXPECT_EQ(group.size(), 6u);
}

TEST_F(BubbleTest, TiersAreScannedFromTheLastAndGroupsScoreBySize) {
  const std::vector<BubbleEffect> tiers = {Tier(1), Tier(2), Tier(5), Tier(8)};
  struct Case {
    int n;
    int minCount;  // 0: none
  };
  // The pick is the last tier whose minCount the group reaches: 4 stays in the tier of 2, since 5
  // is not reached, and 40 stays in the top tier of 8.
  for (const Case& c : std::vector<Case>{{0, 0}, {1, 1}, {4, 2}, {5, 5}, {6, 5}, {8, 8}, {40, 8}}) {
    SCOPED_TRACE(c.n);
    const BubbleEffect* t = Bubble::PickTier(tiers, c.n);
    if (c.minCount == 0) {
      EXPECT_EQ(t, nullptr);
    } else {
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->minCount, c.minCount);
    }
  }
  EXPECT_EQ(Bubble::PickTier({}, 3), nullptr);
  // The three values fit 5 * n * n + 5: 10 for one bubble, 85 for four and 505 for ten.
  EXPECT_EQ(Bubble::GroupScore(1), 10);
  EXPECT_EQ(Bubble::GroupScore(4), 85);
  EXPECT_EQ(Bubble::GroupScore(10), 505);
}

TEST_F(BubbleTest, APopMarksTheGroupAndDestroysItOneBubbleAfterAnother) {
  std::vector<Bubble*> row = Row(0, 10);
  // Refs turn empty when their object is destroyed, so they can be tested after the raw bubble
  // pointers have gone stale.
  std::vector<Ref<GameObject>> objects;
  for (Bubble* b : row) objects.emplace_back(&b->gameObject());
  Step();

  const float tap = Time::time();
  row[0]->Pop();
  for (Bubble* b : row) {
    EXPECT_TRUE(b->popping);
    // The whole group shares one effect object, which carries the group's score.
    EXPECT_EQ(b->effect, row[0]->effect);
    // The marked bubble is the one destroyed last, and the single score popup comes from it.
    EXPECT_EQ(b->lastOfGroup, b == row.back());
  }
  ASSERT_NE(row[0]->effect, nullptr);
  EXPECT_EQ(row[0]->effect->minCount, 8);
  EXPECT_EQ(row[0]->effect->groupScore, 505);
  // The score was written to a copy of the tier; otherwise one group's score would stay in the
  // screen's shared list.
  EXPECT_EQ(screen->bubbleEffects[3].groupScore, 0);  // the authored tier is untouched
  // Off the list at once, although the objects still exist for the delays below.
  for (Bubble* b : row) EXPECT_FALSE(OnScreen(b)) << b->name();
  EXPECT_NEAR(screen->nextCheck, tap + 2.64f, 1e-4);
  EXPECT_EQ(Achieved(), 1);
  EXPECT_GT(row[0]->body->velocity().x, 0);
  EXPECT_GT(row[0]->body->velocity().y, 0);

  // The tapped bubble goes after 0.04 s, then one every 0.05 s.
  Step(3);
  // Three frames are 0.05 s, past the first removal at 0.04 s and short of the second at 0.09 s.
  EXPECT_FALSE(objects[0]);
  EXPECT_TRUE(objects[1]);
  Step(3);
  EXPECT_FALSE(objects[1]);
  EXPECT_TRUE(objects[2]);
  // The tenth bubble goes at 0.04 + 9 * 0.05 = 0.49 s.
  Step(26);  // 0.533 s: the last went at 0.49 s
  for (const auto& o : objects) EXPECT_FALSE(o);
  // One popup for the group, from its last bubble.
  EXPECT_EQ(Popups(), (std::vector<std::int32_t>{505}));
}

TEST_F(BubbleTest, TapsCountOnlyWhileAllowedAndOncePerBubble) {
  std::vector<Bubble*> row = Row(0, 3);
  Step();
  LinkGlue();
  // A refused tap must leave no trace: no mark, no list change, no next check and no message.
  gm->canTap = false;
  row[1]->Pop();
  EXPECT_FALSE(row[1]->popping);
  EXPECT_EQ(screen->bubbles.size(), 3u);
  EXPECT_EQ(screen->nextCheck, 0);
  EXPECT_TRUE(sent.empty());

  gm->canTap = true;
  row[1]->Pop();
  EXPECT_TRUE(row[1]->popping);
  EXPECT_TRUE(screen->bubbles.empty());
  const float check = screen->nextCheck;
  Step();  // a second pop now would move the check
  row[1]->Pop();
  // This bubble was not tapped itself, but being marked with its group is enough for its pop to be
  // ignored.
  row[2]->Pop();  // in the popped group
  EXPECT_EQ(screen->nextCheck, check);
  EXPECT_EQ(Achieved(), 1);
  Step();
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(BubbleTest, ANewNeighbourOfAPoppingGroupDoesNotTakeItAgain) {
  // Lets the late bubble pop as a group of one, so that its score tells how many it took.
  screen->bubbleEffects[0].canPop = true;
  std::vector<Bubble*> row = Row(0, 3);
  Step();
  row[0]->Pop();
  // A same-colour bubble that rolled against the group before it is gone.
  Bubble* late = Add(0, 3);
  // No step has passed, so the first three are still there and touching. Counting them again would
  // give a group of four and 85 points in place of 10.
  late->Pop();
  EXPECT_TRUE(screen->bubbles.empty());
  ASSERT_NE(late->effect, nullptr);
  EXPECT_EQ(late->effect->groupScore, Bubble::GroupScore(1));
}

TEST_F(BubbleTest, ATierThatDoesNotPopOnlyGivesItsFeedback) {
  Bubble* lone = Add(3, 0);
  GameObject* banner = GameObject::Create("Banner");
  banner->SetActive(false);
  screen->bubbleEffects[0].banner = Ref<GameObject>(banner);
  Step();
  lone->Pop();
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_FALSE(lone->popping);
  // The bubble keeps no effect and no popping mark, which is what leaves it free for the second
  // tap below.
  EXPECT_EQ(lone->effect, nullptr);
  EXPECT_TRUE(OnScreen(lone));
  EXPECT_EQ(screen->nextCheck, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Achieved(), 0);
  banner->SetActive(false);
  lone->Pop();  // may be tapped again
  EXPECT_TRUE(banner->activeSelf());
}

TEST_F(BubbleTest, AGroupOfOneThatPopsIsNotCountedForTheAchievement) {
  screen->bubbleEffects[0].canPop = true;
  Bubble* lone = Add(3, 0);
  Step();
  lone->Pop();
  EXPECT_TRUE(lone->popping);
  EXPECT_EQ(lone->effect->groupScore, 10);
  // Larger groups add a step, as the pops of three and of ten show; a single bubble adds none even
  // when its tier pops.
  EXPECT_EQ(Achieved(), 0);
}

TEST_F(BubbleTest, MessagesFollowTheCollectBlockAndCarryTheGuideFlag) {
  std::vector<Bubble*> row = Row(1, 2);
  Step();
  // Read before the pop, because the tapped bubble is destroyed before the hit message that
  // reports its position is sent.
  const Vector3 pos = row[0]->transform().position();
  LinkGlue();
  guideAnswer = true;
  collecting = true;
  row[0]->Pop();
  // The collect message goes out at once; the other three wait until Collecting answers false.
  EXPECT_EQ(sent, (std::vector<std::string>{"CollectPopMessage"}));
  // Ten frames are about 0.167 s, beyond the second bubble's removal at 0.09 s, so the waiting
  // sends must not depend on the bubbles.
  Step(10);  // the bubbles are gone meanwhile; the sends still come
  EXPECT_EQ(sent.size(), 1u);
  collecting = false;
  Step();
  EXPECT_EQ(sent, (std::vector<std::string>{"CollectPopMessage", "MinerPopMessage", "BankPopMessage",
                                            "BubbleHitMessage"}));
  EXPECT_EQ(hits, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(hitPos, pos);
  EXPECT_TRUE(hitFlag);
}

TEST_F(BubbleTest, WithoutTheRewardGlueAllFourMessagesGoAtOnceWithNoGuide) {
  std::vector<Bubble*> row = Row(1, 2);
  Step();
  // Starts as true, so the false below has to come from the message and not from the field's
  // default.
  hitFlag = true;
  row[0]->Pop();
  EXPECT_EQ(sent.size(), 4u);
  EXPECT_FALSE(hitFlag);
}

TEST_F(BubbleTest, WithoutAGameScreenAGroupPopsWithoutScoreOrExplosion) {
  DestroyImmediate(&screen->gameObject());
  std::vector<Bubble*> row = Row(2, 2);
  Ref<GameObject> first(&row[0]->gameObject());
  Step();
  row[0]->Pop();
  EXPECT_TRUE(row[0]->popping);
  // The tiers belong to the screen, so without one the group is marked as popping but has no
  // effect.
  EXPECT_EQ(row[0]->effect, nullptr);
  EXPECT_EQ(sent.size(), 4u);
  Step(10);
  EXPECT_FALSE(first);
  EXPECT_EQ(frame::ObjectPoolManager::Find(*explosionTmpl), nullptr);
  // The bomb pool is still at its full 20, so no bomb was taken out.
  EXPECT_EQ(frame::ObjectPoolManager::GetStackCount(bombTmpl.get()), 20);
  EXPECT_EQ(Vibrations(), 2);  // a tap still vibrates
  EXPECT_TRUE(Popups().empty());
}

TEST_F(BubbleTest, PoppedBubblesExplodeFromThePoolsAndVibrate) {
  // Takes away the push that a pop gives, so the second explosion can be compared with the
  // position read before the pop.
  gm->force = {0, 0};  // they stay where they are
  std::vector<Bubble*> row = Row(0, 2);
  const Vector3 last = row[1]->transform().position();
  Step();
  row[0]->Pop();
  Step(6);  // both gone (0.04 s and 0.09 s)
  frame::ObjectPool* pool = frame::ObjectPoolManager::Find(*explosionTmpl);
  ASSERT_NE(pool, nullptr);
  // Two instances with none on the stack means that both explosions are in use at this point.
  ASSERT_EQ(pool->AllInstances().size(), 2u);
  EXPECT_EQ(pool->StackCount(), 0);
  EXPECT_EQ(pool->AllInstances()[1]->transform().position(), last);
  // One bomb object for each of the two bubbles: 20 - 2 = 18.
  EXPECT_EQ(frame::ObjectPoolManager::GetStackCount(bombTmpl.get()), 18);
  EXPECT_EQ(Vibrations(), 2);
  // About 1.1 s after the tap in all, which is past the return of the second explosion, started at
  // about 0.1 s.
  Step(60);  // handed back a second after each explosion
  EXPECT_EQ(pool->StackCount(), 2);
  EXPECT_EQ(frame::ObjectPoolManager::GetStackCount(bombTmpl.get()), 20);
}

TEST_F(BubbleTest, TheVibrationSwitchSilencesPops) {
  // The switch affects vibration alone; the score popup still appears.
  gm->gameData.vibrateOn = false;
  std::vector<Bubble*> row = Row(0, 2);
  Step();
  row[0]->Pop();
  Step(10);
  EXPECT_EQ(Vibrations(), 0);
  EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(BubbleTest, RemovalsByItemsExplodeWithoutScoreOrVibration) {
  struct Case {
    int type;
    bool explodes;
  };
  for (const Case& c : std::vector<Case>{{0, false}, {1, true}, {3, true}, {4, true}}) {
    SCOPED_TRACE(c.type);
    // Empties the pools between cases, so the instance count below belongs to this case's bubble
    // alone.
    frame::ObjectPoolManager::ClearPool();
    Bubble* b = Add(0, 0);
    b->type = c.type;
    // Destroyed without a pop, so the bubble's type alone decides whether it explodes.
    DestroyImmediate(&b->gameObject());
    frame::ObjectPool* pool = frame::ObjectPoolManager::Find(*explosionTmpl);
    EXPECT_EQ(pool != nullptr && pool->AllInstances().size() == 1u, c.explodes);
  }
  EXPECT_EQ(Vibrations(), 0);
  EXPECT_TRUE(Popups().empty());

  // Without an explosion template nothing at all happens, popped or not.
  frame::ObjectPoolManager::ClearPool();
  std::vector<Bubble*> row = Row(0, 2);
  // With the template reference gone, even a normal pop skips the vibration and the score popup on
  // removal.
  for (Bubble* b : row) b->explosion.Reset();
  Step();
  row[0]->Pop();
  Step(10);
  EXPECT_EQ(Vibrations(), 0);
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(frame::ObjectPoolManager::Find(*explosionTmpl), nullptr);
}

TEST_F(BubbleTest, LeavingAnyBubbleClearsTheHoveredOne) {
  Bubble* a = Add(0, 0);
  Bubble* b = Add(1, 3);
  PointerEventData d;
  a->OnPointerEnter(d);
  EXPECT_EQ(gm->hovered.Get(), a);
  b->OnPointerEnter(d);
  EXPECT_EQ(gm->hovered.Get(), b);
  // The pointer leaves `a` while `b` is the hovered one, and the field is emptied all the same: an
  // exit does not compare itself with the current bubble.
  a->OnPointerExit(d);
  EXPECT_EQ(gm->hovered.Get(), nullptr);
}

TEST_F(BubbleTest, TheColliderGrowsAfterItsDelay) {
  Bubble* b = Add(0, 0);
  b->delta = 0.025f;
  Step();  // starts
  auto* circle = b->GetComponent<CircleCollider2D>();
  // With the starting step this makes 59 frames, about 0.98 s, and the radius has not moved yet.
  Step(58);
  EXPECT_FLOAT_EQ(circle->radius(), 63.0f);
  Step(10);
  // 63 + 4 * 0.025 = 63.1. The ten further steps below show that growth ends there.
  EXPECT_FLOAT_EQ(b->radius.x, 63.1f);  // four steps of 0.025, then no more
  EXPECT_NEAR(circle->radius(), 63.1f, 1e-4);
  Step(10);
  EXPECT_NEAR(circle->radius(), 63.1f, 1e-4);
}

TEST_F(BubbleTest, AClickPopsTheBubbleItWasMadeFor) {
  screen->bubbleEffects[0].canPop = true;
  Bubble* original = Add(4, 0);
  // Copied before either bubble has started, so each one attaches its own click listener. The
  // single listener and the separate pops show that the copy does not call the original.
  Bubble* copy = Instantiate(*original, &board->transform());
  // Five columns away, so two bubbles of one colour do not form a group.
  copy->transform().SetLocalPosition({5 * kStep, 0, 0});
  Step();
  ASSERT_NE(copy->GetComponent<Button>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Button>()->onClick.ListenerCount(), 1u);
  copy->GetComponent<Button>()->onClick.Invoke();
  EXPECT_TRUE(copy->popping);
  EXPECT_FALSE(original->popping);
  original->GetComponent<Button>()->onClick.Invoke();
  EXPECT_TRUE(original->popping);
}

TEST_F(BubbleTest, InitTakesThePictureAndExplosionOfTheColour) {
  game::BubbleSkin skin;
  auto red = std::make_shared<Sprite>();
  auto blue = std::make_shared<Sprite>();
  skin.sprites = {red, blue};
  auto e0 = GameObject::CreateDetached("e0");
  auto e1 = GameObject::CreateDetached("e1");
  skin.explosions = {Ref<const GameObject>(e0.get()), Ref<const GameObject>(e1.get())};
  Bubble* b = Add(0, 0);
  auto* image = b->AddComponent<Image>();
  b->image = Ref<Image>(image);
  // The colour passed in becomes the id and is the index into both lists of the skin.
  b->Init(skin, 1);
  EXPECT_EQ(b->id, 1);
  EXPECT_EQ(image->sprite(), blue);
  EXPECT_EQ(b->explosion.Get(), e1.get());
  b->id = 0;
  // With no colour given, the id already on the bubble is used, here 0 for red.
  b->Init(skin);
  EXPECT_EQ(image->sprite(), red);
  const std::size_t warnings = logs.Count(LogType::Warning);
  // Past the end of the two-entry skin: the id is still taken, and one warning is logged.
  b->Init(skin, 4);
  EXPECT_EQ(b->id, 4);
  EXPECT_EQ(logs.Count(LogType::Warning), warnings + 1);
}

TEST_F(BubbleTest, TheAuthoredTiersSkinsAndBubbleTemplatesLoad) {
  std::vector<std::string> banners;
  std::vector<BubbleEffect> tiers = game::LoadBubbleEffects("board/bubbles", &banners);
  ASSERT_GE(tiers.size(), 2u);
  EXPECT_EQ(banners.size(), tiers.size());
  // The order matters because tiers are scanned from the last. If 2 came after 5, a group of six
  // would match 2 first and miss its larger tier.
  for (std::size_t i = 1; i < tiers.size(); ++i) EXPECT_GT(tiers[i].minCount, tiers[i - 1].minCount);
  EXPECT_FALSE(tiers[0].canPop);  // a lone bubble does not pop
  std::vector<game::BubbleSkin> skins = game::LoadBubbleSkins("board/bubbles");
  ASSERT_GE(skins.size(), 2u);
  for (const auto& s : skins) {
    SCOPED_TRACE(s.skinName);
    // Five entries cover the colour ids 0 to 4; an id past the end would only get a warning from
    // Init.
    ASSERT_EQ(s.sprites.size(), 5u);
    ASSERT_EQ(s.explosions.size(), 5u);
    for (const auto& sp : s.sprites) EXPECT_NE(sp, nullptr);
    for (const auto& e : s.explosions) EXPECT_TRUE(e);
  }
  const GameObject* tmpl = Resources::LoadTemplate("board/Bubble");
  ASSERT_NE(tmpl, nullptr);
  Bubble* b = Instantiate(*tmpl->GetComponent<Bubble>(), &board->transform());
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b->image.Get(), nullptr);
  EXPECT_NE(b->GetComponent<CircleCollider2D>(), nullptr);
  b->Init(skins[1], 2);
  EXPECT_EQ(b->image->sprite(), skins[1].sprites[2]);
  EXPECT_NE(Resources::LoadTemplate("board/BubbleBomb"), nullptr);
}

}  // namespace

namespace {

TEST_F(BubbleTest, AnAuthoredBoardSettlesAndPopsItsGroups) {
  const GameObject* tmpl = Resources::LoadTemplate("board/Board01");
  ASSERT_NE(tmpl, nullptr);
  GameObject* floor = GameObject::Create("Floor", &board->transform());
  floor->transform().SetLocalPosition({0, -800, 0});
  // The box is centred at -800 and 100 high, so its top is at -750.
  floor->AddComponent<BoxCollider2D>()->SetSize({2000, 100});
  // Walls 100 wide centred at 590 have their inner faces at 540, the limit that the settled
  // bubbles are checked against.
  for (float x : {-590.0f, 590.0f}) {
    GameObject* wall = GameObject::Create("Wall", &board->transform());
    wall->transform().SetLocalPosition({x, 0, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({100, 2000});
  }
  GameObject* copy = Instantiate(*tmpl, &board->transform());
  std::vector<Bubble*> bubbles = copy->GetComponentsInChildren<Bubble>();
  ASSERT_EQ(bubbles.size(), 44u);
  // Instantiating the board does not fill the idle screen's list, so it is done here; the count
  // after the pop relies on it.
  for (Bubble* b : bubbles) screen->bubbles.emplace_back(b);
  // Three seconds of frames. The group search needs settled contacts, and bubbles still falling
  // could change the group between the search and the pop.
  Step(180);  // they fall onto the floor and come to rest
  for (Bubble* b : bubbles) {
    EXPECT_GT(b->transform().localPosition().y, -800.0f);
    EXPECT_LT(std::abs(b->transform().localPosition().x), 540.0f);
  }

  // The corner patch of the authored board is one group of touching bubbles.
  Bubble* start = bubbles.front();
  std::vector<Bubble*> group;
  start->CollectConnected(start->transform(), group);
  EXPECT_GT(group.size(), 3u);
  for (Bubble* b : group) EXPECT_EQ(b->id, start->id);
  start->Pop();
  // The list shrinks during Pop by exactly the group that was found just before it.
  EXPECT_EQ(screen->bubbles.size(), bubbles.size() - group.size());
  // Two seconds are enough for a group of up to 40, whose last bubble would go at 0.04 + 39 * 0.05
  // = 1.99 s. Only then does the object count match the list.
  Step(120);
  EXPECT_EQ(copy->GetComponentsInChildren<Bubble>().size(), bubbles.size() - group.size());
}

}  // namespace
