/*
 * Drives the Android side of the bridge against Java sides that live in the test process, so no
 * device is needed. One table of operations, giving the Java method, typed arguments and return
 * type expected, is run by two tests: against a fake that records the calls, and against one told
 * to throw. Answers go through a real CallbackRegistry behind the Bind port, so an id passed to
 * Java can be dispatched back to the caller's action. The remaining tests cover returned values,
 * missing ports, failed construction, and how the shared instance is chosen, kept and replaced.
 */
#include "bridge/android/platform_util_android.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "bridge/android/simulated_device.h"
#include "bridge/bridge_host.h"
#include "bridge/callback_registry.h"
#include "bridge/offdevice/platform_util_default.h"
#include "bridge/ports.h"
#include "platform/core/log.h"
#include "platform/data/settings.h"
#include "platform/java/fake_java_side.h"
#include "platform/java/simulated_android.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace bridge {
namespace {

using platform::JavaArgs;
using platform::JavaObject;
using platform::JavaType;
using platform::JavaValue;

const std::string kUtils(PlatformUtilAndroid::kUtilsClassName);
const std::string kActivityClass(PlatformUtilAndroid::kPlayerActivityClassName);
// The object the fake hands out as the activity. The table expects this same value wherever a call
// passes the activity on.
const JavaObject kActivity{kActivityClass, 77};
const std::string kId = "<id>";  // stands for the id registered by the call

// Used in failure messages. Each argument is followed by a space, which is why the message joins
// on "vs " with no space before it.
std::string Show(const JavaArgs& args) {
  std::string s;
  for (const auto& a : args) s += platform::Describe(a) + " ";
  return s;
}

// The values given to the ports here come back as expected arguments in AllOperations, so the two
// have to change together: the time in SetAdLimitConfig, the login JSON in SDKInit and the invite
// code in Invite.
class PlatformUtilAndroidTest : public ::testing::Test {
 protected:
  PlatformUtilAndroidTest() {
    platform::Log::SetEchoToStderr(false);
    // Must be set before a PlatformUtilAndroid is built, because its constructor throws without
    // the activity.
    fake->SetStatic(kActivityClass, std::string(PlatformUtilAndroid::kActivityField), kActivity);
    ports::Bind.Set(
        [this](TextAction a) -> std::optional<std::string> { return registry.Bind(std::move(a)); });
    ports::NowMs.Set([] { return std::int64_t{1'767'225'600'123}; });
    ports::LoginConfigJson.Set([] { return std::string(R"({"appleAppID":"","cversion":"42"})"); });
    ports::InviteCode.Set([] { return std::optional<std::string>("INV"); });
    ports::ShareSettings.Set([this] { return &share; });
    ports::CountryCode.Set([] { return std::string("MY"); });
    // The country code MY picks this entry, so Invite's JSON carries "jom" as its ShareContent and
    // not the default text.
    ports::ShareContents.Set([] { return std::vector<ShareContentEntry>{{"MY", "jom"}}; });
    ports::ShowRateView.Set([this] { ++rateViews; });
  }
  ~PlatformUtilAndroidTest() override { platform::Log::SetEchoToStderr(true); }

