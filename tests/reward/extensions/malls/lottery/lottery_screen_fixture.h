/*
 * Lets a test play the lottery through its real screen without waiting for outside events. The
 * constructor copies the shipped files into the temporary assets, replaces the plain view row and
 * fixes the clock, the time zone and the random seed, so that a draw comes out the same on each
 * run. A test usually sets prizes and a stored activity first, calls Open, clicks buttons, and
 * runs Land until the table stops. Videos answer through ScreenDevice, either during the call or
 * when Release is called.
 */
#pragma once
// The phone lottery's screen on its shipped template and language table against the stand-in: a
// fake calendar in UTC, a seeded random source, scripted rewarded videos (answered at once, or
// held until the test releases them), the coupon shop's opening recorded, and helpers that store
// an activity, set the prizes and run the table until it lands.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/files.h"
#include "platform/data/random.h"
#include "platform/data/resources.h"
#include "platform/data/stored.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/extensions/malls/lottery/lottery_fixture.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_model.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_view.h"
#include "reward/extensions/malls/lottery/rotary_table_panel.h"
#include "support/scoped_env.h"

namespace lotterytest {

class ScreenDevice : public LotteryDevice {
 public:
  using LotteryDevice::LotteryDevice;
  void PlayAd(const std::string& placement, const std::string& type, const std::string& banner,
              bridge::TextAction callback) override {
    // Recorded before any answer, so a held play is already visible to the test.
    plays.push_back(placement + " " + type + " " + banner);
    // The callback is stored without any event sent, which leaves the game waiting as it would
    // during a running video.
    if (hold) {
      held.push_back(std::move(callback));
      return;
    }
    for (const std::string& e : events) callback(e);
  }
  void OpenLazada(const std::string& deeplink, const std::string& clickUrl) override {
    opened.push_back(deeplink + " | " + clickUrl);
  }
  // Answers the held plays, first one first.
  void Release() {
    // The list is moved out first because a callback may start another play, and adding to the
    // vector being walked would invalidate the loop. With hold still set, that new play waits for
    // the next Release.
    std::vector<bridge::TextAction> now = std::move(held);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    held.clear();
    for (bridge::TextAction& callback : now)
      for (const std::string& e : events) callback(e);
  }

  // Sent in this order for every play; a test replaces the list to script a different course.
  std::vector<std::string> events{"loadShow", "rewardFinish", "close"};
  bool hold = false;
  std::vector<bridge::TextAction> held;
  std::vector<std::string> plays;
  std::vector<std::string> opened;
};

inline nlohmann::json Prize(int type, int count, int chance, const std::string& des = "") {
  // The Id is 1 for every prize, so tests tell prizes apart by position or by Des.
  return {{"Id", 1},         {"Icon", ""}, {"Des", des}, {"RewardType", type}, {"RewardCount", count},
          {"Chance", chance}};
}

class LotteryScreenTest : public LotteryTest {
 protected:
  using M = reward::QnLuckyDrawPhoneModel;
  using View = reward::QnLuckyDrawPhoneView;

  LotteryScreenTest() {
    for (const char* dir : {"reward/art", "ui/art"}) {
      for (const auto& file : std::filesystem::directory_iterator(viewtest::Shipped(dir)))
        Copy(std::string(dir) + "/" + file.path().filename().string());
    }
    for (const char* path : {"reward/extends/QnLuckyDrawPhoneView.json",
                             "reward/extends/QnLuckyDrawRuleView.json", "locale/OvLanguages.json"})
      Copy(path);
    // Removes the row LotteryTest added with the plain template; otherwise the same scene type
    // would have two rows.
    extendsRows.clear();
    ExtendsRow(reward::ExtendsSceneType::LuckyDrawPhone, "reward/extends/QnLuckyDrawPhoneView");
    ExtendsRow(reward::ExtendsSceneType::LuckyDrawPhoneRule, "reward/extends/QnLuckyDrawRuleView");
    Switches({&reward::GameScenesMap::lucky_draw});
    // From here on the game asks this device, so a test must change adId or macro on screenDevice
    // and not on lotteryDevice.
    bridge::PlatformUtil::SetInstance(screenDevice);
    platform::Random::SetCurrent(std::make_shared<platform::Random>(7));
    // Seven days before the default end in StoreActivity, 6 February, so the remaining time spans
    // a change of month.
    Today(2027, 1, 30);
  }
  ~LotteryScreenTest() override { platform::Random::SetCurrent(nullptr); }

