/*
 * Runs the four item buttons of the game screen: bomb, same colour, refresh and clear all. A click
 * first plays a reward ad through the bridge, and the item is given only if the ad succeeds. Bomb
 * and same colour then put up a cursor and wait for a press on a hovered bubble, while the other
 * two act at once. Items that remove bubbles take them out of the screen's list first and destroy
 * the objects later, so the tests follow both, along with the score popups, the tap lock and the
 * time of the next end check.
 */
#include "game/board/items.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_install.h"
#include "ui_game_fixture.h"

using game::Bubble;
using game::UIGame;
using namespace platform;

namespace {

class ItemsTest : public gametest::UIGameTest {
 protected:
  explicit ItemsTest(bool linkAds = true) : UIGameTest(linkAds) { InstallInput(engine); }

  // A started screen whose board `build` fills; the cursor stays where a test puts it.
  UIGame* Started(const std::function<void(GameObject&)>& build) {
    // The order matters: the first Step lets the screen start, the intro is then skipped, and the
    // ids a test gave its bubbles are put back before anything relies on them. Taps are enabled
    // last.
    UIGame* s = MakeScreen([&](UIGame&, GameObject& r) { build(r); });
    Step();
    SkipIntro();
    RestoreIds();
    gm->canvasRect.Reset();
    gm->canTap = true;
    return s;
  }

  // A press of the primary button, seen by the next frame.
  void Press() {
    Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerDown, -1, {10, 10}));
    Step();
    // The release is only queued here and is seen by the next Step, so the pointer counts as down
    // for one frame.
    Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerUp, -1, {10, 10}));
  }

  // Bubble pointers dangle once their objects are destroyed. These references turn false instead,
  // so tests can ask whether an object still exists.
  static std::vector<Ref<GameObject>> Objects(const std::vector<Bubble*>& bs) {
    std::vector<Ref<GameObject>> out;
    for (Bubble* b : bs) out.emplace_back(&b->gameObject());
    return out;
  }
};

TEST_F(ItemsTest, AnAdThatFailsToLoadGivesNoItem) {
  UIGame* s = Started([&](GameObject& r) {
    for (int i = 0; i < 6; ++i) AddBubble(r, i % 2, static_cast<float>(i));
  });
  // Ids are copied before the clicks, so that a refresh or removal that slipped through would
  // show.
  std::vector<int> ids;
  for (const auto& b : s->bubbles) ids.push_back(b->id);
  bridge.succeed = false;
  for (auto* button : {&s->btnBomb, &s->btnFresh, &s->btnSame, &s->btnAll}) (*button)->onClick.Invoke();
  Step(30);
  EXPECT_EQ(
      bridge.placements,
      (std::vector<std::string>{std::string(UIGame::kBombPlacement), std::string(UIGame::kRefreshPlacement),
                                std::string(UIGame::kSamePlacement), std::string(UIGame::kAllPlacement)}));
  // Four clicks ask for four ads, each of the reward type.
  EXPECT_EQ(bridge.types, (std::vector<int>(4, UIGame::kRewardAdType)));
  EXPECT_FALSE(s->itemCursor);
  EXPECT_FALSE(s->flowing);
  EXPECT_TRUE(gm->canTap);
  ASSERT_EQ(s->bubbles.size(), 6u);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(s->bubbles[i]->id, ids[i]);
  EXPECT_EQ(ScoreItems(), 0);
}

class ItemsWithoutGlueTest : public ItemsTest {
 protected:
  ItemsWithoutGlueTest() : ItemsTest(false) {}
};

TEST_F(ItemsWithoutGlueTest, WithoutTheRewardGlueEveryAdFailsAndGivesNoItem) {
  UIGame* s = Started([&](GameObject& r) {
    for (int i = 0; i < 6; ++i) AddBubble(r, i % 2, static_cast<float>(i));
  });
  std::vector<int> ids;
  for (const auto& b : s->bubbles) ids.push_back(b->id);
  for (auto* button : {&s->btnBomb, &s->btnFresh, &s->btnSame, &s->btnAll}) (*button)->onClick.Invoke();
  Step(30);
  // The last button's placement appears in the log, so its click did reach the ad call and failed
  // there.
  EXPECT_TRUE(logs.Contains("no reward glue to play the ad " + std::string(UIGame::kAllPlacement)));
  EXPECT_FALSE(s->itemCursor);
  EXPECT_FALSE(s->flowing);
  EXPECT_TRUE(gm->canTap);
  ASSERT_EQ(s->bubbles.size(), 6u);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(s->bubbles[i]->id, ids[i]);
  EXPECT_EQ(ScoreItems(), 0);
}

