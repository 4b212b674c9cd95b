/*
 * Mall writes the page state that a screen shows, so a test calls it before OpenPoints or
 * OpenCurrency, which show the model, let the requests settle and return the view. Item and Task
 * build the JSON for that state. The static helpers reduce a screen to ids, counts and strings, so
 * that tests compare plain values. A ScriptedAds object made for each test is installed as the
 * platform instance in the fixture's constructor, so videos and attribution events from either
 * screen end up in its lists.
 */
#pragma once
// The two mall screens on their shipped templates against the in-process stand-in: scripted
// rewarded videos, the attribution channel recorded, a seeded mall page and helpers that open a
// mall and read its rows, panel and texts.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/settings.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/selectable.h"
#include "reward/core/base_mall_task_group_item.h"
#include "reward/extensions/malls/mall_fixture.h"
#include "reward/extensions/malls/points_mall_task_info_item.h"
#include "reward/extensions/malls/qn_currency_mall_model.h"
#include "reward/extensions/malls/qn_currency_mall_view.h"
#include "reward/extensions/malls/qn_points_mall_model.h"
#include "reward/extensions/malls/qn_points_mall_view.h"

namespace malltest {

// Every rewarded video answers at once with the scripted events.
class ScriptedAds : public viewtest::FakeDevice {
 public:
  using FakeDevice::FakeDevice;
  // The play is recorded first and all events are delivered before this returns, so a test has no
  // pending video to wait for. The events are read at the time of the play, so a test can change
  // them between two clicks, but a callback must not change them while the loop runs.
  void PlayAd(const std::string& placement, const std::string& type, const std::string& banner,
              bridge::TextAction callback) override {
    plays.push_back(placement + " " + type + " " + banner);
    for (const std::string& e : events) callback(e);
  }
  // Only the name is kept; the parameters are dropped.
  void ReportAFEvent(const std::string& eventName, const bridge::TextMap&) override {
    af.push_back(eventName);
  }
  // The default is a video watched to its reward. Leaving out "rewardFinish" plays one that is
  // closed without a reward.
  std::vector<std::string> events{"loadShow", "rewardFinish", "close"};
  std::vector<std::string> plays;
  std::vector<std::string> af;
};

// The goal comes before the progress: Task("invite", 3, 1) is listed as "invite 1/3".
inline nlohmann::json Task(const char* code, int levels, int current) {
  return {{"gameCode", code}, {"title", code}, {"levels", levels}, {"currentLevel", current}};
}

// Type 1 goes to the money tab, 2 to gift cards and 3 to goods. The amount is in money, so 1 costs
// 10000 coins at the rate Mall sets. An item whose times equal its max is exhausted and is not
// listed. An unCheck of 1 lifts the balance check.
inline nlohmann::json Item(int id, int type, double amount, int max = 5, int times = 0,
                           nlohmann::json tasks = nlohmann::json::array(), int resetType = 0,
                           int unCheck = 0) {
  return {{"id", id},
          {"type", type},
          {"amount", amount},
          {"maxWithdrawTimes", max},
          {"withdrawTimes", times},
          {"tasks", std::move(tasks)},
          {"resetType", resetType},
          {"unCheck", unCheck},
          {"title", "item " + std::to_string(id)},
          {"image", ""}};
}

class MallScreenTest : public MallTest {
 protected:
  MallScreenTest() {
    for (const char* dir : {"reward/art", "ui/art"}) {
      // Each entry is copied by file name, so both folders must be flat. A folder that does not
      // exist makes the iterator throw, which stops the test in its constructor.
      for (const auto& file : std::filesystem::directory_iterator(viewtest::Shipped(dir))) {
        Copy(std::string(dir) + "/" + file.path().filename().string());
      }
    }
    for (const char* path :
         {"reward/extends/QnPointsMallView.json", "reward/extends/QnCurrencyMallView.json",
          "reward/extends/QnConfirmInformationView.json", "reward/extends/QnCurrencyMallRecordView.json",
          "reward/extends/QnPointsMallRecordView.json", "reward/extends/QnPointsMallRuleView.json",
          "locale/OvLanguages.json"}) {
      Copy(path);
    }
    // The shipped screens replace the base fixture's stand-in rows.
    extendsRows.clear();
    ExtendsRow(reward::ExtendsSceneType::PointsMall, "reward/extends/QnPointsMallView");
    ExtendsRow(reward::ExtendsSceneType::CurrencyMall, "reward/extends/QnCurrencyMallView");
    ExtendsRow(reward::ExtendsSceneType::ConfirmInformation, "reward/extends/QnConfirmInformationView");
    ExtendsRow(reward::ExtendsSceneType::CurrencyMallRecord, "reward/extends/QnCurrencyMallRecordView");
    ExtendsRow(reward::ExtendsSceneType::PointsMallRecord, "reward/extends/QnPointsMallRecordView");
    ExtendsRow(reward::ExtendsSceneType::PointsMallRule, "reward/extends/QnPointsMallRuleView");
    bridge::PlatformUtil::SetInstance(ads);
    reward::FrameConst::loginInfo->accountDto.currency = "USD";
    reward::FrameConst::loginInfo->accountDto.symbol = "$";
    Records(nlohmann::json::array());
    // The envelope's step is over: the mall opens on its page.
    platform::Settings::Current().SetInt(reward::QnPointsMallModel::kNewUserWithdrawnKey, 1);
  }
  void Copy(const std::string& path) {
    assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
  }
  // The points page: coin 50000 at rate 10000 (5 in money), method "PayPal".
  void Mall(nlohmann::json items, double coin = 50000) {
    // The exchange is one over the rate, so both turn 50000 coins into 5. Change them together.
    SetState("mall", {{"coin", coin},
                      {"rate", 10000},
                      {"exchange", 0.0001},
                      {"signDay", 3},
                      {"withdrawType", "PayPal"},
                      {"withdrawTypeIcon", "icon"},
                      {"items", std::move(items)}});
  }
  // Null means that the screen did not open, so callers assert on the result before using it.
  // After a close the pointer is stale and the screen has to be opened again.
  reward::QnPointsMallView* OpenPoints() {
    reward::QnPointsMallModel::Instance().Show(nullptr);
    Settle();
    platform::GameObject* go = Manager().GetExtendsView(reward::ExtendsSceneType::PointsMall);
    return go ? go->GetComponent<reward::QnPointsMallView>() : nullptr;
  }
  reward::QnCurrencyMallView* OpenCurrency() {
    reward::QnCurrencyMallModel::Instance().Show(nullptr);
    Settle();
    platform::GameObject* go = Manager().GetExtendsView(reward::ExtendsSceneType::CurrencyMall);
    return go ? go->GetComponent<reward::QnCurrencyMallView>() : nullptr;
  }
  // Ids of the shown slots, in display order.
  static std::vector<int> Shown(const reward::MallScreen& screen) {
    std::vector<int> ids;
    // Rows and slots are reused, so hidden ones can stay in the list and must be skipped.
    for (const auto& slot : screen.GroupItemList)
      if (slot && slot->gameObject().activeSelf()) ids.push_back(slot->data.id);
    return ids;
  }
  static int ActiveRows(const std::vector<platform::Ref<platform::GameObject>>& rows) {
    int n = 0;
    for (const auto& row : rows) n += row && row->activeSelf() ? 1 : 0;
    return n;
  }
  // Simulated frames last 1/60 s.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
  // This runs the handler directly and does not look at whether the button is visible or
  // interactable; tests check that separately.
  static void Click(const platform::Ref<platform::Button>& button) { button->onClick.Invoke(); }
  // The slot is a position counted from 0 over the whole list, not an item id.
  static void ClickSlot(reward::MallScreen& screen, int slot) { screen.GroupItemList[slot]->clickAction(); }
  // The texts of the listed condition rows.
  static std::vector<std::string> Conditions(const reward::MallScreen& screen) {
    std::vector<std::string> rows;
    for (const auto& row : screen.taskInfoItemList)
      if (row && row->gameObject().activeSelf()) rows.push_back(row->taskInfo->text());
    return rows;
  }
  static bool Active(const platform::Ref<platform::GameObject>& go) { return go && go->activeSelf(); }
  // The question mark keeps a missing label apart from an empty one.
  static std::string TextOf(const platform::Ref<platform::Text>& text) { return text ? text->text() : "?"; }
  // No space follows the prefix, so longer event names match too. ReportLine below matches the
  // whole name and returns the first such line, or an empty string.
  bool Reported(const std::string& prefix) const {
    for (const std::string& line : trace)
      if (line.rfind("report " + prefix, 0) == 0) return true;
    return false;
  }
  std::string ReportLine(const std::string& event) const {
    for (const std::string& line : trace)
      if (line.rfind("report " + event + " ", 0) == 0) return line;
    return "";
  }

  // Member initializers run before the constructor body, so this exists by the time it is
  // installed there, and the base class has already built the trace it takes.
  std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>(trace);
};

}  // namespace malltest
