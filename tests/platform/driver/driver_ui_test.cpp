/*
 * Runs a script against a canvas with a button and reads the dumped JSON tree back, so tapping,
 * the click callback and the dump are checked together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/driver/headless_script.h"
#include "platform/driver/ui_driver.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_fixture.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

class DriverUiTest : public uitest::UiTest {
 protected:
  DriverUiTest() { Ui::InstallDriverSupport(); }
  testsupport::ScopedTempDir dir;
};

TEST_F(DriverUiTest, TapOnANamedButtonShowsInTheDump) {
  Image* play = MakeImage("Play", {300, 500}, {240, 120});
  auto* button = play->gameObject().AddComponent<Button>();
  RectTransform* labelRt = MakeRect("Label", &play->transform(), {0, 0}, {240, 120});
  auto* label = labelRt->gameObject().AddComponent<Text>();
  label->SetText("Play");
  // The changed text is the evidence that the tap reached the listener; the dump must show it.
  button->onClick.AddListener([label] { label->SetText("Tapped"); });
  Image* bar = MakeImage("Bar", {540, 100}, {400, 20});
  bar->type = ImageType::Filled;
  bar->fillAmount = 0.25f;

  HeadlessDriver d(ParseScript("tap-object Canvas/Play\nwait 1\ndump-tree tree.json\n"), dir.path());
  d.Install(engine);
  // The frame limit keeps a script that never finishes from hanging the test.
  for (int i = 0; i < 20 && !engine.QuitRequested(); ++i) Step();
  ASSERT_TRUE(d.Failures().empty()) << d.Failures()[0];

  std::ifstream in(dir.path() / "tree.json");
  nlohmann::json tree = nlohmann::json::parse(in);
  nlohmann::json canvasNode;
  for (const auto& r : tree)
    if (r["name"] == "Canvas") canvasNode = r;
  ASSERT_FALSE(canvasNode.is_null());
  // Children are dumped in creation order: Play first, then Bar.
  const auto& playNode = canvasNode["children"][0];
  EXPECT_EQ(playNode["name"], "Play");
  // Position is the centre, the dumped rect starts at the lower corner: 300 - 240/2 = 180 and 500
  // - 120/2 = 440.
  EXPECT_EQ(playNode["rect"], nlohmann::json({180, 440, 240, 120}));
  EXPECT_EQ(playNode["children"][0]["components"][0]["text"], "Tapped");
  EXPECT_FLOAT_EQ(canvasNode["children"][1]["components"][0]["fillAmount"].get<float>(), 0.25f);
}

}  // namespace
