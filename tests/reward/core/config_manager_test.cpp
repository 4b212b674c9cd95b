/*
 * Checks what a fetched client configuration sets in motion: the banner that is chosen, the vendor
 * placements that are initialised, the pictures fetched for them and the advertisements shown when
 * a scene opens. The fixture records each outward effect, namely banner activation, reports,
 * opened links and device calls, so tests compare lists instead of looking at a screen. Materials
 * come from a separate request whose result is cached and shared, and looking up pictures for a
 * placement depends on that cache and on the account's country. Managers are reset between table
 * rows because configuration, cache and counters outlive a single request.
 */
#include "reward/core/config_manager.h"
#include "reward/core/ports.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/system/open_url.h"
#include "reward/core/config_support.h"
#include "standin/offer_wall_endpoints.h"

namespace {

using reward::BannerItem;
using reward::ConfigManager;
using reward::QnOtherItemType;
using Strings = std::vector<std::string>;

// Builds a placement with a fixed time of 4 and one default picture, so that a test spells out
// only the id, the two flags and, where they matter, the pictures.
nlohmann::json Placement(const std::string& id, int isShow, int isApi, const Strings& images = {"p1.png"}) {
  return {{"Placement", id}, {"isShow", isShow},     {"isApi", isApi}, {"images", images},
          {"time", 4},       {"image", id + ".png"}, {"index", 2}};
}

// The configuration travels as JSON text inside the reply's JSON, so it is dumped to a string here
// and has to be parsed a second time by the reader.
standin::Reply ConfigReply(const nlohmann::json& config) {
  return standin::Reply::Ok({{"config", config.dump()}});
}

// The countries are one comma-separated text such as "ID,VN"; an empty text serves every country.
nlohmann::json MaterialRow(const std::string& placement, const std::string& countries, const Strings& urls) {
  return {{"placement_id", placement}, {"country_code", countries}, {"urls", urls}};
}

class ConfigManagerTest : public configtest::ConfigTest {
 protected:
  void SetUp() override {
    configtest::ConfigTest::SetUp();
    banner = platform::GameObject::Create("Banner");
    // Starts inactive, so a banner found active can only have been switched on through the port
    // set below.
    banner->SetActive(false);
    reward::ports::ActivateBanner.Set([this] { banner->SetActive(true); });
    // Flattens a report to event:scene:type:item, so one comparison covers all four; a missing key
    // makes at() throw.
    ConfigManager::ReportSceneAdHook() = [this](std::string_view name, const bridge::TextMap& values) {
      reports.push_back(std::string(name) + ":" + values.at(std::string(ConfigManager::kSceneKey)) + ":" +
                        values.at(std::string(ConfigManager::kItemTypeKey)) + ":" +
                        values.at(std::string(ConfigManager::kItemKey)));
    };
    // Recording is a static switch with a static list, so both are cleaned up here and again in
    // TearDown.
    platform::UrlOpener::SetRecording(true);
    platform::UrlOpener::ClearRecorded();
  }
  void TearDown() override {
    platform::UrlOpener::SetRecording(false);
    platform::UrlOpener::ClearRecorded();
    configtest::ConfigTest::TearDown();
  }
  // Asks for the instance at each use instead of keeping a reference, since tests reset the
  // managers midway.
  ConfigManager& Manager() { return ConfigManager::Instance(); }

  // Fetches the client configuration and waits for its reply.
  void Fetch() {
    // Counts either outcome, so this only says that a reply was handled; tests check the resulting
    // state themselves. A failed ASSERT in here leaves Fetch but not the calling test.
    int outcomes = 0;
    Manager().GetConfig([&](const reward::ConfigModel&) { ++outcomes; },
                        [&](const std::string&) { ++outcomes; });
    ASSERT_TRUE(PumpUntil([&] { return outcomes > 0; }));
  }
  std::size_t MaterialRequests() { return RequestCount("/cdn/materials"); }

