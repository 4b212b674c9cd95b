// The gift-task screen on its shipped template against the stand-in: the bar, the rows bound by
// slot, claims with their flying sprites, the sign-in advertisement, both countdowns, the
// completion flow with the address form and the reward panel, the rules and closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/locale/language_manager.h"
#include "platform/core/engine.h"
#include "platform/data/files.h"
#include "platform/media/audio.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_silent.h"
#include "platform/media/audio_source.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "reward/core/ports.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/reward_audio.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/onlineshop/install.h"
#include "reward/extensions/onlineshop/online_shop_fixture.h"
#include "reward/extensions/onlineshop/qn_online_shop_entrance.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_task_model.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_task_view.h"

namespace {

using reward::ExtendsSceneType;
using reward::QnOnlineShopEntrance;
using reward::QnOnlineShopGiftTaskModel;
using reward::QnOnlineShopGiftTaskView;
namespace shop = reward::onlineshop;

// Plays every advertisement out as the test tells it.
class AdDevice : public viewtest::FakeDevice {
 public:
  explicit AdDevice(viewtest::Trace& trace) : FakeDevice(trace), trace_(trace) {}
  // Keeps the callback instead of calling it, so an advertisement makes no progress until the test
  // passes event names such as "loadShow", "rewardFinish" and "close" to the stored answer.
  void PlayAd(const std::string& adPlacement, const std::string& adType, const std::string& bannerType,
              bridge::TextAction callback) override {
    trace_.push_back("play " + adPlacement + " " + adType + " " + bannerType);
    answers.push_back(std::move(callback));
  }
  // One entry per PlayAd call, in call order. Entries stay after they are used, so the second
  // advertisement of a test is answers[1] and the size counts the advertisements started so far.
  std::vector<bridge::TextAction> answers;

 private:
  viewtest::Trace& trace_;
};

// The defaults describe an unclaimed task with no successor (next -1, taked 0). The title is built
// from kind and id, for example "game_level 3", so a test can tell from a row's text which task
// was drawn. An addProgress of 0.25 is shown as "+25%".
nlohmann::json Task(int id, const char* kind, int current, int levels, int next = -1, int taked = 0,
                    double add = 0.25) {
  return {
      {"id", id},         {"gameCode", kind},        {"title", std::string(kind) + " " + std::to_string(id)},
      {"levels", levels}, {"currentLevel", current}, {"next", next},
      {"taked", taked},   {"addProgress", add}};
}
// The id must equal the choice that OpenSeeded writes for the user, 12, and it comes back as
// goods_id in the reports.
nlohmann::json Gift() {
  return {{"id", 12}, {"title", "Smart Watch"}, {"image", "cdn/gift_watch.png"}};
}
// Ids 1 to 4 follow the slot order. With the player at level 1 none of the tasks has reached its
// levels and none is claimed, so the invite row stays hidden.
nlohmann::json FourTasks() {
  return {Task(1, "invite", 0, 1), Task(2, "sign_in", 2, 7), Task(3, "game_level", 0, 20),
          Task(4, "ad_num", 3, 10)};
}

class GiftTaskTest : public shoptest::OnlineShopTest {
 protected:
  // The members, ads included, are already built when this body runs, so the device can be
  // registered at once. Templates and locale files are written before any test opens a view.
  GiftTaskTest() : audio_(std::make_unique<platform::SilentAudioBackend>()) {
    bridge::PlatformUtil::SetInstance(ads);
    platform::Files::SetPersistentDataPath(data.path());
    platform::InstallAudio(engine);
    reward::onlineshop::Install();
    Switches({&reward::GameScenesMap::online_shop});
    // The iterator does not descend into subfolders and other file types are skipped. The
    // gift-task template lies in reward/extends, outside these three folders, and is therefore
    // copied on its own below.
    for (const char* folder : {"reward/art", "reward/views", "locale"}) {
      for (const auto& entry : std::filesystem::directory_iterator(viewtest::Shipped(folder))) {
        if (entry.path().extension() != ".json") continue;
        // A file that cannot be read is written as an empty asset; the setup itself reports
        // nothing.
        assets.Write(std::string(folder) + "/" + entry.path().filename().string(),
                     platform::Files::ReadText(entry.path()).value_or(""));
      }
    }
    const std::string path = "reward/extends/QnOnlineShopGiftTaskView.json";
    assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
    SceneRow(reward::SceneType::Toast, "reward/views/QnToastView", reward::ShowType::Top);
    ExtendsRow(ExtendsSceneType::OnlineShopGiftTaskView, "reward/extends/QnOnlineShopGiftTaskView");
    frame::LanguageManager::Ins();
    platform::GameObject* player =
        platform::GameObject::Create(std::string(reward::AudioManager::kObjectName));
    audioPlayer = player->AddComponent<reward::AudioManager>();
    // The key is also the object name that Sounds() searches for, so the two must stay the same.
    audioPlayer->audioClipDic["OnlineShopReward"] =
        std::make_shared<platform::AudioClip>(platform::AudioClip::Tone(880, 0.7, "reward"));
    // These details and the game level are set through static calls, not held by the fixture, so
    // each test starts by resetting them. Level 1 also keeps the level task of FourTasks, which
    // needs 20, from being claimable.
    QnOnlineShopEntrance::SetReceiverName("");
    QnOnlineShopEntrance::SetReceiverPhoneNumber("");
    QnOnlineShopEntrance::SetReceiverAddress("");
    reward::UserScoreInfo::SetGameLevel(1);
  }