  // The order of the members matters: this one is built first and destroyed last, and `fake` has
  // to exist before `use` installs it.
  testsupport::FreshProcessState fresh;
  std::shared_ptr<platform::FakeJavaSide> fake = std::make_shared<platform::FakeJavaSide>();
  platform::ScopedJavaSide use{fake};
  platform::LogCapture logs;
  CallbackRegistry registry;
  ShareConfig share{"a", "b", "default", "", ""};
  int rateViews = 0;
};

// One expected Java call. `call` is always given an answer action, which operations without an
// answer ignore, and `returns` stays Void unless the row says otherwise.
struct Op {
  const char* method;
  std::function<void(PlatformUtilAndroid&, TextAction)> call;
  JavaArgs args;
  JavaType returns = JavaType::Void;
};

// Rows that register an answer hold kId where the real id will be, because the id is known only
// once the call has been made. The tests find out from that mark whether a row registers.
std::vector<Op> AllOperations() {
  using S = std::string;
  const JavaValue a = kActivity;
  const TextMap values{{"k", "v"}, {"a", "1"}};
  // The keys come out sorted, a before k, though the map above is written the other way round.
  const S valuesJson = R"({"a":"1","k":"v"})";
  return {
      {"OpenLazada", [](auto& u, auto) { u.OpenLazada("deep", "click"); }, {a, S("deep"), S("click")}},
      {"ShowNativeAd", [](auto& u, auto) { u.ShowNativeAd("home"); }, {S("home")}, JavaType::Bool},
      {"OpenGame",
       [](auto& u, auto cb) { u.OpenGame("pkg", "cls", "link", cb); },
       {a, S("pkg"), S("cls"), S("link"), kId}},
      {"ShowMediationDebugger", [](auto& u, auto) { u.ShowMediationDebugger(); }, {a}},
      {"OpenWithdraw", [](auto& u, auto cb) { u.OpenWithdraw("S1", cb); }, {a, S("S1"), kId}},
      {"OpenOKSpin", [](auto& u, auto) { u.OpenOKSpin("p1"); }, {S("p1")}},
      {"GenerateCoinSysCode", [](auto& u, auto cb) { u.GenerateCoinSysCode("S1", cb); }, {S("S1"), kId}},
      {"HideBanner", [](auto& u, auto) { u.HideBanner(); }, {}},
      {"AddUserScore",
       [](auto& u, auto cb) { u.AddUserScore("S1", "C1", "bk", "2.5", cb); },
       {S("S1"), S("C1"), S("bk"), S("2.5"), kId}},
      {"LoginAgain", [](auto& u, auto cb) { u.LoginAgain(cb); }, {kId}},
      {"ShowBanner", [](auto& u, auto) { u.ShowBanner(); }, {}},
      {"PlayAd",
       [](auto& u, auto cb) { u.PlayAd("place", "0", "Bottom", cb); },
       {a, S("place"), S("0"), S("Bottom"), kId}},
      {"SendEmail",
       [](auto& u, auto) { u.SendEmail("x@y.z", "t", "body"); },
       {a, S("x@y.z"), S("t"), S("body")}},
      {"GetCoinConfigList", [](auto& u, auto cb) { u.GetCoinConfigList(cb); }, {kId}},
      {"GetLanguagesAndCountry", [](auto& u, auto cb) { u.GetLanguagesAndCountry(cb); }, {kId}},
      {"InitApplovinMax", [](auto& u, auto) { u.InitApplovinMax(); }, {a}},
      {"GetUserCoinInfo", [](auto& u, auto cb) { u.GetUserCoinInfo("S1", cb); }, {S("S1"), kId}},
      {"ReportAFEvent", [values](auto& u, auto) { u.ReportAFEvent("ev", values); }, {a, S("ev"), valuesJson}},
      {"SubUserScore",
       [](auto& u, auto cb) { u.SubUserScore("S1", "C1", "bk", "1", cb); },
       {S("S1"), S("C1"), S("bk"), S("1"), kId}},
      {"CopyToClipBoard", [](auto& u, auto) { u.CopyToClipBoard("txt"); }, {a, S("txt")}},
      {"InitOKSpin",
       [](auto& u, auto) {
         // Both texts travel in one string list, so the Java call has three arguments and not
         // four.
         u.InitOKSpin("key", {"p1", "p2"});
       },
       {a, S("key"), std::vector<std::string>{"p1", "p2"}}},
      {"IsInstalled", [](auto& u, auto) { u.IsInstalled("com.x"); }, {a, S("com.x")}, JavaType::Bool},
      {"GetVersionCode", [](auto& u, auto) { u.GetVersionCode(); }, {a}, JavaType::Int},
      {"IsOKSpinReady", [](auto& u, auto) { u.IsOKSpinReady("p1"); }, {S("p1")}, JavaType::Bool},
      {"ReportUserProfile",
       [values](auto& u, auto cb) { u.ReportUserProfile(values, cb); },
       {valuesJson, kId}},
      {"SetAdLimitConfig",
       [](auto& u, auto) { u.SetAdLimitConfig(30, 4); },
       {std::int64_t{1'767'225'600'123}, std::int32_t{30}, std::int32_t{4}}},
      {"GetUserCoinInfoSysCode",
       [](auto& u, auto cb) { u.GetUserCoinInfoSysCode("S1", "C1", cb); },
       {S("S1"), S("C1"), kId}},
      {"ReportEvent",
       [values](auto& u, auto cb) { u.ReportEvent("ev", values, cb); },
       {S("ev"), valuesJson, kId}},
      {"GetFirstAdEcpm", [](auto& u, auto) { u.GetFirstAdEcpm(); }, {a}, JavaType::Float},
      {"GetAdId", [](auto& u, auto) { u.GetAdId(); }, {}, JavaType::String},
      {"HideNativeAd", [](auto& u, auto) { u.HideNativeAd(true); }, {true}},
      {"GetLazadaMacro",
       [](auto& u, auto) { u.GetLazadaMacro("tok", "ev"); },
       {a, S("tok"), S("ev")},
       JavaType::String},
      {"SDKInit", [](auto& u, auto cb) { u.SDKInit(cb); }, {S(R"({"appleAppID":"","cversion":"42"})"), kId}},
      {"Invite",
       [](auto& u, auto cb) { u.Invite(cb); },
       {a,
        S(R"({"OneLinkId_Android":"a","OneLinkId":"b","ShareContentDefault":"default","ShareContent":"jom","inviteCode":"INV"})"),
        kId}},
  };
}

TEST_F(PlatformUtilAndroidTest, EachOperationIsOneStaticCallWithTypedArgumentsInOrder) {
  PlatformUtilAndroid util;
  auto ops = AllOperations();
  // A row lost from the table would otherwise go unnoticed, as the loop checks just the rows that
  // are there.
  ASSERT_EQ(ops.size(), 34u);  // plus RequestIDFA and OpenRateGuide, which make no call
  for (const auto& op : ops) {
    fake->ClearCalls();
    // Read before the call, so that the number of ids the call used up can be checked.
    const std::int32_t before = registry.callBackIndex;
    std::string got;
    op.call(util, [&got](const std::string& s) { got = s; });
    auto calls = fake->Calls();
    ASSERT_EQ(calls.size(), 1u) << op.method;
    const auto& call = calls[0].call;
    EXPECT_EQ(call.className, kUtils) << op.method;
    EXPECT_EQ(call.method, op.method);
    EXPECT_EQ(call.returnType, op.returns) << op.method;
    JavaArgs expected = op.args;
    bool registers = false;
    for (auto& v : expected) {
      if (v == JavaValue(kId)) {
        // Puts the newest id in place of the mark. OpenGame is the first row to register, so its
        // last argument becomes "1", and OpenWithdraw's becomes "2".
        v = std::to_string(registry.callBackIndex);
        registers = true;
      }
    }
    // Catches both an operation that takes an id without passing it on and one that takes more
    // than one.
    EXPECT_EQ(registry.callBackIndex, before + (registers ? 1 : 0)) << op.method;
    EXPECT_EQ(call.args, expected) << op.method << ": " << Show(call.args) << "vs " << Show(expected);
    if (registers) {
      // Plays Java's reply, which shows that the id sent leads to this operation's own action. The
      // action refers to `got`, a local of this round, so it may be dispatched only within the
      // round.
      registry.Dispatch(std::to_string(registry.callBackIndex) + "|success");
      EXPECT_EQ(got, "success") << op.method;
    }
  }
  fake->ClearCalls();
  std::vector<std::string> idfa;
  // The request is only logged: its action is never run, and no Java call is made.
  util.RequestIDFA([&idfa](const std::string& s) { idfa.push_back(s); });
  util.OpenRateGuide();
  EXPECT_TRUE(fake->Calls().empty());
  EXPECT_TRUE(idfa.empty());
  // The rate guide goes to the ShowRateView port instead of to Java.
  EXPECT_EQ(rateViews, 1);
  EXPECT_TRUE(logs.Contains(PlatformUtilAndroid::kRequestIdfaLog));
}

TEST_F(PlatformUtilAndroidTest, AThrowingCallGivesTheFallbackAndOneWarning) {
  PlatformUtilAndroid util;
  for (const auto& op : AllOperations()) fake->On(kUtils, op.method).Throw("boom");
  fake->On(kUtils, "IsInstalled").Throw("boom");
  for (const auto& op : AllOperations()) {
    // Cleared for each operation, so the count below means one warning per failed call and not a
    // running total.
    logs.Clear();
    std::vector<std::string> answers;
    op.call(util, [&answers](const std::string& s) { answers.push_back(s); });
    EXPECT_EQ(logs.Count(platform::LogType::Warning), 1u) << op.method;
    EXPECT_TRUE(logs.Contains(op.method)) << op.method;
    // A call that registered an answer hears the failure at once instead of waiting for ever.
    const bool registers = std::find(op.args.begin(), op.args.end(), JavaValue(kId)) != op.args.end();
    // Read straight after the call, with no dispatch between, so the failure has to arrive before
    // the operation returns. OpenGame gives one kFailureStatus, OpenLazada gives nothing.
    EXPECT_EQ(answers,
              registers ? std::vector<std::string>{std::string(kFailureStatus)} : std::vector<std::string>{})
        << op.method;
  }
  // The fallback follows the return type: false, zero, or no value for texts.
  EXPECT_FALSE(util.ShowNativeAd("p"));
  EXPECT_FALSE(util.IsInstalled("x"));
  EXPECT_FALSE(util.IsOKSpinReady("x"));
  EXPECT_EQ(util.GetVersionCode(), 0);
  EXPECT_EQ(util.GetFirstAdEcpm(), 0.0f);
  EXPECT_EQ(util.GetAdId(), std::nullopt);
  EXPECT_EQ(util.GetLazadaMacro("t", "e"), std::nullopt);
}

TEST_F(PlatformUtilAndroidTest, ReturnedValuesAndTheAdIdSentinel) {
  PlatformUtilAndroid util;
  fake->On(kUtils, "IsInstalled").Return(true);
  fake->On(kUtils, "GetVersionCode").Return(std::int32_t{314});
  fake->On(kUtils, "GetFirstAdEcpm").Return(2.5f);
  fake->On(kUtils, "GetLazadaMacro").Return(std::string("&m=1"));
  EXPECT_TRUE(util.IsInstalled("x"));
  EXPECT_EQ(util.GetVersionCode(), 314);
  EXPECT_EQ(util.GetFirstAdEcpm(), 2.5f);
  EXPECT_EQ(util.GetLazadaMacro("t", "e"), std::optional<std::string>("&m=1"));
  // GetAdId has three outcomes: no value when the call fails, an empty text when Java answers
  // kNoAdId, and otherwise the text as it came.
  fake->On(kUtils, "GetAdId").Return(std::string(PlatformUtilAndroid::kNoAdId));
  EXPECT_EQ(util.GetAdId(), std::optional<std::string>(""));
  fake->On(kUtils, "GetAdId").Return(std::string("abc-123"));
  EXPECT_EQ(util.GetAdId(), std::optional<std::string>("abc-123"));
}

TEST_F(PlatformUtilAndroidTest, RegisteringWithoutHostOrInviteWithoutLoginMakesNoCall) {
  PlatformUtilAndroid util;
  // With no Bind port there is no id to send, so PlayAd logs an error and drops the call.
  ports::Bind.Reset();
  util.PlayAd("p", "0", "b", [](const std::string&) {});
  EXPECT_EQ(logs.Count(platform::LogType::Error), 1u);
  // Bind is put back first, so that the missing invite code is the sole reason for Invite to stop.
  ports::Bind.Set([this](TextAction a) -> std::optional<std::string> { return registry.Bind(std::move(a)); });
  ports::InviteCode.Set([] { return std::optional<std::string>(); });
  util.Invite([](const std::string&) {});
  // The log is not cleared in between: one error from PlayAd and one from Invite.
  EXPECT_EQ(logs.Count(platform::LogType::Error), 2u);
  EXPECT_TRUE(fake->Calls().empty());
  // Still 0 although Bind worked again, so Invite looks for the code before it registers its
  // action.
  EXPECT_EQ(registry.callBackIndex, 0);
}

TEST_F(PlatformUtilAndroidTest, ConstructionWithoutTheActivityOrUtilityClassThrows) {
  {
    // A fake with nothing set on it, in use only inside this block. After it the fixture's fake,
    // which has the activity, is current again.
    auto side = std::make_shared<platform::FakeJavaSide>();
    platform::ScopedJavaSide scoped(side);
    EXPECT_THROW(PlatformUtilAndroid(), std::runtime_error);  // no activity field
  }
  // Here the activity is present and the class is gone, so each of the two conditions is tested
  // alone.
  fake->RemoveClass(kUtils);
  EXPECT_THROW(PlatformUtilAndroid(), std::runtime_error);
}

TEST_F(PlatformUtilAndroidTest, GetInstanceFollowsTheSettingAndStoresNothingOnFailure) {
  testsupport::ScopedTempDir dir;
  platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir / "s.db"));
  // Drops any instance kept from before, or GetInstance would return it without building one.
  PlatformUtil::SetInstance(nullptr);

  auto bare = std::make_shared<platform::FakeJavaSide>();  // no activity: construction fails
  {
    platform::ScopedJavaSide scoped(bare);
    EXPECT_THROW(PlatformUtil::GetInstance(), std::runtime_error);
  }
  PlatformUtil& android = PlatformUtil::GetInstance();  // retried, and succeeds now
  EXPECT_NE(dynamic_cast<PlatformUtilAndroid*>(&android), nullptr);
  // The same address means the instance is kept and not built again.
  EXPECT_EQ(&PlatformUtil::GetInstance(), &android);
  // Both accessors must give one object. The cast turns the pointer into the base type before the
  // addresses are compared.
  EXPECT_EQ(&frame::PlatformUtil::GetInstance(), static_cast<frame::PlatformUtil*>(&android));

  PlatformUtil::SetInstance(nullptr);
  // Set after the instance is dropped and before the next GetInstance, which is when the setting
  // decides between the two implementations.
  platform::Settings::Current().SetInt(kOffDeviceSettingKey, 1);
  EXPECT_NE(dynamic_cast<PlatformUtilDefault*>(&PlatformUtil::GetInstance()), nullptr);
  platform::Settings::Current().SetInt(kOffDeviceSettingKey, 0);  // read once: no change now
  EXPECT_NE(dynamic_cast<PlatformUtilDefault*>(&PlatformUtil::GetInstance()), nullptr);

  // The instance and the store are let go here, while `dir` still holds the settings file.
  PlatformUtil::SetInstance(nullptr);
  platform::Settings::SetCurrent(nullptr);
}

}  // namespace
}  // namespace bridge

