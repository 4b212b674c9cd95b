/*
 * Tests how the language manager picks a country code, stores it and reads texts for it from JSON
 * tables, and how two components put those texts on labels. The manager is a singleton built by
 * the first Ins() call, so a test prepares files, stored code, system language and device reply
 * first and calls Reset to start over. The code comes from the store, else from the system
 * language, else from an answer the device gives later. The last test leaves the fixtures and
 * reads the tables in the source folder.
 */
#include "frame/locale/language_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "locale_support.h"
#include "platform/render/font.h"
#include "platform/ui/graphic.h"

namespace {

using frame::ECountryCode;
using frame::LanguageManager;
using platform::GameObject;

// The row has an empty Thai text and no Russian field at all, so tests can tell the two apart from
// a normal text.
constexpr const char* kLanguages = R"({"SheetName": "rewards", "dataArray": [
  {"key": "title", "english": "Cash", "spanish": "Efectivo", "thai": "", "malay": "Tunai",
   "chinese": "现金", "korean": "현금", "india": "नकद", "turkish": "Nakit"}]})";
// Only Brazil has a row, and the sheet name is left out, so other codes fall back to the default
// languages and the name reads as the none marker.
constexpr const char* kCountries = R"({"dataArray": [
  {"countrycode": "BR", "country": "Brazil", "languages": "Portuguese"}]})";

class LanguageManagerTest : public localetest::LocaleTest {
 protected:
  LanguageManagerTest() {
    // Written in the constructor, so the tables are in place before a test body can build the
    // manager.
    dir.Write("assets/locale/OvLanguages.json", kLanguages);
    dir.Write("assets/locale/OvCountry.json", kCountries);
  }
  // Gives -1 when nothing is stored, since 0 is a real value (NONE).
  int Stored() const { return store->GetInt(LanguageManager::kSettingsKey, -1); }
};

// Settings keep the code as its number, so moving an entry of the enum would turn a player's
// stored choice into another country. JSON uses the name instead.
TEST_F(LanguageManagerTest, ECountryCodeValuesAreTheStoredOnes) {
  const std::pair<ECountryCode, int> values[] = {
      {ECountryCode::NONE, 0}, {ECountryCode::RU, 1},  {ECountryCode::PH, 2},  {ECountryCode::KR, 3},
      {ECountryCode::MY, 4},   {ECountryCode::BR, 5},  {ECountryCode::JP, 6},  {ECountryCode::TH, 7},
      {ECountryCode::AR, 8},   {ECountryCode::MX, 9},  {ECountryCode::CO, 10}, {ECountryCode::ID, 11},
      {ECountryCode::VN, 12},  {ECountryCode::ZH, 13}, {ECountryCode::IN, 14}, {ECountryCode::EN, 15},
      {ECountryCode::TR, 16}};
  for (auto [code, value] : values) {
    EXPECT_EQ(static_cast<int>(code), value);
    EXPECT_EQ(platform::json::Write(code), "\"" + std::string(frame::CountryCodeName(code)) + "\"");
  }
}

