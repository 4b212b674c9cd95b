// The host object's view steps at its start: the views' camera and the log panel.
#include <gtest/gtest.h>

#include "platform/data/settings.h"
#include "platform/render/camera.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_gaming.h"
#include "views_fixture.h"

namespace {

using reward::SceneType;
using reward::SDKGaming;

// Runs the host inside the views' own fixture. The destructor removes the host before that fixture
// is torn down, and keeps it from leaking into the next test.
class SDKGamingViewsTest : public viewtest::ViewsTest {
 protected:
  ~SDKGamingViewsTest() override {
    if (SDKGaming::instance) platform::DestroyImmediate(&SDKGaming::instance->gameObject());
  }
};

TEST_F(SDKGamingViewsTest, TheHostHandsItsCameraToTheViewsAtItsStart) {
  platform::GameObject* other = platform::GameObject::Create("OtherCamera");
  auto* camera = other->AddComponent<platform::Camera>();
  SDKGaming& host = SDKGaming::Create();
  // Set after Create but before the first frame, because the hand-over happens when the host
  // starts. A camera assigned here is therefore still in time.
  host.uiCamera = camera;
  Step();
  EXPECT_EQ(Manager().UICamera(), camera);
  // Once that camera is gone the manager finds the scene's own.
  platform::DestroyImmediate(other);
  // This is the fixture's scene camera, not the host's field of the same name, which was set to
  // the destroyed one.
  EXPECT_EQ(Manager().UICamera(), uiCamera);
}

// The panel opens when the login configuration asks for it or when the stored switch is exactly 1;
// the case storing 2 shows that other values do not count. The last case has a switch on but no
// table row, so nothing opens and one line is logged.
TEST_F(SDKGamingViewsTest, TheLogPanelOpensAtTheStartWhenEitherSwitchIsOn) {
  struct Case {
    bool isOpenLog;
    int stored;  // -1: never stored
    bool row;
    bool shown;
  };
  for (const Case& c : {Case{false, -1, true, false}, Case{false, 0, true, false},
                        Case{false, 2, true, false}, Case{true, -1, true, true}, Case{false, 1, true, true},
                        Case{true, 1, true, true}, Case{true, 1, false, false}}) {
    SCOPED_TRACE(std::to_string(c.isOpenLog) + " " + std::to_string(c.stored) + " " + std::to_string(c.row));
    // The rows are rebuilt for each case, so the case without a row really has an empty table.
    sceneRows.clear();
    if (c.row) SceneRow(SceneType::Log, WriteView("reward/views/QnLogView", "QnLogCanvas", "QnView"));
    WriteTables();
    reward::SDKConfig::Instance().loginConfig.isOpenLog = c.isOpenLog;
    if (c.stored >= 0) {
      platform::Settings::Current().SetInt(SDKGaming::kLogSwitchKey, c.stored);
    } else {
      platform::Settings::Current().DeleteKey(SDKGaming::kLogSwitchKey);
    }
    // The log keeps growing over the cases, so later checks compare with the count taken here.
    const std::size_t noRow = logs.Count(platform::LogType::Log, "no scene view row for Log");
    SDKGaming::Create();
    Step();
    EXPECT_EQ(Manager().IsShow(SceneType::Log), c.shown);
    // The condition as a whole picks 1 or 0: a new line is due just when the row is missing and a
    // switch is on.
    EXPECT_EQ(logs.Count(platform::LogType::Log, "no scene view row for Log"),
              noRow + (!c.row && (c.isOpenLog || c.stored == 1) ? 1 : 0));
    if (c.shown) {
      // Asked again while it is shown: nothing more opens, and no listener is told anything.
      const std::size_t lines = logs.Count(platform::LogType::Log, "SDKUIManager");
      SDKGaming::ShowLogView();
      EXPECT_EQ(uiRoot->childCount(), 1);
      EXPECT_EQ(logs.Count(platform::LogType::Log, "SDKUIManager"), lines);
    }
    // The switches are read at the host's start, so each case needs a new host. The view is
    // removed separately.
    platform::DestroyImmediate(&SDKGaming::instance->gameObject());
    Manager().DestroyView(SceneType::Log);
    Step();
  }
}

}  // namespace
