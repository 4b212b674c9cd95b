/*
 * Sets up a complete operations screen environment in the fixture's constructor, then lets tests
 * drive it through public widgets and read the results as plain strings. Configuration, templates
 * and language files are written to the asset folder first, the scene rows, device and hooks
 * follow, and the clock is set last. Tests open a screen through its model, press buttons with
 * Click and advance simulated frames, since toasts and button guards run on frame time. Results
 * come back from the live view, the shared trace or the recording device, so a test must note or
 * clear earlier entries before counting new ones.
 */
#pragma once
// The operations centre and the question screens on their shipped templates against the in-process
// stand-in (configurations, redeem codes, pictures): the centre's and the points mall's switches
// on, the malls' hooks installed, the toast, overlay and reward view rows, a device that records
// the mails it is asked to start, support addresses of the test's own, and a local zone nine hours
// ahead of UTC, so the local day and the UTC day differ in the evening.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/locale/language_manager.h"
#include "platform/data/files.h"
#include "platform/net/http.h"
#include "platform/system/open_url.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/install.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/sdk_config.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/malls/install.h"
#include "reward/extensions/malls/operations/qn_answer_view.h"
#include "reward/extensions/malls/operations/qn_op_activity_view.h"
#include "reward/extensions/malls/operations/qn_op_announce_view.h"
#include "reward/extensions/malls/operations/qn_op_qa_view.h"
#include "reward/extensions/malls/operations/qn_op_redeem_view.h"
#include "reward/extensions/malls/operations/qn_operational_model.h"
#include "reward/extensions/malls/operations/qn_operational_view.h"
#include "reward/extensions/malls/operations/qn_question_view.h"
#include "reward/extensions/malls/operations/qn_question_view_model.h"
#include "standin/cdn_endpoints.h"
#include "standin/config_endpoints.h"
#include "standin/operations_endpoints.h"
#include "support/scoped_env.h"

namespace optest {

inline constexpr const char* kContact = "contact@test.example";
inline constexpr const char* kPayout = "payout@test.example";
inline constexpr const char* kHelp = "help@test.example";

// One recorded SendEmail call, with the fields in argument order so that the brace initialiser in
// MailDevice fills them correctly.
struct Mail {
  std::string address;
  std::string title;
  std::string body;
};

// Replaces the sending of mail with an append to a list; other device calls keep FakeDevice's
// behaviour.
class MailDevice : public viewtest::FakeDevice {
 public:
  explicit MailDevice(viewtest::Trace& trace) : FakeDevice(trace) {}
  void SendEmail(const std::string& addresses, const std::string& title, const std::string& text) override {
    mails.push_back({addresses, title, text});
  }
  // Grows for the life of the fixture unless a test clears it, so sizes and indexes count from the
  // start of the test.
  std::vector<Mail> mails;
};

class OperationsTest : public exttest::ExtensionTest {
 protected:
  using OPType = reward::QnOperationalModel::OPType;

