// The board plays the same at any window shape: the game's camera canvas keeps its world scale, so
// a tap at the same bubble pops the same group whether the window is tall, square or wide.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/ports.h"
#include "game/screens/popup_guide.h"
#include "game_session.h"
#include "platform/driver/headless_script.h"
#include "platform/input/input.h"

namespace {

void Pointer(platform::InputEvent::Kind kind, platform::Vector2 p) {
  platform::InputEvent e;
  e.kind = kind;
  e.pointerId = -1;
  e.position = p;
  platform::Input::Push(e);
}

std::set<std::string> Names(const std::vector<game::Bubble*>& group) {
  std::set<std::string> out;
  for (game::Bubble* b : group) out.insert(b->gameObject().name());
  return out;
}

struct Shape {
  int width, height;
};

TEST(WindowShape, ATapOnLevelOnePopsTheSameGroupAtEveryShape) {
  const Shape shapes[] = {{1080, 1920}, {1080, 1080}, {1600, 1200}, {720, 1280}, {1080, 2400}};
  std::set<std::string> first;
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    apptest::GameSession session(s.width, s.height);
    ASSERT_TRUE(session.started);
    ASSERT_TRUE(session.PlayFromMain(0, 0));
    session.engine.Step(60);  // the heap settles
    // The first level's reward guides cover the board until the player closes them.
    game::ports::HideGuideMask();
    game::PopupGuide::Hide();
    session.engine.Step(1);
    auto groups = apptest::GameSession::Groups();
    ASSERT_FALSE(groups.empty()) << "touching bubbles are found at this shape";
    const auto& largest = *std::max_element(groups.begin(), groups.end(),
                                            [](const auto& a, const auto& b) { return a.size() < b.size(); });
    std::set<std::string> group = Names(largest);
    ASSERT_GE(group.size(), 3u);

    // A real tap at the bubble's place on the screen, through the event system.
    std::optional<platform::Vector2> at = platform::ScreenPointOf(largest.front()->gameObject());
    ASSERT_TRUE(at.has_value());
    Pointer(platform::InputEvent::Kind::PointerMove, *at);
    Pointer(platform::InputEvent::Kind::PointerDown, *at);
    session.engine.Step(1);
    Pointer(platform::InputEvent::Kind::PointerUp, *at);
    session.engine.Step(1);
    std::set<std::string> popped;
    for (game::Bubble* b : platform::FindObjectsOfType<game::Bubble>()) {
      if (b->popping) popped.insert(b->gameObject().name());
    }
    EXPECT_EQ(popped, group) << "the tap pops the group it landed on";
    if (first.empty()) {
      first = popped;
    } else {
      EXPECT_EQ(popped, first) << "the same group as on the first shape";
    }
  }
}

}  // namespace