namespace bridge {
namespace {

// A plain TEST without the fixture, so it sets the echo, the settings and the instance by hand and
// puts them back at the end.
TEST(PlatformUtilInstanceTest, OnTheDesktopTheSimulatedSideGetsTheDeviceHandlers) {
  platform::Log::SetEchoToStderr(false);
  testsupport::ScopedTempDir dir;
  platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir / "s.db"));
  auto side = std::make_shared<platform::SimulatedAndroidSide>();
  platform::ScopedJavaSide scoped(side);
  PlatformUtil::SetInstance(nullptr);
  // Has to come before GetInstance, since building the Android implementation needs the activity
  // and the utility class to be there.
  InstallDesktopDevice();  // the program's start-up does this
  PlatformUtil& util = PlatformUtil::GetInstance();
  EXPECT_NE(dynamic_cast<PlatformUtilAndroid*>(&util), nullptr);
  EXPECT_TRUE(side->HasOperation(PlatformUtilAndroid::kUtilsClassName, "SDKInit"));
  // False is also what a failed call falls back to, so the HasOperation check above is the one
  // that shows the handlers were installed.
  EXPECT_TRUE(util.IsOKSpinReady("p") == false);
  PlatformUtil::SetInstance(nullptr);
  platform::Settings::SetCurrent(nullptr);
  platform::Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace bridge
