#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frame/lattix/layer_util.h"
#include "frame/lattix/type_finder.h"
#include "frame/object_pool.h"
#include "frame/singleton.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/template.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

using namespace platform;
using frame::ObjectPoolManager;

namespace {

class Burst : public Component {
 public:
  int power = 0;
};

class TestScreen : public frame::Singleton<TestScreen> {
 public:
  static constexpr std::string_view kClassName = "TestScreen";
  int marker = 0;
};

class OtherScreen : public frame::Singleton<OtherScreen> {
 public:
  static constexpr std::string_view kClassName = "OtherScreen";
};

// Templates in a temporary assets folder.
class AssetsTest : public testsupport::EngineTest {
 protected:
  AssetsTest() {
    Files::SetAssetsPath(dir.path() / "assets");
    ComponentRegistry::Register<Burst>("Burst", [](Burst& b, Fields& f) { f.Field("power", b.power); });
    ComponentRegistry::Register<TestScreen>("TestScreen",
                                            [](TestScreen& s, Fields& f) { f.Field("marker", s.marker); });
    ComponentRegistry::Register<OtherScreen>("OtherScreen");
    dir.Write("assets/fx/Burst.json",
              R"({"name": "Burst", "components": [{"type": "Burst", "fields": {"power": 3}}]})");
    dir.Write(
        "assets/screens/TestScreen.json",
        R"({"name": "TestScreen", "rect": true, "components": [{"type": "TestScreen", "fields": {"marker": 7}}]})");
  }
  testsupport::ScopedTempDir dir;
};

class PoolTest : public AssetsTest {
 protected:
  PoolTest() { ObjectPoolManager::ClearPool(); }
  ~PoolTest() override { ObjectPoolManager::ClearPool(); }
  const GameObject& Tmpl() { return *Resources::LoadTemplate("fx/Burst"); }
  static std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.childCount(); ++i) out.push_back(t.GetChild(i)->gameObject().name());
    return out;
  }
};

TEST_F(PoolTest, PreloadFillsThePoolOnceUnderItsFirstParent) {
  GameObject* p = GameObject::Create("P");
  GameObject* q = GameObject::Create("Q");
  auto made = ObjectPoolManager::Preload(Tmpl(), 20, &p->transform());
  ASSERT_EQ(made.size(), 20u);
  std::vector<std::string> expected;
  for (int i = 1; i <= 20; ++i) expected.push_back("Burst#" + std::to_string(i));
  EXPECT_EQ(ChildNames(p->transform()), expected);
  for (GameObject* go : made) {
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->GetComponent<Burst>()->power, 3);
  }
  EXPECT_EQ(ObjectPoolManager::GetStackCount(&Tmpl()), 20);

  auto again = ObjectPoolManager::Preload(Tmpl(), 5, &q->transform());
  EXPECT_EQ(again.size(), 5u);
  EXPECT_EQ(again[0], made[0]);  // the oldest idle ones, handed back
  EXPECT_EQ(ObjectPoolManager::GetStackCount(&Tmpl()), 20);
  EXPECT_EQ(q->transform().childCount(), 0);
  EXPECT_EQ(p->transform().childCount(), 20);
}

TEST_F(PoolTest, SpawnReusesIdleInstancesThenMakesNewOnes) {
  GameObject* p = GameObject::Create("P");
  p->transform().SetPosition({100, 0, 0});
  auto made = ObjectPoolManager::Preload(Tmpl(), 20, &p->transform());
  std::set<GameObject*> inUse;
  for (int i = 0; i < 20; ++i) inUse.insert(ObjectPoolManager::Spawn(Tmpl(), {1, 2, 0}, {0, 0, 90}));
  EXPECT_EQ(inUse, std::set<GameObject*>(made.begin(), made.end()));
  EXPECT_EQ(made[0]->transform().position(), Vector3(1, 2, 0));  // an idle one: world placement
  EXPECT_TRUE(made[0]->activeSelf());

  GameObject* extra = ObjectPoolManager::Spawn(Tmpl(), {1, 2, 0}, {0, 0, 90});
  EXPECT_EQ(extra->name(), "Burst#21");
  EXPECT_EQ(extra->transform().parent(), &p->transform());
  EXPECT_EQ(extra->transform().localPosition(), Vector3(1, 2, 0));  // a new one: local under the parent
  EXPECT_EQ(extra->transform().position(), Vector3(101, 2, 0));
  EXPECT_TRUE(extra->activeInHierarchy());
  EXPECT_EQ(ObjectPoolManager::GetStackCount(&Tmpl()), 0);
}