TEST_F(ItemsTest, TheBombTakesTheBubblesAroundThePressPoint) {
  std::vector<Bubble*> row, over;
  UIGame* s = Started([&](GameObject& r) {
    // Nine bubbles lie from x = -4 to 4, with two more a row higher at x = -0.5 and 0.5. A bomb on
    // the middle one reaches x = -2 to 2 and both upper bubbles: 7 of the 11, which leaves 4.
    for (int c = -4; c <= 4; ++c) row.push_back(AddBubble(r, 4, static_cast<float>(c)));
    for (float c : {-0.5f, 0.5f}) over.push_back(AddBubble(r, 4, c, 1));
  });
  const std::vector<Bubble*> victims = {row[2], row[3], row[4], row[5], row[6], over[0], over[1]};
  const auto objects = Objects(victims);

  s->btnBomb->onClick.Invoke();
  ASSERT_TRUE(s->itemCursor);
  EXPECT_EQ(s->itemMode, UIGame::kItemBomb);
  EXPECT_FALSE(gm->canTap);
  EXPECT_EQ(&s->itemCursor->transform().parent()->gameObject(), &s->gameObject());
  // Hovering nothing and pressing nothing, the item must stay armed over several frames.
  Step(3);  // the cursor waits for a press
  ASSERT_TRUE(s->itemCursor);
  // The blast is centred on the cursor, but a hovered bubble is needed as well for the press to
  // count.
  s->itemCursor->SetPosition(row[4]->transform().position());
  gm->hovered = Ref<Bubble>(row[4]);
  Press();
  const float pressed = Time::time();
  EXPECT_FALSE(s->itemCursor);
  EXPECT_EQ(s->bubbles.size(), 4u);
  for (Bubble* v : victims) {
    EXPECT_EQ(v->type, Bubble::kTypeBomb);
    EXPECT_EQ(v->image->color, Color::black);
  }
  EXPECT_EQ(row[0]->type, Bubble::kTypeTap);
  // Twenty points a bubble: 7 * 20 = 140 in a single popup.
  EXPECT_EQ(PopupAmounts(), (std::vector<std::int32_t>{140}));
  EXPECT_TRUE(logs.Contains("0.480000 s"));
  EXPECT_EQ(Vibrations(), (std::vector<int>{UIGame::kItemVibrate}));
  EXPECT_NEAR(s->nextCheck, pressed + 1.1f, 1e-4);
  // The objects outlive their removal from the list by about 0.1 s. Taps come back only around 1.1
  // s, the time set for the next end check.
  StepTo(pressed + 0.09f);
  for (const auto& o : objects) EXPECT_TRUE(o);
  StepTo(pressed + 0.12f);
  for (const auto& o : objects) EXPECT_FALSE(o);
  StepTo(pressed + 1.08f);
  EXPECT_FALSE(gm->canTap);
  StepTo(pressed + 1.12f);
  EXPECT_TRUE(gm->canTap);
}

TEST_F(ItemsTest, ABombPressThatFindsTooLittleOnlyGivesTheTapsBack) {
  struct Case {
    const char* name;
    bool hovered;
    float cursorOffset;  // world units from the lone bubble
    std::size_t left;
    const char* clip;
  };
  // A single victim is still a hit: it is removed, scores 20 and keeps the taps locked for now.
  // The other two cases remove nothing. With the offset of -5 the lone bubble is 5 units from the
  // cursor and the second one 11, so neither is in reach although one is hovered.
  for (const Case& c : std::vector<Case>{{"one victim", true, 0, 1, "0.240000 s"},
                                         {"nothing hovered", false, 0, 2, nullptr},
                                         {"hovered, none in reach", true, -5, 2, nullptr}}) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    Bubble* lone = nullptr;
    UIGame* s = Started([&](GameObject& r) {
      lone = AddBubble(r, 1, 0);
      AddBubble(r, 2, 6);
    });
    s->btnBomb->onClick.Invoke();
    Step();
    Vector3 p = lone->transform().position();
    p.x += c.cursorOffset;
    s->itemCursor->SetPosition(p);
    if (c.hovered) gm->hovered = Ref<Bubble>(lone);
    Press();
    EXPECT_FALSE(s->itemCursor);
    EXPECT_EQ(s->bubbles.size(), c.left);
    if (c.clip) {
      EXPECT_TRUE(logs.Contains(c.clip));
      EXPECT_EQ(PopupAmounts(), (std::vector<std::int32_t>{20}));
      EXPECT_FALSE(gm->canTap);
    } else {
      EXPECT_TRUE(gm->canTap);
      EXPECT_EQ(ScoreItems(), 0);
    }
    gm->hovered.Reset();
    DestroyImmediate(&s->gameObject());
    // Popups live outside the screen object, so they are removed separately; a leftover would
    // spoil the popup checks of the next case.
    for (auto* p2 : FindObjectsOfType<game::ScoreItem>(true)) DestroyImmediate(&p2->gameObject());
  }
}

