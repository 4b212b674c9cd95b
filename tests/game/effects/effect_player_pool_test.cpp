/*
 * Checks how EffectPlayer hands out pooled effect instances, parks objects under a name and saves
 * and restores transforms. The harness serves templates from memory and counts each lookup by
 * path, so a test can tell a pooled instance from a fresh load. Instances flow from InitGO into a
 * named stash slot, and from there either back to the pool or loose into the scene. Saved
 * transforms are kept apart from that stash and are looked up by the object itself.
 */
#include <gtest/gtest.h>

#include "effects_harness.h"

using game::EffectPlayer;
using namespace platform;

namespace {

class EffectPlayerPoolTest : public effectstest::EffectsTest {};

TEST_F(EffectPlayerPoolTest, InitMakesTheRootUnderTheCanvasAndLoadsTheCoinMaterialsInOrder) {
  Transform* root = EffectPlayer::EffectRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->gameObject().name(), EffectPlayer::kEffectRootName);
  EXPECT_EQ(root->parent(), frame::UICoord::CanvasTrans());
  EXPECT_EQ(root->localScale(), Vector3::one());
  EXPECT_EQ(root->localPosition(), Vector3{});
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(EffectPlayer::CoinMaterial(i), nullptr);
    EXPECT_EQ(EffectPlayer::CoinMaterial(i)->name, EffectPlayer::kCoinMaterialPaths[i]);
  }
}

// The preload and both calls share one loader lookup: the second instance is made from the
// template already held by the pool.
TEST_F(EffectPlayerPoolTest, InitGOLoadsOnceReturnsThePreloadedInstanceThenNewOnes) {
  AddTemplate("fx/a");
  GameObject* first = EffectPlayer::InitGO("fx/a", nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform().parent(), EffectPlayer::EffectRoot());
  EXPECT_EQ(first->transform().position(), Vector3{});
  GameObject* second = EffectPlayer::InitGO("fx/a", nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(loads["fx/a"], 1);
  // The preload made exactly one instance: the first call took it.
  const frame::ObjectPool* pool = frame::ObjectPoolManager::Find(*templates["fx/a"]);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->AllInstances().size(), 2u);
  // The preloaded instance sits at index 0 because it was made first; the second call found no
  // idle instance and grew the pool to two.
  EXPECT_EQ(pool->AllInstances()[0].Get(), first);
}

// The root passed to InitGO places only that one instance. The pool's own parent stays the effect
// root, so a later caller's object does not become the home of recycled instances.
TEST_F(EffectPlayerPoolTest, InitGOWithARootAfterOneWithoutKeepsTheEffectRootAsPoolParent) {
  AddTemplate("fx/a");
  EffectPlayer::InitGO("fx/a", nullptr);
  GameObject* other = GameObject::Create("other");
  GameObject* placed = EffectPlayer::InitGO("fx/a", &other->transform());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->transform().parent(), &other->transform());
  EXPECT_EQ(frame::ObjectPoolManager::Find(*templates["fx/a"])->Parent(), EffectPlayer::EffectRoot());
}

TEST_F(EffectPlayerPoolTest, InitGOWithAMissingPathGivesNullAndLoadsOnce) {
  EXPECT_EQ(EffectPlayer::InitGO("fx/none", nullptr), nullptr);
  EXPECT_EQ(EffectPlayer::InitGO("fx/none", nullptr), nullptr);
  // The failed lookup is remembered. Without that, each request for a missing effect would go to
  // the loader again and the count would be 2.
  EXPECT_EQ(loads["fx/none"], 1);
}

// A name holds one object at a time, so stashing over an occupied name must decide what becomes of
// the previous one.
TEST_F(EffectPlayerPoolTest, StashGoRecyclesOrForgetsTheParkedInstance) {
  AddTemplate("fx/a");
  GameObject* a = EffectPlayer::InitGO("fx/a", nullptr);
  GameObject* b = EffectPlayer::InitGO("fx/a", nullptr);
  GameObject* c = EffectPlayer::InitGO("fx/a", nullptr);
  // The flag concerns the object already parked under the name. The slot is empty here, so a
  // simply moves in.
  EffectPlayer::StashGo("glow", a, true);
  EffectPlayer::StashGo("glow", b, true);
  EXPECT_FALSE(a->activeSelf());  // handed back
  EXPECT_EQ(EffectPlayer::Stashed("glow"), b);
  // b was parked with true, yet it stays active: the flag of the call that displaces an object
  // counts, not the one it was parked with.
  EffectPlayer::StashGo("glow", c, false);
  EXPECT_TRUE(b->activeSelf());  // forgotten, left in the scene
  EXPECT_EQ(EffectPlayer::Stashed("glow"), c);
  EffectPlayer::UnstashGo("nothing", true);  // no entry: nothing happens
  // ClearAnim recycles the parked object although c itself was stashed with false.
  EffectPlayer::ClearAnim("glow");
  EXPECT_FALSE(c->activeSelf());
  EXPECT_EQ(EffectPlayer::Stashed("glow"), nullptr);
  EffectPlayer::StashGo("keep", b, false);
  // With false the entry is dropped but the object is left as it is, so b stays active in the
  // scene.
  EffectPlayer::UnstashGo("keep", false);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(EffectPlayer::Stashed("keep"), nullptr);
}