TEST_F(PoolTest, SpawnUnderAParentKeepsLocalPlacement) {
  GameObject* slot = GameObject::Create("Slot");
  slot->transform().SetPosition({10, 10, 0});
  GameObject* go = ObjectPoolManager::Spawn(Tmpl(), &slot->transform());
  EXPECT_EQ(go->transform().parent(), &slot->transform());
  EXPECT_EQ(go->transform().localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(go->transform().position(), Vector3(10, 10, 0));
  Burst* b = ObjectPoolManager::Spawn(*Tmpl().GetComponent<Burst>(), Vector3(4, 5, 0));
  ASSERT_NE(b, nullptr);
  EXPECT_NE(&b->gameObject(), go);
  EXPECT_EQ(b->transform().position(), Vector3(4, 5, 0));
}

TEST_F(PoolTest, AnInstanceDestroyedWhileIdleIsReplaced) {
  for (bool deferred : {false, true}) {
    SCOPED_TRACE(deferred ? "Destroy" : "DestroyImmediate");
    ObjectPoolManager::ClearPool();
    auto made = ObjectPoolManager::Preload(Tmpl(), 1);
    ASSERT_EQ(made.size(), 1u);
    if (deferred) {
      Destroy(made[0]);
    } else {
      DestroyImmediate(made[0]);
    }
    GameObject* fresh = ObjectPoolManager::Spawn(Tmpl());
    EXPECT_EQ(fresh->name(), "Burst#2");
    EXPECT_EQ(ObjectPoolManager::GetStackCount(&Tmpl()), 0);
    Step();
    EXPECT_TRUE(fresh->IsAlive());
  }
}

TEST_F(PoolTest, DespawnOfAForeignObjectDestroysItWithOneLine) {
  Ref<GameObject> stranger = GameObject::Create("Stranger");
  ObjectPoolManager::Despawn(stranger.Get());
  EXPECT_EQ(logs.Count(LogType::Log, "Stranger"), 1u);
  Step();
  EXPECT_FALSE(stranger);
  ObjectPoolManager::Despawn(static_cast<GameObject*>(nullptr));
  EXPECT_EQ(logs.Records().size(), 1u);
}

TEST_F(PoolTest, ASecondDespawnOfAnIdleInstanceIsIgnored) {
  GameObject* go = ObjectPoolManager::Spawn(Tmpl());
  ObjectPoolManager::Despawn(go);
  ObjectPoolManager::Despawn(go);
  EXPECT_EQ(logs.Count(LogType::Warning, go->name()), 1u);
  EXPECT_EQ(ObjectPoolManager::GetStackCount(&Tmpl()), 1);
  GameObject* first = ObjectPoolManager::Spawn(Tmpl());
  GameObject* second = ObjectPoolManager::Spawn(Tmpl());
  EXPECT_EQ(first, go);
  EXPECT_NE(second, first);
}

TEST_F(PoolTest, ClearPoolDestroysEveryInstanceAndForgetsThePools) {
  GameObject* inUse = ObjectPoolManager::Spawn(Tmpl());
  ObjectPoolManager::Preload(Tmpl(), 3);
  Ref<GameObject> a = inUse;
  ObjectPoolManager::ClearPool();
  Step();
  EXPECT_FALSE(a);
  EXPECT_EQ(ObjectPoolManager::GetStackCount(&Tmpl()), 0);
  EXPECT_EQ(ObjectPoolManager::GetStackCount(nullptr), 0);
  EXPECT_EQ(ObjectPoolManager::Spawn(Tmpl())->name(), "Burst#1");  // a new pool
}

class SingletonTest : public AssetsTest {
 protected:
  GameObject* uiRoot = GameObject::Create("UIRoot", nullptr, true);
};

TEST_F(SingletonTest, InstanceFindsAnInactiveSceneScreenNotTheTemplate) {
  ASSERT_NE(Resources::LoadTemplate("screens/TestScreen"), nullptr);
  GameObject* placed = GameObject::Create("Placed", &uiRoot->transform(), true);
  placed->SetActive(false);
  auto* screen = placed->AddComponent<TestScreen>();
  EXPECT_EQ(TestScreen::Instance(), screen);
  EXPECT_EQ(TestScreen::I(), screen);

  DestroyImmediate(placed);
  EXPECT_EQ(TestScreen::Instance(), nullptr);
  auto* later = GameObject::Create("Later")->AddComponent<TestScreen>();
  EXPECT_EQ(TestScreen::Instance(), later);
}

TEST_F(SingletonTest, ShowMakesTheScreenOnceAndBringsItToTheFront) {
  GameObject::Create("Before", &uiRoot->transform(), true);
  TestScreen::Show();
  TestScreen* screen = TestScreen::Instance();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->marker, 7);
  EXPECT_EQ(screen->transform().parent(), &uiRoot->transform());
  EXPECT_TRUE(screen->gameObject().activeInHierarchy());
  EXPECT_EQ(screen->transform().GetSiblingIndex(), 1);

  TestScreen::Hide();
  EXPECT_FALSE(screen->gameObject().activeSelf());
  GameObject::Create("After", &uiRoot->transform(), true);
  TestScreen::Show();
  EXPECT_EQ(TestScreen::Instance(), screen);
  EXPECT_EQ(FindObjectsOfType<TestScreen>(true).size(), 1u);
  EXPECT_TRUE(screen->gameObject().activeSelf());
  EXPECT_EQ(screen->transform().GetSiblingIndex(), 2);
  EXPECT_EQ(logs.Count(LogType::Error), 0u);
}

