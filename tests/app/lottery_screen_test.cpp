// The phone lottery's screen, its guide, the scrolling notice and the pop-up announcement in the
// program on the shipped assets against the stand-in seeded from tools/data: the entrance bar's
// lottery button opens the seeded lottery with its guide the first time, the bar's notice runs the
// seeded marquee after a login, and the points mall's second opening opens the announcement.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/malls/lottery/affiliate_ad_client.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_view.h"
#include "reward/extensions/malls/lottery/rotary_table_panel.h"
#include "reward/extensions/malls/qn_announce_view.h"
#include "reward/extensions/malls/qn_notice_tips.h"
#include "reward/extensions/malls/qn_points_mall_model.h"
#include "reward/extensions/malls/qn_points_mall_view.h"
#include "standin_program.h"

namespace {

using apptest::Brightness;

// Matched as a plain prefix, port included and with no slash at the end, so the slash before a
// link's path survives the swap in Rehosted.
constexpr const char* kShippedHost = "http://127.0.0.1:18080";

// Works on its own copy of the link. The rfind call with position 0 can match only at the start,
// which makes it a starts-with test: the shipped host followed by /track/x becomes the new host
// followed by /track/x, while an empty link or one on another host comes back unchanged.
std::string Rehosted(std::string url, const std::string& host) {
  if (url.rfind(kShippedHost, 0) == 0) url.replace(0, std::string(kShippedHost).size(), host);
  return url;
}

// The affiliate settings and the campaigns' links on the stand-in's port.
void UseStandinForCoupons(const apptest::StandinProgram& program) {
  const std::string host = program.backend->BaseUrl();
  reward::SDKConfig& config = reward::SDKConfig::Instance();
  config.affiliate.endpoint = Rehosted(config.affiliate.endpoint, host);
  // This is a copy of the campaign table, so the new links take effect only when the whole table
  // is handed back through SetCampaigns below.
  std::vector<reward::AffiliateCampaign> table = reward::AffiliateAdClient::Campaigns();
  for (reward::AffiliateCampaign& c : table) {
    // The list holds pointers because a list of strings would hold copies, and the rewritten links
    // would be lost.
    for (std::string* url : {&c.clickUrl, &c.impressionTrackingUrl, &c.clickTrackingUrl})
      *url = Rehosted(*url, host);
  }
  reward::AffiliateAdClient::SetCampaigns(std::move(table));
}

// Searches depth first, parent before children, and counts the starting object itself. If several
// objects share a name, the first one met in child order wins; nullptr means that none has it. The
// scene keeps ownership of the result.
platform::GameObject* Under(platform::GameObject& go, std::string_view name) {
  if (go.name() == name) return &go;
  for (const auto& child : go.children())
    if (platform::GameObject* found = Under(*child, name)) return found;
  return nullptr;
}

// One program runs through all the parts in a fixed order, because each part starts from the state
// the one before it left: the login supplies the marquee, the game screen carries the bar, the
// guide is walked to its end before the plain screen is checked, and the lottery is closed before
// the mall is opened.
TEST(LotteryScreen, TheEntranceBarOpensTheLotteryItsGuideTheNoticeAndTheAnnouncement) {
  apptest::StandinProgram program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  program.UseStandin();
  // Has to come before the lottery is opened, so that its coupon request and tracking links go to
  // this run's backend.
  UseStandinForCoupons(program);
  // A login against the stand-in: its entry configuration carries the marquee.
  reward::EnterSDKConfigManager::Instance().RemoveConfig();
  reward::QnSDK::SDKInit(nullptr, nullptr, false);
  program.Settle();
  ASSERT_TRUE(program.session.PlayFromMain(0, 0));
  program.Settle(30);

  platform::GameObject* canvas = platform::GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  platform::GameObject* notice = Under(*canvas, "NoticeTips");
  ASSERT_NE(notice, nullptr);
  auto* bar = notice->GetComponent<reward::QnNoticeTips>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->text->text(), "Weekend bonus: every level won pays double coins until Sunday midnight!");
  EXPECT_EQ(bar->interval, 15);
  // 180 frames are enough for the text to have left its starting point but not to have finished
  // its pass. Both checks below rely on being in between, so a change of scroll speed may need
  // another count here.
  program.session.engine.Step(60 * 3);
  EXPECT_TRUE(bar->bg->gameObject().activeSelf()) << "mid-pass";
  // The text runs leftwards, so in mid-pass its x lies below the starting x.
  EXPECT_LT(bar->text->transform().localPosition().x, bar->formPos.x);
  apptest::StandinProgram::Keep("BG_NOTICE_SHOT");

