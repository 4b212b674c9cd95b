#pragma once
// Shared set-up of the localisation tests: a fixture sheet in a temporary assets folder, a fresh
// settings store, an injected system language and a fake device side that answers on the next
// frame, or never.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/common_ext.h"
#include "frame/locale/language_manager.h"
#include "frame/locale/localization.h"
#include "frame/locale/platform_util.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/settings.h"
#include "platform/system/device_locale.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace localetest {

// Columns: 0 key, 1 note, 2 english .. 12 japanese as the reward side maps them, 13 zh_tw
// (game side only). The display name of indonesian (column 4) is empty.
inline constexpr const char* kSheet =
    "exported from the team sheet,,,\n"
    "KEY,NOTE,English,Chinese,Indonesian,Portuguese,Russian,Filipino,Malay,Spanish,Thai,Vietnamese,Japanese,"
    "ZH_TW\n"
    "language_name,,English,中文,,Português,Русский,Filipino,Melayu,Español,ไทย,Tiếng Việt,日本語,繁體中文\n"
    "greet,,Hello,你好,Halo,Olá,Привет,Kumusta,Helo,Hola,สวัสดี,Xin chào,こんにちは,你好嗎\n"
    "quoted,a comma inside,\"Hello, world\",\"\"\"你好\"\"\",,,,,,,,,,\n"
    "lines,,one\\ntwo,一\\n二\n"
    "untranslated,,Only English,#N/A\n"
    "dup,,old\n"
    "Dup,,new\n"
    "price,,Pay %1 or %s for %1\n"
    "pair,,%1 then %2; %s and %s\n"
    "triple,,%1/%2/%3 %s|%s|%s\n";

class FakeDevice : public frame::PlatformUtil {
 public:
  std::optional<std::string> reply;  // nullopt: never answers
  std::vector<StringCallback> pending;
  int asked = 0;

  void GetLanguagesAndCountry(StringCallback callback) override {
    ++asked;
    pending.push_back(std::move(callback));
  }
  void Deliver() {
    if (!reply) return;
    auto calls = std::move(pending);
    pending.clear();
    for (auto& c : calls) c(*reply);
  }
};

// Delivers the fake's answers in the update phase, so they come a frame after the question.
class Answerer : public platform::Component {
 public:
  std::shared_ptr<FakeDevice> device;
  void Update() override {
    if (device) device->Deliver();
  }
};

class LocaleTest : public testsupport::EngineTest {
 protected:
  LocaleTest() {
    platform::Files::SetAssetsPath(dir.path() / "assets");
    store = std::make_shared<platform::Settings>(dir.path() / "settings.db");
    platform::Settings::SetCurrent(store);
    platform::DeviceLocale::SetOverride("en_US.UTF-8");
    frame::PlatformUtil::SetInstance(device);
    platform::GameObject::Create("answerer")->AddComponent<Answerer>()->device = device;
    frame::ports::Currency.Reset();
  }
  ~LocaleTest() override {
    frame::PlatformUtil::SetInstance(nullptr);
    frame::ports::Currency.Reset();
    platform::DeviceLocale::SetOverride(std::nullopt);
    platform::Settings::SetCurrent(nullptr);
    platform::Files::SetAssetsPath("assets");
  }

  void WriteSheet(const std::string& text = kSheet) { dir.Write("assets/locale/languages.csv", text); }

  testsupport::ScopedTempDir dir;
  std::shared_ptr<platform::Settings> store;
  std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
};

}  // namespace localetest
