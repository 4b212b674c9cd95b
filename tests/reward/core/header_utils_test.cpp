/*
 * Checks how the ad header gets its timestamp and signature, and the escaping and digest beneath
 * them. The header text in FrameConst::AdHeader is both input and output: a test stores it there,
 * runs ChangeHeader and reads the same field back. Besides the header itself, the result depends
 * on the wall clock and on the secret in the configuration asset, and the fixture fixes both.
 */
#include "reward/core/header_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/data/resources.h"
#include "platform/text/hash.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"
#include "reward/core/time_mgr.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using reward::FrameConst;
using reward::HeaderUtils;

constexpr std::string_view kSecret = "s3cr3t-Key";

class HeaderUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::SetEchoToStderr(false);
    platform::Files::SetAssetsPath(assets.path());
    platform::WallClock::SetCurrent(clock);
    WriteSecret(kSecret);
  }
  void TearDown() override { platform::Log::SetEchoToStderr(true); }
  // Declared ahead of the asset directory and the clock, so it is constructed before them and
  // destroyed after them.
  testsupport::FreshProcessState fresh;
  // The secret goes into the JSON without escaping, so it must hold no quote or backslash. The
  // cached asset and the loaded configuration are dropped after the write; otherwise a second
  // secret within one test could go unnoticed.
  void WriteSecret(std::string_view secret) {
    assets.Write("config/SDKConfig.json", R"({"headerSignSecret":")" + std::string(secret) + R"("})");
    platform::Resources::ClearCache();
    reward::SDKConfig::Reset();
  }
  // Gives the names in document order, which is what the tests on member places compare. The
  // header must parse, as the result is not checked before use.
  static std::vector<std::string> Keys(const std::string& header) {
    std::vector<std::string> keys;
    auto doc = platform::json::Parse(header);
    for (const auto& [key, value] : doc->items()) keys.push_back(key);
    return keys;
  }
  static std::string Member(const std::string& header, const std::string& key) {
    auto doc = platform::json::Parse(header);
    return (*doc)[key].get<std::string>();
  }
  // Leaves the signed text in AdHeader, so each call replaces what the one before left there.
  static std::string Signed(const std::string& header) {
    FrameConst::AdHeader = header;
    HeaderUtils::ChangeHeader();
    return *FrameConst::AdHeader;
  }

  testsupport::ScopedTempDir assets;
  // 2024-03-01 12:00:00.750 UTC = 1709294400 s and a fraction.
  std::shared_ptr<platform::FakeWallClock> clock = std::make_shared<platform::FakeWallClock>(
      platform::DateTime(2024, 3, 1, 12, 0, 0, 750, platform::DateTimeKind::Utc));
};

TEST_F(HeaderUtilsTest, MembersKeepTheirPlaceAndNewOnesGoLast) {
  struct Case {
    std::string header;
    std::vector<std::string> keys;
  };
  // A missing timestamp is appended first and a missing sign after it. In the second row both
  // exist, so nothing is appended and only their values change; in the third just the sign is new.
  for (const Case& c : {
           Case{R"({"deviceId":"d1","packageName":"p","n":7})",
                {"deviceId", "packageName", "n", "timestamp", "sign"}},
           Case{R"({"sign":"old","deviceId":"d1","timestamp":"1","packageName":"p"})",
                {"sign", "deviceId", "timestamp", "packageName"}},
           Case{R"({"timestamp":"1","z":{"a":[1,2.5,null]}})", {"timestamp", "z", "sign"}},
       }) {
    SCOPED_TRACE(c.header);
    const std::string out = Signed(c.header);
    EXPECT_EQ(Keys(out), c.keys);
    // The clock stands at .750 of the second, so rounding instead of cutting would give
    // 1709294401.
    EXPECT_EQ(Member(out, "timestamp"), "1709294400") << "whole seconds, fraction dropped";
    EXPECT_EQ(Member(out, "sign").size(), 32u);
  }
  // Members that are not signed pass through as they were.
  const std::string out = Signed(R"({"z":{"a":[1,2.5,null]},"b":true,"deviceId":"d"})");
  auto doc = platform::json::Parse(out);
  EXPECT_EQ(platform::json::Write((*doc)["z"]), R"({"a":[1,2.5,null]})");
  EXPECT_EQ((*doc)["b"], true);
}

TEST_F(HeaderUtilsTest, TheSignatureIsTheDigestOfTheEscapedSignedText) {
  // Labels, escaped fields (slash and non-ASCII in upper-case escapes, the space kept), time, secret.
  const std::string out = Signed(R"({"deviceId":"a/b c","packageName":"é.x"})");
  // The separators are escaped along with the fields: = becomes %3D and & becomes %26. Escaping
  // happens once, as a second pass would turn %2F into %252F.
  const std::string escaped =
      "deviceId%3Da%2Fb c%26packageName%3D%C3%A9.x%26timestamp%3D1709294400%26key%3Ds3cr3t-Key";
  EXPECT_EQ(Member(out, "sign"), platform::text::Md5Hex(escaped));
}

