// World values are cached per transform. After each kind of change, every cached value of a warm
// hierarchy must equal what a fresh copy of it (nothing cached yet) computes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

// Shortcuts into one built hierarchy. The scene holds the objects, so these pointers are good only
// until root is destroyed.
struct Tree {
  GameObject* root;  // a plain transform, turned and scaled
  RectTransform* canvas;
  RectTransform* panel;  // stretched between anchors
  RectTransform* badge;  // anchored to the panel's top-right corner
  Transform* leaf;       // a plain transform under a rect
  RectTransform* side;   // another branch, for re-parenting
};

// Gives the same placement on each call, which the tests comparing two trees depend on. Turns,
// uneven scales and off-centre pivots are mixed in so that a term left out of a calculation
// changes the result.
Tree Build() {
  Tree t;
  t.root = GameObject::Create("Root");
  t.root->transform().SetLocalPosition({3, -2, 1});
  t.root->transform().SetLocalEulerAngles({0, 0, 30});
  t.root->transform().SetLocalScale({0.5f, 0.5f, 1});
  t.canvas = GameObject::Create("Canvas", &t.root->transform(), true)->rectTransform();
  t.canvas->sizeDelta = {1080, 1920};
  t.panel = GameObject::Create("Panel", t.canvas, true)->rectTransform();
  // The anchors span 0.8 of the canvas width and 0.4 of its height: 864 - 20 = 844 wide and 768 +
  // 10 = 778 high.
  t.panel->anchorMin = {0.1f, 0.2f};
  t.panel->anchorMax = {0.9f, 0.6f};
  t.panel->sizeDelta = {-20, 10};
  t.panel->pivot = {0.3f, 0.7f};
  t.panel->anchoredPosition = {15, -25};
  t.badge = GameObject::Create("Badge", t.panel, true)->rectTransform();
  t.badge->anchorMin = t.badge->anchorMax = {1, 1};
  t.badge->sizeDelta = {80, 40};
  t.badge->anchoredPosition = {-10, -5};
  t.badge->SetLocalEulerAngles({0, 0, -15});
  t.leaf = &GameObject::Create("Leaf", t.badge)->transform();
  t.leaf->SetLocalPosition({7, 9, 0});
  t.leaf->SetLocalScale({2, 3, 1});
  t.side = GameObject::Create("Side", t.canvas, true)->rectTransform();
  t.side->anchorMin = {0, 0};
  // Covers the left half of the canvas, 540 by 1920, so moving the badge here gives it a parent of
  // a different size and place.
  t.side->anchorMax = {0.5f, 1};
  t.side->sizeDelta = {0, 0};
  return t;
}

// Every world value of every transform below `root`, in hierarchy order.
std::vector<float> Values(const Transform& root) {
  std::vector<float> out;
  // Held in a std::function so that the lambda can call itself for the children.
  std::function<void(const Transform&)> visit = [&](const Transform& t) {
    auto add = [&](Vector3 v) { out.insert(out.end(), {v.x, v.y, v.z}); };
    add(t.position());
    add(t.localPosition());
    // The points are arbitrary but fixed, and the order of the values is too, since two results
    // are compared index by index.
    add(t.TransformPoint({5, -3, 2}));
    add(t.InverseTransformPoint({100, 40, 0}));
    add(t.eulerAngles());
    add(t.lossyScale());
    if (t.isRect()) {
      // The cast relies on the isRect check above. A rect adds 4 + 12 = 16 floats to the 18 that a
      // plain transform gives.
      const auto& rt = static_cast<const RectTransform&>(t);
      Rect r = rt.rect();
      out.insert(out.end(), {r.x, r.y, r.width, r.height});
      Vector3 corners[4];
      rt.GetWorldCorners(corners);
      for (Vector3 c : corners) add(c);
    }
    for (int i = 0; i < t.childCount(); ++i) visit(*t.GetChild(i));
  };
  visit(root);
  return out;
}

class TransformCacheTest : public testsupport::EngineTest {};

