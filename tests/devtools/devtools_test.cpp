#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "bridge/platform_util.h"
#include "devtools/dev_tools_scene.h"
#include "devtools/devtools_names.h"
#include "devtools/install.h"
#include "devtools/judge_panel.h"
#include "devtools/logging_view_listener.h"
#include "devtools/named_view_listener.h"
#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/data/resources.h"
#include "platform/input/input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/frame_const.h"
#include "reward/core/views_fixture.h"

namespace {

using devtools::JudgePanel;
using devtools::NamedViewListener;

TEST(DevToolsListeners, TheNamedListenerLogsEveryEventAndChainsTwoFollowUps) {
  struct Case {
    std::string name;
    const char* event;
    const char* followUp;
  };
  const std::vector<Case> cases = {
      {std::string(devtools::kNoviceTaskViewName), "fail", "pop-up box"},
      {std::string(devtools::kNoviceTaskViewName), "destroy", ""},
      {std::string(devtools::kSignInViewName), "destroy", "daily-task guide"},
      {std::string(devtools::kSignInViewName), "fail", ""},
      {"Other", "fail", ""},
      {"Other", "destroy", ""},
      {std::string(devtools::kSignInViewName), "show", ""},
      {std::string(devtools::kNoviceTaskViewName), "hide", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.event);
    std::vector<std::string> opened;
    NamedViewListener listener(
        c.name, {[&] { opened.push_back("pop-up box"); }, [&] { opened.push_back("daily-task guide"); }});
    platform::LogCapture logs;
    const std::string event = c.event;
    if (event == "fail") listener.OnFail("gated");
    if (event == "destroy") listener.OnDestroy();
    if (event == "show") listener.OnShow();
    if (event == "hide") listener.OnHide();
    EXPECT_EQ(opened, c.followUp[0] ? std::vector<std::string>{c.followUp} : std::vector<std::string>{});
    const std::string line = c.name + " " + event + (event == "fail" ? ": gated" : "");
    EXPECT_TRUE(logs.Contains(line)) << line;
  }
}

TEST(DevToolsListeners, TheLoggingListenerOnlyLogs) {
  platform::LogCapture logs;
  devtools::LoggingViewListener listener(std::string(devtools::kNoviceTaskViewName));
  listener.OnShow();
  listener.OnOpen();
  listener.OnFail("gated");
  listener.OnHide();
  listener.OnDestroy();
  std::vector<std::string> lines;
  for (const auto& record : logs.Records()) lines.push_back(record.message);
  EXPECT_EQ(lines, (std::vector<std::string>{"NoviceTask show", "NoviceTask open", "NoviceTask fail: gated",
                                             "NoviceTask hide", "NoviceTask destroy"}));
}

TEST(JudgePanelRows, SwitchesReadOnForOneOrTwoAndTheBalanceHasThreeLabels) {
  struct Case {
    int value;
    bool on;
    std::string_view label;
    std::string_view balance;
  };
  for (const Case& c : std::vector<Case>{{0, false, JudgePanel::kSwitchOff, JudgePanel::kBalanceOff},
                                         {1, true, JudgePanel::kSwitchOn, JudgePanel::kBalanceOn},
                                         {2, true, JudgePanel::kSwitchOff, JudgePanel::kBalanceOther},
                                         {3, false, JudgePanel::kSwitchOff, JudgePanel::kBalanceOther}}) {
    SCOPED_TRACE(c.value);
    reward::LoginInfo info;
    reward::GameScenesMap& s = info.configDto.gameScenesMap;
    for (std::int32_t* v : {&s.Checkin, &s.LuckyScratch, &s.LuckyWheel, &s.Slot, &s.Openbox__popup,
                            &s.Openbox__bubble, &s.Openbox__offline, &s.Balance})
      *v = c.value;
    info.configDto.mstatus = c.value == 1;
    const std::array<JudgePanel::Row, 9> rows = JudgePanel::Rows(info);
    EXPECT_EQ(rows[0], (JudgePanel::Row{c.value == 1, std::string(c.value == 1 ? JudgePanel::kReviewOn
                                                                               : JudgePanel::kReviewOff)}));
    for (std::size_t i = 1; i <= 7; ++i)
      EXPECT_EQ(rows[i], (JudgePanel::Row{c.on, std::string(c.label)})) << i;
    EXPECT_EQ(rows[8], (JudgePanel::Row{c.on, std::string(c.balance)}));
  }
  // A switch of its own in each row: Checkin alone on lights row 1 only.
  reward::LoginInfo one;
  one.configDto.gameScenesMap.Openbox__offline = 1;
  const std::array<JudgePanel::Row, 9> rows = JudgePanel::Rows(one);
  for (std::size_t i = 1; i <= 8; ++i) EXPECT_EQ(rows[i].on, i == 7) << i;
}

// Keeps the second logins so a test answers them when it likes, or never.
class LoginDevice : public bridge::PlatformUtilDefault {
 public:
  void SDKInit(bridge::TextAction) override {}
  void LoginAgain(bridge::TextAction callback) override { secondLogins.push_back(std::move(callback)); }
  std::vector<bridge::TextAction> secondLogins;
};

class DevToolsSceneTest : public viewtest::ViewsTest {
 protected:
  DevToolsSceneTest() {
    devtools::Install();
    bridge::PlatformUtil::SetInstance(loginDevice);
    for (const auto& file : std::filesystem::directory_iterator(viewtest::Shipped("reward/art")))
      if (file.path().extension() == ".json") Copy("reward/art/" + file.path().filename().string());
    Copy("scenes/DevTools.scene.json");
    EXPECT_TRUE(platform::Resources::LoadScene("scenes/DevTools"));
    Step(2);
    // Find skips inactive objects: the panel starts closed.
    if (platform::GameObject* root = platform::GameObject::Find("DevTools"))
      if (platform::Transform* t = root->transform().Find("Canvas/JudgePanel")) panel = &t->gameObject();
  }
  void Copy(const std::string& path) {
    assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
  }
  JudgePanel& Panel() { return *panel->GetComponent<JudgePanel>(); }
  std::vector<std::string> Texts() {
    std::vector<std::string> values;
    for (const auto& row : Panel().texts)
      values.push_back(row->transform().GetChild(0)->gameObject().GetComponent<platform::Text>()->text());
    return values;
  }
  std::vector<std::string> Toggles() {
    std::vector<std::string> values;
    for (const auto& row : Panel().selects) {
      auto* toggle = row->GetComponentInChildren<platform::Toggle>(true);
      auto* label = toggle->gameObject().GetComponentInChildren<platform::Text>(true);
      values.push_back(std::string(toggle->isOn() ? "on " : "off ") +
                       (toggle->interactable() ? "live " : "") + label->text());
    }
    return values;
  }
  static std::string Reply() {
    reward::LoginInfo info;
    info.accountDto.countryCode = "BR";
    info.accountDto.ctime = "2026-12-01";
    info.configDto.mstatus = true;
    info.configDto.gameScenesMap.Checkin = 1;
    info.configDto.gameScenesMap.Slot = 2;
    info.configDto.gameScenesMap.Balance = 2;
    return std::string(bridge::kSuccessStatus) + "|" + platform::json::Write(info);
  }
  void PressPanelKey() {
    platform::Input::Push(
        platform::InputEvent::Key(platform::InputEvent::Kind::KeyDown, devtools::DevToolsScene::kPanelKey));
    Step();
    platform::Input::Push(
        platform::InputEvent::Key(platform::InputEvent::Kind::KeyUp, devtools::DevToolsScene::kPanelKey));
    Step();
  }

