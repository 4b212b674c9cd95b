#pragma once
// The on-screen log panel, scene view Log: every log line of the application while it exists, the
// reward layer's configuration, and buttons to copy either and to open the mediation debugger.
// Secrets of the configuration (the advertisement header, the ad app key, the attribution token)
// appear only as their first characters and length, on screen and in the copy.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/task.h"
#include "platform/data/date_time.h"
#include "reward/core/log_vo.h"
#include "reward/core/qn_view.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace reward {

class QnLog : public QnView {
 public:
  static void Bind(platform::Binding<QnLog>& b);

  struct LogItem {
    platform::Ref<platform::GameObject> obj;
    platform::Ref<platform::Text> text;
    LogVO log;
  };

  // Taps closer than this count towards the three that close the panel.
  static constexpr double kRapidTapMilliseconds = 250;
  static constexpr int kTapsToClose = 3;
  static constexpr float kLayoutDelay = 0.5f;
  // What a line without its own stack trace keeps instead.
  static constexpr std::string_view kNoStackTrace = "(stack trace kept for errors and exceptions)";
  static constexpr std::string_view kNotLoggedIn = "Not logged in.";
  static constexpr std::string_view kLineTimeFormat = "HH:mm:ss.fff";

  // The panel while it exists.
  static platform::Ref<QnLog> Instance;

  // A secret as its first 4 characters and its length.
  static std::string Masked(std::string_view secret);

  platform::Ref<platform::GameObject> logRoot;
  platform::Ref<platform::Transform> textParent;
  platform::Ref<platform::GameObject> logTxtObj;
  platform::Ref<platform::Button> switchBtn;
  platform::Ref<platform::Button> clearBtn;
  platform::Ref<platform::Button> copyBtn;
  std::deque<LogItem> logList;
  std::int32_t click = 0;
  platform::DateTime lastClickTime = platform::DateTime::MinValue();
  platform::Ref<platform::Text> configText;
  platform::Ref<platform::Button> configCopyBtn;
  platform::Ref<platform::Button> showAdDebugBtn;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void HandleLog(const std::string& message, const std::string& stackTrace, std::int32_t type);
  void AddLogToView(const LogVO& logVo);

  void SwitchClick();
  void ClearLog();
  void CopyLog();
  void CopyConfig();
  void ShowAdDebug();
  void Close();
  void ResetConfigInfo();
  void ResetUI();

 private:
  void InitConfig();
  platform::Task ResetUILater();

  platform::LogToken logToken_ = 0;
  // A line logged while a line is being added is stored but not shown, so that a failing line
  // object cannot log itself into a loop.
  bool adding_ = false;
};

}  // namespace reward