TEST_F(EffectPlayerPoolTest, SavedTransformsOfAnUnsavedObjectAreZero) {
  GameObject* go = GameObject::Create("x");
  // A non-zero position shows that the zeros below come from the absent entry and not from the
  // object's current transform.
  go->transform().SetLocalPosition({1, 2, 3});
  EXPECT_EQ(EffectPlayer::GetStashPosition(*go), Vector3{});
  EXPECT_EQ(EffectPlayer::GetStashScale(*go), Vector3{});
  go->SetActive(true);
  EffectPlayer::UnstashGoTrans(*go, true, 0);  // nothing saved: only the toggle applies
  EXPECT_EQ(go->transform().localPosition(), (Vector3{1, 2, 3}));
  EXPECT_FALSE(go->activeSelf());
}

// One save, save again, restore sequence: the first three settings and the active state are
// inputs, the last two fields are what the restore must show.
struct RestoreCase {
  const char* name;
  bool forceRenew;  // of the second save
  bool toggle;      // of the restore
  float animDur;
  bool active;    // at the restore
  bool animated;  // expected: half-way after half the duration
  bool activeAfter;
};

class EffectPlayerStashTransTest : public effectstest::EffectsTest,
                                   public ::testing::WithParamInterface<RestoreCase> {};

// The object is saved at x 1 with scale 2, moved and saved again at x 5 with scale 4, then moved
// to x 9 with scale 8 before the restore.
TEST_P(EffectPlayerStashTransTest, SaveThenRestore) {
  const RestoreCase& c = GetParam();
  GameObject* go = GameObject::Create("x");
  go->SetActive(false);
  go->transform().SetLocalPosition({1, 0, 0});
  go->transform().SetLocalScale({2, 2, 2});
  // The first flag switches the object on as part of the save; the object was made inactive above
  // so that this shows.
  EffectPlayer::StashGoTrans(*go, true, false);
  EXPECT_TRUE(go->activeSelf());
  go->transform().SetLocalPosition({5, 0, 0});
  go->transform().SetLocalScale({4, 4, 4});
  EffectPlayer::StashGoTrans(*go, false, c.forceRenew);
  // A second save replaces the values only with forceRenew. Otherwise the first ones win: x stays
  // 1 and scale stays 2.
  const Vector3 savedPos = c.forceRenew ? Vector3{5, 0, 0} : Vector3{1, 0, 0};
  const Vector3 savedScale = c.forceRenew ? Vector3{4, 4, 4} : Vector3{2, 2, 2};
  EXPECT_EQ(EffectPlayer::GetStashPosition(*go), savedPos);
  EXPECT_EQ(EffectPlayer::GetStashScale(*go), savedScale);

  go->transform().SetLocalPosition({9, 0, 0});
  go->transform().SetLocalScale({8, 8, 8});
  go->SetActive(c.active);
  EffectPlayer::UnstashGoTrans(*go, c.toggle, c.animDur);
  EXPECT_EQ(go->activeSelf(), c.activeAfter);
  if (c.animated) {
    // An animated restore does not move the object within the call; it starts from where the
    // object stands.
    EXPECT_EQ(go->transform().localPosition(), (Vector3{9, 0, 0}));
    Step(15);  // 0.25 s of 0.5 s: mid-way, not there yet
    const float x = go->transform().localPosition().x;
    // The margin of 0.5 on both ends rules out a jump: with the saved x of 1, the position must
    // lie between 1.5 and 8.5.
    EXPECT_GT(x, savedPos.x + 0.5f);
    EXPECT_LT(x, 9.0f - 0.5f);
    // 45 frames in total are 0.75 s, well past the 0.5 s duration.
    Step(30);
  }
  EXPECT_EQ(go->transform().localPosition(), savedPos);
  EXPECT_EQ(go->transform().localScale(), savedScale);
  // The saved values stay for another restore.
  EXPECT_EQ(EffectPlayer::GetStashPosition(*go), savedPos);
}

// A restore animates only with a positive duration, an active object and no toggle. Zero and
// negative durations, an inactive object and a toggle each put the values back at once.
INSTANTIATE_TEST_SUITE_P(
    EffectPlayer, EffectPlayerStashTransTest,
    ::testing::Values(RestoreCase{"KeepFirstImmediate", false, false, 0, true, false, true},
                      RestoreCase{"RenewImmediateNegative", true, false, -1, true, false, true},
                      RestoreCase{"AnimatedWhenActive", false, false, 0.5f, true, true, true},
                      RestoreCase{"ImmediateWhenInactive", true, false, 0.5f, false, false, false},
                      RestoreCase{"ToggleIsImmediateAndDeactivates", false, true, 0.5f, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