  // The screen over an event state of the stand-in's user, with a gift chosen.
  QnOnlineShopGiftTaskView* Open(nlohmann::json state) {
    // Only absent keys are filled in, so a test may pass its own gift or remaining time.
    if (!state.contains("goods")) state["goods"] = Gift();
    if (!state.contains("leftTime")) state["leftTime"] = 3600;
    // Each call queues one more reply for the shop information, which the opening below then
    // consumes.
    Script(shop::kShopInfoPath, {{"code", 0}, {"data", state}});
    return OpenSeeded();
  }
  // The screen over the stand-in's own event state.
  QnOnlineShopGiftTaskView* OpenSeeded() {
    // The user needs a chosen gift in both ways of opening; 12 is the id used by Gift().
    backend->WithState([](standin::State& s) { s["online_shop"]["users"]["dev-1"]["choice"] = 12; });
    QnOnlineShopGiftTaskModel::Instance().Show(nullptr);
    Settle();
    Step(35);  // past the opening animation
    return View();
  }
  // Looks the view up afresh and gives null once it is destroyed. After a close use this, because
  // a pointer returned earlier by Open no longer refers to a live view.
  QnOnlineShopGiftTaskView* View() {
    platform::GameObject* go = Manager().GetExtendsView(ExtendsSceneType::OnlineShopGiftTaskView);
    return go ? go->GetComponent<QnOnlineShopGiftTaskView>() : nullptr;
  }
  // The extra frame lets the destruction finish before the test looks again or reopens the screen.
  void Close() {
    Manager().DestroyView(ExtendsSceneType::OnlineShopGiftTaskView);
    Step();
  }
  // Reads the object's own flag, not that of its parents: a button can be on inside a hidden row.
  // Null counts as off, so a check for "off" also passes for a widget that was never bound.
  static bool On(const platform::Component* c) { return c && c->gameObject().activeSelf(); }
  static bool On(const platform::Ref<platform::GameObject>& go) { return go && go->activeSelf(); }
  std::size_t Sent(std::string_view path) const { return Requests(MainPath(path)); }
  // Keeps only the gift screen's reports, without their prefix and in the order sent. Clear the
  // trace first to look at the reports of a single action.
  std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    const std::string prefix = "report online_shop_gift ";
    for (const std::string& line : trace)
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
  }
  std::string ToastText() {
    platform::GameObject* go = Manager().GetView(reward::SceneType::Toast);
    auto* toast = go ? go->GetComponent<reward::QnToastView>() : nullptr;
    return toast && toast->contentText ? toast->contentText->text() : std::string("<none>");
  }
  // Counts audio sources by name and full volume; it does not ask whether they are still playing.
  int Sounds() const {
    int n = 0;
    for (platform::AudioSource* s : platform::FindObjectsOfType<platform::AudioSource>()) {
      if (s->gameObject().name() == "OnlineShopReward" && s->volume() == 1.0F) ++n;
    }
    return n;
  }
  // The copies of the sprite template, all or only those in flight.
  static int Sprites(const QnOnlineShopGiftTaskView* view, bool flyingOnly = false) {
    int n = 0;
    // The copies are siblings of the template, so the parent's children are scanned for names
    // starting with "Green".
    platform::Transform* parent = view->green->transform().parent();
    for (int i = 0; i < static_cast<int>(parent->childCount()); ++i) {
      platform::GameObject& child = parent->GetChild(i)->gameObject();
      // The template itself carries the same name prefix and is left out by its address.
      if (&child == view->green.Get() || child.name().rfind("Green", 0) != 0) continue;
      // A landed copy is inactive and waits in view->greens for reuse, so the active copies are
      // those in flight.
      if (!flyingOnly || child.activeSelf()) ++n;
    }
    return n;
  }
  static int FlyingSprites(const QnOnlineShopGiftTaskView* view) { return Sprites(view, true); }
  // Expected texts come from the shipped language files, so a change of wording does not break the
  // tests.
  static std::string Lang(const std::string& key) { return frame::LanguageManager::Ins().GetTextByKey(key); }

  // Declared before the other members, so it is destroyed after them.
  platform::ScopedAudioBackend audio_;
  std::shared_ptr<AdDevice> ads = std::make_shared<AdDevice>(trace);
  reward::AudioManager* audioPlayer = nullptr;
};

