/*
 * Holds the country code of the reward side and serves texts from the column that belongs to it.
 * The first Ins call makes the manager, takes the stored code or maps the system language, and
 * then loads the tables. System languages without a case of their own are settled by the device's
 * answer, which arrives through a callback. The two components read their text once, when they
 * start, and do not follow a later change.
 */
#include "frame/locale/language_manager.h"

#include <array>
#include <cctype>

#include "frame/locale/platform_util.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/resources.h"
#include "platform/data/settings.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/render/font.h"
#include "platform/text/ascii.h"
#include "platform/ui/graphic.h"

namespace frame {

namespace {

// The chosen language's country code.
platform::Stored<int> storedCode{std::string(LanguageManager::kSettingsKey), 0};

std::unique_ptr<LanguageManager>& Slot() {
  static auto* slot = new std::unique_ptr<LanguageManager>();
  static platform::ResetOnUse reset;
  reset.Use([] { LanguageManager::Reset(); });
  return *slot;
}

}  // namespace

// The position in the array is the enum value, so a new code needs its name at the same index. A
// value outside the range, such as a stored 99 or a negative number (huge once cast), gives
// "NONE".
std::string_view CountryCodeName(ECountryCode code) {
  static constexpr std::array<std::string_view, 17> kNames = {
      "NONE", "RU", "PH", "KR", "MY", "BR", "JP", "TH", "AR", "MX", "CO", "ID", "VN", "ZH", "IN", "EN", "TR"};
  const auto i = static_cast<std::size_t>(code);
  return i < kNames.size() ? kNames[i] : std::string_view("NONE");
}

// The reference points into this row and lives no longer than the row does.
const std::string& OvLanguagesData::ColumnText(ECountryCode code) const {
  switch (code) {
    case ECountryCode::ZH:
      return chinese;
    case ECountryCode::TR:
      return turkish;
    case ECountryCode::RU:
      return russian;
    case ECountryCode::PH:
      return filipino;
    case ECountryCode::KR:
      return korean;
    case ECountryCode::MY:
      return malay;
    case ECountryCode::BR:
      return portuguese;
    case ECountryCode::JP:
      return japanese;
    case ECountryCode::TH:
      return thai;
    // These three codes share the Spanish column.
    case ECountryCode::AR:
    case ECountryCode::MX:
    case ECountryCode::CO:
      return spanish;
    case ECountryCode::ID:
      return indonesian;
    case ECountryCode::VN:
      return vietnamese;
    case ECountryCode::IN:
      return india;
    default:
      return english;
  }
}

LanguageManager& LanguageManager::Ins() {
  auto& slot = Slot();
  if (!slot) {
    slot = std::make_unique<LanguageManager>();
    // The stored code, else the system language; done after the slot is set so that a device
    // answer can find the manager.
    if (storedCode.Exists()) {
      slot->current_ = static_cast<ECountryCode>(storedCode.Get());
      slot->codeName_ = frame::CountryCodeName(slot->current_);
    } else {
      // Not stored, so the next start without a stored code follows the system language again.
      slot->ChangeLanguages(platform::DeviceLocale::Language(), false);
    }
    slot->LoadTables();
  }
  return *slot;
}

LanguageManager::LanguageManager()
    : thaiFont_(platform::Font::Load(std::string(kThaiFontName))),
      defaultFont_(platform::Font::Load(std::string(kDefaultFontName))) {}

// Ends the lifetime of references obtained from Ins. It also releases the manager's alive flag, so
// a device answer still under way is dropped.
void LanguageManager::Reset() {
  Slot().reset();
}

// A missing key gives an empty text, not the key itself as Localization::t does.
std::string LanguageManager::GetTextByKey(std::string_view key) const {
  if (!loaded_) return {};
  auto it = keys_.find(std::string(key));
  return it == keys_.end() ? std::string() : it->second.ColumnText(current_);
}

void LanguageManager::ChangeLanguages(ECountryCode index) {
  current_ = index;
  codeName_ = frame::CountryCodeName(index);
  // From now on the stored code wins over the system language whenever the manager is made.
  storedCode.Set(static_cast<int>(index));
  platform::Log::Info("LanguageManager: language " + codeName_);
}

void LanguageManager::ChangeLanguages(platform::SystemLanguage language, bool isSave) {
  using L = platform::SystemLanguage;
  switch (language) {
    case L::Chinese:
    case L::ChineseSimplified:
    case L::ChineseTraditional:
      current_ = ECountryCode::ZH;
      break;
    case L::Indonesian:
      current_ = ECountryCode::ID;
      break;
    case L::Japanese:
      current_ = ECountryCode::JP;
      break;
    case L::Korean:
      current_ = ECountryCode::KR;
      break;
    case L::Portuguese:
      current_ = ECountryCode::BR;
      break;
    case L::Russian:
      current_ = ECountryCode::RU;
      break;
    case L::Spanish:
      // One code has to stand for the language here; AR, MX and CO all read the same column.
      current_ = ECountryCode::AR;
      break;
    case L::Thai:
      current_ = ECountryCode::TH;
      break;
    case L::Turkish:
      current_ = ECountryCode::TR;
      break;
    case L::Vietnamese:
      current_ = ECountryCode::VN;
      break;
    default: {
      // The answer may come after the manager is gone. The flag is owned by the manager alone, so
      // a failed lock means that this must not be touched.
      std::weak_ptr<bool> alive = alive_;
      PlatformUtil::GetInstance().GetLanguagesAndCountry([this, alive](const std::string& reply) {
        if (alive.lock()) ApplyDeviceLanguage(reply);
      });
      break;
    }
  }
  codeName_ = frame::CountryCodeName(current_);
  if (isSave) storedCode.Set(static_cast<int>(current_));
}

// The first part is tested before the last. Parts "ms" and "MY" give MY, "fil" and "PH" give PH;
// "en" and "US" match nothing and give NONE, which reads the English column.
void LanguageManager::ApplyDeviceLanguage(const std::string& reply) {
  platform::Log::Info("LanguageManager: device language " + reply);
  const std::vector<std::string> parts = SplitDash(reply);
  if (parts.front() == kMalayTag) {
    current_ = ECountryCode::MY;
  } else if (parts.front() == kIndiaTag) {
    current_ = ECountryCode::IN;
  } else if (parts.back() == kPhilippinesTag) {
    current_ = ECountryCode::PH;
  } else {
    current_ = ECountryCode::NONE;
  }
}

void LanguageManager::SetDefaultFont(std::shared_ptr<platform::Font> font) {
  if (!defaultFont_) defaultFont_ = std::move(font);
}

// Searches the country rows by code name, the first match winning; without a table or a match the
// answer is the default "English".
std::string LanguageManager::GetCountryLanguages() const {
  if (countries_) {
    for (const OvCountryData& row : countries_->dataArray) {
      if (row.countrycode == codeName_) return row.languages;
    }
  }
  return defaultLanguages_;
}

// The key map holds copies of the rows, so it has to be rebuilt with each new table; passing no
// table empties it.
void LanguageManager::SetLanguages(std::optional<OvLanguages> table) {
  languages_ = std::move(table);
  FillKeys();
}

void LanguageManager::LoadTables() {
  if (loaded_) return;
  countries_ = platform::Resources::LoadTable<OvCountry>(kCountryResource);
  languages_ = platform::Resources::LoadTable<OvLanguages>(kLanguagesResource);
  // One of the two tables is enough to count as loaded. With neither, the flag stays false and
  // GetTextByKey answers with empty texts.
  if (!countries_ && !languages_) return;
  loaded_ = true;
  FillKeys();
}

void LanguageManager::FillKeys() {
  keys_.clear();
  if (!languages_) return;
  // emplace keeps the first row of a repeated key, unlike the language sheet, where the later row
  // wins. Keys are taken as written, without lower-casing.
  for (const OvLanguagesData& row : languages_->dataArray) keys_.emplace(row.key, row);
}

void LanguageText::Start() {
  text_ = GetComponent<platform::Text>();
  // An unknown key blanks the text, since the lookup then gives an empty string.
  if (platform::Text* t = text_.Get()) t->SetText(LanguageManager::Ins().GetTextByKey(LanguageKey));
}

void LocationController::Start() {
  // A text assigned beforehand is kept; otherwise the one on the same object is used.
  if (!text) text = GetComponent<platform::Text>();
  platform::Text* t = text.Get();
  if (!t) return;
  LanguageManager& manager = LanguageManager::Ins();
  // Must come before the switch to the Thai font, or a manager without a default font would take
  // the Thai one as its default.
  manager.SetDefaultFont(t->font());
  if (manager.IsThai()) t->SetFont(manager.ThaiFont());
  // A blank id leaves the text as it was set up; only the font may change.
  if (!platform::text::IsBlank(id)) t->SetText(manager.GetTextByKey(id));
}

void LanguageText::Bind(platform::Binding<LanguageText>& b) {
  b.Field("LanguageKey", &LanguageText::LanguageKey);
}
BG_REGISTER_COMPONENT(LanguageText);

void LocationController::Bind(platform::Binding<LocationController>& b) {
  b.Field("id", &LocationController::id).Field("text", &LocationController::text);
}
BG_REGISTER_COMPONENT(LocationController);

}  // namespace frame
