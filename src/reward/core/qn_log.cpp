/*
 * Runs the on-screen log panel. Awake subscribes to the platform log, HandleLog stores each record
 * in FrameConst::logList and AddLogToView turns it into a text line in the view's own logList. The
 * two lists are separate: copying reads the stored records, while the lines exist for display, and
 * clearing empties both. A second part builds a configuration summary, which is refreshed at start
 * and on panel switches. OnDestroy ends the subscription.
 */
#include "reward/core/qn_log.h"

#include <exception>

#include "bridge/platform_util.h"
#include "platform/core/scene.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "platform/text/date_format.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/selectable.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_extends_res_config.h"
#include "reward/core/sdk_gaming.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward {

platform::Ref<QnLog> QnLog::Instance;

namespace {

constexpr std::string_view kLogSeparator = "\n";
constexpr std::string_view kConfigSeparator = "\n--------\n";

// Turns a bridge exception into an error log entry and null, so a button handler simply does
// nothing where the bridge is unavailable.
bridge::PlatformUtil* Device() {
  try {
    return &bridge::PlatformUtil::GetInstance();
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("platform bridge unavailable: ") + e.what());
    return nullptr;
  }
}

// Types other than error, exception and warning come out white, including values outside the
// enum's names.
platform::Color LineColour(std::int32_t type) {
  switch (static_cast<platform::LogType>(type)) {
    case platform::LogType::Error:
    case platform::LogType::Exception:
      return platform::Color::red;
    case platform::LogType::Warning:
      return platform::Color::yellow;
    default:
      return platform::Color::white;
  }
}

bool KeepsStackTrace(std::int32_t type) {
  return type == static_cast<std::int32_t>(platform::LogType::Error) ||
         type == static_cast<std::int32_t>(platform::LogType::Exception);
}

}  // namespace

void QnLog::Bind(platform::Binding<QnLog>& b) {
  b.Field("logRoot", &QnLog::logRoot)
      .Field("textParent", &QnLog::textParent)
      .Field("logTxtObj", &QnLog::logTxtObj)
      .Field("switchBtn", &QnLog::switchBtn)
      .Field("clearBtn", &QnLog::clearBtn)
      .Field("copyBtn", &QnLog::copyBtn)
      .Field("configText", &QnLog::configText)
      .Field("configCopyBtn", &QnLog::configCopyBtn)
      .Field("showAdDebugBtn", &QnLog::showAdDebugBtn)
      .Method("SwitchClick", &QnLog::SwitchClick)
      .Method("ClearLog", &QnLog::ClearLog)
      .Method("CopyLog", &QnLog::CopyLog)
      .Method("CopyConfig", &QnLog::CopyConfig)
      .Method("ShowAdDebug", &QnLog::ShowAdDebug)
      .Method("Close", &QnLog::Close);
}
BG_REGISTER_COMPONENT(QnLog);

// Keeps the first four characters and the length, so that values can be compared without printing
// them whole: abcdefgh becomes abcd...(8). Text shorter than four characters does not throw,
// because substr stops at the end.
std::string QnLog::Masked(std::string_view secret) {
  return std::string(secret.substr(0, 4)) + "...(" + std::to_string(secret.size()) + ")";
}

void QnLog::Awake() {
  Instance = this;
  // The subscription holds a handle instead of a bare this, so a record that arrives after the
  // view is destroyed is ignored.
  platform::Ref<QnLog> self(this);
  logToken_ = platform::Log::Subscribe([self](const platform::LogRecord& r) {
    if (self) self->HandleLog(r.message, r.stackTrace, static_cast<std::int32_t>(r.type));
  });
}

void QnLog::Start() {
  platform::WireClick(switchBtn, *this, &QnLog::SwitchClick);
  platform::WireClick(clearBtn, *this, &QnLog::ClearLog);
  platform::WireClick(copyBtn, *this, &QnLog::CopyLog);
  InitConfig();
}

void QnLog::OnDestroy() {
  platform::Log::Unsubscribe(logToken_);
  logToken_ = 0;
  // Cleared only if it still points here; a newer view may have taken the place in its own Awake.
  if (Instance.Get() == this) Instance = nullptr;
}

void QnLog::InitConfig() {
  platform::WireClick(configCopyBtn, *this, &QnLog::CopyConfig);
  platform::WireClick(showAdDebugBtn, *this, &QnLog::ShowAdDebug);
  ResetConfigInfo();
}

// Storing comes before display, so a record is kept even if no line can be made for it. Errors and
// exceptions keep their stack trace, and other types get the fixed kNoStackTrace text.
void QnLog::HandleLog(const std::string& message, const std::string& stackTrace, std::int32_t type) {
  LogVO vo{message, KeepsStackTrace(type) ? stackTrace : std::string(kNoStackTrace), type};
  std::deque<LogVO>& stored = FrameConst::logList;
  if (stored.size() > static_cast<std::size_t>(FrameConst::maxLogs)) stored.pop_front();
  stored.push_back(vo);
  // Building a line can itself log something. Such a nested record is already stored at this point
  // but gets no line, which stops the handler from calling itself without end.
  if (adding_) return;
  adding_ = true;
  AddLogToView(vo);
  adding_ = false;
}