TEST_F(SingletonTest, HideWithoutAScreenAndShowWithoutATemplateAreHarmless) {
  OtherScreen::Hide();
  EXPECT_TRUE(logs.Records().empty());
  OtherScreen::Show();
  OtherScreen::Show();
  EXPECT_EQ(logs.Count(LogType::Error, "screens/OtherScreen"), 2u);
  EXPECT_EQ(OtherScreen::Instance(), nullptr);

  DestroyImmediate(uiRoot);
  TestScreen::Show();
  EXPECT_EQ(logs.Count(LogType::Error, "UIRoot"), 1u);
  EXPECT_EQ(TestScreen::Instance(), nullptr);
}

struct Plain {};

TEST(PoolTypeFinderTest, FindsRegisteredTypesByBareAndQualifiedName) {
  frame::TypeFinder::Register<Burst>("BurstFx");
  frame::TypeFinder::Register<Plain>("Plain");
  for (const char* name : {"BurstFx", "frame::BurstFx"}) {
    auto found = frame::TypeFinder::SearchType(name);
    ASSERT_TRUE(found) << name;
    EXPECT_EQ(found->type, std::type_index(typeid(Burst)));
    EXPECT_EQ(found->qualifiedName, "frame::BurstFx");
    EXPECT_TRUE(found->addTo);
  }
  EXPECT_FALSE(frame::TypeFinder::SearchType("Plain")->addTo);
  EXPECT_FALSE(frame::TypeFinder::SearchType("Missing"));
  EXPECT_FALSE(frame::TypeFinder::SearchType("other::BurstFx"));
}

using PoolLayerUtilTest = testsupport::EngineTest;

TEST_F(PoolLayerUtilTest, SetsTheRootAndItsActiveDescendantsOnly) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* a1 = GameObject::Create("a1", &a->transform());
  GameObject* b = GameObject::Create("b", &root->transform());
  GameObject* b1 = GameObject::Create("b1", &b->transform());
  b->SetActive(false);
  frame::LayerUtil::SetAllLayer(root, 5);
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(a->layer(), 5);
  EXPECT_EQ(a1->layer(), 5);
  EXPECT_EQ(b->layer(), 0);
  EXPECT_EQ(b1->layer(), 0);

  root->SetActive(false);
  frame::LayerUtil::SetAllLayer(root, 8);
  EXPECT_EQ(root->layer(), 8);  // the root in any case
  EXPECT_EQ(a->layer(), 5);
  frame::LayerUtil::SetAllLayer(nullptr, 8);
}

}  // namespace
