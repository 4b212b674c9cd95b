/*
 * Exercises process-wide services for opening addresses, network reachability, device language,
 * the clipboard, and platform and screen facts. They are reached through static calls, so a
 * recording flag, an override or an injected interface list lives on until something changes it,
 * and the tests set or clear such state around their checks. Tables of inputs cover address
 * checking, interface classification and locale parsing. Where a service would otherwise depend on
 * the machine, a test puts its own launcher, interface list, environment variables or script in
 * front of it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/net/reachability.h"
#include "platform/system/application.h"
#include "platform/system/clipboard.h"
#include "platform/system/device_locale.h"
#include "platform/system/open_url.h"
#include "platform/system/screen.h"
#include "support/engine_fixture.h"
#include "support/scoped_env.h"
#include "support/standin_fixture.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;

using testsupport::ScopedEnv;

// ---- Open URL ----

class NetOpenUrlTest : public testing::Test {
 protected:
  // While recording is on, Open notes an accepted address and does not call the launcher. A test
  // that needs a real launch has to turn it off itself.
  void SetUp() override { UrlOpener::SetRecording(true); }
  testsupport::FreshProcessState fresh;
};

// Each refused row breaks one part of an address: the scheme, the host, the port, an escape or a
// character. For example 99999 is above the largest port, 65535, and "%4" has one hex digit where
// an escape needs two. The long accepted row shows that ";", "(", "*" and "!" remain allowed.
TEST_F(NetOpenUrlTest, OnlyWellFormedWebAddressesAreAccepted) {
  struct Case {
    const char* url;
    bool accepted;
  } cases[] = {
      {"http://example.com", true},
      {"https://example.com/", true},
      {"HTTPS://Shop.Example.com:8443/a%20b/c?x=1&y=(2);z=3,4*5+6!#top", true},
      {"https://[2001:db8::1]:443/x", true},
      {"https://127.0.0.1/", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/x", false},
      {"https//example.com", false},
      {"http://", false},
      {"https:///path", false},
      {"https://example.com/`id`", false},
      {"https://example.com/$(id)", false},
      {"https://example.com/a|b", false},
      {"https://example.com/a'b", false},
      {"https://example.com/a\"b", false},
      {"https://example.com/a\\b", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {"https://example.com/<script>", false},
      {"https://exa mple.com/", false},
      {"https://-bad.example.com/", false},
      {"https://example..com/", false},
      {"https://example.com:99999/", false},
      {"https://example.com:/", false},
      {"https://user@evil.example/", false},
      {"https://example.com/%zz", false},
      {"https://example.com/%4", false},
      {"https://example.com/#a#b", false},
      {"https://ex\xc3\xa4mple.com/", false},
      {"-https://example.com", false},
  };
  LogCapture log;
  std::vector<std::string> expected;
  int refused = 0;
  for (const Case& c : cases) {
    // PrintToString escapes the newline and the non-ASCII bytes, which keeps a failure message
    // readable for those rows.
    EXPECT_EQ(UrlOpener::Open(c.url), c.accepted) << testing::PrintToString(std::string(c.url));
    if (c.accepted) {
      expected.push_back(c.url);
    } else {
      // Every refusal must log its own warning, the empty address included. With 5 of the 32 rows
      // accepted, the log must hold 27.
      ++refused;
    }
  }
  EXPECT_EQ(UrlOpener::Recorded(), expected);
  EXPECT_EQ(static_cast<int>(log.Count(LogType::Warning, "OpenURL: refused")), refused);
}

TEST_F(NetOpenUrlTest, LauncherGetsTheAddressOnlyWhenNotRecording) {
  std::vector<std::string> launched;
  // The lambda keeps a reference to the local list, so it must not be called after this test body
  // returns.
  UrlOpener::SetLauncher([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  EXPECT_TRUE(UrlOpener::Open("https://example.com/a"));
  EXPECT_TRUE(launched.empty());
  UrlOpener::SetRecording(false);
  EXPECT_TRUE(UrlOpener::Open("https://example.com/b"));
  // The address check also applies with recording off: this one returns false and never reaches
  // the launcher, so the list holds a single entry.
  EXPECT_FALSE(UrlOpener::Open("file:///x"));
  EXPECT_THAT(launched, testing::ElementsAre("https://example.com/b"));
}

TEST_F(NetOpenUrlTest, XdgOpenGetsTheAddressAsOneArgumentWithoutAShell) {
  // A stand-in xdg-open first on PATH writes its arguments to a file, one per line.
  bgtest::TempDir bin;
  std::filesystem::path out = bin.Path() / "args.txt";
  {
    // The inner block closes the stream, so the script is fully written and no longer open for
    // writing by the time it is run.
    std::ofstream script(bin.Path() / "xdg-open");
    // The argument count is printed first, then the arguments. The output goes to a ".part" file
    // that is renamed when complete, so the loop below, which waits for the final name, cannot
    // read a half-written file.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << ".part'\nmv '" << out.string()
           << ".part' '" << out.string() << "'\n";
  }
  std::filesystem::permissions(bin.Path() / "xdg-open", std::filesystem::perms::owner_all);
  // The old PATH stays at the end because the script itself needs to find mv. The fallback covers
  // an unset PATH, where getenv returns null and could not be appended to a string.
  std::string path =
      bin.Path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
  ScopedEnv env("PATH", path.c_str());

  UrlOpener::SetRecording(false);
  // A shell would split this text at ";" and "&". Arriving as one unchanged argument shows that
  // none interpreted it.
  const std::string url = "https://example.com/a;touch%20x&b=(c)*d";
  ASSERT_TRUE(UrlOpener::Open(url));
  // The script runs in another process, so its output is polled for up to 10 seconds. If it never
  // appears, both strings read below stay empty and the comparisons fail rather than hang.
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, url);
  EXPECT_FALSE(std::filesystem::exists(bin.Path() / "x"));
}

// ---- Reachability ----

class NetReachabilityTest : public testing::Test {
 protected:
  // TearDown runs even after a failed assertion, so neither an override nor an injected source
  // carries over into the next test.
  void TearDown() override {
    Network::SetOverride(std::nullopt);
    Network::SetInterfaceSource({});
  }
};

TEST_F(NetReachabilityTest, ClassifiesInterfaces) {
  auto up = [](std::string name, bool address = true) {
    return NetInterface{std::move(name), true, true, false, address};
  };
  NetInterface lo{"lo", true, true, true, true};
  NetInterface downWifi{"wlan0", true, false, false, true};
  // Bridge and virtual names such as docker0 and veth12ab do not count even when up with an
  // address. With ppp0 and wlan0 both up the local network wins, although ppp0 is listed first.
  struct Case {
    std::vector<NetInterface> interfaces;
    NetworkReachability expected;
  } cases[] = {
      {{}, NetworkReachability::NotReachable},
      {{lo}, NetworkReachability::NotReachable},
      {{lo, downWifi}, NetworkReachability::NotReachable},
      {{lo, up("eth0", false)}, NetworkReachability::NotReachable},  // no routable address
      {{lo, up("docker0"), up("virbr0"), up("veth12ab")}, NetworkReachability::NotReachable},
      {{lo, up("eth0")}, NetworkReachability::ReachableViaLocalAreaNetwork},
      {{lo, up("wlp2s0")}, NetworkReachability::ReachableViaLocalAreaNetwork},
      {{lo, up("wwan0")}, NetworkReachability::ReachableViaCarrierDataNetwork},
      {{up("rmnet_data0")}, NetworkReachability::ReachableViaCarrierDataNetwork},
      {{up("ppp0"), up("wlan0")}, NetworkReachability::ReachableViaLocalAreaNetwork},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Network::Classify(c.interfaces), c.expected) << c.interfaces.size();
  }
}

TEST_F(NetReachabilityTest, OverrideAndInjectedInterfacesReplaceTheMachine) {
  std::vector<NetInterface> current{{"wwan0", true, true, false, true}};
  // The source captures the list by reference, so emptying the list changes the next answer
  // without installing a new source.
  Network::SetInterfaceSource([&] { return current; });
  EXPECT_EQ(Network::Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  current = {};
  EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);  // read again, not cached

  // The interface list is empty here, so a reachable answer can come from the override alone.
  // Removing it brings back the injected source, not the machine's interfaces.
  Network::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Network::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  Network::SetOverride(std::nullopt);
  EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
}

TEST_F(NetReachabilityTest, MachineInterfacesIncludeLoopback) {
  auto list = Network::MachineInterfaces();
  // Loopback is found by its flag, since its name differs between systems. The assertion below
  // must come before the iterator is dereferenced.
  auto lo = std::find_if(list.begin(), list.end(), [](const NetInterface& i) { return i.loopback; });
  ASSERT_NE(lo, list.end());
  EXPECT_TRUE(lo->up);
}

// ---- Device language and country ----

class NetDeviceLocaleTest : public testing::Test {
 protected:
  void TearDown() override { DeviceLocale::SetOverride(std::nullopt); }
};

TEST_F(NetDeviceLocaleTest, MapsLocaleTextsToLanguageAndCountry) {
  // Both "_" and "-" separate the parts, and anything from "." or "@" on is dropped. A script tag
  // outranks the country: zh-Hant-CN is Traditional although its country is CN. An unlisted
  // language still yields its code, as fil_PH gives "fil" and "PH".
  struct Case {
    const char* locale;
    SystemLanguage language;
    const char* code;
    const char* country;
  } cases[] = {
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "zh", "CN"},
      {"zh_SG", SystemLanguage::ChineseSimplified, "zh", "SG"},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "zh", "TW"},
      {"zh_HK.Big5-HKSCS", SystemLanguage::ChineseTraditional, "zh", "HK"},
      {"zh", SystemLanguage::Chinese, "zh", ""},
      {"zh-Hant-CN", SystemLanguage::ChineseTraditional, "zh", "CN"},
      {"pt_BR.UTF-8", SystemLanguage::Portuguese, "pt", "BR"},
      {"en_US.UTF-8", SystemLanguage::English, "en", "US"},
      {"de_DE@euro", SystemLanguage::German, "de", "DE"},
      {"id_ID.UTF-8", SystemLanguage::Indonesian, "id", "ID"},
      {"ja_JP.eucJP", SystemLanguage::Japanese, "ja", "JP"},
      {"ko_KR", SystemLanguage::Korean, "ko", "KR"},
      {"ru_RU", SystemLanguage::Russian, "ru", "RU"},
      {"es-MX", SystemLanguage::Spanish, "es", "MX"},
      {"th_TH", SystemLanguage::Thai, "th", "TH"},
      {"tr_TR", SystemLanguage::Turkish, "tr", "TR"},
      {"vi_VN", SystemLanguage::Vietnamese, "vi", "VN"},
      {"ms_MY.UTF-8", SystemLanguage::Unknown, "ms", "MY"},  // not in the engine's list
      {"fil_PH", SystemLanguage::Unknown, "fil", "PH"},
      {"C", SystemLanguage::Unknown, "", ""},
      {"POSIX", SystemLanguage::Unknown, "", ""},
      {"C.UTF-8", SystemLanguage::Unknown, "", ""},
      {"", SystemLanguage::Unknown, "", ""},
      {"1234", SystemLanguage::Unknown, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    LocaleInfo info = ParseLocale(c.locale);
    EXPECT_EQ(info.language, c.language);
    EXPECT_EQ(info.languageCode, c.code);
    EXPECT_EQ(info.country, c.country);
  }
}

TEST_F(NetDeviceLocaleTest, EnvironmentOrderAndOverride) {
  // All three variables are set so that the host's own locale cannot decide the result.
  ScopedEnv all("LC_ALL", "");
  ScopedEnv messages("LC_MESSAGES", nullptr);
  ScopedEnv lang("LANG", "tr_TR.UTF-8");
  EXPECT_EQ(DeviceLocale::Language(), SystemLanguage::Turkish);  // an empty LC_ALL does not count
  {
    // LC_ALL outranks LANG while this block lasts. Its end restores the empty value, which the
    // final Turkish check relies on.
    ScopedEnv set("LC_ALL", "zh_TW.UTF-8");
    EXPECT_EQ(DeviceLocale::Language(), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(DeviceLocale::Country(), "TW");
  }
  DeviceLocale::SetOverride("ko_KR");
  EXPECT_EQ(DeviceLocale::Language(), SystemLanguage::Korean);
  DeviceLocale::SetOverride(std::nullopt);
  EXPECT_EQ(DeviceLocale::Language(), SystemLanguage::Turkish);
}

TEST_F(NetDeviceLocaleTest, ValueNamesAndNumbersAreTheEngines) {
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
  // The round trip also proves that the names are distinct: if two values shared a name, one of
  // them would come back as the other.
  for (int i = 0; i <= 42; ++i) {
    auto value = static_cast<SystemLanguage>(i);
    EXPECT_EQ(LanguageFromName(LanguageName(value)), value) << i;
  }
  EXPECT_EQ(LanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
  EXPECT_EQ(LanguageFromName("Klingon"), std::nullopt);
}

// ---- Clipboard, application ----

TEST(NetClipboard, MemoryByDefaultAndSdlFallsBackWithoutVideo) {
  Clipboard::UseMemory();
  Clipboard::SetText("invite-code 42");
  EXPECT_EQ(Clipboard::Text(), "invite-code 42");
  // SDL's video part is not running in tests: its backend must still hold the text.
  Clipboard::UseSdl();
  // Text does not move between backends, so the earlier invite code must not show up here.
  EXPECT_EQ(Clipboard::Text(), "");
  Clipboard::SetText("\xe4\xbd\xa0\xe5\xa5\xbd");
  EXPECT_EQ(Clipboard::Text(), "\xe4\xbd\xa0\xe5\xa5\xbd");
  // The chosen backend is static state and this test has no fixture, so it puts the memory one
  // back itself.
  Clipboard::UseMemory();
}

TEST(NetApplication, DesktopIsNotAnApplePlatformAndScreenIgnoresEmptySizes) {
  testsupport::FreshProcessState fresh;
  EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(Application::IsApplePlatform());
  EXPECT_FALSE(Application::IsMobilePlatform());
  // A real size is set first, so that ignoring the 0 by 0 call can be told apart from never having
  // had a size.
  Screen::SetSize(720, 1280);
  Screen::SetSize(0, 0);  // a minimised window
  EXPECT_EQ(Screen::Width(), 720);
  EXPECT_EQ(Screen::Height(), 1280);
}

}  // namespace
