#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reward/extensions/tasks/offer_wall_links.h"
#include "reward/extensions/tasks/qn_integral_wall_item.h"
#include "reward/extensions/tasks/qn_integral_wall_model.h"

namespace {

using reward::QnIntegralItem;
using reward::QnIntegralWallConfig;
using reward::QnIntegralWallModel;
using reward::QnOtherItem;

QnIntegralItem Offer(std::string prdId, int index) {
  QnIntegralItem offer;
  offer.prdId = std::move(prdId);
  offer.index = index;
  return offer;
}

QnOtherItem Other(std::string name, int index, std::string type = "Mirrovel") {
  QnOtherItem other;
  other.url = std::move(name);
  other.index = index;
  other.type = std::move(type);
  return other;
}

frame::OKSpinPlacement Placement(int index, std::string image) {
  frame::OKSpinPlacement p;
  p.Placement = "wall";
  p.isShow = 1;
  p.index = index;
  p.image = std::move(image);
  return p;
}

// Offers by product, other walls by url, the inserted placement as "P".
std::string Names(const QnIntegralWallModel::List& list) {
  std::string out;
  for (const auto& entry : list) {
    if (!out.empty()) out += ",";
    if (auto offer = std::dynamic_pointer_cast<QnIntegralItem>(entry)) {
      out += offer->prdId;
    } else if (auto other = std::dynamic_pointer_cast<QnOtherItem>(entry)) {
      out += other->url.empty() ? "P" : other->url;
    }
  }
  return out;
}

TEST(IntegralWallOrderTest, PlacesThePlacementAndTheOtherWallsAmongTheOffers) {
  struct Case {
    const char* name;
    std::vector<QnIntegralItem> offers;
    std::vector<QnOtherItem> others;
    std::optional<frame::OKSpinPlacement> placement;
    bool live;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"worked example",
       {Offer("A", 0), Offer("B", 1), Offer("C", 2)},
       {Other("W", 1), Other("X", 2)},
       Placement(1, "p.png"),
       true,
       "A,P,W,B,C,X"},
      {"no offers: placement first, then walls by index",
       {},
       {Other("X", 2), Other("W", 1)},
       Placement(1, "p.png"),
       true,
       "P,W,X"},
      {"placement at n is appended",
       {Offer("A", 0), Offer("B", 1)},
       {},
       Placement(2, "p.png"),
       true,
       "A,B,P"},
      {"placement past n is appended", {Offer("A", 0)}, {}, Placement(7, "p.png"), true, "A,P"},
      {"equal indexes: the second one further down",
       {Offer("A", 0), Offer("B", 1), Offer("C", 2), Offer("D", 3)},
       {Other("W", 1), Other("X", 1)},
       std::nullopt,
       false,
       "A,W,X,B,C,D"},
      {"negative indexes are clamped to the front",
       {Offer("A", 0), Offer("B", 1)},
       {Other("W", -5)},
       Placement(-3, "p.png"),
       true,
       "W,P,A,B"},
      {"offers sort by index, stably",
       {Offer("C", 2), Offer("A", 0), Offer("B", 0)},
       {},
       std::nullopt,
       false,
       "A,B,C"},
      {"live without image keeps the server's entry",
       {Offer("A", 0), Offer("B", 1)},
       {Other("S", 0, "OkSpin"), Other("W", 1)},
       Placement(0, ""),
       true,
       "S,A,B,W"},
      {"not live drops the server's entry",
       {Offer("A", 0), Offer("B", 1)},
       {Other("S", 0, "OkSpin"), Other("W", 1)},
       Placement(0, "p.png"),
       false,
       "A,W,B"},
      {"live with image drops the server's entry",
       {Offer("A", 0), Offer("B", 1)},
       {Other("S", 0, "OkSpin")},
       Placement(1, "p.png"),
       true,
       "A,P,B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = std::make_shared<QnIntegralWallConfig>();
    config->withdrawItems = c.offers;
    config->otherCoinWallItems = c.others;
    EXPECT_EQ(Names(QnIntegralWallModel::Order(config, c.placement, c.live)), c.expected);
  }
}

TEST(IntegralWallOrderTest, WeightingRaisesTheStoredOffersOnlyForAPositiveWeight) {
  struct Case {
    int weight;
    std::string expected;
    int indexOfB;
  };
  for (const Case& c : {Case{3, "A,C,B", 7}, Case{0, "A,B,C", 1}, Case{-2, "A,B,C", 1}}) {
    SCOPED_TRACE(c.weight);
    auto config = std::make_shared<QnIntegralWallConfig>();
    config->withdrawItems = std::vector<QnIntegralItem>{Offer("A", 0), Offer("B", 1), Offer("C", 2)};
    config->weight = c.weight;
    config->prdIdAdNumMap = std::map<std::string, std::int32_t>{{"B", 2}, {"absent", 9}};
    const auto list = QnIntegralWallModel::Order(config, std::nullopt, false);
    EXPECT_EQ(Names(list), c.expected);
    EXPECT_EQ((*config->withdrawItems)[1].index, c.indexOfB);
    // The list's entries are the stored offers: a change reaches the reply.
    std::dynamic_pointer_cast<QnIntegralItem>(list.front())->index = 42;
    EXPECT_EQ((*config->withdrawItems)[0].index, 42);
  }
}

TEST(IntegralWallOrderTest, MissingListsCountAsEmpty) {
  auto config = std::make_shared<QnIntegralWallConfig>();
  EXPECT_EQ(Names(QnIntegralWallModel::Order(config, Placement(0, "p.png"), true)), "P");
  EXPECT_TRUE(QnIntegralWallModel::Order(config, std::nullopt, false).empty());
}

TEST(IntegralWallLinksTest, TheReportParameterIsReadSafely) {
  struct Case {
    const char* url;
    std::optional<std::string> expected;
  };
  for (const Case& c : {
           Case{"https://w.example/wall", std::nullopt},
           Case{"placement=home", "home"},
           Case{"https://w.example/wall?a=1&placement", ""},
           Case{"https://w.example/wall?a=1&placement=coin", "coin"},
           Case{"https://w.example/wall?placement=coin=extra&placement=second", "coin"},
           Case{"https://w.example/wall?a=1&b=2", std::nullopt},
       }) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(reward::offerwall::ParameterValue(c.url, "placement"), c.expected);
  }
}

