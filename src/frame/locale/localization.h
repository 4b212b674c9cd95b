#pragma once
// The game side's texts: the current language, texts by key with up to three parameters, the
// components and texts to refresh when the language changes, and the switch of the reward side's
// language to the matching country code. Main thread only; everything is static.
//
// Codes are the sheet's header cells (lower case, "_" for "-"): the languages' English names, so
// that the system language's name picks its column. Parameters: "%1" to "%3" by number, "%s" in
// turn; a parameter always appears exactly as given.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/locale/lang_sheet.h"
#include "frame/locale/language_manager.h"
#include "platform/core/scene.h"

namespace platform {
class Dropdown;
class Text;
struct Sprite;
template <class T>
class Binding;
}  // namespace platform

namespace frame {

class localizeBase;

class Localization {
 public:
  static constexpr std::string_view kSettingsKey = "Localization.Language";
  static constexpr std::string_view kDefaultCode = "english";
  static constexpr std::string_view kDefaultName = "English";
  static constexpr std::string_view kMalayCode = "malay";
  static constexpr std::string_view kFilipinoCode = "filipino";
  static constexpr std::string_view kMalayTag = "ms";
  static constexpr std::string_view kPhilippinesTag = "PH";
  static constexpr std::string_view kP1 = "%1";
  static constexpr std::string_view kP2 = "%2";
  static constexpr std::string_view kP3 = "%3";
  static constexpr std::string_view kPS = "%s";
  // The reward side's code for sheet columns 2 to 12 (index: column - 2).
  static constexpr std::array<ECountryCode, 11> kLanguageToCountry = {
      ECountryCode::EN, ECountryCode::ZH, ECountryCode::ID, ECountryCode::BR,
      ECountryCode::RU, ECountryCode::PH, ECountryCode::MY, ECountryCode::AR,
      ECountryCode::TH, ECountryCode::VN, ECountryCode::JP};

  static Localization& Instance();

  static void initLocale(std::string_view configCurLang);
  static std::string t(std::string_view key, std::string_view p1 = kNoneMarker,
                       std::string_view p2 = kNoneMarker, std::string_view p3 = kNoneMarker);
  // The key's text in column `lang`, without the default-language fallback.
  static std::string test(std::string_view lang, std::string_view key, std::string_view p1 = kNoneMarker,
                          std::string_view p2 = kNoneMarker, std::string_view p3 = kNoneMarker);
  static std::string getLanguage();
  static int getLanguageIdx();
  static void setLanguage(std::string_view lang);
  static void regScript(platform::Text* txt, std::string_view key, std::string_view p1 = kNoneMarker,
                        std::string_view p2 = kNoneMarker, std::string_view p3 = kNoneMarker);
  static void unregScript(platform::Text* txt);
  static void regUpdate(localizeBase* script);
  static void unregAll();

  static std::string fillParams(std::string text, std::string_view key, std::string_view p1,
                                std::string_view p2, std::string_view p3);
  // The current code as set (the none marker before any).
  static const std::string& CurrentCode();
  // The first language column: 2 with the extra column, else 1.
  static int FirstLanguageColumn();

  // Back to the start: no language, not initialised, nothing registered, the sheet forgotten (tests).
  static void Reset();

 private:
  static std::string applyLanguage(std::string code);
  static void applyIfUnset(std::string_view name);
  static void onDeviceLanguage(const std::string& reply);
  static void useLanguage(int column, std::string_view code);
  static void refreshAll();
};

// A component that puts localised content on its object.
class localizeBase : public platform::Component {
 public:
  virtual void applyLocalize() = 0;
  virtual void doLocalize() { applyLocalize(); }
};

// The text of `key` on the object's text; applied and registered when it starts.
class localize : public localizeBase {
 public:
  static void Bind(platform::Binding<localize>& b);

  std::string key;

  void Start() override;
  void applyLocalize() override;
  void testLocalize(std::string_view language);
};

// A picture per language position; picture 0 when the position is past the end.
class localizeSprite : public localizeBase {
 public:
  static void Bind(platform::Binding<localizeSprite>& b);

  std::vector<std::shared_ptr<platform::Sprite>> key;

  void Awake() override;
  void applyLocalize() override;
  void TestLocalize(const std::shared_ptr<platform::Sprite>& sprite);
};

// Shows the child named by the player's country code, or else the first child.
class localizeCountryImg : public localizeBase {
 public:
  // Used while the reward glue is not there to ask.
  static constexpr std::string_view kDefaultCountryCode = "US";

  void Awake() override;
  void applyLocalize() override;
};

class langSelect;

// The dropdown's change handler: option index to sheet column.
class LanguageOption {
 public:
  LanguageOption(platform::Ref<langSelect> owner, std::vector<int> columns)
      : owner_(owner), columns_(std::move(columns)) {}
  void operator()(int index) const;

 private:
  platform::Ref<langSelect> owner_;
  std::vector<int> columns_;
};

// Fills the dropdown on its object with the languages' display names and selects the current one.
class langSelect : public platform::Component {
 public:
  platform::Ref<platform::Dropdown> dropdown;

  void Awake() override;
  // The sheet column of each option, in option order.
  const std::vector<int>& OptionColumns() const { return columns_; }

 private:
  std::vector<int> columns_;
};

// Registers the localisation components as template types under their class names, with their
// authored fields; calling it again is harmless.
void RegisterLocaleComponents();

}  // namespace frame