  std::shared_ptr<LoginDevice> loginDevice = std::make_shared<LoginDevice>();
  platform::GameObject* panel = nullptr;
};

TEST_F(DevToolsSceneTest, TheSceneCarriesTheRewardViewRootAndItsButtons) {
  for (const char* path : {"QnSDKUI/QnUICamera", "QnSDKUI/QnUIRoot", "DevTools/Canvas/DailyTaskButton",
                           "DevTools/Canvas/InviteTaskButton"})
    EXPECT_TRUE(platform::GameObject::Find(path)) << path;
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Panel().texts.size(), 5u);
  EXPECT_EQ(Panel().selects.size(), 9u);
}

TEST_F(DevToolsSceneTest, F2OpensThePanelWhichFillsFromTheSecondLoginAndEmptiesWhenClosed) {
  ASSERT_TRUE(panel);
  PressPanelKey();
  ASSERT_TRUE(panel->activeSelf());
  ASSERT_EQ(loginDevice->secondLogins.size(), 1u);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", "", "", "", ""})) << "nothing before the answer";
  loginDevice->secondLogins[0](Reply());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"bubblegame", "BR", "", "1", "2026-12-01"}));
  EXPECT_EQ(Toggles(), (std::vector<std::string>{"on Review: on", "on On", "off Off", "off Off", "on Off",
                                                 "off Off", "off Off", "off Off", "on Balance: other"}));
  EXPECT_FALSE(reward::FrameConst::loginInfo) << "the record is shown, never stored";

  PressPanelKey();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", "", "", "", ""}));
  for (const std::string& row : Toggles()) EXPECT_EQ(row, "off ");
}

TEST_F(DevToolsSceneTest, AFailedOrMissingAnswerAndAnAbsentRecordChangeNothing) {
  ASSERT_TRUE(panel);
  panel->SetActive(true);
  ASSERT_EQ(loginDevice->secondLogins.size(), 1u);
  loginDevice->secondLogins[0](std::string(bridge::kFailureStatus));
  Panel().Reset(std::nullopt);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", "", "", "", ""}));
  panel->SetActive(false);
  panel->SetActive(true);
  ASSERT_EQ(loginDevice->secondLogins.size(), 2u) << "every enable asks again";
  panel->SetActive(false);
  loginDevice->secondLogins[1](Reply());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", "", "", "", ""})) << "a late answer for a closed panel";
}

}  // namespace