  void Copy(const std::string& path) {
    // A file that cannot be read is written as an empty one, so a wrong path shows up later, when
    // the asset is used.
    assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
  }
  void Today(int year, int month, int day, int hour = 10) {
    clock->Set(platform::DateTime(year, month, day, hour, 0, 0, 0, platform::DateTimeKind::Utc));
  }
  // The seeded activity as already running until `over`, with the guide seen.
  void StoreActivity(int overYear = 2027, int overMonth = 2, int overDay = 6) {
    platform::Settings::Current().SetString(std::string(View::kActivityTitleKey), "Lucky Phone Week");
    M::SetActivityOverYear(overYear);
    M::SetActivityOverMonth(overMonth);
    M::SetActivityOverDay(overDay);
    SkipGuide();
  }
  static void SkipGuide() { platform::Settings::Current().SetInt(std::string(View::kGuideKey), 1); }
  void Prizes(nlohmann::json prizes) {
    backend->WithState(
        [&](standin::State& state) { state["lottery"]["lotteryProbabilities"] = std::move(prizes); });
  }
  // Ten prizes: the sixth is two phone pieces, only `winner` has a weight.
  static nlohmann::json TenPrizes(int winner, int winnerType = 2, int winnerCount = 2) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) {
      // Tested before the special sixth place, so TenPrizes(5) puts the winning prize there in
      // place of the phone pieces. An index outside 0 to 9 gives a list in which no prize has any
      // weight.
      if (i == winner)
        list.push_back(Prize(winnerType, winnerCount, 10, "win"));
      else
        list.push_back(Prize(i == 5 ? 1 : 0, i == 5 ? 2 : 1, 0, "p" + std::to_string(i)));
    }
    return list;
  }
  View* Open() {
    M::Instance().Show(nullptr);
    // The screen depends on the back-end's reply, so the request is finished first; two more
    // frames let the opened view update.
    Settle();
    Step(2);
    return Screen();
  }
  View* Screen() {
    platform::GameObject* go = Manager().GetExtendsView(reward::ExtendsSceneType::LuckyDrawPhone);
    // Null when the view does not exist, so a test can also use this to see that the screen stayed
    // closed.
    return go ? go->GetComponent<View>() : nullptr;
  }
  bool RuleShown() { return Manager().IsShow(reward::ExtendsSceneType::LuckyDrawPhoneRule); }
  static void Click(const platform::Ref<platform::Button>& button) {
    // ASSERT_TRUE leaves Click but not the calling test, which goes on after a missing button.
    ASSERT_TRUE(button);
    // Fires the event directly, without pointer or raycast, so a button covered by another view
    // reacts as well.
    button->onClick.Invoke();
  }
  // Steps until the table has landed (at most 20 s of frames).
  void Land(View* view) {
    // 1200 steps make 20 s at 60 frames a second. Running out of steps is not reported, so the
    // test's own checks have to notice it.
    for (int i = 0; i < 1200 && view->tablePanel->IsOnClickPlaying(); ++i) Step();
    Step();
  }
  static bool Active(const platform::Ref<platform::Transform>& t) {
    // Looks at the object's own flag, so a child under a hidden parent still counts as active; an
    // empty reference counts as inactive.
    return t && t->gameObject().activeSelf();
  }
  template <class T>
  static bool Active(const platform::Ref<T>& c) {
    return c && c->gameObject().activeSelf();
  }
  std::size_t Reports(const std::string& event) const {
    std::size_t n = 0;
    // The blank after the event name keeps a longer name with the same beginning out: counting
    // "draw" passes over "report drawEnd {}".
    for (const std::string& line : trace)
      if (line.rfind("report " + event + " ", 0) == 0) ++n;
    return n;
  }

  // With the local zone set to UTC, the dates given to Today are also the local calendar dates,
  // whatever machine runs the test.
  testsupport::ScopedTz tz{"UTC"};
  std::shared_ptr<ScreenDevice> screenDevice = std::make_shared<ScreenDevice>(trace);
};

}  // namespace lotterytest
