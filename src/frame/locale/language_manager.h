#pragma once
// The reward side's language: the current country code, texts of a key from the language table
// (one column per language), the Thai font, and the two components that show its texts. Main
// thread only.
//
// The current code comes from the store when one was stored, else from the system language (not
// stored), else from the device's answer (not stored); ChangeLanguages(code) makes and stores it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/locale/lang_sheet.h"
#include "platform/core/scene.h"
#include "platform/data/json.h"
#include "platform/system/device_locale.h"

namespace platform {
class Font;
class Text;
template <class T>
class Binding;
}  // namespace platform

namespace frame {

// Stored as an int and read by other parts: the values are fixed.
enum class ECountryCode : std::int32_t {
  NONE = 0,
  RU = 1,
  PH = 2,
  KR = 3,
  MY = 4,
  BR = 5,
  JP = 6,
  TH = 7,
  AR = 8,
  MX = 9,
  CO = 10,
  ID = 11,
  VN = 12,
  ZH = 13,
  IN = 14,
  EN = 15,
  TR = 16,
};
BG_ENUM(ECountryCode, NONE, RU, PH, KR, MY, BR, JP, TH, AR, MX, CO, ID, VN, ZH, IN, EN, TR)

std::string_view CountryCodeName(ECountryCode code);

// One text key with its texts per language.
struct OvLanguagesData {
  std::string key, chinese, english, turkish, russian, filipino, korean, malay, portuguese, japanese, thai,
      spanish, indonesian, vietnamese, india;
  // The field read for a code: english for EN, NONE and codes without their own column.
  const std::string& ColumnText(ECountryCode code) const;
  BG_RECORD(OvLanguagesData, key, chinese, english, turkish, russian, filipino, korean, malay, portuguese,
            japanese, thai, spanish, indonesian, vietnamese, india)
};

struct OvCountryData {
  std::string countrycode, country, languagestips, languages;
  BG_RECORD(OvCountryData, countrycode, country, languagestips, languages)
};

struct t_country_currencyData {
  std::int32_t id = 0;
  std::string country;
  std::int32_t global_exchange_rate_id = 0;
  std::string country_name, currency, symbol;
  std::int32_t exchange_rate = 0;
  std::string withdraw_type, ctime, utime;
  BG_RECORD(t_country_currencyData, id, country, global_exchange_rate_id, country_name, currency, symbol,
            exchange_rate, withdraw_type, ctime, utime)
};

// The table assets: sheet names (the none marker until set) and rows.
struct OvLanguages {
  std::string SheetName{kNoneMarker};
  std::string WorksheetName{kNoneMarker};
  std::vector<OvLanguagesData> dataArray;
  BG_RECORD(OvLanguages, SheetName, WorksheetName, dataArray)
};
struct OvCountry {
  std::string SheetName{kNoneMarker};
  std::string WorksheetName{kNoneMarker};
  std::vector<OvCountryData> dataArray;
  BG_RECORD(OvCountry, SheetName, WorksheetName, dataArray)
};
struct t_country_currency {
  std::string SheetName{kNoneMarker};
  std::string WorksheetName{kNoneMarker};
  std::vector<t_country_currencyData> dataArray;
  BG_RECORD(t_country_currency, SheetName, WorksheetName, dataArray)
};

class LanguageManager {
 public:
  static constexpr std::string_view kSettingsKey = "LanguageManager.CountryCode";
  static constexpr std::string_view kLanguagesResource = "locale/OvLanguages";
  static constexpr std::string_view kCountryResource = "locale/OvCountry";
  // The Thai font by name (resource path or font family), and the family of the default font.
  static constexpr std::string_view kThaiFontName = "Loma";
  static constexpr std::string_view kDefaultFontName = "DejaVu Sans";
  static constexpr std::string_view kInitialCodeName = "EN";
  static constexpr std::string_view kDefaultLanguages = "English";
  static constexpr std::string_view kMalayTag = "ms";
  static constexpr std::string_view kIndiaTag = "hi";
  static constexpr std::string_view kPhilippinesTag = "PH";

  static LanguageManager& Ins();

  // Empty when no table is loaded or the key is missing; an empty field stays empty.
  std::string GetTextByKey(std::string_view key) const;
  void ChangeLanguages(ECountryCode index);
  void ChangeLanguages(platform::SystemLanguage language, bool isSave);
  ECountryCode GetCountryCode() const { return current_; }
  const std::string& CountryCodeName() const { return codeName_; }
  bool IsThai() const { return current_ == ECountryCode::TH; }
  const std::shared_ptr<platform::Font>& ThaiFont() const { return thaiFont_; }
  const std::shared_ptr<platform::Font>& DefaultFont() const { return defaultFont_; }
  // Taken only while the manager holds none.
  void SetDefaultFont(std::shared_ptr<platform::Font> font);
  std::string GetCountryLanguages() const;
  bool Loaded() const { return loaded_; }

  const std::optional<OvLanguages>& Languages() const { return languages_; }
  void SetLanguages(std::optional<OvLanguages> table);
  const std::optional<OvCountry>& Countries() const { return countries_; }
  void SetCountries(std::optional<OvCountry> table) { countries_ = std::move(table); }

  // Drops the manager; the next Ins makes it again (tests).
  static void Reset();

  LanguageManager();

 private:
  void LoadTables();
  void ApplyDeviceLanguage(const std::string& reply);
  void FillKeys();

  bool loaded_ = false;
  std::string codeName_{kInitialCodeName};
  std::string defaultLanguages_{kDefaultLanguages};
  ECountryCode current_ = ECountryCode::NONE;
  std::shared_ptr<platform::Font> thaiFont_;
  std::shared_ptr<platform::Font> defaultFont_;
  std::optional<OvLanguages> languages_;
  std::unordered_map<std::string, OvLanguagesData> keys_;
  std::optional<OvCountry> countries_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Shows the manager's text of `LanguageKey` when it starts.
class LanguageText : public platform::Component {
 public:
  static void Bind(platform::Binding<LanguageText>& b);

  std::string LanguageKey;
  void Start() override;

 private:
  platform::Ref<platform::Text> text_;
};

// As LanguageText, and under Thai it switches the text to the Thai font.
class LocationController : public platform::Component {
 public:
  static void Bind(platform::Binding<LocationController>& b);

  std::string id;
  platform::Ref<platform::Text> text;
  void Start() override;
};

}  // namespace frame
