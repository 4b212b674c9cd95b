/*
 * Plays the guess-colour screen from press to prize against an in-process server, scripted videos
 * and a stepped clock. The screen tests seed the player's counts on the server, open the view
 * through its model, press a choice, then read the view, the requests and the reports. The prize
 * sequence runs from the server's reply, so a test settles the network before it steps time. The
 * static reward listener and the withdrawal info outlive a single play, which is why the loop over
 * prize types resets them. The last test calls the model's request directly, without a view.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/data/settings.h"
#include "platform/ui/graphic.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/qn_guess_color_model.h"
#include "reward/extensions/tasks/qn_guess_color_view.h"
#include "reward/extensions/tasks/seasonal_fixture.h"
#include "reward/extensions/tasks/task_constants.h"

namespace {

using reward::ExtendsSceneType;
using reward::QnGuessColorModel;
using reward::QnGuessColorView;

constexpr const char* kRewardPath = "/main/guessColor/reward";

class GuessColorTest : public seasonaltest::SeasonalTest {
 protected:
  // With the key at 1 the guiding hand stays away, so the other tests start without it; the hand
  // test deletes the key again.
  GuessColorTest() { platform::Settings::Current().SetInt(reward::tasks::kGuessColorHandGuideKey, 1); }
  // The player as the stand-in keeps it; `type` fixes the prize.
  void Player(int freeTimes, int playTimes, std::optional<int> type = 1,
              nlohmann::json history = nlohmann::json::array()) {
    backend->WithState([&](standin::State& state) {
      nlohmann::json& game = state["guess_color"];
      game["freeTimes"] = freeTimes;
      // An empty type is stored as a JSON null rather than left out, so a type fixed by an earlier
      // call does not linger.
      game["fixedType"] = type ? nlohmann::json(*type) : nlohmann::json();
      // The whole entry for dev-1 is replaced, so play count and history never mix with those of
      // an earlier case.
      game["users"]["dev-1"] = {{"playTimes", playTimes}, {"rewardHistory", history}};
    });
  }
  // Gives a fresh screen even when one is already open: the old view is destroyed and a frame
  // passes before Show, because nothing may be left of it when the model opens the next. Settle
  // lets the model's requests finish and two more frames let the view come up. The result is null
  // when no view is shown, so callers assert it, and pointers from an earlier Open are dead.
  QnGuessColorView* Open() {
    Manager().DestroyView(ExtendsSceneType::GuessColor);
    Step();
    QnGuessColorModel::Instance().Show(nullptr);
    Settle();
    Step(2);
    return Shown<QnGuessColorView>(ExtendsSceneType::GuessColor);
  }
  // A press on choice i (1-based) as the player makes it.
  static void Press(QnGuessColorView& v, int i) {
    // Choice 2 is chooseBtns[1]. An i of 0 would turn into a huge unsigned index, so callers must
    // start at 1.
    v.chooseBtns[static_cast<std::size_t>(i - 1)]->onClick.Invoke();
  }
  static bool Grey(const QnGuessColorView& v, int i) {
    // Red alone decides: a choice counts as greyed when its red part is below 0.32.
    return v.chooseBtns[static_cast<std::size_t>(i - 1)]->GetComponent<platform::Image>()->color.r < 0.32f;
  }
  // Needs a press already made. Settle brings in the reply that starts the sequence, and 8.4 s
  // then outlasts the 8.2 s wait for the prize with 0.2 s to spare.
  void ToThePrize() {
    Settle();
    StepSeconds(8.4f);
  }
};

TEST_F(GuessColorTest, PlaysBelowTheFreeCountAreFreeAndLaterOnesNeedAWatchedVideo) {
  struct Case {
    const char* name;
    int playTimes;
    std::vector<std::string> events;
    // Videos started, which also counts those that were closed early, failed to load or hit the
    // limit.
    std::size_t plays;
    std::size_t requests;
  };
  // The free count is 3 throughout, so a player with 2 plays still has one free, while 3 plays is
  // no longer below 3 and needs the video. Only rewardFinish before close leads to a reward
  // request.
  const std::vector<Case> cases = {
      {"free", 2, {}, 0, 1},
      {"paid and watched", 3, {"loadShow", "rewardFinish", "close"}, 1, 1},
      {"paid, closed early", 3, {"loadShow", "close"}, 1, 0},
      {"paid, failed to load", 3, {"loadFail"}, 1, 0},
      {"paid, over the limit", 3, {"adLimit"}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player(3, c.playTimes, 0);
    // Requests and videos are counted from zero in each case, otherwise the expected totals would
    // add up over the loop.
    backend->ClearRequests();
    ads->plays.clear();
    ads->events = c.events;
    QnGuessColorView* v = Open();
    ASSERT_TRUE(v);
    Press(*v, 2);
    Settle();
    EXPECT_EQ(ads->plays.size(), c.plays);
    if (c.plays) {
      // The video's label ends in the pressed choice, counted from 1 as in the request body.
      EXPECT_EQ(ads->plays[0], "GuessColor 2");
    }
    EXPECT_EQ(Requests(kRewardPath), c.requests);
    if (c.requests == 1) {
      EXPECT_EQ(backend->RequestsTo(kRewardPath)[0].body, R"({"data":{"index":2}})");
    }
    EXPECT_EQ(v->isLockView, c.requests == 1) << "a play in flight keeps the screen locked";
    // The pick greys the other three choices even when the video failed and no request went out.
    EXPECT_TRUE(Grey(*v, 1) && Grey(*v, 3) && Grey(*v, 4));
    EXPECT_FALSE(Grey(*v, 2));
    // Without a request the screen is unlocked again, but the pick stands: pressing 3 after 2
    // starts no second video.
    if (c.requests == 0) {
      Press(*v, 3);
      Settle();
      EXPECT_EQ(ads->plays.size(), c.plays) << "another choice is inert";
      v->CloseView(true);
      Step();
      EXPECT_FALSE(Shown<QnGuessColorView>(ExtendsSceneType::GuessColor)) << "the close button works again";
    }
  }
}

TEST_F(GuessColorTest, AFailedRewardRequestUnlocksAndTheSameChoiceRetriesWithoutAVideo) {
  // Three plays against three free ones, so the first press has to go through a video.
  Player(3, 3, 1);
  standin::FaultStep down;
  down.status = 500;
  // The fault answers one request only, which lets the retry reach the normal reply.
  down.times = 1;
  backend->SetFault(kRewardPath, down);
  QnGuessColorView* v = Open();
  ASSERT_TRUE(v);
  Press(*v, 4);
  Settle();
  EXPECT_EQ(ads->plays.size(), 1u);
  EXPECT_FALSE(v->isLockView);
  EXPECT_TRUE(v->IsLoadFail());
  EXPECT_EQ(QnGuessColorModel::Instance().ItemConfig.playTimes, 3) << "nothing counted";
  // After the failure the pick is still 4, so choice 1 sends nothing and the request count stays
  // at 1.
  Press(*v, 1);
  Settle();
  EXPECT_EQ(Requests(kRewardPath), 1u);
  Press(*v, 4);
  Settle();
  EXPECT_EQ(ads->plays.size(), 1u) << "the retry is free";
  EXPECT_EQ(Requests(kRewardPath), 2u);
  EXPECT_FALSE(v->IsLoadFail());
  // The play is counted with the successful reply: 3 before, 4 after, and nothing for the failed
  // attempt.
  EXPECT_EQ(QnGuessColorModel::Instance().ItemConfig.playTimes, 4);
  Press(*v, 4);
  Settle();
  EXPECT_EQ(Requests(kRewardPath), 2u) << "the picked choice is inert once answered";
}

TEST_F(GuessColorTest, EachPrizeTypeEndsItsOwnWay) {
  struct Case {
    const char* name;
    int type;
    double withdraw;
    bool listener;
    bool popup;
    bool closes;
    double coinsAdded;
  };
  // Popup and closing are separate outcomes: cash of 0 closes without a popup, and custom coins
  // skip the popup when a listener takes them.
  const std::vector<Case> cases = {
      {"nothing won", 0, 0.5, false, false, false, 0},
      {"coins", 1, 0.5, false, true, true, 0},
      {"cash", 2, 0.5, false, true, true, 0},
      {"cash of 0", 2, 0, false, false, true, 0},
      {"custom coins", 3, 0.5, false, true, true, 50},
      {"custom coins to the host", 3, 0.5, true, false, true, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseRewardPopup();
    trace.clear();
    gameCoin = 10;
    // This is static, so a cash case before this one would otherwise leave its amount behind.
    reward::cashout::QnRewardView::withdrawInfo.reset();
    std::vector<double> handed;
    // Rows without a listener assign an empty function, which also drops the one from the row
    // before.
    QnGuessColorModel::customRewardListener =
        c.listener ? [&handed](double v) { handed.push_back(v); } : std::function<void(double)>();
    Player(3, 0, c.type);
    // Runs after Player, which fixes the type but leaves the prize table alone; only the cash
    // prize has its amount changed.
    backend->WithState([&](standin::State& state) {
      for (auto& prize : state["guess_color"]["prizes"])
        if (prize["type"] == 2) prize["withdrawAmount"] = c.withdraw;
    });
    std::vector<double> balances;
    platform::ScopedConnection balance = reward::UserScoreInfo::balanceChanged.Connect(
        [&balances](double coin, double) { balances.push_back(coin); });
    QnGuessColorView* v = Open();
    ASSERT_TRUE(v);
    Press(*v, 1);
    ToThePrize();
    EXPECT_EQ(RewardPopupShown(), c.popup);
    EXPECT_EQ(Shown<QnGuessColorView>(ExtendsSceneType::GuessColor) == nullptr, c.closes);
    // Custom coins raise the game's own coins from 10 to 60, with or without a listener; ordinary
    // coins show up as a balance update instead.
    EXPECT_DOUBLE_EQ(gameCoin, 10 + c.coinsAdded);
    EXPECT_EQ(balances.size(), c.type == 1 ? 1u : 0u);
    EXPECT_EQ(handed, c.listener ? std::vector<double>{50} : std::vector<double>{});
    // Exactly one report per play, with the type as a string, and a play that won nothing is
    // reported too.
    EXPECT_EQ(ReportsOf("Guess_Color_reward_get"),
              std::vector<std::string>{R"({"type":")" + std::to_string(c.type) + R"("})"});
    if (c.type == 2 && c.popup) {
      ASSERT_TRUE(reward::cashout::QnRewardView::withdrawInfo);
      EXPECT_DOUBLE_EQ(reward::cashout::QnRewardView::withdrawInfo->amount, 0.5);
      EXPECT_EQ(reward::cashout::QnRewardView::withdrawInfo->type, reward::QnWithdrawType::new_lucky_wheel);
    }
    // Only the play that won nothing leaves the screen open, so its text, lock and choices can
    // still be read here; in the other rows v no longer points to a shown view.
    if (!c.closes) {
      EXPECT_EQ(TextOf(v->rewardText), "Not this time. Try again later!");
      EXPECT_FALSE(v->isLockView);
      Press(*v, 1);
      Press(*v, 2);
      Settle();
      EXPECT_EQ(Requests(kRewardPath), 1u) << "every choice is inert after a play";
      v->CloseView(true);
      Step();
    }
    // The check for a single request above holds only if each row starts with an empty list.
    backend->ClearRequests();
  }
  // The listener refers to a vector local to the loop body, so it must not stay installed once
  // that vector is gone.
  QnGuessColorModel::customRewardListener = nullptr;
}

TEST_F(GuessColorTest, ThePrizeComesEightPointTwoSecondsAfterTheReply) {
  Player(3, 0, 1);
  QnGuessColorView* v = Open();
  ASSERT_TRUE(v);
  Press(*v, 3);
  Settle();
  ASSERT_TRUE(v->rewardTexture->texture());
  // The steps add up to 4 s, 7.9 s and 8.3 s after the reply, which puts the last two on either
  // side of 8.2 s.
  StepSeconds(4);
  EXPECT_TRUE(ReportsOf("Guess_Color_reward_get").empty());
  EXPECT_TRUE(v->isLockView);
  // While the lock is on, the same call that closes an unlocked screen has no effect.
  v->CloseView(true);
  EXPECT_TRUE(Shown<QnGuessColorView>(ExtendsSceneType::GuessColor)) << "locked during the sequence";
  StepSeconds(3.9f);
  EXPECT_TRUE(ReportsOf("Guess_Color_reward_get").empty()) << "7.9 s";
  // The verdict text is already up at 7.9 s, before the prize is reported.
  EXPECT_EQ(TextOf(v->rewardText), "You guessed it!");
  StepSeconds(0.4f);
  EXPECT_EQ(ReportsOf("Guess_Color_reward_get").size(), 1u);
  EXPECT_FALSE(Shown<QnGuessColorView>(ExtendsSceneType::GuessColor));
}

TEST_F(GuessColorTest, TheHistoryMarksTheLatestAndPicturesOutsideTheListsAreSkipped) {
  // Card 9 lies outside the list of pictures: its slot is still shown, but empty and with one
  // logged error. The marker goes to the last entry, 3.
  Player(3, 0, 1, {1, 9, 3});
  logs.Clear();
  QnGuessColorView* v = Open();
  ASSERT_TRUE(v);
  std::vector<std::string> row;
  for (int i = 0; i < v->historyContent->transform().childCount(); ++i) {
    platform::Transform* child = v->historyContent->transform().GetChild(i);
    // Inactive children are not part of the row the player sees.
    if (!child->gameObject().activeSelf()) continue;
    platform::Transform* marker = child->Find("Latest");
    row.push_back(std::string(child->GetComponent<platform::Image>()->sprite() ? "card" : "none") +
                  (marker && marker->gameObject().activeSelf() ? "*" : ""));
  }
  EXPECT_EQ(row, (std::vector<std::string>{"card", "none", "card*"}));
  EXPECT_EQ(logs.Count(platform::LogType::Error, "history card 9"), 1u);

  backend->WithState([](standin::State& state) {
    state["guess_color"]["rewardReplies"] = {
        {{"code", 0}, {"data", {{"result", 7}, {"rewardType", 0}, {"addCoin", 0}}}}};
  });
  Press(*v, 1);
  ToThePrize();
  // A result without a picture leaves the texture empty and logs once, yet the sequence still runs
  // through to its text.
  EXPECT_FALSE(v->rewardTexture->texture());
  EXPECT_EQ(logs.Count(platform::LogType::Error, "card 7"), 1u);
  EXPECT_EQ(TextOf(v->rewardText), "Not this time. Try again later!");
}

TEST_F(GuessColorTest, TheFirstTimeHandGlidesAcrossTheChoicesEvery224SecondsUntilThePick) {
  // Undoes the fixture's setting so that the player counts as new.
  platform::Settings::Current().DeleteKey(reward::tasks::kGuessColorHandGuideKey);
  Player(3, 0, 0);
  QnGuessColorView* v = Open();
  ASSERT_TRUE(v);
  // Takes an index from 0, unlike Press, and compares x and y within 0.01 because the hand moves
  // by floating-point steps.
  auto at = [&v](int i) {
    const platform::Vector3 hand = v->tipsHand->position();
    const platform::Vector3 choice = v->chooseBtns[static_cast<std::size_t>(i)]->transform().position();
    return std::abs(hand.x - choice.x) < 0.01f && std::abs(hand.y - choice.y) < 0.01f;
  };
  ASSERT_TRUE(v->tipsHand->gameObject().activeSelf());
  EXPECT_TRUE(at(0));
  StepSeconds(2.1f);
  EXPECT_TRUE(at(0)) << "2.1 s";
  StepSeconds(0.5f);
  EXPECT_TRUE(at(1)) << "2.6 s";
  // The clock is now at 2.6 + 4.48 = 7.08 s, past the third move at 6.72 s, so the hand rests on
  // the fourth choice. Another 2.24 s gives 9.32 s, past the fourth move at 8.96 s.
  StepSeconds(2.24f * 2);
  EXPECT_TRUE(at(3));
  StepSeconds(2.24f);
  EXPECT_TRUE(at(0)) << "jumps back after the fourth";
  Press(*v, 2);
  // Hand and tip vanish with the press itself, before the request has been answered.
  EXPECT_FALSE(v->tipsHand->gameObject().activeSelf());
  EXPECT_FALSE(v->tipsObj->activeSelf());
  EXPECT_EQ(platform::Settings::Current().GetInt(reward::tasks::kGuessColorHandGuideKey, 0), 1);
  Settle();
  ToThePrize();
  Open();
  // Open has destroyed the first view, so v must be looked up again before it is used.
  v = Shown<QnGuessColorView>(ExtendsSceneType::GuessColor);
  ASSERT_TRUE(v);
  EXPECT_FALSE(v->tipsHand->gameObject().activeSelf()) << "no hand once the player has picked";
}

TEST_F(GuessColorTest, OnlyAPositiveCoinOrCustomCoinPrizeChangesAStoreBeforeTheScreenHears) {
  struct Case {
    int type;
    double addCoin;
    double gameCoin;
    std::size_t balanceUpdates;
  };
  // A type 3 prize of 5 takes the game's coins from 10 to 15, a type 1 prize of 5 gives one
  // balance update, and type 2 or an amount of 0 changes neither.
  const std::vector<Case> cases = {{3, 0, 10, 0}, {3, 5, 15, 0}, {1, 0, 10, 0}, {1, 5, 10, 1}, {2, 5, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.addCoin));
    gameCoin = 10;
    backend->WithState([&c](standin::State& state) {
      state["guess_color"]["rewardReplies"] = {
          {{"code", 0},
           {"data",
            {{"rewardType", c.type}, {"addCoin", c.addCoin}, {"coin", 999}, {"bonus", 1}, {"result", 1}}}}};
    });
    std::vector<double> balances;
    platform::ScopedConnection balance = reward::UserScoreInfo::balanceChanged.Connect(
        [&balances](double coin, double) { balances.push_back(coin); });
    std::vector<std::string> order;
    QnGuessColorModel::ReqReward(
        1,
        [&](const reward::QnGuessColorReward&) {
          // Writing down the updates seen so far proves the order: "success 1" means the balance
          // had changed before the callback ran.
          order.push_back("success " + std::to_string(balances.size()));
        },
        [&](const std::string&) { order.push_back("fail"); });
    Settle();
    EXPECT_DOUBLE_EQ(gameCoin, c.gameCoin);
    EXPECT_EQ(balances.size(), c.balanceUpdates);
    EXPECT_EQ(order, std::vector<std::string>{"success " + std::to_string(c.balanceUpdates)});
  }
  EXPECT_FALSE(LoadingShown());
}

}  // namespace