TEST_F(LanguageManagerTest, StartsFromTheStoreElseTheSystemLanguageWithoutStoring) {
  struct Case {
    const char* locale;
    int stored;  // -1: nothing stored
    ECountryCode expected;
  } cases[] = {
      {"es_ES", static_cast<int>(ECountryCode::TH), ECountryCode::TH},
      {"es_ES", -1, ECountryCode::AR},
      {"zh_TW", -1, ECountryCode::ZH},
      {"pt_BR", -1, ECountryCode::BR},
      {"tr_TR", -1, ECountryCode::TR},
      {"ko_KR", -1, ECountryCode::KR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // The order matters: the old manager goes first, then store and system language are set up,
    // and only then does Ins() build a new one that reads them.
    LanguageManager::Reset();
    store->DeleteAll();
    platform::DeviceLocale::SetOverride(c.locale);
    if (c.stored >= 0) store->SetInt(LanguageManager::kSettingsKey, c.stored);
    LanguageManager& m = LanguageManager::Ins();
    EXPECT_EQ(m.GetCountryCode(), c.expected);
    EXPECT_EQ(m.CountryCodeName(), frame::CountryCodeName(c.expected));
    // Still -1 where nothing was stored: a code derived from the system language is used but not
    // written, so a later start works it out again.
    EXPECT_EQ(Stored(), c.stored);
  }
  // In these cases the store or the system language was enough, so the device was not consulted.
  EXPECT_EQ(device->asked, 0);
}

TEST_F(LanguageManagerTest, OtherSystemLanguagesAskTheDevice) {
  struct Case {
    std::optional<std::string> reply;
    ECountryCode expected;
  } cases[] = {
      {"ms-MY", ECountryCode::MY},        {"ms-PH", ECountryCode::MY},   {"hi-IN", ECountryCode::IN},
      {"en-PH", ECountryCode::PH},        {"en-US", ECountryCode::NONE}, {"", ECountryCode::NONE},
      {std::nullopt, ECountryCode::NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.value_or("never"));
    LanguageManager::Reset();
    store->DeleteAll();
    // Questions left open by the previous manager are dropped, so a late answer cannot mix with
    // this case.
    device->pending.clear();
    device->reply = c.reply;
    LanguageManager& m = LanguageManager::Ins();
    // The answer arrives during a step, so code that reads the country right after Ins() sees NONE
    // first.
    EXPECT_EQ(m.GetCountryCode(), ECountryCode::NONE);  // until the answer comes
    Step();
    EXPECT_EQ(m.GetCountryCode(), c.expected);
    // The answer neither stores the code nor renames it.
    EXPECT_EQ(m.CountryCodeName(), "NONE");
    EXPECT_EQ(Stored(), -1);
  }
}

TEST_F(LanguageManagerTest, GetTextByKeyReadsTheCodesColumn) {
  LanguageManager& m = LanguageManager::Ins();
  struct Case {
    ECountryCode code;
    const char* key;
    const char* expected;
  } cases[] = {
      {ECountryCode::MX, "title", "Efectivo"}, {ECountryCode::CO, "title", "Efectivo"},
      {ECountryCode::AR, "title", "Efectivo"}, {ECountryCode::EN, "title", "Cash"},
      {ECountryCode::NONE, "title", "Cash"},   {ECountryCode::MY, "title", "Tunai"},
      {ECountryCode::KR, "title", "현금"},     {ECountryCode::IN, "title", "नकद"},
      {ECountryCode::TH, "title", ""},  // an empty field, no fallback
      {ECountryCode::RU, "title", ""},  // the field was never written
      {ECountryCode::EN, "absent", ""},
  };
  for (const Case& c : cases) {
    m.ChangeLanguages(c.code);
    EXPECT_EQ(m.GetTextByKey(c.key), c.expected) << frame::CountryCodeName(c.code);
    // Unlike a detected code, one set through ChangeLanguages is stored at once.
    EXPECT_EQ(Stored(), static_cast<int>(c.code));
  }
  // The last case left the code at EN, which has no row in the country table.
  EXPECT_EQ(m.GetCountryLanguages(), LanguageManager::kDefaultLanguages);
  m.ChangeLanguages(ECountryCode::BR);
  EXPECT_EQ(m.GetCountryLanguages(), "Portuguese");
  EXPECT_EQ(m.Languages()->SheetName, "rewards");
  EXPECT_EQ(m.Countries()->SheetName, frame::kNoneMarker);
}

TEST_F(LanguageManagerTest, MissingTablesGiveEmptyTexts) {
  struct Case {
    // The country table alone still counts as loaded; only with both tables gone is Loaded()
    // false. In either case a text lookup gives an empty string instead of failing.
    bool languages, countries, loaded;
  } cases[] = {{false, true, true}, {false, false, false}};  // files go one by one
  for (const Case& c : cases) {
    LanguageManager::Reset();
    // Resetting the manager is not enough: tables kept by the resource cache would hide that the
    // files are gone.
    platform::Resources::ClearCache();
    std::filesystem::remove(dir.path() / "assets/locale/OvLanguages.json");
    // Files removed for one case stay away for the next, so the cases have to go from fewer
    // missing files to more.
    if (!c.countries) std::filesystem::remove(dir.path() / "assets/locale/OvCountry.json");
    LanguageManager& m = LanguageManager::Ins();
    EXPECT_EQ(m.Loaded(), c.loaded);
    m.ChangeLanguages(ECountryCode::EN);
    EXPECT_EQ(m.GetTextByKey("title"), "");
  }
}

// A font of its own, to tell which font a text ends up with.
class MarkerFont : public platform::Font {
 public:
  const std::string& name() const override { return name_; }
  bool HasGlyph(char32_t) const override { return true; }
  std::string File() const override { return {}; }
  std::string FileFor(char32_t) const override { return {}; }

 private:
  std::string name_ = "marker";
};

TEST_F(LanguageManagerTest, LocationControllerUsesTheThaiFontUnderThai) {
  auto marker = std::make_shared<MarkerFont>();
  auto make = [&](const char* id) {
    GameObject* go = GameObject::Create("label", nullptr, true);
    auto* text = go->AddComponent<platform::Text>();
    text->SetFont(marker);
    text->SetText("before");
    // The id is set after the component is added, which works because the label is filled during
    // the following step.
    go->AddComponent<frame::LocationController>()->id = id;
    return text;
  };
  LanguageManager& m = LanguageManager::Ins();
  const auto ownDefault = m.DefaultFont();
  ASSERT_TRUE(ownDefault);
  m.ChangeLanguages(ECountryCode::EN);
  auto* english = make("title");
  Step();
  // The first label already took its text under English. Switching now shows that it is not
  // redone: after the next step it still has "Cash" and its own font.
  m.ChangeLanguages(ECountryCode::TH);
  EXPECT_TRUE(m.IsThai());
  auto* blank = make("  ");
  auto* thai = make("title");
  Step();
  EXPECT_EQ(english->font(), marker);
  EXPECT_EQ(english->text(), "Cash");
  // A blank id means there is no text to look up, so the label keeps "before", but under Thai it
  // gets the Thai font all the same.
  EXPECT_EQ(blank->font(), m.ThaiFont());
  EXPECT_EQ(blank->text(), "before");
  EXPECT_EQ(thai->font(), m.ThaiFont());
  // The key exists with an empty Thai text, and that empty text replaces "before".
  EXPECT_EQ(thai->text(), "");
  // The manager made its default font itself: an offered one is not taken.
  EXPECT_EQ(m.DefaultFont(), ownDefault);
  m.SetDefaultFont(marker);
  EXPECT_EQ(m.DefaultFont(), ownDefault);
}

TEST_F(LanguageManagerTest, LanguageTextShowsTheKeysText) {
  LanguageManager::Ins().ChangeLanguages(ECountryCode::ZH);
  GameObject* go = GameObject::Create("label", nullptr, true);
  auto* text = go->AddComponent<platform::Text>();
  go->AddComponent<frame::LanguageText>()->LanguageKey = "title";
  Step();
  EXPECT_EQ(text->text(), "现金");
}

}  // namespace

