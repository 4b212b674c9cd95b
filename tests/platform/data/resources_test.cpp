#include <gtest/gtest.h>

#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/template.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

class Badge : public Component {
 public:
  int value = 0;
  std::string label;
  Color tint;
  Vector2 offset;
  Ref<GameObject> icon;
  Ref<Badge> twin;
  std::vector<Ref<GameObject>> slots;
  std::shared_ptr<std::string> note;  // a resource by path
  AnimationCurve curve;
  std::vector<Vector3> path;
};

struct Prices {
  int coins = 0;
  std::vector<float> steps;
  BG_RECORD(Prices, coins, steps)
};

class ResourcesTest : public testsupport::EngineTest {
 protected:
  ResourcesTest() {
    Files::SetAssetsPath(dir.path() / "assets");
    ComponentRegistry::Register<Badge>("Badge", [](Badge& b, Fields& f) {
      f.Field("value", b.value)
          .Field("label", b.label)
          .Field("tint", b.tint)
          .Field("offset", b.offset)
          .Field("icon", b.icon)
          .Field("twin", b.twin)
          .Field("slots", b.slots)
          .Field("note", b.note)
          .Field("curve", b.curve)
          .Field("path", b.path);
    });
    Resources::RegisterLoader<std::string>({".note"}, [](const std::filesystem::path& p) {
      auto t = Files::ReadText(p);
      return t ? std::make_shared<std::string>(*t) : nullptr;
    });
  }
  testsupport::ScopedTempDir dir;
};

constexpr const char* kCard = R"({
  "name": "Card", "rect": true,
  "transform": {"sizeDelta": [300, 200], "anchoredPosition": [10, -20]},
  "components": [{"type": "Badge", "fields": {
      "value": "7", "label": "Gold", "tint": "#FF000080", "offset": [1, 2],
      "icon": {"ref": "Top/Icon"}, "twin": {"ref": "Top/Icon", "component": "Badge"},
      "slots": [{"ref": ""}, {"ref": "Top"}], "note": "notes/hello", "unknownKey": 1,
      "curve": {"keys": [[0, 0, 0, 2], {"time": 1, "value": 1}]}, "path": [[0, 0, 0], [10, 20]]}}],
  "children": [
    {"name": "Top", "active": false, "children": [
      {"name": "Icon", "layer": "UI", "components": [{"type": "Badge", "enabled": false, "fields": {"value": 2}}]}]},
    {"name": "Broken", "components": [{"type": "NoSuchThing"}]}
  ]
})";

TEST_F(ResourcesTest, TemplateLoadsWithFieldsReferencesAndResources) {
  dir.Write("assets/ui/Card.json", kCard);
  dir.Write("assets/notes/hello.note", "hi there");
  const GameObject* tmpl = Resources::LoadTemplate("ui/Card");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(logs.Count(LogType::Warning, "unknown component type 'NoSuchThing'"), 1u);
  auto* b = tmpl->GetComponent<Badge>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->value, 7);  // a number written as text
  EXPECT_EQ(b->label, "Gold");
  EXPECT_NEAR(b->tint.a, 128.0f / 255, 1e-6);
  EXPECT_EQ(b->offset, Vector2(1, 2));
  ASSERT_EQ(b->curve.length(), 2);
  EXPECT_FLOAT_EQ(b->curve.Evaluate(1), 1.0f);
  EXPECT_FLOAT_EQ(b->curve.keys()[0].outTangent, 2.0f);
  EXPECT_EQ(b->path, (std::vector<Vector3>{{0, 0, 0}, {10, 20, 0}}));
  ASSERT_NE(b->note, nullptr);
  EXPECT_EQ(*b->note, "hi there");
  const GameObject* icon = &tmpl->transform().Find("Top/Icon")->gameObject();
  EXPECT_EQ(b->icon.Get(), icon);
  EXPECT_EQ(b->twin.Get(), icon->GetComponent<Badge>());
  EXPECT_FALSE(icon->GetComponent<Badge>()->enabled());
  EXPECT_EQ(icon->layer(), 5);
  EXPECT_EQ(b->slots.size(), 2u);
  EXPECT_EQ(b->slots[0].Get(), tmpl);
  EXPECT_EQ(tmpl->rectTransform()->sizeDelta, Vector2(300, 200));
  EXPECT_TRUE(FindObjectsOfType<Badge>(true).empty());  // templates are not in the scene

  // Copies re-point internal references into the copy.
  GameObject* copy = Instantiate(*tmpl);
  auto* cb = copy->GetComponent<Badge>();
  GameObject* copyIcon = &copy->transform().Find("Top/Icon")->gameObject();
  EXPECT_EQ(cb->icon.Get(), copyIcon);
  EXPECT_EQ(cb->twin.Get(), copyIcon->GetComponent<Badge>());
  EXPECT_EQ(cb->slots[0].Get(), copy);
  EXPECT_EQ(cb->slots[1].Get(), &copy->transform().Find("Top")->gameObject());
  EXPECT_EQ(cb->note, b->note);  // resources are shared
  EXPECT_EQ(FindObjectsOfType<Badge>(true).size(), 2u);
  EXPECT_EQ(Resources::LoadTemplate("ui/Card"), tmpl);  // cached
}

TEST_F(ResourcesTest, MissingResourcesAreCachedAndReportedOnce) {
  EXPECT_EQ(Resources::LoadTemplate("ui/Nope"), nullptr);
  EXPECT_EQ(Resources::LoadTemplate("ui/Nope"), nullptr);
  EXPECT_FALSE(Resources::LoadText("texts/none"));
  EXPECT_FALSE(Resources::LoadText("texts/none"));
  EXPECT_EQ(Resources::Load<std::string>("notes/none"), nullptr);
  EXPECT_EQ(Resources::Load<std::string>("notes/none"), nullptr);
  EXPECT_EQ(logs.Count(LogType::Warning, "'ui/Nope'"), 1u);
  EXPECT_EQ(logs.Count(LogType::Warning, "'texts/none'"), 1u);
  EXPECT_EQ(logs.Count(LogType::Warning, "'notes/none'"), 1u);
  // A path may not leave the assets folder.
  dir.Write("outside.txt", "x");
  EXPECT_FALSE(Resources::LoadText("../outside"));
  EXPECT_FALSE(Resources::LoadText("/etc/hostname"));
}

TEST_F(ResourcesTest, TablesAndScenes) {
  dir.Write("assets/tables/prices.json", R"({"coins": 50, "steps": [0.5, "1.5"]})");
  auto prices = Resources::LoadTable<Prices>("tables/prices");
  ASSERT_TRUE(prices);
  EXPECT_EQ(prices->coins, 50);
  EXPECT_EQ(prices->steps, (std::vector<float>{0.5f, 1.5f}));

  GameObject* old = GameObject::Create("OldRoot");
  Ref<GameObject> oldRef(old);
  dir.Write("assets/scenes/Main.scene.json", R"({"roots": [{"name": "Board", "components": [{"type": "Badge",
      "fields": {"icon": {"ref": "Cell"}}}], "children": [{"name": "Cell"}]}]})");
  ASSERT_TRUE(Resources::LoadScene("scenes/Main"));
  EXPECT_FALSE(oldRef);
  GameObject* board = GameObject::Find("Board");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetComponent<Badge>()->icon.Get(), GameObject::Find("Board/Cell"));
  EXPECT_FALSE(Resources::LoadScene("scenes/Missing"));
  EXPECT_NE(GameObject::Find("Board"), nullptr);
}

}  // namespace