TEST_F(GiftTaskTest, TheBarShowsTheProgressItsHeadAndTheGrade) {
  QnOnlineShopGiftTaskView* view = Open({{"curProgress", 0.5}, {"taskList", FourTasks()}});
  ASSERT_TRUE(view);
  struct Case {
    float value;
    const char* percent;
    float headX;
  };
  // The head runs linearly from -312 at 0 to 300 at 1, a span of 612. At 0.5 that gives -312 + 306
  // = -6.
  for (const Case& c : {Case{0.5F, "50%", -6}, Case{0, "0%", -312}, Case{1, "100%", 300}}) {
    SCOPED_TRACE(c.percent);
    view->UpdateBar(c.value, 0);
    EXPECT_FLOAT_EQ(view->bar->fillAmount, c.value);
    EXPECT_EQ(view->barValue->text(), c.percent);
    EXPECT_NEAR(view->head->localPosition().x, c.headX, 1e-3);
    EXPECT_FLOAT_EQ(view->head->localPosition().y, -3);
  }
  // The grade key is 10 plus the second argument of UpdateBar: 0 reads online_shop_grade_10, and 3
  // below reads online_shop_grade_13.
  EXPECT_EQ(view->progress->text(), Lang("online_shop_grade") + " " + Lang("online_shop_grade_10"));
  // Guards the comparison above: if the key were missing and came back as its own text, both sides
  // would still be equal.
  EXPECT_NE(Lang("online_shop_grade_10"), "online_shop_grade_10");
  view->UpdateBar(0.75F, 3);
  EXPECT_EQ(view->progress->text(), Lang("online_shop_grade") + " " + Lang("online_shop_grade_13"));
}

TEST_F(GiftTaskTest, EachKindIsDrawnInTheRowOfItsSlotWhateverTheReplyOrder) {
  struct Case {
    const char* name;
    nlohmann::json tasks;
    std::vector<bool> rows;  // invite, sign_in, game_level, ad_num
    bool warned;
  };
  const nlohmann::json a = Task(1, "invite", 0, 1), b = Task(2, "sign_in", 2, 7),
                       c = Task(3, "game_level", 0, 20), d = Task(4, "ad_num", 3, 10);
  // Rows are bound by kind, not by position. An unknown kind such as "lottery" gets no row and
  // leaves the ad row hidden. When a kind comes twice, the first in the reply wins and the second
  // is only logged.
  const std::vector<Case> cases = {
      {"slot order", {a, b, c, d}, {false, true, true, true}, false},
      {"reversed", {d, c, b, a}, {false, true, true, true}, false},
      {"no ad task", {a, b, c, Task(9, "lottery", 0, 1)}, {false, true, true, false}, false},
      {"a second level task", {a, b, c, Task(5, "game_level", 9, 9), d}, {false, true, true, true}, true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // The warning is checked for each case, so messages from the case before must be gone.
    logs.Clear();
    QnOnlineShopGiftTaskView* view = Open({{"taskList", t.tasks}});
    ASSERT_TRUE(view);
    // Slot + 1 is the id of the expected task. In the last case slot 2 must read "game_level 3",
    // which shows that task 5 did not replace it.
    for (std::size_t slot = 0; slot < 4; ++slot) {
      SCOPED_TRACE(slot);
      ASSERT_TRUE(view->rows[slot]);
      EXPECT_EQ(On(view->rows[slot]), t.rows[slot]);
      // The invite row is hidden in all these cases, and a hidden row has no text to compare.
      if (slot == 0 || !t.rows[slot]) continue;
      // The first task of the slot's kind, by its id.
      EXPECT_EQ(view->dess[slot]->text(),
                std::string(shop::kTaskKinds[slot]) + " " + std::to_string(slot + 1));
    }
    EXPECT_EQ(logs.Contains("a second game_level task is ignored"), t.warned);
    Close();
  }
}

TEST_F(GiftTaskTest, TheLevelTaskCountsThePlayersOwnLevel) {
  reward::UserScoreInfo::SetGameLevel(25);
  // The reply claims level 2 of 20, but the row must use the player's 25. The fill is 25 / 20 =
  // 1.25, so the value is not clamped, and since 25 reaches 20 the claim button shows.
  QnOnlineShopGiftTaskView* view = Open({{"taskList", {Task(3, "game_level", 2, 20, 7)}}});
  ASSERT_TRUE(view);
  EXPECT_EQ(view->values[2]->text(), "25/20");
  EXPECT_FLOAT_EQ(view->bars[2]->fillAmount, 25.0F / 20);
  EXPECT_TRUE(On(view->claimBtns[2].Get()));
  EXPECT_FALSE(On(view->goBtns[2].Get()));
  EXPECT_EQ(view->addValues[2]->text(), "+25%");
}

TEST_F(GiftTaskTest, RowButtonsFollowTheTaskState) {
  QnOnlineShopGiftTaskView* view = Open({{"taskList", FourTasks()}});
  ASSERT_TRUE(view);
  struct Case {
    int next, taked, current;
    bool claim, go, finished;
    int add;  // 1 shown, 0 hidden, -1 left as it was
  };
  // With next -1 the task is the last of its kind: taked 1 means finished whatever the level,
  // otherwise 10 of 10 gives claim and 5 of 10 gives go. With a next task, here 8, taked is
  // ignored, only the level decides, and the added-progress label is not touched.
  const std::vector<Case> cases = {
      {-1, 0, 5, false, true, false, 1}, {-1, 0, 10, true, false, false, 1},
      {-1, 1, 5, false, false, true, 0}, {-1, 1, 10, false, false, true, 0},
      {8, 0, 5, false, true, false, -1}, {8, 1, 10, true, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.next) + " " + std::to_string(c.taked) + " " + std::to_string(c.current));
    // Each case runs with the label hidden and shown beforehand. Otherwise "left as it was" could
    // not be told from "set to hidden" or "set to shown".
    for (bool before : {false, true}) {
      view->addValues[3]->gameObject().SetActive(before);
      reward::OnlineShopTaskList item;
      item.gameCode = "ad_num";
      item.levels = 10;
      item.currentLevel = c.current;
      item.next = c.next;
      item.taked = c.taked;
      view->UpdateTask(item, 3);
      EXPECT_EQ(On(view->claimBtns[3].Get()), c.claim);
      EXPECT_EQ(On(view->goBtns[3].Get()), c.go);
      EXPECT_EQ(On(view->finishedBtns[3].Get()), c.finished);
      EXPECT_EQ(On(view->addValues[3].Get()), c.add < 0 ? before : c.add == 1);
    }
  }
}