TEST_F(ItemsTest, SameColourLinksEveryBubbleOfTheColourOneStripAfterAnother) {
  std::vector<Bubble*> reds;
  Bubble* other = nullptr;
  UIGame* s = Started([&](GameObject& r) {
    for (int i = 0; i < 5; ++i) reds.push_back(AddBubble(r, 0, 2.0f * static_cast<float>(i)));
    other = AddBubble(r, 1, 1);
  });
  const auto objects = Objects(reds);
  s->btnSame->onClick.Invoke();
  EXPECT_EQ(s->itemMode, UIGame::kItemSame);
  Step();
  gm->hovered = Ref<Bubble>(reds[2]);
  Press();
  EXPECT_TRUE(s->linking);
  EXPECT_FALSE(gm->canTap);
  // All five reds leave the list at the press, before a single strip has arrived.
  ASSERT_EQ(s->bubbles.size(), 1u);
  EXPECT_EQ(s->bubbles[0].Get(), other);
  // Each bubble takes the shared end-of-level record as its strip starts.
  // The hovered bubble leads, the others follow in board order.
  ASSERT_NE(reds[2]->effect, nullptr);
  EXPECT_EQ(reds[2]->effect->groupScore, 0);
  EXPECT_EQ(reds[0]->effect, nullptr);
  bool allLinked = false;
  // End checks wait while the strips run.
  s->nextCheck = 0;
  std::size_t most = 0;
  std::vector<std::size_t> seen;
  // The limit of 600 frames, ten seconds, keeps a chain that never ends from hanging the test.
  for (int frame = 0; frame < 600 && s->linking; ++frame) {
    // Records the strip count only when it changes; the result 1, 2, 3, 4 shows that strips are
    // added one at a time.
    if (seen.empty() || seen.back() != s->lightnings.size()) seen.push_back(s->lightnings.size());
    most = std::max(most, s->lightnings.size());
    // Only the newest strip may still be travelling.
    for (std::size_t i = 0; i + 1 < s->lightnings.size(); ++i) EXPECT_TRUE(s->lightnings[i]->arrived);
    EXPECT_FALSE(s->levelOver);
    // Five bubbles need four strips. When the last has arrived, every red must share the same
    // effect record.
    if (s->lightnings.size() == 4 && s->lightnings.back()->arrived && !allLinked) {
      allLinked = true;
      for (Bubble* b : reds) EXPECT_EQ(b->effect, reds[2]->effect);
    }
    Step();
  }
  EXPECT_TRUE(allLinked);
  EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 3, 4}));
  EXPECT_TRUE(s->lightnings.empty());
  EXPECT_EQ(most, 4u);
  EXPECT_FALSE(s->linking);
  EXPECT_TRUE(gm->canTap);
  // 5 * 20 points, paid in one popup when the chain ends.
  EXPECT_EQ(PopupAmounts(), (std::vector<std::int32_t>{100}));
  EXPECT_NEAR(s->nextCheck, Time::time() + 2 - Time::deltaTime(), 0.02);
  // Destruction takes effect at the end of a frame, so the objects are checked one Step later.
  Step();
  for (const auto& o : objects) EXPECT_FALSE(o);
  EXPECT_TRUE(FindObjectsOfType<game::ChainLightning>(true).empty());
  EXPECT_EQ(Vibrations(), (std::vector<int>{UIGame::kItemVibrate}));
}

TEST_F(ItemsTest, SameColourOnALoneBubbleDrawsNoStrip) {
  Bubble* lone = nullptr;
  UIGame* s = Started([&](GameObject& r) {
    lone = AddBubble(r, 3, 0);
    AddBubble(r, 1, 3);
  });
  Ref<GameObject> obj(&lone->gameObject());
  s->btnSame->onClick.Invoke();
  Step();
  gm->hovered = Ref<Bubble>(lone);
  Press();
  EXPECT_TRUE(s->linking);
  EXPECT_TRUE(s->lightnings.empty());
  const float pressed = Time::time();
  // With no strip to wait for, the bubble still stays for about 0.3 s before it goes and its 20
  // points appear.
  StepTo(pressed + 0.28f);
  EXPECT_TRUE(obj);
  EXPECT_EQ(ScoreItems(), 0);
  StepTo(pressed + 0.33f);
  EXPECT_FALSE(obj);
  EXPECT_EQ(PopupAmounts(), (std::vector<std::int32_t>{20}));
  EXPECT_FALSE(s->linking);
}