TEST_F(TransformCacheTest, CachedValuesEqualRecomputedOnesAfterEveryKindOfChange) {
  struct Case {
    const char* name;
    // Applied to a newly built tree for each case, so no change builds on an earlier one.
    std::function<void(Tree&)> change;
  } cases[] = {
      {"root moves",
       [](Tree& t) {
         t.root->transform().SetLocalPosition({-4, 6, 2});
       }},
      {"root turns",
       [](Tree& t) {
         t.root->transform().Rotate({0, 0, 45});
       }},
      {"root scales",
       [](Tree& t) {
         t.root->transform().SetLocalScale({2, 0.25f, 1});
       }},
      {"canvas resizes: anchored children follow",
       [](Tree& t) {
         // A plain field write, with no setter to announce it. The caches below have to notice the
         // new size when they are next read.
         t.canvas->sizeDelta = {720, 1280};
       }},
      {"panel anchors",
       [](Tree& t) {
         t.panel->anchorMax = {1, 1};
       }},
      {"panel pivot",
       [](Tree& t) {
         t.panel->pivot = {1, 0};
       }},
      {"panel offsets",
       [](Tree& t) {
         t.panel->SetOffsetMin({5, 5});
       }},
      {"badge anchored position", [](Tree& t) { t.badge->anchoredPosition.x = 30; }},
      {"badge size with current anchors", [](Tree& t) { t.badge->SetSizeWithCurrentAnchors(0, 200); }},
      {"badge anchors collapse to the centre",
       [](Tree& t) {
         // Moves the anchor from the panel's corner to its centre while the anchored offset stays,
         // so the badge and the leaf under it both shift.
         t.badge->anchorMin = t.badge->anchorMax = {0.5f, 0.5f};
       }},
      {"leaf placed in world space",
       [](Tree& t) {
         // A world target has to be converted through the parents above into a local position, so
         // this uses their cached placement as well as changing the leaf's.
         t.leaf->SetPosition({1, 2, 3});
       }},
      {"leaf turned in world space",
       [](Tree& t) {
         t.leaf->SetEulerAngles({0, 0, 90});
       }},
      {"badge re-parented, world place kept", [](Tree& t) { t.badge->SetParent(t.side, true); }},
      {"badge re-parented, local place kept", [](Tree& t) { t.badge->SetParent(t.side, false); }},
      {"leaf moved to the root", [](Tree& t) { t.leaf->SetParent(&t.root->transform(), true); }},
      {"panel sibling order", [](Tree& t) { t.panel->SetAsLastSibling(); }},
      {"rect local position set",
       [](Tree& t) {
         t.side->SetLocalPosition({-50, 20, 4});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t = Build();
    // Without this read the change would meet empty caches, and a value that failed to refresh
    // could not show up.
    Values(t.root->transform());  // warm every cache
    c.change(t);
    std::vector<float> cached = Values(t.root->transform());
    Values(t.root->transform());  // a second read changes nothing
    EXPECT_EQ(Values(t.root->transform()), cached);
    // The copy sits at the top level like the original, so equal local data must give equal world
    // values, and it has no earlier reads to draw on.
    GameObject* fresh = Instantiate(*t.root);
    std::vector<float> recomputed = Values(fresh->transform());
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(cached.size(), recomputed.size());
    for (std::size_t i = 0; i < cached.size(); ++i)
      ASSERT_FLOAT_EQ(cached[i], recomputed[i]) << "value " << i;
    // Both trees go before the next case builds its own.
    DestroyImmediate(fresh);
    DestroyImmediate(t.root);
  }
}

TEST_F(TransformCacheTest, StampChangesOnlyWithThePlacement) {
  Tree t = Build();
  // The stamp is compared only for equality; its size carries no meaning in this test.
  std::uint64_t leaf = t.leaf->WorldStamp();
  EXPECT_EQ(t.leaf->WorldStamp(), leaf) << "reading does not change it";
  t.side->anchoredPosition = {1, 1};  // another branch
  EXPECT_EQ(t.leaf->WorldStamp(), leaf);
  // The panel's right anchor lies 0.4 of the width from the canvas centre, so one extra unit moves
  // the badge's corner by 0.4 and the leaf with it.
  t.canvas->sizeDelta.x += 1;  // moves the badge's anchor, so the leaf
  EXPECT_NE(t.leaf->WorldStamp(), leaf);
  leaf = t.leaf->WorldStamp();
  // A write that leaves the placement as it was must not count as a change, or whoever compares
  // stamps would redo work for nothing.
  t.root->transform().SetLocalPosition(t.root->transform().localPosition());  // the same place
  EXPECT_EQ(t.leaf->WorldStamp(), leaf);
}

// Many children of one parent are read and moved through the parent's validated placement: the
// results are the same, bit for bit, as the ordinary world reads and moves.
TEST_F(TransformCacheTest, MovesBelowAValidatedParentMatchTheWorldMoves) {
  struct Case {
    // Picks the same node out of either tree, so that one case can drive two separate hierarchies.
    const char* name;
    Transform* (*child)(Tree&);
  } cases[] = {
      {"rect child of a stretched rect", [](Tree& t) -> Transform* { return t.badge; }},
      {"plain child of a turned rect", [](Tree& t) -> Transform* { return t.leaf; }},
      {"rect child of the canvas", [](Tree& t) -> Transform* { return t.side; }},
      {"rect child of a turned, scaled plain root", [](Tree& t) -> Transform* { return t.canvas; }},
  };
  // Fractions and large values are included because rounding would differ there first if the two
  // routes calculated in a different order.
  const Vector3 targets[] = {{1, 2, 3}, {-40.5f, 17.25f, 0}, {1e3f, -2e3f, -1}};
  // Vector equality allows a small difference; these must not differ at all.
  auto bits = [](Vector3 v) { return std::vector<float>{v.x, v.y, v.z}; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two identical trees: a is moved by the ordinary world calls, b through its parent, and the
    // results are then compared.
    Tree a = Build(), b = Build();
    Transform* ca = c.child(a);
    Transform* cb = c.child(b);
    const Transform& parent = *cb->parent();
    for (Vector3 to : targets) {
      ca->SetPosition(to);
      // Called for its effect, not its result: it brings the parent's placement up to date, which
      // the calls ending in Below take as given.
      parent.WorldStamp();
      EXPECT_EQ(bits(cb->PositionBelow(parent)), bits(cb->position()));
      // The parent was brought up to date before this move, and moving a child does not alter it,
      // so the reads below can go on using it.
      cb->SetPositionBelow(parent, to);
      EXPECT_EQ(bits(cb->localPosition()), bits(ca->localPosition()));
      EXPECT_EQ(bits(cb->PositionBelow(parent)), bits(ca->position()));
      // A caller may mix both ways of asking, so the stamp taken through the parent has to equal
      // the ordinary one even right after a move.
      EXPECT_EQ(cb->WorldStampBelow(parent), cb->WorldStamp());
      if (ca->isRect()) {
        // For a rect, a move also rewrites the anchored position, so the stored offset must agree
        // as well as the local position derived from it.
        const Vector2 pa = static_cast<RectTransform*>(ca)->anchoredPosition;
        const Vector2 pb = static_cast<RectTransform*>(cb)->anchoredPosition;
        EXPECT_EQ(bits({pb.x, pb.y, 0}), bits({pa.x, pa.y, 0}));
      }
    }
    DestroyImmediate(a.root);
    DestroyImmediate(b.root);
  }
}

}  // namespace