TEST_F(GiftTaskTest, TheInviteRowShowsOnceTheOtherKindsFinalTasksAreClaimed) {
  // Each other kind has next -1 and taked 1, which is what counts as finally claimed. The invite
  // task's own 0 of 1 does not matter.
  const nlohmann::json done = {Task(1, "invite", 0, 1), Task(2, "sign_in", 7, 7, -1, 1),
                               Task(3, "game_level", 20, 20, -1, 1), Task(4, "ad_num", 10, 10, -1, 1)};
  QnOnlineShopGiftTaskView* view = Open({{"taskList", done}});
  ASSERT_TRUE(view);
  EXPECT_TRUE(On(view->rows[0]));
  // Collects the finally claimed kinds; all three have to be there for the invite row to appear.
  EXPECT_EQ(view->typeList, (std::vector<std::string>{"sign_in", "game_level", "ad_num"}));
  Close();
  nlohmann::json open = done;
  open[2]["next"] = 5;  // claimed, but another level task follows
  view = Open({{"taskList", open}});
  ASSERT_TRUE(view);
  EXPECT_FALSE(On(view->rows[0]));
}

TEST_F(GiftTaskTest, AClaimRedrawsItsSlotRaisesTheBarAndFliesSixSpritesToTheHead) {
  // The seeded event: the first video task is done, the level task needs level 10.
  QnOnlineShopEntrance::SetReceiverName("Ann");
  // Level 10 also makes the level task claimable, which the second claim further down relies on.
  reward::UserScoreInfo::SetGameLevel(10);
  QnOnlineShopGiftTaskView* view = OpenSeeded();
  ASSERT_TRUE(view);
  ASSERT_TRUE(On(view->claimBtns[3].Get()));
  // Opening the screen may have left reports in the trace, and the check below takes the first one
  // as that of the click.
  trace.clear();
  view->claimBtns[3]->onClick.Invoke();
  Settle();
  EXPECT_EQ(LastBody(shop::kUpdateTaskPath), R"({"param":{"taskId":104}})");
  EXPECT_EQ(Reports().front(),
            R"({"action":"click","element":"task_ad_num","goods_id":"12","spare":"","value":"claim"})");
  ASSERT_TRUE(view->onlineShopTaskLists[3]);
  // The claim of task 104 moves the slot on to its successor, so description, value and buttons
  // now belong to task 106.
  EXPECT_EQ(view->onlineShopTaskLists[3]->id, 106);
  EXPECT_EQ(view->dess[3]->text(), "Watch 10 videos");
  EXPECT_EQ(view->values[3]->text(), "3/10");
  EXPECT_TRUE(On(view->goBtns[3].Get()));
  EXPECT_EQ(view->barValue->text(), "15%");
  EXPECT_FLOAT_EQ(view->bar->fillAmount, 0.15F);

  // Six sprites fly; the shortest flight is 0.4 s, the longest 0.7 s.
  EXPECT_EQ(FlyingSprites(view), 6);
  EXPECT_EQ(Sounds(), 0);
  Step(18);  // at most 0.37 s after the reply
  EXPECT_EQ(FlyingSprites(view), 6);
  // The pool receives a sprite only when it lands, so it is empty while all six are in the air.
  EXPECT_TRUE(view->greens.empty());
  Step(24);  // 0.77 s
  EXPECT_EQ(FlyingSprites(view), 0);
  EXPECT_EQ(view->greens.size(), 6u);
  // One full-volume source per sprite, started on arrival: there were none while the sprites were
  // flying.
  EXPECT_EQ(Sounds(), 6);
  for (const auto& sprite : view->greens) {
    EXPECT_NEAR(sprite->transform().position().x, view->head->position().x, 1e-3);
    EXPECT_NEAR(sprite->transform().position().y, view->head->position().y, 1e-3);
  }

  // The next claim reuses five and makes one.
  view->claimBtns[2]->onClick.Invoke();
  Settle();
  EXPECT_EQ(view->onlineShopTaskLists[2]->id, 105);
  EXPECT_EQ(view->barValue->text(), "30%");
  // Six were pooled and five were taken, leaving one. With the new one there are 6 + 1 = 7 copies
  // in all, and after the flight all seven are back in the pool.
  EXPECT_EQ(view->greens.size(), 1u);
  EXPECT_EQ(Sprites(view), 7);
  Step(50);
  EXPECT_EQ(view->greens.size(), 7u);

  // A reply after the screen is gone changes nothing and flies nothing.
  reward::UserScoreInfo::SetGameLevel(20);
  view->claimBtns[2]->gameObject().SetActive(true);
  view->Claim(2);
  // The screen must go before Settle, so that the reply to the claim arrives with no view left to
  // draw it. The view pointer must not be used from here on.
  Close();
  Settle();
  EXPECT_EQ(View(), nullptr);
}

