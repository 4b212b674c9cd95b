// The friend rebate and the returning invitee in the program on the shipped assets, against the
// stand-in seeded from tools/data, as a new player meets them: the entrance bar's invitation button
// opens the friend rebate with its first-visit guide, the list pages on real drags, a pot claim
// pays, the invite shares through the simulated device; the bar's old-invited button opens the
// returning invitee's screen, which cashes out through the withdrawal screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/media/texture.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_util.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/qn_guide_view_friend_rebate.h"
#include "reward/core/qn_scroll_rect_control.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/qn_friend_rebate_view.h"
#include "reward/extensions/tasks/qn_old_invited_view.h"
#include "reward/extensions/tasks/task_constants.h"
#include "standin_program.h"

namespace {

using platform::InputEvent;
using reward::ExtendsSceneType;
using reward::SceneCommonType;

template <class View>
View* Open(ExtendsSceneType type) {
  platform::GameObject* go = reward::SDKUIManager::Instance().GetExtendsView(type);
  return go && go->activeInHierarchy() ? go->GetComponent<View>() : nullptr;
}

platform::Vector2 ScreenOf(const platform::Transform& t, platform::Vector3 local = {}) {
  return platform::RectTransformUtility::WorldToScreenPoint(reward::SDKUIManager::Instance().UICamera(),
                                                            t.TransformPoint(local));
}

// A finger pushes the list up by `dy` screen pixels, a few pixels per frame, and lets go.
void DragUp(apptest::StandinProgram& program, const platform::Transform& list, float dy) {
  const platform::Vector2 from = ScreenOf(list);
  platform::Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerDown, 0, from));
  program.session.engine.Step(1);
  for (int i = 1; i <= 20; ++i) {
    platform::Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerMove, 0,
                                              {from.x, from.y + dy * static_cast<float>(i) / 20.0f}));
    program.session.engine.Step(1);
  }
  platform::Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerUp, 0, {from.x, from.y + dy}));
  program.session.engine.Step(1);
}

// The shown friend rows, template left out.
std::vector<platform::GameObject*> Rows(platform::Transform* itemP) {
  std::vector<platform::GameObject*> rows;
  for (int i = 0; itemP && i < itemP->childCount(); ++i) {
    platform::GameObject& row = itemP->GetChild(i)->gameObject();
    if (row.activeSelf() && !row.IsPendingDestroy()) rows.push_back(&row);
  }
  return rows;
}

std::string IdOf(platform::GameObject* row) {
  return apptest::StandinProgram::TextOf(row, "Id");
}

std::size_t StatePages(const apptest::StandinProgram& program, const std::string& page) {
  std::size_t n = 0;
  for (const standin::Request& r :
       program.backend->RequestsTo("/main" + std::string(reward::tasks::kFriendRebatePath)))
    n += r.Param(reward::tasks::kPageNumKey).value_or("") == page ? 1 : 0;
  return n;
}

bool AnyWithdrawScreenOpen(bool close) {
  auto& views = reward::SDKUIManager::Instance();
  bool open = false;
  for (SceneCommonType type :
       {SceneCommonType::Withdraw, SceneCommonType::Withdraw_BRL, SceneCommonType::Withdraw_IDR,
        SceneCommonType::Withdraw_PHP, SceneCommonType::Withdraw_THB, SceneCommonType::Withdraw_RUB,
        SceneCommonType::Withdraw_TRY, SceneCommonType::Withdraw_NGN}) {
    if (platform::GameObject* page = views.GetCommonView(type); page && page->activeInHierarchy()) {
      open = true;
      if (close) views.DestroyView(type);
    }
  }
  return open;
}

