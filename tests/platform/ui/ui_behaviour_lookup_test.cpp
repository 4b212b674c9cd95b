#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

class UiBehaviourLookupTest : public testsupport::EngineTest {};

// Many distinct types, more than the lookup's first table holds, two thirds of them UI behaviours;
// some with another base first, so the object does not start at its UI part.
struct Payload {
  virtual ~Payload() = default;
  double data[3] = {1, 2, 3};
};
template <int N>
class UiProbe : public UIBehaviour {};
template <int N>
class PlainProbe : public Component {};
template <int N>
class ShiftedUiProbe : public Payload, public UIBehaviour {};

struct Made {
  Component* component;
  UIBehaviour* expected;  // null for a plain component
};

template <int... N>
void AddAll(GameObject& go, std::vector<Made>& out, std::integer_sequence<int, N...>) {
  (out.push_back({go.AddComponent<UiProbe<N>>(), nullptr}), ...);
  (out.push_back({go.AddComponent<PlainProbe<N>>(), nullptr}), ...);
  (out.push_back({go.AddComponent<ShiftedUiProbe<N>>(), nullptr}), ...);
}

TEST_F(UiBehaviourLookupTest, FindsTheUiPartOfEveryTypeAcrossTableGrowth) {
  GameObject* go = GameObject::Create("probes");
  std::vector<Made> made;
  AddAll(*go, made, std::make_integer_sequence<int, 48>{});
  for (Made& m : made) m.expected = dynamic_cast<UIBehaviour*>(m.component);
  // First sight of each type, then again once the table has grown, in the other order.
  for (const Made& m : made) EXPECT_EQ(UIBehaviour::From(m.component), m.expected);
  for (auto it = made.rbegin(); it != made.rend(); ++it)
    EXPECT_EQ(UIBehaviour::From(it->component), it->expected);
  int ui = 0;
  for (const Made& m : made) ui += m.expected != nullptr;
  EXPECT_EQ(ui, 96);
  EXPECT_EQ(UIBehaviour::From(nullptr), nullptr);
}

// Types derived from the library's own UI classes are found through their own entry, with the
// kind of the class they extend; their graphics find a derived canvas as their canvas.
class FancyImage : public Image {};
class ShiftedText : public Payload, public Text {};
class PlainDerived : public PlainProbe<0> {};
class OwnCanvas : public Canvas {};

TEST_F(UiBehaviourLookupTest, DerivedTypesKeepTheirBaseKindAndOffset) {
  GameObject* root = GameObject::Create("root", nullptr, true);
  auto* canvas = root->AddComponent<OwnCanvas>();
  GameObject* go = GameObject::Create("child", &root->transform(), true);
  struct Case {
    const char* name;
    Component* component;
    unsigned kind;  // 0 with a null lookup: not a UI behaviour
  };
  // The base classes are looked up first, so a derived type cannot borrow their entry.
  Image* base = go->AddComponent<Image>();
  EXPECT_EQ(UIBehaviour::From(base), base);
  GameObject* other = GameObject::Create("other", &root->transform(), true);
  const Case cases[] = {
      {"derived image", other->AddComponent<FancyImage>(), UIBehaviour::kGraphic},
      {"derived text behind another base",
       GameObject::Create("t", &root->transform(), true)->AddComponent<ShiftedText>(), UIBehaviour::kGraphic},
      {"derived plain component", go->AddComponent<PlainDerived>(), 0},
      {"derived canvas", canvas, UIBehaviour::kCanvas},
      {"transform", &go->transform(), 0},
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      UIBehaviour* ui = UIBehaviour::From(c.component);
      EXPECT_EQ(ui, dynamic_cast<UIBehaviour*>(c.component)) << c.name << ", pass " << pass;
      EXPECT_EQ(ui ? ui->uiKind() : 0u, c.kind) << c.name;
    }
  }
  EXPECT_EQ(static_cast<Graphic*>(static_cast<FancyImage*>(cases[0].component))->canvas(), canvas);
  EXPECT_EQ(static_cast<Graphic*>(dynamic_cast<ShiftedText*>(cases[1].component))->canvas(), canvas);
  canvas->SetEnabled(false);
  EXPECT_EQ(base->canvas(), nullptr);
}

}  // namespace
}  // namespace platform