TEST_F(GiftTaskTest, TheSignInGoesThroughARewardedAdvertisement) {
  QnOnlineShopGiftTaskView* view = OpenSeeded();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->signInIndex, 1);
  EXPECT_FALSE(On(view->countDowns[1]));
  // Closed without a reward: no sign-in.
  view->goBtns[1]->onClick.Invoke();
  ASSERT_EQ(ads->answers.size(), 1u);
  EXPECT_NE(std::find_if(trace.begin(), trace.end(),
                         [](const std::string& l) { return l.rfind("play None ", 0) == 0; }),
            trace.end());
  // The events lack "rewardFinish"; closing the advertisement alone must not send a sign-in.
  for (const char* e : {"loadShow", "close"}) ads->answers[0](e);
  Settle();
  EXPECT_EQ(Sent(shop::kSignInPath), 0u);

  view->goBtns[1]->onClick.Invoke();
  ASSERT_EQ(ads->answers.size(), 2u);
  // The same sequence with "rewardFinish" before "close" leads to exactly one sign-in request.
  for (const char* e : {"loadShow", "rewardFinish", "close"}) ads->answers[1](e);
  Settle();
  ASSERT_EQ(Sent(shop::kSignInPath), 1u);
  EXPECT_EQ(LastBody(shop::kSignInPath), "");
  EXPECT_EQ(view->values[1]->text(), "1/7");
  EXPECT_FLOAT_EQ(view->bars[1]->fillAmount, 1.0F / 7);
  EXPECT_TRUE(On(view->goBtns[1].Get()));
  // The wait is only bounded, to more than zero and at most one day of 86400 seconds, as its exact
  // length is not fixed by this test.
  EXPECT_GT(view->signInTotalTime, 0);
  EXPECT_LE(view->signInTotalTime, 86400);

  // Reopened the same day, the wait shows on the row.
  Close();
  view = OpenSeeded();
  ASSERT_TRUE(view);
  EXPECT_TRUE(On(view->countDowns[1]));
  EXPECT_EQ(view->values[1]->text(), "1/7");
}

TEST_F(GiftTaskTest, TheOtherGoButtonsCloseTheScreenOrOpenTheInvitationScreens) {
  std::vector<std::string> opened;
  // Recorders take the place of both invitation screens, so the test sees which are requested, and
  // in what order, without opening them.
  reward::ports::ExtendsModelShow(ExtendsSceneType::FriendRebate)
      .Set([&](std::shared_ptr<reward::SDKViewLifeListener>) { opened.push_back("FriendRebate"); });
  reward::ports::ExtendsModelShow(ExtendsSceneType::OldInvited)
      .Set([&](std::shared_ptr<reward::SDKViewLifeListener>) { opened.push_back("OldInvited"); });
  QnOnlineShopGiftTaskView* view = Open({{"taskList", FourTasks()}});
  ASSERT_TRUE(view);
  // The invite row is hidden for these tasks, so the handler is called without its button. Unlike
  // the go buttons of slots 2 and 3, it leaves the gift screen open.
  view->Go(0);
  EXPECT_EQ(opened, (std::vector<std::string>{"FriendRebate", "OldInvited"}));
  EXPECT_TRUE(View());
  for (int slot : {2, 3}) {
    SCOPED_TRACE(slot);
    view = Open({{"taskList", FourTasks()}});
    ASSERT_TRUE(view);
    view->goBtns[static_cast<std::size_t>(slot)]->onClick.Invoke();
    Step();
    EXPECT_EQ(View(), nullptr);
    // Leaving through a go button also drops the event state held by the model, not just the view.
    EXPECT_FALSE(QnOnlineShopGiftTaskModel::Instance().Shop());
  }
  // The recorders hold a reference to the local vector, so they must not stay registered after the
  // test returns.
  reward::ports::ExtendsModelShow(ExtendsSceneType::FriendRebate).Reset();
  reward::ports::ExtendsModelShow(ExtendsSceneType::OldInvited).Reset();
}