TEST(FriendRebateViews, ANewPlayerOpensBothInvitationScreensFromTheEntranceBar) {
  apptest::StandinProgram program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  program.UseStandin();
  auto& switches = reward::FrameConst::loginInfo->configDto.gameScenesMap;
  switches.invitation_ad_rebate = 1;
  switches.old_invited = 1;
  auto& views = reward::SDKUIManager::Instance();
  ASSERT_TRUE(program.session.PlayFromMain(0, 0));
  program.Settle(100);
  // The gift event's first pop-up and the returning invitee's own opening stand aside.
  views.DestroyView(ExtendsSceneType::OnlineShopGiftSelection);
  views.DestroyView(ExtendsSceneType::OldInvited);
  program.Settle(10);

  platform::GameObject* invitation = platform::GameObject::Find("InvitationEntrance");
  ASSERT_NE(invitation, nullptr);
  ASSERT_TRUE(invitation->activeInHierarchy());
  apptest::StandinProgram::Keep("BG_INVITATION_BAR_SHOT");
  invitation->GetComponent<platform::Button>()->onClick.Invoke();
  ASSERT_TRUE(
      program.SettleUntil([] { return Open<reward::QnFriendRebateView>(ExtendsSceneType::FriendRebate); }));
  reward::QnFriendRebateView* screen = Open<reward::QnFriendRebateView>(ExtendsSceneType::FriendRebate);
  program.session.engine.Step(10);

  // First visit: the guide stands over the stand-in's first page of ten, with its sample rows.
  platform::Ref<platform::GameObject> guide(views.GetCommonView(SceneCommonType::GuideView_FriendRebate));
  ASSERT_TRUE(guide && guide->activeInHierarchy()) << "first visit shows the guide";
  std::vector<platform::GameObject*> rows = Rows(screen->ItemP.Get());
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(IdOf(rows[0]), "ID:U10001");
  EXPECT_EQ(apptest::StandinProgram::TextOf(&screen->gameObject(), "InvitePot/Reward"), "300");
  apptest::StandinProgram::Keep("BG_FRIEND_REBATE_GUIDE_SHOT");
  auto* steps = guide->GetComponent<reward::QnGuideView_FriendRebate>();
  for (int i = 0; i < 5 && steps; ++i) {
    steps->OnNextGuideClick();
    program.session.engine.Step(2);
  }
  // The guide's last step is the real invite button: it shares through the simulated device.
  screen->InvitedBtn->onClick.Invoke();
  program.session.engine.Step(3);
  EXPECT_FALSE(views.IsShow(reward::SceneType::Loading)) << "the share answered and the overlay went";
  EXPECT_FALSE(guide && guide->activeInHierarchy());
  program.session.engine.Step(3);
  rows = Rows(screen->ItemP.Get());
  ASSERT_EQ(rows.size(), 10u) << "the friends are back once the guide is done";

  // Paging on drag: page 2 of ten, then page 3 with the last three, then nothing more.
  platform::Transform& list = screen->ScrollRectControl->transform();
  for (const char* page : {"2", "3"}) {
    SCOPED_TRACE(page);
    // A drag may stop short of the end of a longer list; the player drags again.
    for (int tries = 0; tries < 4 && StatePages(program, page) == 0; ++tries) {
      DragUp(program, list, 500);
      program.Settle(2);
    }
    ASSERT_TRUE(program.SettleUntil([&] { return StatePages(program, page) == 1; }));
    program.Settle(5);
  }
  rows = Rows(screen->ItemP.Get());
  ASSERT_EQ(rows.size(), 23u);
  EXPECT_EQ(IdOf(rows[22]), "ID:U10023");
  const std::size_t sent = program.Requests(reward::tasks::kFriendRebatePath);
  DragUp(program, list, 400);
  program.Settle(5);
  EXPECT_EQ(program.Requests(reward::tasks::kFriendRebatePath), sent) << "a last page of 3 ends paging";
  apptest::StandinProgram::Shot("BG_FRIEND_REBATE_SHOT");

  // The ad pot's claim pays 120 through the reward view and the button goes dead.
  ASSERT_TRUE(screen->AdBtn->interactable());
  screen->AdBtn->onClick.Invoke();
  auto rewardShown = [&views] {
    platform::GameObject* view = views.GetCommonView(SceneCommonType::RewardView);
    return view && view->activeInHierarchy();
  };
  ASSERT_TRUE(program.SettleUntil(rewardShown));
  EXPECT_EQ(reward::cashout::QnRewardView::rewardCoins, 120);
  EXPECT_FALSE(screen->AdBtn->interactable());
  EXPECT_TRUE(screen->CountDown->gameObject().activeSelf());
  EXPECT_EQ(program.Requests(reward::tasks::kFriendRebateClaimPath), 1u);
  apptest::StandinProgram::Keep("BG_FRIEND_REBATE_CLAIM_SHOT");
  views.DestroyView(SceneCommonType::RewardView);
  program.Settle(5);

  screen->RuleBtn->onClick.Invoke();
  program.Settle(10);
  platform::GameObject* rules = views.GetExtendsView(ExtendsSceneType::FriendRebateRule);
  ASSERT_TRUE(rules && rules->activeInHierarchy());
  EXPECT_NE(apptest::StandinProgram::TextOf(rules, "Panel/Rules/Des2").find("15"), std::string::npos);
  apptest::StandinProgram::Keep("BG_FRIEND_REBATE_RULE_SHOT");
  views.DestroyView(ExtendsSceneType::FriendRebateRule);
  // The rank and the coin history fetch their first pages; their pages open over the screen.
  screen->RankBtn->onClick.Invoke();
  ASSERT_TRUE(
      program.SettleUntil([&] { return program.Requests(reward::tasks::kFriendRebateRankPath) == 1; }));
  ASSERT_TRUE(program.SettleUntil([&] { return views.IsShow(ExtendsSceneType::FriendRebateRank); }));
  program.Settle(10);
  apptest::StandinProgram::Keep("BG_FRIEND_REBATE_RANK_SHOT");
  views.DestroyView(ExtendsSceneType::FriendRebateRank);
  screen->RecordBtn->onClick.Invoke();
  ASSERT_TRUE(
      program.SettleUntil([&] { return program.Requests(reward::tasks::kFriendRebateRecordPath) == 1; }));
  ASSERT_TRUE(program.SettleUntil([&] { return views.IsShow(ExtendsSceneType::FriendRebateRecord); }));
  program.Settle(10);
  apptest::StandinProgram::Keep("BG_FRIEND_REBATE_RECORD_SHOT");
  views.DestroyView(ExtendsSceneType::FriendRebateRecord);
  program.Settle(2);
  screen->CloseBtn->onClick.Invoke();
  program.Settle(5);
  EXPECT_FALSE(views.IsShow(ExtendsSceneType::FriendRebate));

  // The returning invitee: the bar's button fetches and opens it; the cash-out goes through the
  // profile's withdrawal screen and, once taken, leaves nothing to cash out.
  platform::GameObject* oldInvited = platform::GameObject::Find("OldInvitedEntrance");
  ASSERT_NE(oldInvited, nullptr);
  ASSERT_TRUE(oldInvited->activeInHierarchy());
  oldInvited->GetComponent<platform::Button>()->onClick.Invoke();
  ASSERT_TRUE(
      program.SettleUntil([] { return Open<reward::QnOldInvitedView>(ExtendsSceneType::OldInvited); }));
  reward::QnOldInvitedView* old = Open<reward::QnOldInvitedView>(ExtendsSceneType::OldInvited);
  program.session.engine.Step(10);
  apptest::StandinProgram::Keep("BG_OLD_INVITED_GUIDE_SHOT");
  views.DestroyView(SceneCommonType::QnGuideView_OldInvited);
  program.session.engine.Step(2);
  EXPECT_EQ(Rows(old->ItemP.Get()).size(), 30u);
  EXPECT_EQ(apptest::StandinProgram::TextOf(Rows(old->ItemP.Get())[0], "CountTxt"), "");
  const std::size_t oldSent = program.Requests(reward::tasks::kOldInvitedPath);
  DragUp(program, old->ScrollRectControl->transform(), 400);
  program.Settle(5);
  EXPECT_EQ(program.Requests(reward::tasks::kOldInvitedPath), oldSent) << "the one page never pages";
  apptest::StandinProgram::Shot("BG_OLD_INVITED_SHOT");
  old->RuleBtn->onClick.Invoke();
  program.Settle(10);
  platform::GameObject* oldRules = views.GetExtendsView(ExtendsSceneType::OldInvitedRule);
  ASSERT_TRUE(oldRules && oldRules->activeInHierarchy());
  EXPECT_NE(apptest::StandinProgram::TextOf(oldRules, "Panel/Rules/Des1"), "");
  apptest::StandinProgram::Keep("BG_OLD_INVITED_RULE_SHOT");
  views.DestroyView(ExtendsSceneType::OldInvitedRule);
  program.Settle(2);

  ASSERT_TRUE(old->FriendBtn->interactable());
  old->FriendBtn->onClick.Invoke();
  program.Settle(30);
  EXPECT_TRUE(AnyWithdrawScreenOpen(false)) << "the cash-out goes through the profile's withdrawal screen";
  apptest::StandinProgram::Keep("BG_OLD_INVITED_CASHOUT_SHOT");
  AnyWithdrawScreenOpen(true);
  program.session.engine.Step(2);
  // The withdrawal screen's own flow is tested with it; here it reports the cash-out taken.
  old->OnCashedOut();
  EXPECT_FALSE(old->FriendBtn->interactable());
  EXPECT_EQ(old->InvitedRebate.amount, 0);
}

}  // namespace