TEST_F(ItemsTest, ClearAllEmptiesTheBoardOneBubbleAfterAnother) {
  std::vector<Bubble*> all;
  UIGame* s = Started([&](GameObject& r) {
    for (int i = 0; i < 40; ++i)
      all.push_back(AddBubble(r, i % 5, static_cast<float>(i % 8), static_cast<float>(i / 8)));
  });
  const auto objects = Objects(all);
  s->btnAll->onClick.Invoke();
  const float at = Time::time();
  // The list is empty at once, although the objects go one by one and the last is still there
  // after 0.78 s.
  EXPECT_TRUE(s->bubbles.empty());
  EXPECT_FALSE(gm->canTap);
  EXPECT_EQ(PopupAmounts(), (std::vector<std::int32_t>{800}));
  EXPECT_TRUE(logs.Contains("1.900000 s"));
  EXPECT_EQ(Vibrations(), (std::vector<int>{UIGame::kClearAllVibrate}));
  EXPECT_NEAR(s->nextCheck, at + 1.82f, 1e-4);
  for (Bubble* b : all) EXPECT_EQ(b->type, Bubble::kTypeClearAll);
  // Forty bubbles over about 0.8 s come to roughly 0.02 s each.
  StepTo(at + 0.78f);
  EXPECT_TRUE(objects.back());
  StepTo(at + 0.82f);
  for (const auto& o : objects) EXPECT_FALSE(o);
  StepTo(at + 1.80f);
  EXPECT_FALSE(gm->canTap);
  EXPECT_FALSE(s->levelOver);
  StepTo(at + 1.85f);
  EXPECT_TRUE(gm->canTap);
  // The next check finds the board empty: the full bonus.
  EXPECT_TRUE(s->levelOver);
  EXPECT_EQ(s->endBonus, 1150);
}

TEST_F(ItemsTest, ClearAllOnAnEmptyBoardOnlyGivesTheTapsBack) {
  UIGame* s = Started([](GameObject&) {});
  // Locked by hand, so that the unlocked state below must come from ClearAll itself.
  gm->canTap = false;
  s->ClearAll();
  EXPECT_TRUE(gm->canTap);
  EXPECT_EQ(ScoreItems(), 0);
}

TEST_F(ItemsTest, RefreshDealsNewColoursUnderAFlowAndIgnoresASecondClick) {
  UIGame* s = Started([&](GameObject& r) {
    for (int i = 0; i < 72; ++i) AddBubble(r, 0, static_cast<float>(i % 9), static_cast<float>(i / 9));
  });
  s->material = std::make_shared<Material>();
  const auto authored = gm->levels[0].colourCounts;
  s->btnFresh->onClick.Invoke();
  const float at = Time::time();
  EXPECT_TRUE(s->flowing);
  // The 72 bubbles are shared out over five colours: 72 / 5 gives 14 each, and the last colour
  // takes the remainder, 72 - 4 * 14 = 16.
  EXPECT_EQ(s->levelData.colourCounts, (std::vector<std::int32_t>{14, 14, 14, 14, 16}));
  EXPECT_EQ(gm->levels[0].colourCounts, authored);  // the level list is untouched
  for (const auto& b : s->bubbles) EXPECT_EQ(b->image->material, s->material);
  s->btnFresh->onClick.Invoke();
  // The second click lands while the flow runs and does not even ask for an ad.
  EXPECT_EQ(bridge.placements.size(), 1u);

  Step();
  // After the first frame the material holds the starting value of 1 while flowValue has already
  // dropped by 0.03.
  EXPECT_FLOAT_EQ(s->material->GetFloat(std::string(UIGame::kFlowProperty)), 1.0f);
  EXPECT_NEAR(s->flowValue, 0.97f, 1e-5);
  // The colours change under the running flow, about 0.1 s in: all ids are still 0 here and dealt
  // anew at 0.12 s.
  StepTo(at + 0.08f);
  for (const auto& b : s->bubbles) EXPECT_EQ(b->id, 0);
  StepTo(at + 0.12f);
  std::vector<int> counts(5, 0);
  for (const auto& b : s->bubbles) ++counts[static_cast<std::size_t>(b->id)];
  EXPECT_EQ(counts, (std::vector<int>{14, 14, 14, 14, 16}));
  StepTo(at + 0.38f);
  EXPECT_TRUE(s->flowing);
  StepTo(at + 0.42f);
  EXPECT_FALSE(s->flowing);
  // The flow material is taken off again at the end, and only then does the button ask for another
  // ad.
  for (const auto& b : s->bubbles) EXPECT_EQ(b->image->material, nullptr);
  s->btnFresh->onClick.Invoke();
  EXPECT_EQ(bridge.placements.size(), 2u);
}

}  // namespace