TEST_F(GiftTaskTest, BothCountdownsStepEverySecondWhileTheEventRuns) {
  QnOnlineShopGiftTaskView* view =
      Open({{"leftTime", 3600}, {"signLeftTime", 90}, {"taskList", FourTasks()}});
  ASSERT_TRUE(view);
  // The event time has a day part, the sign-in wait has none: 3600 seconds read "0d 01:00:00" and
  // 90 seconds read "00:01:30".
  EXPECT_EQ(view->countDown->text(), Lang("online_shop_ends_in") + "0d 01:00:00");
  EXPECT_EQ(view->countDownTexts[1]->text(), "00:01:30");
  EXPECT_TRUE(On(view->countDowns[1]));

  // Frozen while the entrance does not run the event.
  QnOnlineShopGiftTaskModel::Instance().isStar = false;
  // Five seconds of frames, at 60 a second, in which neither counter may move.
  Step(300);
  EXPECT_FLOAT_EQ(view->updateTime, 3600);
  EXPECT_FLOAT_EQ(view->signInTotalTime, 90);

  // 600 s of frames: 600 steps, within one frame's worth.
  QnOnlineShopGiftTaskModel::Instance().isStar = true;
  // Ten minutes of frames: 3600 - 600 = 3000 and 90 - 600 = -510.
  Step(600 * 60);
  EXPECT_NEAR(view->updateTime, 3000, 1);
  EXPECT_NEAR(view->signInTotalTime, -510, 1);
  // Compares the label plus the five characters "0d 00" only, as minutes and seconds may differ by
  // the one step allowed above.
  EXPECT_EQ(view->countDown->text().substr(0, Lang("online_shop_ends_in").size() + 5),
            Lang("online_shop_ends_in") + "0d 00");
  // Below zero it goes on counting; the text reads zero.
  EXPECT_EQ(view->countDownTexts[1]->text(), "00:00:00");
  // The model is a shared instance, so the flag is put back for whatever runs next.
  QnOnlineShopGiftTaskModel::Instance().isStar = false;
}

// One opening of the screen: the event state and stored details it starts from, then what must be
// visible, how many submissions are sent and which toast appears.
struct CompletionCase {
  const char* name;
  double progress;
  int taked;
  const char* storedName;
  const char* storedPhone;
  nlohmann::json reply;  // the submission's reply; null: no reply at all
  bool form, panel;
  std::size_t submissions;
  const char* toast;  // language key, or "" for none
};