  platform::GameObject* banner = nullptr;
  Strings reports;
};

TEST_F(ConfigManagerTest, OfferWallPlacementsPickTheBannerAndTheVendorPlacements) {
  // One configuration with the banner, vendor and materials effects expected from it.
  struct Case {
    const char* name;
    nlohmann::json config;
    std::optional<QnOtherItemType> bannerType;  // none: no banner
    Strings bannerImages;
    bool widgetShown;
    std::optional<Strings> initIds;  // none: InitOKSpin not called
    std::size_t materialRequests;
  };
  const nlohmann::json mirrovel = {{"images", {"m.png"}}, {"time", 2}, {"url", "https://m.example/x"}};
  // A shown home placement wins over the second banner kind. The vendor gets the ids of shown
  // placements plus the scene placement, H, O and S in the first row, each id once. Materials are
  // asked only for a placement that is both shown and served by the API: in the second row the
  // wall counts, in the fourth nothing does although both have the API flag.
  const std::vector<Case> cases = {
      {"home and offer wall shown, scene placement",
       {{"OKSpin",
         {{"AppKey", "KEY"},
          {"home", Placement("H", 1, 0, {"h1", "h2"})},
          {"offerwall", Placement("O", 1, 0)}}},
        {"SceneAd", {{"OKSpinPlacement", "S"}}},
        {"Mirrovel", mirrovel}},
       QnOtherItemType::OkSpin,
       {"h1", "h2"},
       true,
       Strings{"H", "O", "S"},
       0},
      {"home hidden: the second banner kind",
       {{"OKSpin", {{"AppKey", "KEY"}, {"home", Placement("H", 0, 0)}, {"offerwall", Placement("O", 1, 1)}}},
        {"Mirrovel", mirrovel}},
       QnOtherItemType::Mirrovel,
       {"m.png"},
       true,
       Strings{"O"},
       1},
      {"second banner kind only",
       {{"Mirrovel", mirrovel}},
       QnOtherItemType::Mirrovel,
       {"m.png"},
       true,
       std::nullopt,
       0},
      {"nothing shown",
       {{"OKSpin", {{"AppKey", "KEY"}, {"home", Placement("H", 0, 1)}, {"offerwall", Placement("O", 0, 1)}}},
        {"SceneAd", {{"OKSpinPlacement", ""}, {"ClickURL", "https://c.example"}}}},
       std::nullopt,
       {},
       false,
       std::nullopt,
       0},
      {"scene placement alone, duplicate ids once",
       {{"OKSpin", {{"AppKey", "KEY"}, {"home", Placement("S", 1, 0)}}},
        {"SceneAd", {{"OKSpinPlacement", "S"}}}},
       QnOtherItemType::OkSpin,
       {"p1.png"},
       true,
       Strings{"S"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the configuration, the banner item and the cached materials of the previous row, which
    // would hide a missing effect in this one.
    ResetManagers();
    Backend().ClearRequests();
    // An empty list is a valid answer, so a row that needs materials can finish its request.
    Script("GET", "/cdn/materials", {standin::Reply::Ok(nlohmann::json::array())});
    device->inits.clear();
    banner->SetActive(false);
    Script("POST", ClientPath(), {ConfigReply(c.config)});
    Fetch();
    PumpFrames(3);
    const std::shared_ptr<BannerItem>& item = Manager().bannerItem;
    // Stops the test on a mismatch, because the expected type is read from the optional just
    // below.
    ASSERT_EQ(item != nullptr, c.bannerType.has_value());
    if (item) {
      EXPECT_EQ(item->type, *c.bannerType);
      EXPECT_EQ(item->images, c.bannerImages);
      // The type tells which derived item the pointer holds, so it decides which cast is valid.
      if (item->type == QnOtherItemType::OkSpin) {
        EXPECT_EQ(item->time, 4);
        EXPECT_EQ(static_cast<reward::OKSpin&>(*item).AppKey, "KEY");
      } else {
        EXPECT_EQ(static_cast<reward::Mirrovel&>(*item).url, "https://m.example/x");
      }
    }
    EXPECT_EQ(banner->activeSelf(), c.widgetShown);
    if (c.initIds) {
      ASSERT_EQ(device->inits.size(), 1u);
      EXPECT_EQ(device->inits[0].first, "KEY");
      EXPECT_EQ(device->inits[0].second, *c.initIds);
    } else {
      EXPECT_TRUE(device->inits.empty());
    }
    EXPECT_EQ(MaterialRequests(), c.materialRequests);
    ASSERT_TRUE(Manager()._configModel);
    // The home item is kept whenever the vendor block brings one, even when it is hidden and no
    // banner results.
    EXPECT_EQ(Manager().homeItem.has_value(), c.config.contains("OKSpin"));
  }
}

TEST_F(ConfigManagerTest, AnApiHomeBannerShowsOnceTheMaterialsAnswerAndKeepsItsPicturesWithout) {
  // Both placements are shown and take their pictures from the API; "own.png" is the fallback in
  // the configuration itself.
  const nlohmann::json config = {{"OKSpin",
                                  {{"AppKey", "KEY"},
                                   {"home", Placement("H", 1, 1, {"own.png"})},
                                   {"offerwall", Placement("O", 1, 1)}}}};
  struct Case {
    const char* name;
    standin::Reply materials;
    Strings images;
  };
  // Only a row for H that serves the account's country replaces the pictures. A row for another
  // country and a refused request both leave "own.png", and the banner still appears.
  for (const Case& c : {
           Case{"materials for the home placement",
                standin::Reply::Ok({MaterialRow("O", "", {"o.png"}), MaterialRow("H", "TH", {"m1", "m2"})}),
                {"m1", "m2"}},
           Case{"no row for the account's country",
                standin::Reply::Ok({MaterialRow("H", "ID", {"m1"})}),
                {"own.png"}},
           Case{"materials refused", standin::Reply::Error(3, "bad key"), {"own.png"}},
       }) {
    SCOPED_TRACE(c.name);
    ResetManagers();
    Backend().ClearRequests();
    banner->SetActive(false);
    Script("POST", ClientPath(), {ConfigReply(config)});
    Script("GET", "/cdn/materials", {c.materials});
    int seen = 0;
    Manager().GetConfig(
        [&](const reward::ConfigModel&) {
          // The caller hears of the configuration first; at this moment the banner must still be
          // hidden.
          ++seen;
          EXPECT_FALSE(banner->activeSelf());
        },
        nullptr);
    ASSERT_TRUE(PumpUntil([&] { return seen > 0; }));
    // The banner waits for the pictures.
    EXPECT_FALSE(banner->activeSelf());
    ASSERT_TRUE(PumpUntil([&] { return banner->activeSelf(); }));
    PumpFrames(3);
    EXPECT_EQ(Manager().bannerItem->images, c.images);
    // The home and the offer-wall placement share one materials request carrying the app key.
    const auto sent = Backend().RequestsTo("/cdn/materials");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param(ConfigManager::kAppKeyQuery), "KEY");
  }
}

// The vendor is not one of the reward servers: the stand-in's materials service refuses a request
// that carries their header, so only a plain GET gets the rows.
TEST_F(ConfigManagerTest, TheMaterialsRequestIsAPlainGetThatLogsOnlyTheKeysStart) {
  standin::InstallOfferWallEndpoints(Backend());
  Backend().WithState([](standin::State& state) {
    state["okspin_materials"] = nlohmann::json::array({MaterialRow("P", "", {"u"})});
  });
  verbose = true;  // not even verbose logs show the key
  const std::string key = "KEYSECRET99";
  std::optional<ConfigManager::MaterialsArray> got;
  int done = 0;
  ConfigManager::GetOkSpinMaterials(key, [&](const auto& materials) {
    ++done;
    got = materials;
  });
  ASSERT_TRUE(PumpUntil([&] { return done > 0; }));
  ASSERT_TRUE(got);
  ASSERT_EQ(got->size(), 1u);
  EXPECT_EQ((*got)[0].urls, Strings{"u"});
  const auto sent = Backend().RequestsTo(std::string(standin::kMaterialsPath));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "GET");
  EXPECT_EQ(sent[0].Param(ConfigManager::kAppKeyQuery), key);
  EXPECT_FALSE(sent[0].HeaderValue(frame::NetUtils::kAdHeaderName));
  EXPECT_FALSE(sent[0].HeaderValue(frame::NetUtils::kSecondHeaderName));
  // The log line shows the first four characters and the length, enough to recognise a key without
  // giving it away.
  EXPECT_EQ(logs.Count(platform::LogType::Log, "KEYS... (11 chars)"), 1u);
  EXPECT_FALSE(logs.Contains(key));

  // Not being logged in does not matter to the vendor.
  ResetManagers();
  loggedIn = false;
  header.reset();
  // Set back to 0 so that the wait below is for the second answer; the reset above emptied the
  // cache, so a new request is needed.
  done = 0;
  ConfigManager::GetOkSpinMaterials(key, [&](const auto& materials) {
    ++done;
    got = materials;
  });
  ASSERT_TRUE(PumpUntil([&] { return done > 0; }));
  EXPECT_TRUE(got);
}

// The address carries the app key: a redirect to another host fails, and so does a reply longer
// than an API call's; either with one line, the key not in it.
TEST_F(ConfigManagerTest, TheMaterialsRequestStaysOnItsHostAndWithinTheReplyCap) {
  std::string away = Backend().Url("/cdn/elsewhere");
  // Replaces the nine characters of the numeric loopback host by its name. It is the same server,
  // but a different host as far as the address goes, so a followed redirect would be recorded
  // there.
  away.replace(away.find("127.0.0.1"), 9, "localhost");
  standin::Reply moved = standin::Reply::Text(302, "");
  moved.headers.push_back({"Location", away});
  // The second reply is one byte over the cap, the smallest size that must be refused.
  const std::pair<standin::Reply, std::string_view> cases[] = {
      {moved, platform::http_errors::kRedirectRefused},
      {standin::Reply::Text(200, std::string(frame::NetUtils::kMaxReplyBytes + 1, ' ')),
       platform::http_errors::kTooLarge},
  };
  for (const auto& [reply, error] : cases) {
    SCOPED_TRACE(error);
    ResetManagers();
    Script("GET", "/cdn/materials", {reply});
    Backend().ClearRequests();
    logs.Clear();
    // The outer optional tells whether the callback ran, the inner one whether it brought
    // materials; a single one could not tell a failure from no answer yet.
    std::optional<std::optional<ConfigManager::MaterialsArray>> got;
    ConfigManager::GetOkSpinMaterials("KEYSECRET99", [&](const auto& materials) { got = materials; });
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(*got);
    EXPECT_EQ(logs.Count(platform::LogType::Log, error), 1u);
    EXPECT_FALSE(logs.Contains("KEYSECRET99"));
    // The redirect is refused before anything is sent to the other host, not after its reply.
    EXPECT_TRUE(Backend().RequestsTo("/cdn/elsewhere").empty());
  }
}

TEST_F(ConfigManagerTest, MaterialsAreFetchedOnceSharedByWaitersAndRetriedAfterAFailure) {
  // The replies are used up in order: the first request fails, the next one succeeds.
  Script("GET", "/cdn/materials",
         {standin::Reply::Text(500, "down"), standin::Reply::Ok({MaterialRow("P", "", {"u"})})});
  struct Received {
    int calls = 0;
    std::optional<ConfigManager::MaterialsArray> materials;
  };
  // Makes a callback that counts its runs and keeps the last value in the given record.
  auto into = [](Received& r) {
    return [&r](const std::optional<ConfigManager::MaterialsArray>& m) {
      ++r.calls;
      r.materials = m;
    };
  };
  Received a, b;
  ConfigManager::GetOkSpinMaterials("KEY", into(a));
  ConfigManager::GetOkSpinMaterials("KEY", into(b));
  // The second call found the first one still under way and joined it instead of sending its own.
  EXPECT_TRUE(ConfigManager::IsOkSpinLoading());
  EXPECT_EQ(a.calls + b.calls, 0);
  ASSERT_TRUE(PumpUntil([&] { return a.calls > 0 && b.calls > 0; }));
  PumpFrames(3);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  EXPECT_FALSE(a.materials);
  EXPECT_FALSE(b.materials);
  // A failure is handed to both waiters but not cached, or the retry below would never be sent.
  EXPECT_FALSE(ConfigManager::CachedMaterials());
  EXPECT_EQ(MaterialRequests(), 1u);

  Received c, d;
  ConfigManager::GetOkSpinMaterials("KEY", into(c));
  ASSERT_TRUE(PumpUntil([&] { return c.calls > 0; }));
  ASSERT_TRUE(c.materials);
  ASSERT_EQ(c.materials->size(), 1u);
  EXPECT_EQ((*c.materials)[0].urls, Strings{"u"});
  ConfigManager::GetOkSpinMaterials("KEY", into(d));
  EXPECT_EQ(d.calls, 1);  // cached: answered inside the call
  PumpFrames(3);
  // One failed and one successful request; the fourth caller added none.
  EXPECT_EQ(MaterialRequests(), 2u);
  // Waiters are dropped once answered: the later success did not reach the first two callers
  // again, so the sum is 1 + 1 + 1.
  EXPECT_EQ(a.calls + b.calls + c.calls, 3);
}

TEST_F(ConfigManagerTest, MaterialPicturesMatchByPlacementAndCountry) {
  // Before materials are loaded there is no list at all, which differs from an empty one.
  EXPECT_FALSE(ConfigManager::GetOkSpinUrls("P"));
  Script("GET", "/cdn/materials",
         {standin::Reply::Ok({MaterialRow("P", "ID,VN", {"asia"}), MaterialRow("P", "BR", {"br"}),
                              MaterialRow("P", "", {"all"}), MaterialRow("P", "TH", {"late"}),
                              MaterialRow("Q", "", {})})});
  int done = 0;
  ConfigManager::GetOkSpinMaterials("KEY", [&](const auto&) { ++done; });
  ASSERT_TRUE(PumpUntil([&] { return done > 0; }));
  struct Case {
    const char* country;
    const char* placement;
    std::optional<Strings> urls;
  };
  // Countries match without regard to case, "id" finding "ID,VN", while placements must match
  // exactly, so "p" finds nothing. Rows are tried in order: for "th" the row without countries
  // comes before the TH row and wins. Q has a row with no pictures and gives an empty list, an
  // unknown placement gives none.
  for (const Case& c : {
           Case{"id", "P", Strings{"asia"}},
           Case{"VN", "P", Strings{"asia"}},
           Case{"br", "P", Strings{"br"}},
           Case{"th", "P", Strings{"all"}},  // the first serving row wins
           Case{"th", "Q", Strings{}},
           Case{"th", "p", std::nullopt},
           Case{"th", "R", std::nullopt},
       }) {
    SCOPED_TRACE(std::string(c.country) + " " + c.placement);
    // The country is read at lookup time, so changing it needs no new fetch.
    reward::FrameConst::loginInfo->accountDto.countryCode = c.country;
    EXPECT_EQ(ConfigManager::GetOkSpinUrls(c.placement), c.urls);
  }

  reward::FrameConst::loginInfo->accountDto.countryCode = "br";
  // No offer-wall placement is set yet, so the default address is returned.
  EXPECT_EQ(Manager().GetOkSpinOfferWallUrl(), ConfigManager::kDefaultOfferWallUrl);
  reward::OKSpinPlacement wall;
  wall.Placement = "P";
  Manager().offerWallItem = wall;
  EXPECT_EQ(Manager().GetOkSpinOfferWallUrl(), ConfigManager::kDefaultOfferWallUrl);  // not from the API
  Manager().offerWallItem->isApi = 1;
  // The first picture of the row that serves "br" is used as the wall's address.
  EXPECT_EQ(Manager().GetOkSpinOfferWallUrl(), "br");
  Manager().offerWallItem->Placement = "Q";  // empty picture list
  // A matching row with an empty list must not be indexed; it leads back to the default.
  EXPECT_EQ(Manager().GetOkSpinOfferWallUrl(), ConfigManager::kDefaultOfferWallUrl);
}

TEST_F(ConfigManagerTest, AFailedFetchKeepsThePreviousConfiguration) {
  // One good configuration, then a refusal for the same path.
  Script("POST", ClientPath(),
         {ConfigReply({{"SceneAd", {{"OKSpinPlacement", "S"}}}}), standin::Reply::Error(9, "maintenance")});
  Fetch();
  std::optional<std::string> failed;
  // Passing null for the success action is allowed; only the failure is of interest here.
  Manager().GetConfig(nullptr, [&](const std::string& message) { failed = message; });
  ASSERT_TRUE(PumpUntil([&] { return failed.has_value(); }));
  EXPECT_EQ(*failed, "maintenance");
  // Both optionals are tested before the placement is read; the values are still those of the
  // first reply.
  ASSERT_TRUE(Manager()._configModel && Manager()._configModel->sceneAd);
  EXPECT_EQ(Manager()._configModel->sceneAd->OKSpinPlacement, "S");
  EXPECT_EQ(RequestCount(ClientPath()), 2u);
}

TEST_F(ConfigManagerTest, SceneAdvertisementsFollowTheFirstAndRepeatCounts) {
  struct Case {
    const char* name;
    nlohmann::json sceneAd;  // null: no configuration at all
    const char* scene;
    bool ready;
    std::vector<bool> answers;
    std::size_t shows;
    int counted;  // open requests counted for the scene at the end
  };
  // With 3 and 2 the floating box shows at opens 3, 5 and 7. The bubble box has a first count of 0
  // and so follows the repeat count alone, at opens 2 and 4.
  const nlohmann::json floatBox = {{"OKSpinPlacement", "S"},
                                   {"FloatBoxFirstInterstitial", 3},
                                   {"FloatBoxInterstitial", 2},
                                   {"BubbleBoxFirstInterstitial", 0},
                                   {"BubbleBoxInterstitial", 2}};
  // Opens are counted even when nothing can be shown: a device that is not ready or a refused link
  // still ends at 4. Without a configuration, or with neither placement nor link, counting does
  // not start. A scene with no counts of its own is counted but never shown.
  const std::vector<Case> cases = {
      {"floating box 3 then every 2",
       floatBox,
       "FloatBox",
       true,
       {false, false, true, false, true, false, true},
       3,
       7},
      {"bubble box every 2", floatBox, "BubbleBox", true, {false, true, false, true}, 2, 4},
      {"other scene", floatBox, "PopupBox", true, {false, false, false}, 0, 3},
      {"not ready, no link", floatBox, "FloatBox", false, {false, false, false, false}, 0, 4},
      {"not ready, refused link",
       {{"ClickURL", "intent://c.example#Intent;end"}, {"BubbleBoxInterstitial", 2}},
       "BubbleBox",
       false,
       {false, false, false, false},
       0,
       4},
      {"no placement and no link",
       {{"FloatBoxFirstInterstitial", 1}, {"FloatBoxInterstitial", 1}},
       "FloatBox",
       true,
       {false, false},
       0,
       0},
      {"no configuration", nullptr, "FloatBox", true, {false, false}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetManagers();
    // Only the number of reports matters here, so the hook is replaced by one that does not read
    // the values.
    ConfigManager::ReportSceneAdHook() = [this](std::string_view, const bridge::TextMap&) {
      reports.push_back("report");
    };
    reports.clear();
    device->opened.clear();
    device->ready = c.ready;
    if (!c.sceneAd.is_null()) {
      // Fills the configuration directly instead of fetching it, which keeps banner and materials
      // out of this test.
      Manager()._configModel.emplace();
      platform::json::FromValue(c.sceneAd, Manager()._configModel->sceneAd.emplace());
    }
    std::vector<bool> answers;
    for (std::size_t i = 0; i < c.answers.size(); ++i)
      answers.push_back(Manager().IsTimeToShowSceneAd(c.scene));
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(device->opened.size(), c.shows);
    EXPECT_EQ(reports.size(), c.shows);
    // Looks up with find, since indexing would create a counter of 0 and hide that the scene was
    // never counted.
    auto counted = Manager().firstSceneOpenTime.find(c.scene);
    EXPECT_EQ(counted == Manager().firstSceneOpenTime.end() ? 0 : counted->second, c.counted);
  }
}

TEST_F(ConfigManagerTest, ShowSceneAdOpensThePlacementWhenReadyElseTheLink) {
  using platform::UrlOpener;
  device->ready = true;
  // Both a placement and a link are given; a ready device takes the placement and the link stays
  // unused.
  EXPECT_TRUE(ConfigManager::ShowSceneAd("FloatBox", "S", "https://c.example"));
  EXPECT_EQ(device->opened, Strings{"S"});
  EXPECT_TRUE(UrlOpener::Recorded().empty());
  device->ready = false;
  EXPECT_TRUE(ConfigManager::ShowSceneAd("BubbleBox", "S", "https://c.example"));
  EXPECT_EQ(UrlOpener::Recorded(), Strings{"https://c.example"});
  // Neither way is open: the device is not ready and there is no link.
  EXPECT_FALSE(ConfigManager::ShowSceneAd("BubbleBox", "S", ""));
  // A link the opener refuses is not shown: false and no report.
  EXPECT_FALSE(ConfigManager::ShowSceneAd("BubbleBox", "S", "intent://c.example#Intent;end"));
  // Unchanged since the successful call, so a refused link is not recorded as opened.
  EXPECT_EQ(UrlOpener::Recorded(), Strings{"https://c.example"});
  EXPECT_EQ(device->opened.size(), 1u);
  const std::string event(ConfigManager::kSceneAdEvent);
  // Two reports for four calls, as the two that returned false send none. The last part is the
  // placement id or the link, depending on which one was shown.
  EXPECT_EQ(reports,
            (Strings{event + ":FloatBox:OkSpin:S", event + ":BubbleBox:Mirrovel:https://c.example"}));
}

}  // namespace
