/*
 * Checks that a camera's ScreenMapping, taken once, converts points exactly as separate
 * WorldToScreenPoint calls do. Each case sets the screen size, creates and configures a camera,
 * and only then takes the mapping, which is applied to one shared list of points. Results are
 * compared by their bytes, with no tolerance.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/system/screen.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

class CameraMappingTest : public testsupport::EngineTest {};

// Stricter than == in one way and looser in another: 0.0 and -0.0 differ, while two NaNs with the
// same bits match, so a case without a finite result can still be compared.
bool SameBits(Vector3 a, Vector3 b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The mapping read once must give exactly what the per-point conversion gives, or the drawn UI
// would move by a last bit wherever a canvas goes through a camera.
TEST_F(CameraMappingTest, MappingGivesWorldToScreenPointBitForBit) {
  struct Case {
    std::string name;
    bool orthographic;
    float size;  // orthographic size, or field of view
    Rect viewport;
    Vector3 position;
    int screenW, screenH;
  };
  const std::vector<Case> cases = {
      {"ortho full screen", true, 5.0f, {0, 0, 1, 1}, {0, 0, -10}, 540, 960},
      {"ortho moved, letterboxed", true, 9.6f, {0, 0.1f, 1, 0.8f}, {3.3f, -1.7f, -100}, 1080, 1920},
      {"ortho odd viewport", true, 0.37f, {0.25f, 0.05f, 0.5f, 0.3f}, {-0.1f, 0.2f, 0}, 777, 333},
      {"perspective", false, 60.0f, {0, 0, 1, 1}, {1, 2, -50}, 540, 960},
      {"perspective narrow", false, 17.5f, {0.1f, 0.1f, 0.7f, 0.9f}, {0, 0, 0}, 1280, 720},
      {"zero-height screen", true, 5.0f, {0, 0, 1, 1}, {0, 0, 0}, 540, 0},
  };
  const std::vector<Vector3> points = {
      {0, 0, 0},        {1.25f, -3.5f, 0}, {1e4f, -2e4f, 90},    {-0.001f, 0.002f, 0.3f},
      {7.1f, 2.9f, -5}, {5, 5, -50},       {0.5f, 0.25f, 1e-7f}, {-123.456f, 789.012f, 33.3f},
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.screenW, c.screenH);
    GameObject* go = GameObject::Create(c.name);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = c.orthographic;
    if (c.orthographic) {
      cam->orthographicSize = c.size;
    } else {
      cam->fieldOfView = c.size;
    }
    cam->rect = c.viewport;
    go->transform().SetPosition(c.position);
    // Screen, projection, viewport and position must all be set by now, so that both conversions
    // start from the same state.
    const Camera::ScreenMapping mapping = cam->WorldToScreenMapping();
    for (const Vector3& p : points) {
      const Vector3 want = cam->WorldToScreenPoint(p);
      const Vector3 got = mapping.Apply(p);
      EXPECT_TRUE(SameBits(got, want))
          << c.name << " at (" << p.x << ", " << p.y << ", " << p.z << "): " << got.x << ", " << got.y
          << " vs " << want.x << ", " << want.y;
    }
  }
}

}  // namespace
}  // namespace platform