TEST_F(GiftTaskTest, CompletionAsksForTheDetailsAndShowsThePanelOnceTheServerTakesThem) {
  const nlohmann::json ok = {{"code", 0}};
  const nlohmann::json refused = {{"code", 9}, {"msg", "out of stock"}};
  // The stored name alone decides whether details exist: "Ann" without a phone is still submitted.
  // Complete without a name opens the form. Complete with a name submits, and the panel follows
  // only on success. Once claimed, the panel shows either way, and a submission is sent only if a
  // name is stored.
  const std::vector<CompletionCase> cases = {
      {"complete, nothing stored", 1, 0, "", "", ok, true, false, 0, ""},
      {"complete, stored", 1, 0, "Ann", "555-0100", ok, false, true, 1, ""},
      {"more than complete, only a name", 1.2, 0, "Ann", "", ok, false, true, 1, ""},
      {"complete, refused", 1, 0, "Ann", "555-0100", refused, false, false, 1, "online_shop_submit_failed"},
      {"complete, no reply", 1, 0, "Ann", "555-0100", nullptr, false, false, 1, "toast_network_error"},
      {"not complete", 0.75, 0, "Ann", "555-0100", ok, false, false, 0, ""},
      {"claimed", 1, 1, "Ann", "555-0100", ok, false, true, 1, ""},
      {"claimed, details not restored yet", 1, 1, "", "", ok, false, true, 0, ""},
  };
  for (const CompletionCase& c : cases) {
    SCOPED_TRACE(c.name);
    QnOnlineShopEntrance::SetReceiverName(c.storedName);
    QnOnlineShopEntrance::SetReceiverPhoneNumber(c.storedPhone);
    // The address is stored whenever the name is, so the expected body below can name it as a
    // constant.
    QnOnlineShopEntrance::SetReceiverAddress(std::string(c.storedName).empty() ? "" : "1 Elm St");
    backend->ClearRequests();
    backend->ClearFaults();
    // A case that submits nothing leaves its scripted reply in the queue, where the next case
    // would receive it. Emptying the queue has to come before this case's own scripts.
    backend->WithState([](standin::State& s) { s["online_shop"]["replies"] = nlohmann::json::object(); });
    if (c.reply.is_null()) {
      standin::FaultStep down;
      // A failed request with status 500 must lead to the network toast, while a reply with a
      // non-zero code leads to the submit-failed toast.
      down.status = 500;
      backend->SetFault(MainPath(shop::kSaveAddressPath), down);
    } else {
      Script(shop::kSaveAddressPath, c.reply);
    }
    QnOnlineShopGiftTaskView* view =
        Open({{"curProgress", c.progress}, {"taked", c.taked}, {"taskList", FourTasks()}});
    ASSERT_TRUE(view);
    Settle();
    EXPECT_EQ(On(view->addressView), c.form);
    EXPECT_EQ(On(view->rewardView), c.panel);
    EXPECT_EQ(Sent(shop::kSaveAddressPath), c.submissions);
    if (c.submissions > 0) {
      EXPECT_EQ(
          LastBody(shop::kSaveAddressPath),
          std::string(R"({"param":{"address":"1 Elm St","name":"Ann","phone":")") + c.storedPhone + "\"}}");
    }
    if (c.panel) {
      EXPECT_EQ(view->rewardName->text(), c.storedName);
      // Two similar names: rewardName shows the receiver, _rewardName the title of the gift.
      EXPECT_EQ(view->_rewardName->text(), "Smart Watch");
    }
    EXPECT_EQ(ToastText(), *c.toast ? Lang(c.toast) : std::string("<none>"));
    // The stored details stay for the next try.
    EXPECT_EQ(QnOnlineShopEntrance::ReceiverName(), c.storedName);
    Close();
    // The toast is a view of its own and would otherwise be read again by the next case.
    Manager().DestroyView(reward::SceneType::Toast);
    Step();
  }
  backend->ClearFaults();
}

TEST_F(GiftTaskTest, TheFormStoresCompleteDetailsAndSubmitsThemOnceTheProgressIsComplete) {
  // Before completion: the information button opens the form with the stored details.
  QnOnlineShopEntrance::SetReceiverName("Ann");
  QnOnlineShopEntrance::SetReceiverPhoneNumber("555-0100");
  QnOnlineShopGiftTaskView* view = Open({{"curProgress", 0.5}, {"taskList", FourTasks()}});
  ASSERT_TRUE(view);
  view->infoBtn->onClick.Invoke();
  EXPECT_TRUE(On(view->addressView));
  EXPECT_EQ(view->nameIF->text(), "Ann");
  EXPECT_EQ(view->phoneIF->text(), "555-0100");
  EXPECT_EQ(view->addressIF->text(), "");
  // A field left empty: nothing happens.
  view->addressOkBtn->onClick.Invoke();
  EXPECT_TRUE(On(view->addressView));
  // Two of the three fields, name and phone, are filled, so the form stays open and nothing is
  // stored.
  EXPECT_EQ(view->desNum, 2);
  view->addressIF->SetText("1 Elm St");
  view->nameIF->SetText("Bo");
  view->addressOkBtn->onClick.Invoke();
  Settle();
  EXPECT_FALSE(On(view->addressView));
  EXPECT_EQ(QnOnlineShopEntrance::ReceiverName(), "Bo");
  EXPECT_EQ(QnOnlineShopEntrance::ReceiverAddress(), "1 Elm St");
  // Progress is 0.5, so confirming only stores the details; nothing is sent and no panel appears.
  EXPECT_EQ(Sent(shop::kSaveAddressPath), 0u);
  EXPECT_FALSE(On(view->rewardView));
  Close();

  // Complete with nothing stored: the form comes at creation; a refused submission keeps the
  // details and the next confirm submits again.
  QnOnlineShopEntrance::SetReceiverName("");
  // Phone and address are still stored from the first half. Clearing the name alone is enough to
  // bring up the form.
  view = Open({{"curProgress", 1}, {"taskList", FourTasks()}});
  ASSERT_TRUE(view);
  ASSERT_TRUE(On(view->addressView));
  view->nameIF->SetText("Cy");
  view->phoneIF->SetText("555-0199");
  view->addressIF->SetText("2 Oak Rd");
  Script(shop::kSaveAddressPath, {{"code", 9}, {"msg", "busy"}});
  view->addressOkBtn->onClick.Invoke();
  Settle();
  EXPECT_FALSE(On(view->rewardView));
  EXPECT_EQ(QnOnlineShopEntrance::ReceiverName(), "Cy");
  // The form comes back filled with the details kept from the refused try, so it can be confirmed
  // without typing.
  view->infoBtn->onClick.Invoke();
  view->addressOkBtn->onClick.Invoke();
  Settle();
  EXPECT_EQ(Sent(shop::kSaveAddressPath), 2u);
  EXPECT_TRUE(On(view->rewardView));
  EXPECT_EQ(view->rewardAddress->text(), "2 Oak Rd");
  // The stand-in took the address and marks the gift claimed.
  backend->WithState(
      [](standin::State& s) { EXPECT_EQ(s["online_shop"]["users"]["dev-1"]["address"]["name"], "Cy"); });
  view->rewardCloseBtn->onClick.Invoke();
  EXPECT_FALSE(On(view->rewardView));

  // Claimed: the information button shows the panel and submits again.
  Close();
  view = Open({{"curProgress", 1}, {"taked", 1}, {"taskList", FourTasks()}});
  ASSERT_TRUE(view);
  Settle();
  // The panel is already open from the claimed state. It is closed first, so that the later check
  // proves the button opened it again.
  view->rewardCloseBtn->onClick.Invoke();
  view->infoBtn->onClick.Invoke();
  Settle();
  EXPECT_TRUE(On(view->rewardView));
  EXPECT_FALSE(On(view->addressView));
  // Two confirms before, one submission on opening the claimed screen and one from the information
  // button make four.
  EXPECT_EQ(Sent(shop::kSaveAddressPath), 4u);
}

