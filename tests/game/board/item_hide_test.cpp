/*
 * Activates an object repeatedly and counts the frames until its ItemHide component deactivates it
 * again.
 */
#include "game/board/item_hide.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using game::ItemHide;
using namespace platform;

namespace {

class ItemHideTest : public testsupport::EngineTest {};

TEST_F(ItemHideTest, HidesTimeSecondsAfterEachActivation) {
  GameObject* go = GameObject::Create("banner");
  go->SetActive(false);
  auto* hide = go->AddComponent<ItemHide>();
  hide->time = 0.5f;
  // The second round shows that the delay starts afresh with each activation; the frame limit ends
  // the loop if hiding fails.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    go->SetActive(true);
    int frames = 0;
    while (go->activeSelf() && frames < 100) {
      Step();
      ++frames;
    }
    // Past 0.5 s at 60 frames a second.
    EXPECT_NEAR(frames, 31, 1);
    Step(10);
    EXPECT_FALSE(go->activeSelf());
  }
}

}  // namespace
