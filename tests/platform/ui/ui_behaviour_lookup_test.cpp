#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/canvas.h"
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

}  // namespace
}  // namespace platform