TEST(IntegralWallLinksTest, TheDeepLinkEscapesOnlyTheFirstFormsInvitePart) {
  QnIntegralItem offer;
  offer.mediaSource = "media src";
  offer.oneLinkUrl = "https://game.onelink.me/Ab1";
  EXPECT_EQ(reward::offerwall::DeepLink(offer, "A&B=C", "bubble"),
            "https://game.onelink.me/Ab1?af_sub1=invite_code%3DA%26B%3DC%26from%3Dcoin_wall&pid=media "
            "src&c=bubble");
  offer.oneLinkUrl = "https://play.example/app";
  EXPECT_EQ(reward::offerwall::DeepLink(offer, "A&B=C", "bubble"),
            "https://play.example/app?invite_code=A&B=C&utm_source=media src&utm_campaign=bubble");
}

TEST(IntegralWallItemTest, TaskStatesFollowTheirTable) {
  using State = reward::QnIntegralWallItem::TaskState;
  struct Case {
    const char* name;
    int taked, current, levels;
    bool install;
    State state;
    const char* progress;
  };
  for (const Case& c : {
           Case{"taken wins over progress", 1, 1, 5, true, State::received, "(5/5)"},
           Case{"install task", 0, 0, 1, true, State::install, "(0/1)"},
           Case{"below the target", 0, 3, 10, false, State::go, "(3/10)"},
           Case{"target reached", 0, 10, 10, false, State::claim, "(10/10)"},
       }) {
    SCOPED_TRACE(c.name);
    reward::QnIntegralItemTask task;
    task.taked = c.taked;
    task.currentLevel = c.current;
    task.levels = c.levels;
    const State state = reward::QnIntegralWallItem::StateOf(task, c.install);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(reward::QnIntegralWallItem::ProgressText(state, task), c.progress);
  }
}

}  // namespace