void QnLog::AddLogToView(const LogVO& logVo) {
  LogItem item;
  // Once the list is over the limit, the oldest line's object is reused for the new message
  // instead of creating another one.
  if (logList.size() > static_cast<std::size_t>(FrameConst::maxLogs)) {
    item = std::move(logList.front());
    logList.pop_front();
    item.log = logVo;
  } else {
    if (!logTxtObj) return;
    item.obj = platform::Instantiate(*logTxtObj, textParent.Get());
    item.log = logVo;
  }
  // A reused line whose object was destroyed is dropped here. The list is then one shorter, and a
  // later record can create a fresh object.
  if (!item.obj) return;
  item.text = item.obj->GetComponent<platform::Text>();
  platform::GameObject& line = *item.obj;
  if (textParent && line.transform().parent() != textParent.Get())
    line.transform().SetParent(textParent.Get(), false);
  line.SetActive(true);
  line.transform().SetLocalScale({1, 1, 1});
  if (item.text) {
    item.text->color = LineColour(logVo.type);
    item.text->SetText(platform::text::FormatDate(platform::DateTime::Now(), kLineTimeFormat) + " " +
                       logVo.message);
  }
  // A reused object still sits at its old place among the siblings, so it is moved to the end to
  // keep the newest line last.
  line.transform().SetAsLastSibling();
  logList.push_back(std::move(item));
}

// Doubles as the panel's toggle and a hidden way to close it. Taps count as a series while each
// follows the one before within kRapidTapMilliseconds; a longer pause starts again at 1. Reaching
// kTapsToClose stores the log switch as 0 and destroys the view, unless it is locked. Every
// earlier tap flips the panel and refreshes the summary.
void QnLog::SwitchClick() {
  const platform::DateTime now = platform::DateTime::UtcNow();
  if ((now - lastClickTime).TotalMilliseconds() > kRapidTapMilliseconds) {
    click = 1;
  } else if (++click >= kTapsToClose) {
    click = 0;
    // Written even for a locked view, which then stays on screen with the switch stored as off.
    platform::Settings::Current().SetInt(SDKGaming::kLogSwitchKey, 0);
    if (!isLockView) Destroy();
    return;
  }
  lastClickTime = now;
  if (logRoot) logRoot->SetActive(!logRoot->activeSelf());
  ResetConfigInfo();
}

// Empties the shared records as well as the lines, so a copy made afterwards holds only newer
// messages.
void QnLog::ClearLog() {
  FrameConst::logList.clear();
  for (LogItem& item : logList) {
    if (item.obj) platform::Destroy(item.obj.Get());
  }
  logList.clear();
}

// Copies the messages alone, without time or stack trace. Records that never got a line are
// included.
void QnLog::CopyLog() {
  std::string all;
  for (const LogVO& vo : FrameConst::logList) {
    all += vo.message;
    all += kLogSeparator;
  }
  if (bridge::PlatformUtil* device = Device()) device->CopyToClipBoard(all);
}

void QnLog::CopyConfig() {
  if (!configText) return;
  // Takes the displayed text, so the shortened keys are copied in their shortened form.
  if (bridge::PlatformUtil* device = Device()) device->CopyToClipBoard(configText->text());
}

void QnLog::ShowAdDebug() {
  if (bridge::PlatformUtil* device = Device()) device->ShowMediationDebugger();
}

void QnLog::Close() {
  if (!isLockView) Destroy();
}

void QnLog::ResetConfigInfo() {
  const SDKConfig& config = SDKConfig::Instance();
  const LoginConfig& login = config.loginConfig;
  // A missing configuration is replaced by a default one, so its lines are still printed.
  const TopOnConfig topOn = login.topOnConfig.value_or(TopOnConfig{});
  std::string text;
  auto line = [&text](std::string_view label, const std::string& value) {
    text += std::string(label) + ": " + value + "\n";
  };
  line("SDK_VERSION", config.SDK_VERSION);
  line("appKey", Masked(topOn.appKey));
  line("appId", topOn.appId);
  line("rewardUnitId", topOn.rewardUnitId);
  line("rewardUnitId2", topOn.rewardUnitId2);
  line("interUnitId", topOn.interUnitId);
  line("nativeUnitId", topOn.nativeUnitId);
  line("AdmobAppId", topOn.AdmobAppId);
  line("adjustAppToken", Masked(login.adjustAppToken));
  line("taAppID", login.taAppID);
  line("isDebug", login.isDebug ? "true" : "false");
  line("enableInnerTrack", login.enableInnerTrack ? "true" : "false");
  const SDKExtendsResConfig* extendsConfig = SDKExtendsResConfig::Instance();
  line("OneLinkId_Android", extendsConfig ? extendsConfig->shareConfig.OneLinkId_Android : std::string());
  // Account details exist only after login; before that a fixed notice takes their place.
  if (FrameConst::loginInfo) {
    const AccountDto& account = FrameConst::loginInfo->accountDto;
    text +=
        "AdHeader: " + Masked(FrameConst::AdHeader.value_or(std::string())) + std::string(kConfigSeparator);
    text += "currency: " + account.currency + std::string(kConfigSeparator);
    text += "userId: " + std::to_string(account.userId) + std::string(kConfigSeparator);
    text += "deviceId: " + account.deviceId + std::string(kConfigSeparator);
    text +=
        "gameScenesMap: " + platform::json::ToValue(FrameConst::loginInfo->configDto.gameScenesMap).dump() +
        std::string(kConfigSeparator);
  } else {
    text += kNotLoggedIn;
  }
  if (configText) configText->SetText(text);
  // The layout is rebuilt after a short delay, not together with the text change.
  platform::StartTask(*this, ResetUILater());
}

platform::Task QnLog::ResetUILater() {
  co_await platform::WaitForSeconds(kLayoutDelay);
  ResetUI();
}

void QnLog::ResetUI() {
  if (!configText) return;
  platform::Transform* parent = configText->transform().parent();
  if (auto* group = parent ? parent->gameObject().GetComponent<platform::VerticalLayoutGroup>() : nullptr)
    group->SetSpacing(1);
  if (auto* rect = configText->gameObject().rectTransform())
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

}  // namespace reward
