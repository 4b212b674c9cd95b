/*
 * Checks how resources are found under an assets folder and turned into templates, tables, texts,
 * scenes and custom types. The fixture points Files at a temporary folder and registers the Badge
 * component and a loader for .note files; the tests then write files there and load them by path
 * without the extension. Results and misses are both remembered by path, so a file has to be
 * written before its first load, and a new case needs a new path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/template.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

// Carries one member for each kind of value a template can fill, from plain numbers to references,
// lists and a loaded resource.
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
    // Has to run before the first load, since resource paths are resolved against this folder. dir
    // is already constructed when the constructor body runs.
    Files::SetAssetsPath(dir.path() / "assets");
    // Ties the "type" text in a template to Badge and its "fields" keys to members. A key not
    // listed here, such as "unknownKey", sets nothing.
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
    // Lets "notes/hello" find hello.note. A null result means the file could not be read and makes
    // the load return null.
    Resources::RegisterLoader<std::string>({".note"}, [](const std::filesystem::path& p) {
      auto t = Files::ReadText(p);
      return t ? std::make_shared<std::string>(*t) : nullptr;
    });
  }
  testsupport::ScopedTempDir dir;
};

// A "ref" is a path of names starting at the template's root, and "" is the root itself. Icon sits
// under an inactive parent to show that references reach inactive objects too.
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
  // The unknown type costs one component; the rest of the template is still built.
  EXPECT_EQ(logs.Count(LogType::Warning, "unknown component type 'NoSuchThing'"), 1u);
  auto* b = tmpl->GetComponent<Badge>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->value, 7);  // a number written as text
  EXPECT_EQ(b->label, "Gold");
  // The last two digits of #FF000080 are alpha: 0x80 is 128, out of 255.
  EXPECT_NEAR(b->tint.a, 128.0f / 255, 1e-6);
  EXPECT_EQ(b->offset, Vector2(1, 2));
  ASSERT_EQ(b->curve.length(), 2);
  EXPECT_FLOAT_EQ(b->curve.Evaluate(1), 1.0f);
  // In the list form of a key the fourth number is the outgoing tangent, here 2.
  EXPECT_FLOAT_EQ(b->curve.keys()[0].outTangent, 2.0f);
  // The second point has two numbers in the file, and its missing z becomes 0.
  EXPECT_EQ(b->path, (std::vector<Vector3>{{0, 0, 0}, {10, 20, 0}}));
  ASSERT_NE(b->note, nullptr);
  EXPECT_EQ(*b->note, "hi there");
  const GameObject* icon = &tmpl->transform().Find("Top/Icon")->gameObject();
  EXPECT_EQ(b->icon.Get(), icon);
  EXPECT_EQ(b->twin.Get(), icon->GetComponent<Badge>());
  EXPECT_FALSE(icon->GetComponent<Badge>()->enabled());
  EXPECT_EQ(icon->layer(), 5);
  EXPECT_EQ(b->slots.size(), 2u);
  // The empty path resolved to the root object.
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
  // Without re-pointing, this would still lead into the template, and changing the copy would
  // alter the source of later copies.
  EXPECT_EQ(cb->slots[1].Get(), &copy->transform().Find("Top")->gameObject());
  EXPECT_EQ(cb->note, b->note);  // resources are shared
  // The copy's root and its Icon make two. Passing true includes inactive objects, and the
  // template's own two badges are not counted.
  EXPECT_EQ(FindObjectsOfType<Badge>(true).size(), 2u);
  EXPECT_EQ(Resources::LoadTemplate("ui/Card"), tmpl);  // cached
}

// A member of the wrong kind keeps its default with one warning naming it; the template still
// builds, with everything else it says.
TEST_F(ResourcesTest, TemplateMembersOfTheWrongKindKeepTheirDefaults) {
  // A value 400 lists deep, which must be described in a short warning like the others.
  const std::string deep = std::string(400, '[') + std::string(400, ']');
  struct Case {
    const char* name;
    std::string body;  // members of the root, after "components"
    const char* warned;
    std::function<void(const GameObject&)> check;
  };
  // Must outlive the cases, because their lambdas capture it by reference.
  auto child = [](const GameObject& root) -> const GameObject& {
    return root.transform().GetChild(0)->gameObject();
  };
  // The first two cases expect the fallback names t0 and t1, taken from their file paths, so they
  // have to stay first. A child with a bad "rect" still gets a rect transform because its parent
  // has one. 1e300 is a valid double but lies beyond the float maximum of about 3.4e38.
  const Case cases[] = {
      {"root name", R"("name": 5)", "'name'", [](const GameObject& g) { EXPECT_EQ(g.name(), "t0"); }},
      {"root name, deep", R"("name": )" + deep, "'name'",
       [](const GameObject& g) { EXPECT_EQ(g.name(), "t1"); }},
      {"root rect", R"("rect": "yes")", "'rect'",
       [](const GameObject& g) { EXPECT_EQ(g.rectTransform(), nullptr); }},
      {"child name", R"("children": [{"name": [1]}])", "'name'",
       [&](const GameObject& g) { EXPECT_EQ(child(g).name(), "GameObject"); }},
      {"child rect", R"("rect": true, "children": [{"name": "C", "rect": 1}])", "'rect'",
       [&](const GameObject& g) { EXPECT_NE(child(g).rectTransform(), nullptr); }},
      {"active", R"("active": "no")", "'active'", [](const GameObject& g) { EXPECT_TRUE(g.activeSelf()); }},
      {"layer past 31", R"("layer": 99)", "'layer'", [](const GameObject& g) { EXPECT_EQ(g.layer(), 0); }},
      {"layer unknown", R"("layer": "Nowhere")", "'layer'",
       [](const GameObject& g) { EXPECT_EQ(g.layer(), 0); }},
      {"tag", R"("tag": {"t": 1})", "'tag'", [](const GameObject& g) { EXPECT_EQ(g.tag(), "Untagged"); }},
      {"transform", R"("transform": [1, 2])", "'transform'",
       [](const GameObject& g) { EXPECT_EQ(g.transform().localPosition(), Vector3(0, 0, 0)); }},
      {"position", R"("transform": {"position": "up", "scale": [2, 2, 2]})", "'transform.position'",
       [](const GameObject& g) {
         EXPECT_EQ(g.transform().localPosition(), Vector3(0, 0, 0));
         EXPECT_EQ(g.transform().localScale(), Vector3(2, 2, 2));
       }},
      {"position past the float range", R"("transform": {"position": [1e300, 0, 0]})", "'transform.position'",
       [](const GameObject& g) { EXPECT_EQ(g.transform().localPosition(), Vector3(0, 0, 0)); }},
      {"children", R"("children": "x")", "'children'",
       [](const GameObject& g) { EXPECT_EQ(g.transform().childCount(), 0); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate path per case, because a template loaded once is served from the cache.
    const std::string path = "ui/t" + std::to_string(n++);
    dir.Write("assets/" + path + ".json",
              R"({"components": [{"type": "Badge", "fields": {"label": "kept"}}], )" + c.body + "}");
    // Drops the messages of the previous case, so the counts below belong to this load.
    logs.Clear();
    const GameObject* tmpl = Resources::LoadTemplate(path);
    ASSERT_NE(tmpl, nullptr);
    ASSERT_NE(tmpl->GetComponent<Badge>(), nullptr);
    // The label sits beside the bad member and shows that the rest of the file was still applied.
    EXPECT_EQ(tmpl->GetComponent<Badge>()->label, "kept");
    c.check(*tmpl);
    // Together with the next check this proves that the single warning is the one naming the bad
    // member.
    EXPECT_EQ(logs.Count(LogType::Warning), 1u);
    EXPECT_EQ(logs.Count(LogType::Warning, c.warned), 1u);
    for (const auto& r : logs.Records()) EXPECT_LT(r.message.size(), 200u);
  }

  // Components: a bad "enabled" or "fields" keeps the component, a bad list keeps none.
  dir.Write(
      "assets/ui/comps.json",
      R"({"children": [{"name": "A", "components": [{"type": "Badge", "enabled": "off", "fields": [1]}]},
                             {"name": "B", "components": {"type": "Badge"}},
                             {"name": "C", "components": [{"type": "Badge", "fields": {"value": [1], "label": "x"}}]}]})");
  logs.Clear();
  // The bad "value" is reported by the record reader, which warns once per field. The reset makes
  // that warning appear whichever tests ran before.
  json::detail::ResetWarnings();
  const GameObject* comps = Resources::LoadTemplate("ui/comps");
  ASSERT_NE(comps, nullptr);
  const Badge* a = comps->transform().Find("A")->gameObject().GetComponent<Badge>();
  ASSERT_NE(a, nullptr);
  // "off" is text, not a bool, so the component keeps its default of enabled.
  EXPECT_TRUE(a->enabled());
  // An object where the list belongs is not treated as a list of one, so B gets no component.
  EXPECT_EQ(comps->transform().Find("B")->gameObject().GetComponent<Badge>(), nullptr);
  const Badge* c = comps->transform().Find("C")->gameObject().GetComponent<Badge>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->value, 0);
  EXPECT_EQ(c->label, "x");
  EXPECT_EQ(logs.Count(LogType::Warning, "'enabled'"), 1u);
  EXPECT_EQ(logs.Count(LogType::Warning, "'fields'"), 1u);
  EXPECT_EQ(logs.Count(LogType::Warning, "'components'"), 1u);
  EXPECT_EQ(logs.Count(LogType::Warning), 4u);  // and the record reader's one for "value"
}

TEST_F(ResourcesTest, MissingResourcesAreCachedAndReportedOnce) {
  EXPECT_EQ(Resources::LoadTemplate("ui/Nope"), nullptr);
  // The repeated calls must answer from the remembered miss. A second lookup would report again
  // and break the counts below.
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
  // The list mixes a number with a number written as text, and both become floats.
  EXPECT_EQ(prices->steps, (std::vector<float>{0.5f, 1.5f}));

  GameObject* old = GameObject::Create("OldRoot");
  // Watches the old root: the reference turns empty once the scene load has destroyed that object.
  Ref<GameObject> oldRef(old);
  dir.Write("assets/scenes/Main.scene.json", R"({"roots": [{"name": "Board", "components": [{"type": "Badge",
      "fields": {"icon": {"ref": "Cell"}}}], "children": [{"name": "Cell"}]}]})");
  ASSERT_TRUE(Resources::LoadScene("scenes/Main"));
  EXPECT_FALSE(oldRef);
  GameObject* board = GameObject::Find("Board");
  ASSERT_NE(board, nullptr);
  // The reference "Cell" starts at the scene root Board, while GameObject::Find needs the full
  // path "Board/Cell".
  EXPECT_EQ(board->GetComponent<Badge>()->icon.Get(), GameObject::Find("Board/Cell"));
  EXPECT_FALSE(Resources::LoadScene("scenes/Missing"));
  // A failed load leaves the current scene in place, so the old roots may be removed only once the
  // new file has been found.
  EXPECT_NE(GameObject::Find("Board"), nullptr);
}

}  // namespace