  // The base class is built first, so the backend already has an address to write into the
  // configuration below.
  OperationsTest()
      : ExtensionTest({standin::InstallConfigEndpoints, standin::InstallOperationsEndpoints,
                       standin::InstallCdnEndpoints}) {
    // The addresses are pasted between the quotes without escaping, so the constants must contain
    // no quote or backslash.
    assets.Write("config/SDKConfig.json", R"({"loginConfig": {"isDebug": false, "customHost": ")" +
                                              backend->BaseUrl() + R"("}, "supportMail": {"contact": ")" +
                                              kContact + R"(", "payout": ")" + kPayout + R"(", "help": ")" +
                                              kHelp + R"("}})");
    // Has to follow the write, so that a configuration loaded from here on finds the new file.
    reward::SDKConfig::Reset();
    for (const char* folder : {"reward/art", "reward/common", "reward/views", "reward/extends", "locale"}) {
      // Looks at the top level of each folder and throws if the folder does not exist. A file that
      // cannot be read is copied as empty text, so the trouble appears later, when a screen loads
      // it.
      for (const auto& entry : std::filesystem::directory_iterator(viewtest::Shipped(folder))) {
        if (entry.path().extension() != ".json") continue;
        assets.Write(std::string(folder) + "/" + entry.path().filename().string(),
                     platform::Files::ReadText(entry.path()).value_or(""));
      }
    }
    // Drops the rows the base class may have set, leaving the ones listed here.
    sceneRows.clear();
    SceneRow(reward::SceneType::Loading, "reward/views/QnLoadingView", reward::ShowType::Top);
    SceneRow(reward::SceneType::Toast, "reward/views/QnToastView", reward::ShowType::Top);
    CommonRow(reward::SceneCommonType::RewardView, "reward/common/QnRewardView");
    ExtendsRow(reward::ExtendsSceneType::Operational, "reward/extends/QnOperationalView");
    ExtendsRow(reward::ExtendsSceneType::Question, "reward/extends/QnQuestionView");
    ExtendsRow(reward::ExtendsSceneType::Answer, "reward/extends/QnAnswerView");
    // The mailer is a default-initialised member, so it exists before the constructor body runs.
    bridge::PlatformUtil::SetInstance(mailer);
    platform::Files::SetPersistentDataPath(data.path());
    // Recording is a process-wide setting; the destructor turns it off again, and the clear drops
    // addresses left by an earlier test.
    platform::UrlOpener::SetRecording(true);
    platform::UrlOpener::ClearRecorded();
    reward::cashout::Install();
    reward::malls::Install();
    Switches({&reward::GameScenesMap::Balance, &reward::GameScenesMap::ad_rebate});
    reward::FrameConst::loginInfo->accountDto.currency = "USD";
    // Called for its effect alone, after the locale files have been copied.
    frame::LanguageManager::Ins();
    // 20:00 UTC is 05:00 of the next day here.
    SetLocal(2024, 3, 1, 12);
  }
  ~OperationsTest() override { platform::UrlOpener::SetRecording(false); }

  // The fake clock at a local date and hour.
  void SetLocal(int year, int month, int day, int hour) {
    // Works back from local time by the nine hours of the zone member: 2024-03-02 05:00 local
    // becomes 2024-03-01 20:00 UTC. The number here and the zone must change together.
    clock->Set(platform::DateTime(year, month, day, hour, 0, 0, 0, platform::DateTimeKind::Utc).AddHours(-9));
  }
  // Simulated frames last 1/60 s.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
  // Invokes the listeners directly, without a pointer event. A failed ASSERT leaves this helper
  // but not the calling test, which goes on to its next line.
  static void Click(const platform::Ref<platform::Button>& button) {
    ASSERT_TRUE(button.Get());
    button->onClick.Invoke();
  }

  reward::QnOperationalView* OpenCentre(std::shared_ptr<reward::SDKViewLifeListener> listener = nullptr) {
    reward::QnOperationalModel::Instance().Show(std::move(listener));
    Settle();
    Step(2);
    return Centre();
  }
  reward::QnOperationalView* Centre() {
    return ViewOf<reward::QnOperationalView>(reward::ExtendsSceneType::Operational);
  }
  reward::QnQuestionView* Questions() {
    return ViewOf<reward::QnQuestionView>(reward::ExtendsSceneType::Question);
  }
  reward::QnAnswerView* Answer() { return ViewOf<reward::QnAnswerView>(reward::ExtendsSceneType::Answer); }
  // Null when the screen was never made, is inactive or lacks the component, so a closed screen
  // and one never opened look the same to a test.
  template <class V>
  V* ViewOf(reward::ExtendsSceneType type) {
    platform::GameObject* go = Manager().GetExtendsView(type);
    return go && go->activeSelf() ? go->GetComponent<V>() : nullptr;
  }
  // The names of the centre's tab buttons, in order, and the name of the content shown.
  static std::vector<std::string> Tabs(const reward::QnOperationalView& centre) {
    std::vector<std::string> names;
    // A missing button becomes "?" and keeps its place, so the positions of the other tabs do not
    // shift.
    for (const auto& button : centre.showButtons) names.push_back(button ? button->gameObject().name() : "?");
    return names;
  }
  // Joins the names with "+", so two contents active at once cannot pass for one.
  static std::string ShownContent(const reward::QnOperationalView& centre) {
    std::string shown;
    for (const auto& content : centre.showObjects)
      if (content && content->activeSelf()) shown += (shown.empty() ? "" : "+") + content->name();
    return shown;
  }
  // Checks the running flag as well, because the text of a finished toast may still be in its
  // widget.
  std::string Toast() {
    reward::QnToastView* toast = reward::QnToastView::Instance();
    return toast && toast->contentText && toast->running ? toast->contentText->text() : "";
  }
  static std::string Text(std::string_view key) { return frame::LanguageManager::Ins().GetTextByKey(key); }
  std::vector<std::string> Reports(std::string_view event) const {
    std::vector<std::string> out;
    // The closing space stops an event from matching another whose name merely begins with it;
    // what remains of the line is the payload.
    const std::string prefix = "report " + std::string(event) + " ";
    for (const std::string& line : trace)
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
  }
  std::vector<std::string> MailAddresses() const {
    std::vector<std::string> out;
    for (const Mail& mail : mailer->mails) out.push_back(mail.address);
    return out;
  }
  void Announcement(const std::string& content) {
    SetState("enter_config", {{"announceConfig", {{"popUpAnnounce", {{"content", content}}}}}});
    reward::EnterSDKConfigManager::Instance().RemoveConfig();
  }

  // POSIX zone strings count hours west of Greenwich, so minus nine means nine hours ahead of UTC.
  testsupport::ScopedTz zone{"JST-9"};
  std::shared_ptr<MailDevice> mailer = std::make_shared<MailDevice>(trace);
};

}  // namespace optest
