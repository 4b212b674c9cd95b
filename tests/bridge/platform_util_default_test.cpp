#include <gtest/gtest.h>

#include "offdevice_support.h"
#include "platform/system/clipboard.h"
#include "platform/system/open_url.h"

namespace bridge {
namespace {

class PlatformUtilDefaultTest : public OffDeviceTest {
 protected:
  PlatformUtilDefaultTest() { platform::UrlOpener::SetRecording(true); }
};

TEST_F(PlatformUtilDefaultTest, FixedAnswers) {
  EXPECT_TRUE(util.ShowNativeAd("home"));
  EXPECT_FALSE(util.IsInstalled("com.any"));
  EXPECT_TRUE(util.IsOKSpinReady("p1"));
  EXPECT_EQ(util.GetFirstAdEcpm(), 0.0f);
  EXPECT_EQ(util.GetAdId(), std::optional<std::string>(kSuccessStatus));
  EXPECT_EQ(util.GetLazadaMacro("tok", "ev"), std::string(PlatformUtilDefault::kMacroLead) + "tok" +
                                                  std::string(PlatformUtilDefault::kMacroInfix) + "ev");
}

TEST_F(PlatformUtilDefaultTest, ActionsAnsweredOrNeverCalled) {
  struct Case {
    const char* name;
    std::function<void(TextAction)> call;
    std::vector<std::string> replies;
  } cases[] = {
      {"ReportEvent",
       [&](TextAction a) {
         util.ReportEvent("e", {{"k", "v"}}, a);
       },
       {"success"}},
      {"OpenGame", [&](TextAction a) { util.OpenGame("pkg", "cls", "https://x.test/a", a); }, {"fail"}},
      {"LoginAgain", [&](TextAction a) { util.LoginAgain(a); }, {}},
      {"SDKInit", [&](TextAction a) { util.SDKInit(a); }, {}},
      {"GetLanguagesAndCountry", [&](TextAction a) { util.GetLanguagesAndCountry(a); }, {}},
      {"OpenWithdraw", [&](TextAction a) { util.OpenWithdraw("s", a); }, {}},
      {"AddUserScore", [&](TextAction a) { util.AddUserScore("s", "c", "b", "1", a); }, {}},
      {"SubUserScore", [&](TextAction a) { util.SubUserScore("s", "c", "b", "1", a); }, {}},
      {"ReportUserProfile", [&](TextAction a) { util.ReportUserProfile({}, a); }, {}},
      {"RequestIDFA", [&](TextAction a) { util.RequestIDFA(a); }, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    c.call(Recorder(got));
    Step(3);
    EXPECT_EQ(got, c.replies) << c.name;
  }
}

TEST_F(PlatformUtilDefaultTest, OnlyWellFormedWebLinksAreOpened) {
  struct Case {
    std::string url;
    bool opened;
  } cases[] = {
      {"https://shop.test/item?id=1", true},
      {"http://shop.test/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://x#Intent;end", false},
      {"https://shop.test/a;rm -rf ~", false},
      {"", false},
  };
  for (const auto& c : cases) {
    platform::UrlOpener::ClearRecorded();
    logs.Clear();
    util.OpenLazada("deeplink://ignored", c.url);
    std::vector<std::string> replies;
    util.OpenGame("pkg", "cls", c.url, Recorder(replies));
    EXPECT_EQ(replies, std::vector<std::string>{"fail"}) << c.url;
    EXPECT_EQ(platform::UrlOpener::Recorded().size(), c.opened ? 2u : 0u) << c.url;
    if (c.opened) {
      EXPECT_EQ(platform::UrlOpener::Recorded()[0], c.url);
    }
  }
}

TEST_F(PlatformUtilDefaultTest, ClipboardAndOfferWallKeyRedacted) {
  platform::Clipboard::UseMemory();
  util.CopyToClipBoard("card 1234");
  EXPECT_EQ(platform::Clipboard::Text(), "card 1234");
  util.InitOKSpin("abcdSECRETKEY99", {"p1", "p2"});
  EXPECT_FALSE(logs.Contains("SECRETKEY"));
  EXPECT_TRUE(logs.Contains("abcd"));
  EXPECT_TRUE(logs.Contains("15"));
  EXPECT_TRUE(logs.Contains("p2"));
}

TEST_F(PlatformUtilDefaultTest, VersionCodeReadsADecimalCversion) {
  struct Case {
    std::string cversion;
    std::int32_t code;
    std::size_t warnings;
  } cases[] = {{"42", 42, 0}, {"0", 0, 0}, {"", 0, 1}, {"1.2", 0, 1}, {"12a", 0, 1}, {"99999999999", 0, 1}};
  for (const auto& c : cases) {
    ports::Cversion.Set([&] { return c.cversion; });
    logs.Clear();
    EXPECT_EQ(util.GetVersionCode(), c.code) << c.cversion;
    EXPECT_EQ(logs.Count(platform::LogType::Warning), c.warnings) << c.cversion;
  }
}

TEST(ChooseShareTextTest, LastNonBlankEntryOfTheCountryWins) {
  const std::vector<ShareContentEntry> entries{{"MY", "first MY"}, {"MY", "   "},    {"ID", "ID text"},
                                               {"TH", " th one "}, {"TH", "th two"}, {"VN", "\t"}};
  struct Case {
    const char* country;
    std::string text;
  } cases[] = {{"MY", "first MY"}, {"ID", "ID text"}, {"TH", "th two"},
               {"VN", "default"},  {"", "default"},   {"BR", "default"}};
  for (const auto& c : cases) EXPECT_EQ(ChooseShareText(entries, c.country, "default"), c.text) << c.country;
  EXPECT_EQ(ChooseShareText({{"TH", " padded "}}, "TH", "d"), " padded ");  // kept untrimmed
}

TEST_F(PlatformUtilDefaultTest, InviteFillsTheShareSettingsOrStopsWithoutLogin) {
  ShareConfig share{"and1", "one1", "Join me", "", ""};
  std::optional<std::string> code;
  ports::InviteCode.Set([&] { return code; });
  ports::ShareSettings.Set([&] { return &share; });
  ports::ShareContents.Set([] { return std::vector<ShareContentEntry>{{"MY", "Main | jom"}}; });
  ports::CountryCode.Set([] { return std::string("MY"); });

  std::vector<std::string> replies;
  util.Invite(Recorder(replies));
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(logs.Count(platform::LogType::Error), 1u);
  EXPECT_EQ(share.inviteCode, "");

  code = "INV42";
  util.Invite(Recorder(replies));
  EXPECT_EQ(replies, std::vector<std::string>{""});
  EXPECT_EQ(share.inviteCode, "INV42");
  EXPECT_EQ(share.ShareContent, "Main | jom");
  EXPECT_TRUE(logs.Contains(
      R"({"OneLinkId_Android":"and1","OneLinkId":"one1","ShareContentDefault":"Join me","ShareContent":"Main \u007c jom","inviteCode":"INV42"})"));
}

}  // namespace
}  // namespace bridge
