// The on-screen log panel on its shipped template: stored and shown lines, the switch gestures,
// the copy and debugger buttons and the configuration text with its secrets masked.
#include "reward/core/qn_log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/data/settings.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/selectable.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_gaming.h"
#include "small_views_support.h"

namespace {

using reward::FrameConst;
using reward::QnLog;
using reward::SceneType;

// A test checks Open's result for null before using it, because the panel is found through the
// static Instance and not through the view manager. Taps are timed by the fixture's clock, so the
// gaps between them are exact and need no real waiting.
class QnLogTest : public viewtest::ShippedViewsTest {
 protected:
  // One frame runs between showing the view and reading Instance. ClearLog then drops whatever was
  // logged during opening, so the tests count from an empty store.
  QnLog* Open() {
    Manager().ShowView(SceneType::Log);
    Step();
    QnLog* log = QnLog::Instance.Get();
    if (log) log->ClearLog();
    return log;
  }
  // The shown lines' texts, oldest first.
  static std::vector<std::string> Shown(const QnLog& log) {
    std::vector<std::string> out;
    // An item without a text object gives an empty string and is not skipped, so positions here
    // match positions in logList.
    for (const QnLog::LogItem& item : log.logList) out.push_back(item.text ? item.text->text() : "");
    return out;
  }
  void Tap(QnLog& log, std::int64_t afterMs) {
    // The clock moves before the click, so afterMs is the time since the previous tap. No frame
    // runs in between.
    AdvanceClock(afterMs);
    log.switchBtn->onClick.Invoke();
  }
};

// The oldest entry goes only once more than 1000 are held, so 1002 lines leave 1001: the first is gone.
TEST_F(QnLogTest, KeepsTheLast1001LinesAndRecyclesTheirObjects) {
  QnLog* log = Open();
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(log->textParent && log->logTxtObj);
  // Taken before any line is logged, so the later comparison counts just the objects added for
  // lines.
  const int templateChildren = log->textParent->childCount();
  // The lines go through the platform log and not straight to HandleLog, so this also proves that
  // the open panel is listening.
  for (int i = 0; i < 1002; ++i) platform::Log::Info("line " + std::to_string(i));
  ASSERT_EQ(FrameConst::logList.size(), 1001u);
  EXPECT_EQ(FrameConst::logList.front().message, "line 1");
  EXPECT_EQ(FrameConst::logList.back().message, "line 1001");
  ASSERT_EQ(log->logList.size(), 1001u);
  // 1002 lines add only 1001 children, and no frame has run since, so the dropped line's object
  // cannot still be hanging under the parent beside the new one.
  EXPECT_EQ(log->textParent->childCount(), templateChildren + 1001);
  const std::vector<std::string> shown = Shown(*log);
  // The screen text carries a time stamp that the stored message lacks. regex_match must cover the
  // whole string, so nothing may follow the line number either.
  EXPECT_TRUE(std::regex_match(shown.front(), std::regex(R"(\d\d:\d\d:\d\d\.\d\d\d line 1)")))
      << shown.front();
  EXPECT_TRUE(std::regex_match(shown.back(), std::regex(R"(\d\d:\d\d:\d\d\.\d\d\d line 1001)")))
      << shown.back();
  // The newest line is the last sibling.
  EXPECT_EQ(log->textParent->GetChild(log->textParent->childCount() - 1),
            &log->logList.back().obj->transform());
}

TEST_F(QnLogTest, ColoursAndStackTracesFollowTheLineType) {
  QnLog* log = Open();
  ASSERT_NE(log, nullptr);
  struct Case {
    platform::LogType type;
    platform::Color colour;
    bool keepsTrace;
  };
  // Error and Exception are the two types that turn red and keep their trace. Assert is treated
  // like a plain line: white, with the fixed text in place of the trace.
  const Case cases[] = {{platform::LogType::Error, platform::Color::red, true},
                        {platform::LogType::Assert, platform::Color::white, false},
                        {platform::LogType::Warning, platform::Color::yellow, false},
                        {platform::LogType::Log, platform::Color::white, false},
                        {platform::LogType::Exception, platform::Color::red, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Called directly because each case needs its own type together with a known stack trace.
    log->HandleLog("message", "at Frame()", static_cast<std::int32_t>(c.type));
    ASSERT_TRUE(log->logList.back().text);
    EXPECT_EQ(log->logList.back().text->color, c.colour);
    EXPECT_EQ(FrameConst::logList.back().stackTrace,
              c.keepsTrace ? "at Frame()" : std::string(QnLog::kNoStackTrace));
    EXPECT_EQ(FrameConst::logList.back().type, static_cast<std::int32_t>(c.type));
  }
}

TEST_F(QnLogTest, LinesLoggedWithoutAPanelAreNotStoredAndTheStoreOutlivesIt) {
  platform::Log::Info("before");
  EXPECT_TRUE(FrameConst::logList.empty());
  Open();
  platform::Log::Info("while open");
  // The template's close button.
  platform::Transform* close = Manager().GetView(SceneType::Log)->transform().Find("Panel/TopBar/CloseBtn");
  ASSERT_NE(close, nullptr);
  close->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
  Step();
  EXPECT_FALSE(Manager().IsShow(SceneType::Log));
  EXPECT_EQ(QnLog::Instance.Get(), nullptr);
  // Read after closing and not assumed to be 1, so a line logged by the closing itself would not
  // upset the comparison below.
  const std::size_t kept = FrameConst::logList.size();
  platform::Log::Info("after");
  EXPECT_EQ(FrameConst::logList.size(), kept);
  ASSERT_GE(kept, 1u);
  EXPECT_EQ(FrameConst::logList.front().message, "while open");
}

TEST_F(QnLogTest, SwitchTapsToggleTheAreaAndThreeRapidOnesClose) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> gaps;  // milliseconds before each tap
    std::vector<bool> areaAfter;     // the log area after each tap while the panel is open
    bool closed;
  };
  // A gap of up to 250 ms counts as rapid and 251 ms does not. In the third case the taps count 1,
  // 2, then 1 again after 251 ms, then 2 and 3, and the last one closes. Each case starts with 300
  // ms, so its first tap begins a new count.
  const Case cases[] = {
      {"slow taps", {300, 300, 300, 300}, {false, true, false, true}, false},
      {"three rapid taps", {300, 200, 250}, {false, true}, true},
      {"a slow tap restarts the count", {300, 200, 251, 100, 100}, {false, true, false, true}, true},
      {"two rapid taps", {300, 100}, {false, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stored as 1 before every case, so a 0 read afterwards can only have been written by the
    // closing gesture.
    platform::Settings::Current().SetInt(reward::SDKGaming::kLogSwitchKey, 1);
    QnLog* log = Open();
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(log->logRoot && log->switchBtn);
    ASSERT_TRUE(log->logRoot->activeSelf());
    std::vector<bool> area;
    for (std::int64_t gap : c.gaps) {
      const bool before = log->logRoot->activeSelf();
      Tap(*log, gap);
      // The closing tap leaves click at 0 and the area as it was, so it is not recorded. That is
      // why three rapid taps yield two entries: off, on, then closed.
      if (log->click != 0 || log->logRoot->activeSelf() != before) area.push_back(log->logRoot->activeSelf());
    }
    Step();
    EXPECT_EQ(area, c.areaAfter);
    EXPECT_EQ(!Manager().IsShow(SceneType::Log), c.closed);
    EXPECT_EQ(platform::Settings::Current().GetInt(reward::SDKGaming::kLogSwitchKey, -1), c.closed ? 0 : 1);
    // Runs for closed and open cases alike, so the next case starts with a new panel whose area is
    // on and whose tap count is fresh.
    Manager().DestroyView(SceneType::Log);
    Step();
  }
}

TEST_F(QnLogTest, ALockedPanelStaysOnTheThirdRapidTapButStoresTheSwitchOff) {
  platform::Settings::Current().SetInt(reward::SDKGaming::kLogSwitchKey, 1);
  QnLog* log = Open();
  ASSERT_NE(log, nullptr);
  // The lock holds back only the closing. The third rapid tap still writes 0 to the switch
  // setting.
  log->isLockView = true;
  for (std::int64_t gap : {300, 100, 100}) Tap(*log, gap);
  Step();
  EXPECT_TRUE(Manager().IsShow(SceneType::Log));
  EXPECT_EQ(platform::Settings::Current().GetInt(reward::SDKGaming::kLogSwitchKey, -1), 0);
}

TEST_F(QnLogTest, ConfigurationTextMasksSecretsOnScreenAndInTheCopy) {
  // A reference into the shared configuration. The values are set before Open because the text
  // checked first is the one the panel builds while opening.
  reward::LoginConfig& login = reward::SDKConfig::Instance().loginConfig;
  login.topOnConfig->appKey = "TOPON-APP-KEY-SECRET";
  login.topOnConfig->appId = "app-id-1";
  login.adjustAppToken = "ADJUST-TOKEN-SECRET";
  QnLog* log = Open();
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(log->configText && log->configCopyBtn && log->showAdDebugBtn && log->copyBtn);

  const std::string before = log->configText->text();
  EXPECT_TRUE(before.ends_with(QnLog::kNotLoggedIn)) << before;
  // A masked value keeps its first four characters and its full length: the 20 characters of the
  // app key become TOPO...(20). The appId below is not a secret and stays whole.
  EXPECT_NE(before.find("appKey: TOPO...(20)"), std::string::npos) << before;
  EXPECT_NE(before.find("adjustAppToken: ADJU...(19)"), std::string::npos) << before;
  EXPECT_NE(before.find("appId: app-id-1"), std::string::npos) << before;

  reward::LoginInfo info;
  info.accountDto.userId = 4242;
  info.accountDto.currency = "THB";
  info.accountDto.deviceId = "device-7";
  info.configDto.gameScenesMap.Slot = 1;
  FrameConst::loginInfo = info;
  // The header is masked as one string, not field by field. Its 52 characters shrink to the first
  // four and the length, so neither token inside it can appear.
  FrameConst::AdHeader = R"({"accessToken":"ACCESS-SECRET","sign":"SIGN-SECRET"})";
  // The login was stored after the panel built its text, and this call builds it again.
  log->ResetConfigInfo();
  const std::string after = log->configText->text();
  EXPECT_EQ(after.find(QnLog::kNotLoggedIn), std::string::npos);
  for (const char* shown :
       {"userId: 4242", "currency: THB", "deviceId: device-7", "\"Slot\":1", "AdHeader: {\"ac...(52)"})
    EXPECT_NE(after.find(shown), std::string::npos) << shown << "\n" << after;

  log->configCopyBtn->onClick.Invoke();
  EXPECT_EQ(recording->clipboard, after);
  // Each planted secret contains the word SECRET, so one search covers all of them.
  for (const std::string& text : {after, recording->clipboard})
    EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;

  log->showAdDebugBtn->onClick.Invoke();
  EXPECT_EQ(trace.back(), "debugger");
}

TEST_F(QnLogTest, CopyLogJoinsTheStoredMessagesAndClearEmptiesBoth) {
  QnLog* log = Open();
  ASSERT_NE(log, nullptr);
  platform::Log::Warning("first");
  platform::Log::Error("second");
  log->copyBtn->onClick.Invoke();
  // The copy uses the stored messages, so it has no time stamps, and every message ends in a
  // newline, the last one included.
  EXPECT_EQ(recording->clipboard, "first\nsecond\n");
  log->clearBtn->onClick.Invoke();
  Step();
  EXPECT_TRUE(FrameConst::logList.empty());
  EXPECT_TRUE(log->logList.empty());
  platform::Log::Info("third");
  // Exactly one line shows after clearing, so the objects of the two cleared lines do not return
  // with it.
  EXPECT_EQ(Shown(*log).size(), 1u);
}

TEST_F(QnLogTest, TheLayoutIsRebuiltHalfASecondAfterTheTextChanges) {
  QnLog* log = Open();
  ASSERT_NE(log, nullptr);
  auto* group =
      log->configText->transform().parent()->gameObject().GetComponent<platform::VerticalLayoutGroup>();
  ASSERT_NE(group, nullptr);
  // 20 serves as a marker: the delayed rebuild sets the spacing to 1, so the value tells whether
  // it has run. It must still be 20 after 29 frames and be replaced by the 31st.
  group->SetSpacing(20);
  log->ResetConfigInfo();
  Step(29);
  EXPECT_EQ(group->spacing(), 20);
  Step(2);
  EXPECT_EQ(group->spacing(), 1);
}

}  // namespace
