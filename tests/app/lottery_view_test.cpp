// The phone lottery's model and rule page in the program on the shipped assets, against the
// stand-in seeded from tools/data: the lottery request, one signed coupon request the stand-in
// verifies, one impression ping with the desktop profile's macro, and the rule page with its dates
// and rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/malls/lottery/affiliate_ad_client.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_model.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_rule_model.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_rule_view.h"
#include "standin/backend.h"
#include "standin_program.h"

namespace {

constexpr const char* kShippedHost = "http://127.0.0.1:18080";

// Only a link that begins with the shipped host is changed. The replacement covers exactly the
// host's length, so path and query stay as they were.
std::string Rehosted(std::string url, const std::string& host) {
  if (url.rfind(kShippedHost, 0) == 0) url.replace(0, std::string(kShippedHost).size(), host);
  return url;
}

// The client's affiliate settings and campaign links on the stand-in's port instead of the shipped
// one.
void UseStandinForCoupons(const apptest::StandinProgram& program) {
  const std::string host = program.backend->BaseUrl();
  reward::SDKConfig& config = reward::SDKConfig::Instance();
  config.affiliate.endpoint = Rehosted(config.affiliate.endpoint, host);
  // Edited as a local copy and given back in one piece at the end; without that last call the
  // client would keep the shipped links.
  std::vector<reward::AffiliateCampaign> table = reward::AffiliateAdClient::Campaigns();
  for (reward::AffiliateCampaign& c : table) {
    for (std::string* url : {&c.clickUrl, &c.impressionTrackingUrl, &c.clickTrackingUrl})
      *url = Rehosted(*url, host);
  }
  reward::AffiliateAdClient::SetCampaigns(std::move(table));
}

using apptest::Brightness;

// Opens both pages through their models' Show instead of through buttons, so neither the game
// screen nor a login is needed. The first half checks what reached the backend, the second what
// the rule page makes of values set by hand.
TEST(LotteryViews, TheLotteryModelFetchesItsCouponAndTheRulePageShowsInTheProgram) {
  apptest::StandinProgram program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  // The lottery request goes to this host, so it must be set before Show.
  reward::SDKConfig::Instance().loginConfig.customHost = program.backend->BaseUrl();
  UseStandinForCoupons(program);

  reward::QnLuckyDrawPhoneModel::Instance().Show(nullptr);
  program.Settle();
  // Exactly one request is expected, so a model that asks twice for one opening fails here.
  EXPECT_EQ(program.backend->RequestsTo("/main/luckyDraw/info").size(), 1u);
  const std::vector<standin::Request> coupon = program.backend->RequestsTo("/shop/marketing/campaigns");
  // Stops the test on any other count, which also keeps the indexing below within bounds.
  ASSERT_EQ(coupon.size(), 1u);
  EXPECT_EQ(coupon[0].Param("gaid"), "desktop-advertising-id");
  EXPECT_EQ(coupon[0].Param("country"), "MY");
  std::vector<standin::Request> pings;
  // Collects everything under the tracking path, not just impressions, so a click reported without
  // a click would raise the count above one.
  for (const standin::Request& r : program.backend->Requests())
    if (r.path.rfind("/track/", 0) == 0) pings.push_back(r);
  ASSERT_EQ(pings.size(), 1u);
  EXPECT_EQ(pings[0].path, "/track/impression/cmp-1003");
  EXPECT_EQ(pings[0].Param("sub_aff_id"), "bubblegame");
  const reward::LuckyDrawData* data = reward::QnLuckyDrawPhoneModel::Instance().Data();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->lazadaBean.show) << "the stand-in verified the signature";
  EXPECT_NE(reward::SDKUIManager::Instance().GetExtendsView(reward::ExtendsSceneType::LuckyDrawPhone),
            nullptr);
  // The advertising id has just been seen in the coupon request; it may travel there but must not
  // turn up in the log.
  EXPECT_FALSE(program.session.Logs().Contains("desktop-advertising-id"));

  using M = reward::QnLuckyDrawPhoneModel;
  // The dates are static on the model and are set before the rule page is shown, because the page
  // builds its text from them. The over date is the first day after the activity: with 2027/2/6
  // set here, the page names 2027/2/5 as the last day. Start and end lie in different months, and
  // neither month nor day is padded with a zero.
  M::SetActivityStartYear(2027);
  M::SetActivityStartMonth(1);
  M::SetActivityStartDay(30);
  M::SetActivityOverYear(2027);
  M::SetActivityOverMonth(2);
  M::SetActivityOverDay(6);
  // The two titles end up in different rules, the first in rule1 and the second in rule3, so
  // swapped titles would fail the checks below.
  M::Instance().title1 = "Nova X5 phone";
  M::Instance().title2 = "RM50 shopping coupon";
  reward::QnLuckyDrawPhoneRuleModel::Instance().Show(nullptr);
  program.Settle();
  platform::GameObject* page =
      reward::SDKUIManager::Instance().GetExtendsView(reward::ExtendsSceneType::LuckyDrawPhoneRule);
  ASSERT_NE(page, nullptr);
  auto* view = page->GetComponent<reward::QnLuckyDrawRuleView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(apptest::StandinProgram::TextOf(page, "Panel/Dates/data"), "2027/1/30-2027/2/5");
  // Looks for the title anywhere in the sentence, which leaves the wording around it free to
  // change.
  EXPECT_NE(view->rule1->text().find("Nova X5 phone"), std::string::npos);
  EXPECT_NE(view->rule3->text().find("RM50 shopping coupon"), std::string::npos);
  const platform::Texture shown = apptest::StandinProgram::Shot("BG_LOTTERY_RULE_SHOT");
  EXPECT_LT(Brightness(shown, 10, 10), Brightness(before, 10, 10));  // the cover dims the screen
  EXPECT_GT(Brightness(shown, 270, 480), 400);                       // the light panel in the middle
  // Closes the page by its own button, then allows two frames before the manager must have
  // forgotten it.
  view->close->onClick.Invoke();
  program.session.engine.Step(2);
  EXPECT_EQ(reward::SDKUIManager::Instance().GetExtendsView(reward::ExtendsSceneType::LuckyDrawPhoneRule),
            nullptr);
}

}  // namespace
