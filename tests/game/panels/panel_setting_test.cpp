/*
 * Puts a button at each path that the setting controller binds, shows the panel through
 * PanelManager and clicks the buttons one by one. One table says what each click may change:
 * music, sound, vibration, an opened link or the panel's visibility. All rows share one panel and
 * one audio manager, so settings carry over from row to row and are compared with their state just
 * before the click.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/audio/au_manager.h"
#include "frame/audio/audio_support.h"
#include "game/panels/load_setting_panels.h"
#include "game/panels/panel_manager.h"
#include "panels_fixture.h"
#include "platform/system/open_url.h"

using namespace platform;
using frame::AuManager;
using game::PanelManager;
using game::PanelNode;
using game::PanelRegistry;
using game::PanelSetting;

namespace {

class Ctx : public Component {};
bool On(float v) {
  return v > AuManager::kOnThreshold;
}

class PanelSettingTest : public panelstest::PanelsTest {
 protected:
  PanelSettingTest() {
    // The registry is static, so it is emptied before registering and again in the destructor to
    // keep these controllers out of other tests.
    PanelRegistry::Clear();
    game::RegisterPanelControllers();
    UrlOpener::SetRecording(true);
    au = GameObject::Create("audio")->AddComponent<AuManager>();
    au->musicSource = GameObject::Create("music")->AddComponent<AudioSource>();
    Step();
    GameObject* root = GameObject::Create("Static", &canvasGo->transform(), true);
    panel = GameObject::Create("setting", &root->transform(), true);
    for (std::string_view p : {PanelSetting::kMusicPath, PanelSetting::kVibratePath, PanelSetting::kSoundPath,
                               PanelSetting::kFourthPath, PanelSetting::kLinkPath, PanelSetting::kLinkPath2,
                               PanelSetting::kClosePath, PanelSetting::kClosePath2}) {
      std::string path(p);
      Transform* parent = &panel->transform();
      // A path such as "a/b" becomes an object a holding a button b; paths with the same first
      // part share that object. Only the first slash splits.
      if (auto slash = path.find('/'); slash != std::string::npos) {
        std::string dir = path.substr(0, slash);
        Transform* d = parent->Find(dir);
        if (!d) d = &GameObject::Create(dir, parent, true)->transform();
        parent = d;
        path = path.substr(slash + 1);
      }
      MakeButton(path, parent);
    }
    panel->SetActive(false);
    PanelManager::Init(*ctx, {{"setting", {"setting"}}}, canvasGo, root);
  }
  ~PanelSettingTest() override { PanelRegistry::Clear(); }
  Button* Btn(std::string_view path) {
    return panel->transform().Find(path)->gameObject().GetComponent<Button>();
  }

  // These initialisers run before the constructor body, so the audio world and ctx already exist
  // when the body creates the manager.
  audiotest::AudioWorld world{engine, *host};
  Ctx* ctx = GameObject::Create("ctx")->AddComponent<Ctx>();
  AuManager* au = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(PanelSettingTest, EachBindingDoesItsJob) {
  struct Case {
    std::string_view path;
    bool music, sound, vibrate;  // flipped
    bool link;
    bool closes;
    float lock;
  } cases[] = {
      {PanelSetting::kMusicPath, true, false, false, false, false, 0.1f},
      {PanelSetting::kVibratePath, false, false, true, false, false, 0.1f},
      {PanelSetting::kSoundPath, true, true, false, false, false, 0.1f},
      {PanelSetting::kFourthPath, false, false, false, false, false, 0.1f},
      {PanelSetting::kLinkPath, false, false, false, true, false, 1.0f},
      {PanelSetting::kLinkPath2, false, false, false, true, false, 1.0f},
      {PanelSetting::kClosePath, false, false, false, false, true, 1.0f},
      {PanelSetting::kClosePath2, false, false, false, false, true, 1.0f},
  };
  PanelNode& n = PanelManager::ShowPanel("setting");
  ASSERT_NE(dynamic_cast<PanelSetting*>(n.Controller()), nullptr);
  EXPECT_TRUE(au->ImgMusic().has_value());
  EXPECT_TRUE(au->ImgSound().has_value());
  EXPECT_TRUE(au->ImgVibrate().has_value());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path));
    // A closing row leaves the panel hidden, so each row shows it again; n is still read
    // afterwards, so the node must be the same one.
    PanelManager::ShowPanel("setting");
    UrlOpener::ClearRecorded();
    bool music = On(au->Music()), sound = On(au->Sound()), vib = AuManager::IsVibrate();
    Button* b = Btn(c.path);
    b->onClick.Invoke();
    // The inequality acts as an exclusive or: with music on and a row that flips it, true != true
    // expects music off.
    EXPECT_EQ(On(au->Music()), music != c.music);
    EXPECT_EQ(On(au->Sound()), sound != c.sound);
    EXPECT_EQ(AuManager::IsVibrate(), vib != c.vibrate);
    EXPECT_EQ(UrlOpener::Recorded().size(), c.link ? 1u : 0u);
    if (c.link) {
      EXPECT_EQ(UrlOpener::Recorded()[0], PanelSetting::kLink);
    }
    EXPECT_EQ(n.activeSelf(), !c.closes);
    EXPECT_FALSE(b->interactable());
    // Turns the lock from seconds into frames with two to spare: 0.1 s gives 8 and 1 s gives 62.
    Step(static_cast<int>(c.lock * 60) + 2);
    EXPECT_TRUE(b->interactable());
  }
}

}  // namespace