  auto& ui = reward::SDKUIManager::Instance();
  platform::GameObject* entrance = Under(*canvas, "LuckyDrawEntrance");
  ASSERT_NE(entrance, nullptr);
  // Invokes the button's handler directly, so nothing lying over the bar can swallow the tap.
  entrance->GetComponent<platform::Button>()->onClick.Invoke();
  program.Settle();
  platform::GameObject* screen = ui.GetExtendsView(reward::ExtendsSceneType::LuckyDrawPhone);
  ASSERT_NE(screen, nullptr);
  auto* view = screen->GetComponent<reward::QnLuckyDrawPhoneView>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isGuideing) << "the first opening";
  EXPECT_EQ(view->title->text(), "Lucky Phone Week");
  EXPECT_EQ(view->luckyDrawTasks.size(), 2u) << "the seeded coupon";
  EXPECT_EQ(apptest::StandinProgram::TextOf(screen, "Scroll/Viewport/Content/Board/Cells/Cell1/Des"),
            "Phone piece x1");
  EXPECT_FALSE(view->guideText->text().empty());
  const platform::Texture guide = apptest::StandinProgram::Shot("BG_LOTTERY_GUIDE_SHOT");
  EXPECT_LT(Brightness(guide, 270, 900), Brightness(before, 270, 900) + 1000);

  // Through the guide to the screen itself.
  view->guideButton->onClick.Invoke();
  view->drawBtn->onClick.Invoke();
  // Waits for the table to stop, but for 1200 frames at most, so a table that never stops leads to
  // the checks below instead of hanging the test.
  for (int i = 0; i < 1200 && view->tablePanel->IsOnClickPlaying(); ++i) program.session.engine.Step(1);
  program.session.engine.Step(2);
  EXPECT_EQ(view->drawIndex, 5);
  apptest::StandinProgram::Keep("BG_LOTTERY_PRIZE_SHOT");
  view->TipsOk->onClick.Invoke();
  // The guide takes three presses of its button in all: one before the draw and two after the
  // prize tip is confirmed. Only then may isGuideing be false.
  view->guideButton->onClick.Invoke();
  view->guideButton->onClick.Invoke();
  view->peraturanBtn->onClick.Invoke();
  program.Settle();
  ASSERT_NE(ui.GetExtendsView(reward::ExtendsSceneType::LuckyDrawPhoneRule), nullptr);
  // Closed through the base view type, so the test needs nothing from the rule page's own class.
  ui.GetExtendsView(reward::ExtendsSceneType::LuckyDrawPhoneRule)
      ->GetComponent<reward::QnExtendsView>()
      ->CloseView();
  // Gives the close two frames to finish before the screen is looked at again.
  program.session.engine.Step(2);
  EXPECT_FALSE(view->isGuideing);
  const platform::Texture shown = apptest::StandinProgram::Shot("BG_LOTTERY_SHOT");
  EXPECT_GT(Brightness(shown, 270, 480), 100);
  view->CloseView();
  program.session.engine.Step(2);
  EXPECT_EQ(ui.GetExtendsView(reward::ExtendsSceneType::LuckyDrawPhone), nullptr);

  // The points mall's second opening opens the announcement.
  for (int opening = 1; opening <= 2; ++opening) {
    Under(*canvas, "PointsMallEntrance")->GetComponent<platform::Button>()->onClick.Invoke();
    program.Settle();
    platform::GameObject* mall = ui.GetExtendsView(reward::ExtendsSceneType::PointsMall);
    ASSERT_NE(mall, nullptr) << opening;
    // The first opening must not bring the announcement, and the mall is closed so that the second
    // tap is a new opening. After the second one the mall stays open, and the announcement is
    // examined below the loop.
    if (opening == 1) {
      EXPECT_EQ(ui.GetExtendsView(reward::ExtendsSceneType::Announce), nullptr);
      mall->GetComponent<reward::QnPointsMallView>()->CloseView();
      program.session.engine.Step(2);
    }
  }
  platform::GameObject* announce = ui.GetExtendsView(reward::ExtendsSceneType::Announce);
  ASSERT_NE(announce, nullptr);
  // Another starts-with test: only the greeting is fixed, and the text after it may change freely.
  EXPECT_EQ(
      apptest::StandinProgram::TextOf(announce, "Panel/Body/des").rfind("Welcome to the new season!", 0), 0u);
  apptest::StandinProgram::Keep("BG_ANNOUNCE_SHOT");
  announce->GetComponent<reward::QnAnnounceView>()->close->onClick.Invoke();
  program.session.engine.Step(2);
  EXPECT_EQ(ui.GetExtendsView(reward::ExtendsSceneType::Announce), nullptr);
}

}  // namespace