namespace {

// The tables the app ships: every country code has its country row, and every country of the
// currency table is one code and one symbol.
TEST(ShippedLocaleTables, CoverEveryCountryCode) {
  // The environment must name the source folder; without it the test fails here instead of reading
  // from a wrong place.
  const char* source = std::getenv("BG_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  platform::Files::SetAssetsPath(std::filesystem::path(source) / "assets");
  // Tables cached from a test's temporary folder must not stand in for the shipped ones, and the
  // call at the end keeps the shipped ones from later tests.
  platform::Resources::ClearCache();
  auto countries = platform::Resources::LoadTable<frame::OvCountry>(frame::LanguageManager::kCountryResource);
  ASSERT_TRUE(countries);
  std::set<std::string> codes;
  for (const auto& row : countries->dataArray) {
    EXPECT_FALSE(row.languages.empty()) << row.countrycode;
    codes.insert(row.countrycode);
  }
  // Starts at 1 because 0 is NONE, which needs no country row. 16 is TR, the highest code, so a
  // new code means raising this bound.
  for (int i = 1; i <= 16; ++i)
    EXPECT_EQ(codes.count(std::string(frame::CountryCodeName(static_cast<frame::ECountryCode>(i)))), 1u) << i;

  auto currencies = platform::Resources::LoadTable<frame::t_country_currency>("locale/t_country_currency");
  ASSERT_TRUE(currencies);
  std::set<std::string> countriesWithCurrency;
  for (const auto& row : currencies->dataArray) {
    EXPECT_EQ(row.country.size(), 2u);
    EXPECT_FALSE(row.symbol.empty()) << row.country;
    EXPECT_GE(row.exchange_rate, 1) << row.country;
    // insert reports false for a country already in the set, so a second row for the same country
    // fails here.
    EXPECT_TRUE(countriesWithCurrency.insert(row.country).second) << row.country;
  }
  EXPECT_EQ(countriesWithCurrency.count("MY"), 1u);  // the desktop profile's country
  platform::Resources::ClearCache();
}

}  // namespace