TEST_F(GiftTaskTest, TheRulesShowFiveTextsFromTheTopAndTheCloseButtonClearsTheState) {
  QnOnlineShopGiftTaskView* view = Open({{"taskList", FourTasks()}});
  ASSERT_TRUE(view);
  EXPECT_EQ(view->rule->text(), Lang("online_shop_rule_1") + "\n\n" + Lang("online_shop_rule_2") + "\n\n" +
                                    Lang("online_shop_rule_3") + "\n\n" + Lang("online_shop_rule_4") +
                                    "\n\n" + Lang("online_shop_rule_5"));
  // Moved to the bottom beforehand, so that the value 1 after the click proves that opening the
  // rules scrolls to the top.
  view->ruleSR->SetVerticalNormalizedPosition(0);
  trace.clear();
  view->ruleBtn->onClick.Invoke();
  EXPECT_TRUE(On(view->ruleView));
  EXPECT_FLOAT_EQ(view->ruleSR->verticalNormalizedPosition(), 1);
  // The panel's report precedes that of the click, and only the panel's names the gift.
  EXPECT_EQ(Reports(),
            (std::vector<std::string>{
                R"({"action":"show","element":"rule_panel","goods_id":"12","spare":"","value":""})",
                R"({"action":"click","element":"rule_button","goods_id":"","spare":"","value":""})"}));
  view->ruleOKBtn->onClick.Invoke();
  EXPECT_FALSE(On(view->ruleView));

  // Locked: the screen stays, the live entrance still refreshes.
  platform::GameObject* go = platform::GameObject::Create("OnlineShopEntrance", uiRoot, true);
  go->AddComponent<platform::Button>();
  auto* entrance = go->AddComponent<QnOnlineShopEntrance>();
  Step();
  Settle();
  // Taken after the new entrance has settled, so its own first request is not counted among the
  // refreshes below.
  const std::size_t before = Sent(shop::kShopInfoPath);
  view->isLockView = true;
  view->closeBtn->onClick.Invoke();
  Settle();
  EXPECT_TRUE(View());
  EXPECT_TRUE(QnOnlineShopGiftTaskModel::Instance().Shop());
  // The entrance asks for the shop information even though the lock kept the screen open.
  EXPECT_EQ(Sent(shop::kShopInfoPath), before + 1);
  view->isLockView = false;
  trace.clear();
  view->closeBtn->onClick.Invoke();
  Settle();
  EXPECT_EQ(View(), nullptr);
  // The refresh by the live entrance may fill the model again after the close. State is therefore
  // accepted when the event is running, and only state without a running event fails.
  EXPECT_FALSE(QnOnlineShopGiftTaskModel::Instance().Shop() && !QnOnlineShopGiftTaskModel::Instance().isStar);
  EXPECT_NE(std::find_if(trace.begin(), trace.end(),
                         [](const std::string& l) {
                           return l.find("OnlineShopGiftTaskView") != std::string::npos &&
                                  l.rfind("report ", 0) == 0;
                         }),
            trace.end());
  EXPECT_EQ(Sent(shop::kShopInfoPath), before + 2);
  // No further frame is stepped in this test, so the entrance is removed at once instead of
  // waiting for one.
  platform::DestroyImmediate(&entrance->gameObject());
}

}  // namespace
