/*
 * Checks the object tree: lookup by name and path, sibling order, component queries, copying,
 * placement under parents, rect layout, active state and layers. The tests build small hierarchies
 * with GameObject::Create inside a fixture that supplies the engine, then read them back through
 * the public calls. Marker is the probe for copying: it records what Awake saw and re-points its
 * link through the clone map. Many expected numbers follow from the parent's rotation, scale or
 * size, so a change to one setup value shifts the results below it.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class SceneTest : public testsupport::EngineTest {};

class Marker : public Component {
 public:
  int value = 0;
  Ref<GameObject> link;  // re-pointed into copies
  // Stays at -1 until Awake runs, then holds the value seen at that moment, which shows whether
  // fields are copied before waking.
  int awakeSeenValue = -1;
  void Awake() override { awakeSeenValue = value; }
  // An object inside the copied tree maps to its counterpart; one outside comes back unchanged.
  // The two Instantiate tests cover both cases.
  void OnCloned(const CloneMap& map) override { link = map.Map(link); }
};
class SubMarker : public Marker {};

TEST_F(SceneTest, FindByNamePathAndIndex) {
  GameObject* panel = GameObject::Create("Panel");
  GameObject* top = GameObject::Create("Top", &panel->transform());
  GameObject* title = GameObject::Create("Title", &top->transform());
  GameObject* hidden = GameObject::Create("Hidden", &top->transform());
  hidden->SetActive(false);

  // A bare name matches at any depth here, while a path is followed part by part, with or without
  // a leading slash.
  EXPECT_EQ(GameObject::Find("Title"), title);
  EXPECT_EQ(GameObject::Find("Panel/Top/Title"), title);
  EXPECT_EQ(GameObject::Find("/Panel/Top"), top);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);                          // active objects only
  EXPECT_EQ(panel->transform().Find("Top/Hidden"), &hidden->transform());  // children: inactive too
  EXPECT_EQ(panel->transform().Find("Top/Nope"), nullptr);
  EXPECT_EQ(top->transform().GetChild(1), &hidden->transform());
  // An index past the end gives null. Hidden is inactive but still takes up an index and counts as
  // a child.
  EXPECT_EQ(top->transform().GetChild(2), nullptr);
  EXPECT_EQ(top->transform().childCount(), 2);
}

TEST_F(SceneTest, SiblingIndexClampsPastTheEnd) {
  GameObject* p = GameObject::Create("p");
  GameObject* a = GameObject::Create("a", &p->transform());
  GameObject* b = GameObject::Create("b", &p->transform());
  GameObject* c = GameObject::Create("c", &p->transform());
  // Three siblings have indices 0 to 2, so 99 lands on 2 and the order becomes b, c, a.
  a->transform().SetSiblingIndex(99);
  EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
  c->transform().SetAsFirstSibling();
  EXPECT_EQ(p->transform().GetChild(0), &c->transform());
  EXPECT_EQ(p->transform().GetChild(1), &b->transform());
  // The order was c, b, a after the step above; it is now c, a, b.
  b->transform().SetAsLastSibling();
  EXPECT_EQ(b->transform().GetSiblingIndex(), 2);

  // Roots reorder among the roots of their scene.
  GameObject* r2 = GameObject::Create("r2");
  GameObject* r3 = GameObject::Create("r3");
  // The roots are p, r2, r3 in order of creation. Moving r3 to the front gives r3, p, r2, and
  // moving p to the end gives r3, r2, p.
  EXPECT_EQ(r3->transform().GetSiblingIndex(), 2);
  r3->transform().SetAsFirstSibling();
  EXPECT_EQ(r3->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(p->transform().GetSiblingIndex(), 1);
  p->transform().SetAsLastSibling();
  EXPECT_EQ(p->transform().GetSiblingIndex(), 2);
  EXPECT_EQ(r2->transform().GetSiblingIndex(), 1);
}

TEST_F(SceneTest, ComponentsByTypeOnParentsAndChildren) {
  GameObject* root = GameObject::Create("root");
  auto* m = root->AddComponent<Marker>();
  GameObject* mid = GameObject::Create("mid", &root->transform());
  GameObject* leaf = GameObject::Create("leaf", &mid->transform());
  auto* sub = leaf->AddComponent<SubMarker>();
  GameObject* off = GameObject::Create("off", &mid->transform());
  auto* offM = off->AddComponent<Marker>();
  off->SetActive(false);

  EXPECT_EQ(leaf->GetComponent<Marker>(), sub);  // derived classes count
  // The search upward starts at the object itself, so leaf finds its own component; mid has none
  // and gets the root's.
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), sub);
  EXPECT_EQ(mid->GetComponentInParent<Marker>(), m);
  // Results come parent first, then down the tree. The component on the inactive object is left
  // out unless the argument is true.
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{m, sub}));
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{m, sub, offM}));
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
  EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 3u);
}

TEST_F(SceneTest, TemplatesAreNeverFoundButCopyIntoTheScene) {
  auto tmpl = GameObject::CreateDetached("Coin");
  auto* m = tmpl->AddComponent<Marker>();
  m->value = 7;
  std::unique_ptr<GameObject> childT = nullptr;
  GameObject* inner = GameObject::Create("Inner", &tmpl->transform());
  m->link = inner;
  EXPECT_EQ(m->awakeSeenValue, -1);  // templates never wake
  EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 0u);
  EXPECT_EQ(GameObject::Find("Coin"), nullptr);

  GameObject* parent = GameObject::Create("Parent");
  GameObject* copy = Instantiate(*tmpl, &parent->transform());
  EXPECT_EQ(copy->name(), "Coin(Clone)");
  auto* cm = copy->GetComponent<Marker>();
  ASSERT_NE(cm, nullptr);
  EXPECT_EQ(cm->value, 7);
  // Awake saw 7 and not the default 0, so the copied fields were in place before the copy woke.
  EXPECT_EQ(cm->awakeSeenValue, 7);
  ASSERT_TRUE(cm->link);
  EXPECT_EQ(cm->link.Get(), &copy->transform().Find("Inner")->gameObject());  // into the copy
  EXPECT_NE(cm->link.Get(), inner);
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
}

TEST_F(SceneTest, InstantiateOfALiveObjectCopiesOnlyReferencesOutsideAsThey) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* src = GameObject::Create("Src");
  auto* m = src->AddComponent<Marker>();
  m->link = outside;
  src->transform().SetLocalPosition({10, 20, 0});
  // Given a component, Instantiate copies the whole object that carries it and returns the
  // matching component of the copy.
  Marker* copyM = Instantiate(*m);
  EXPECT_EQ(copyM->link.Get(), outside);
  EXPECT_EQ(copyM->transform().localPosition(), Vector3(10, 20, 0));
  EXPECT_EQ(copyM->gameObject().name(), "Src(Clone)");
}

TEST_F(SceneTest, SetParentKeepsWorldOrLocal) {
  GameObject* p = GameObject::Create("p");
  p->transform().SetLocalPosition({100, 0, 0});
  p->transform().SetLocalScale({2, 2, 1});
  p->transform().SetLocalEulerAngles({0, 0, 90});
  GameObject* a = GameObject::Create("a");
  a->transform().SetLocalPosition({100, 50, 0});
  GameObject* b = GameObject::Create("b");
  b->transform().SetLocalPosition({100, 50, 0});

  a->transform().SetParent(&p->transform(), true);
  EXPECT_EQ(a->transform().position(), Vector3(100, 50, 0));
  // The world offset from p is (0, 50). Undoing p's quarter turn gives (50, 0), and dividing by
  // its scale of 2 gives (25, 0).
  EXPECT_EQ(a->transform().localPosition(), Vector3(25, 0, 0));  // rotated and halved
  // Keeping the world rotation at 0 under a parent turned by 90 needs -90, which reads back as
  // 270.
  EXPECT_NEAR(a->transform().localEulerAngles().z, 270.0f, 1e-3);
  EXPECT_NEAR(a->transform().localScale().x, 0.5f, 1e-6);
  EXPECT_EQ(a->transform().InverseTransformPoint(a->transform().TransformPoint({3, 4, 0})), Vector3(3, 4, 0));

  b->transform().SetParent(&p->transform(), false);
  EXPECT_EQ(b->transform().localPosition(), Vector3(100, 50, 0));
  // The kept local point (100, 50) is scaled to (200, 100), turned to (-100, 200) and then moved
  // by p's (100, 0), giving (0, 200).
  EXPECT_EQ(b->transform().position(), Vector3(0, 200, 0));
  EXPECT_EQ(b->transform().lossyScale(), Vector3(2, 2, 1));
}

TEST_F(SceneTest, EulerZReadsBackInRange) {
  GameObject* g = GameObject::Create("g");
  // An angle is written as set and expected back as read, wrapped into the range from 0 up to 360:
  // 725 loses two full turns and gives 5.
  struct Case {
    float set, read;
  } cases[] = {{-90, 270}, {360, 0}, {725, 5}, {-720, 0}, {45.5f, 45.5f}};
  for (auto c : cases) {
    g->transform().SetLocalEulerAngles({0, 0, c.set});
    EXPECT_NEAR(g->transform().localEulerAngles().z, c.read, 1e-3) << c.set;
  }
}

TEST_F(SceneTest, RectTransformKeepsAnchoredPositionWhenParentResizes) {
  GameObject* canvas = GameObject::Create("canvas", nullptr, true);
  canvas->rectTransform()->sizeDelta = {1080, 1920};
  GameObject* btn = GameObject::Create("btn", &canvas->transform(), true);
  RectTransform* rt = btn->rectTransform();
  rt->anchorMin = rt->anchorMax = {1, 1};  // top-right corner
  rt->anchoredPosition = {-50, -50};
  rt->sizeDelta = {100, 80};
  // Local positions count from the canvas centre, so its top-right corner is at (540, 960); the
  // anchored offset of -50 on both axes gives (490, 910).
  EXPECT_EQ(rt->localPosition(), Vector3(490, 910, 0));
  canvas->rectTransform()->sizeDelta = {1000, 2000};
  // The corner is now at (500, 1000). The stored offset is unchanged and the local position is
  // derived from it again.
  EXPECT_EQ(rt->localPosition(), Vector3(450, 950, 0));
  EXPECT_EQ(rt->anchoredPosition, Vector2(-50, -50));

  // Stretched anchors: size follows the parent plus sizeDelta.
  GameObject* full = GameObject::Create("full", &canvas->transform(), true);
  full->rectTransform()->anchorMin = {0, 0};
  full->rectTransform()->anchorMax = {1, 1};
  full->rectTransform()->sizeDelta = {-20, -20};
  // The width is 1000 - 20 = 980 and the height 2000 - 20 = 1980. The rect is measured from the
  // central pivot, so it starts at half of each, negated.
  EXPECT_EQ(full->rectTransform()->rect(), (Rect{-490, -990, 980, 1980}));
  rt->SetLocalPosition({0, 0, 0});
  // Writing the local position works backwards into the anchored one: the centre lies (-500,
  // -1000) from the top-right anchor.
  EXPECT_EQ(rt->anchoredPosition, Vector2(-500, -1000));
}

TEST_F(SceneTest, ActiveInHierarchyFollowsParents) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", &a->transform());
  b->SetActive(false);
  a->SetActive(false);
  // Switching the parent back on leaves b's own flag alone, so b stays inactive until it is set
  // itself.
  a->SetActive(true);
  EXPECT_FALSE(b->activeInHierarchy());
  b->SetActive(true);
  EXPECT_TRUE(b->activeInHierarchy());
  GameObject* c = GameObject::Create("c");
  c->SetActive(false);
  // The move changes what b inherits, not its own flag: activeSelf stays true under the inactive
  // c.
  b->transform().SetParent(&c->transform());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(b->activeInHierarchy());
}

TEST_F(SceneTest, LayersHaveANameTable) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
  Layers::Define(8, "Bubbles");
  EXPECT_EQ(Layers::LayerToName(8), "Bubbles");
  // The mask is a single bit at the layer's index: 1 shifted left by 5 is 32.
  EXPECT_EQ(Layers::Mask(5), 32);
}

}  // namespace