TEST_F(HeaderUtilsTest, TheStampFollowsTheDeviceClockBySecond) {
  const std::string header = R"({"deviceId":"d1","packageName":"p"})";
  // The synchronised clock is far away; the stamp must not follow it.
  reward::TimeMgr::Instance().SyncTime(std::int64_t{1000});
  const std::string first = Signed(header);
  // From .750 this reaches .950, still second 1709294400; the full second added later gives
  // 1709294401.
  clock->Advance(platform::TimeSpan::FromMilliseconds(200));  // still the same second
  const std::string again = Signed(first);
  // The old sign and timestamp are replaced in place and do not feed the new signature, or the
  // second text would differ.
  EXPECT_EQ(again, first) << "re-signing within one second changes nothing";
  clock->Advance(platform::TimeSpan::FromSeconds(1));
  const std::string later = Signed(first);
  EXPECT_EQ(Member(later, "timestamp"), "1709294401");
  EXPECT_NE(Member(later, "sign"), Member(first, "sign"));
  EXPECT_EQ(Keys(later), Keys(first));
}

TEST_F(HeaderUtilsTest, SignedFieldsThatAreNotTextsSignAsEmpty) {
  // Two empty fields give the reference signature. Numbers, booleans, null, objects, arrays and
  // missing fields must all match it, while the text "12" must not.
  const std::string empty = Member(Signed(R"({"deviceId":"","packageName":""})"), "sign");
  for (const char* header : {
           R"({"deviceId":12,"packageName":""})",
           R"({"deviceId":true,"packageName":null})",
           R"({"deviceId":{"x":"y"},"packageName":["p"]})",
           R"({"other":"o"})",
       }) {
    SCOPED_TRACE(header);
    EXPECT_EQ(Member(Signed(header), "sign"), empty);
  }
  EXPECT_NE(Member(Signed(R"({"deviceId":"12","packageName":""})"), "sign"), empty);
}

TEST_F(HeaderUtilsTest, TheSecretComesFromTheAssetAndIsNeverLogged) {
  platform::LogCapture logs;
  const std::string header = R"({"deviceId":"d1","packageName":"p"})";
  const std::string withSecret = Member(Signed(header), "sign");
  WriteSecret("another");
  EXPECT_NE(Member(Signed(header), "sign"), withSecret);
  EXPECT_FALSE(logs.Contains(kSecret));
  EXPECT_FALSE(logs.Contains("another"));
  // The escaped label in front of the secret would show up if the text being signed were logged.
  EXPECT_FALSE(logs.Contains("key%3D"));
}

TEST_F(HeaderUtilsTest, WithoutAUsableHeaderNothingChanges) {
  HeaderUtils::ChangeHeader();
  EXPECT_FALSE(FrameConst::AdHeader.has_value()) << "an absent header stays absent";

  platform::LogCapture logs;
  for (const char* header : {"", "not json", R"(["deviceId"])", R"({"deviceId":"d1")"}) {
    SCOPED_TRACE(header);
    FrameConst::AdHeader = header;
    HeaderUtils::ChangeHeader();
    EXPECT_EQ(FrameConst::AdHeader, header);
  }
  // One warning for each of the four unusable texts: empty, not JSON, an array, and an object that
  // is cut off.
  EXPECT_EQ(logs.Count(platform::LogType::Warning, "not a JSON object"), 4u);
}

TEST(HeaderUtilsEscaping, EachCharacterIsEscapedAloneInUpperCase) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // Escaping works byte by byte: é is two UTF-8 bytes and gives two escapes, and a lone FF byte is
  // escaped rather than dropped. Its literal is split because "\xFFb" would read the b as another
  // hex digit.
  for (const Case& c : {
           Case{"Az09-_.*", "Az09-_.*"},
           Case{"~!'()", "%7E%21%27%28%29"},
           Case{"a/b", "a%2Fb"},
           Case{"a b  c", "a b  c"},
           Case{"=&+%?", "%3D%26%2B%25%3F"},
           Case{"é", "%C3%A9"},
           Case{"ß€", "%C3%9F%E2%82%AC"},
           Case{"\xF0\x9F\x98\x80", "%F0%9F%98%80"},
           Case{"a\xFF"
                "b",
                "a%FFb"},
           Case{"", ""},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HeaderUtils::UrlEncode(c.text), c.escaped);
  }
}

TEST(HeaderUtilsEscaping, TheDigestIsLowerCaseHexOfTheEscapedText) {
  EXPECT_EQ(HeaderUtils::ToMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(HeaderUtils::ToMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(HeaderUtils::ToMD5("a b"), platform::text::Md5Hex("a b")) << "a space is hashed as a space";
  // The text is escaped before it is hashed, so the digest is that of "a%2Fb"; "abc" above has
  // nothing to escape and gives its plain MD5.
  EXPECT_EQ(HeaderUtils::ToMD5("a/b"), platform::text::Md5Hex("a%2Fb"));
}

}  // namespace
