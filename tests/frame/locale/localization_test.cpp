/*
 * Checks how the text of a CSV sheet travels through LangSheetReader into the tables of
 * Localization, and from there to looked-up strings, registered texts and UI components. The game
 * side keeps its language as a string code and the reward side keeps a country code in
 * LanguageManager; the tests watch how a change of the first moves the second, and what each
 * leaves in the settings store. The reader, both language classes and the resource cache hold
 * static state, so a test that goes through several sheets or starting states resets them before
 * each pass. Most tests use the small fixture sheet, while one reads the real asset folder.
 */
#include "frame/locale/localization.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "locale_support.h"
#include "platform/render/render.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_templates.h"

namespace {

using frame::ECountryCode;
using frame::kNoneMarker;
using frame::langs;
using frame::LangSheetReader;
using frame::LanguageManager;
using frame::Localization;
using platform::GameObject;
using platform::LogType;

class LocalizationTest : public localetest::LocaleTest {
 protected:
  // The base constructor has already pointed the assets path at the temporary folder, so the sheet
  // lands where the reader looks for it. A test that needs another sheet overwrites this one
  // before it reads.
  LocalizationTest() { WriteSheet(); }

  // The reward side's code as it was stored, or -1.
  int StoredCountry() const { return store->GetInt(LanguageManager::kSettingsKey, -1); }
};

// Adds nothing to its base; it gives the tests of the reader a suite name of their own.
class LangSheetReaderTest : public LocalizationTest {};

TEST_F(LangSheetReaderTest, FindsHeaderExtraColumnAndDisplayNames) {
  // ReadDict returns the table and also fills HeaderRow and DisplayNameRow, so it has to run
  // before either is asked for. The ASSERTs below stop the test before an empty row is
  // dereferenced.
  auto dict = LangSheetReader::ReadDict(LangSheetReader::kSheetResource);
  ASSERT_TRUE(LangSheetReader::HeaderRow());
  const auto& header = *LangSheetReader::HeaderRow();
  // Lower-cased, the preamble line skipped.
  EXPECT_EQ(header[0], "key");
  EXPECT_EQ(header[1], "note");
  EXPECT_EQ(header[2], "english");
  // The column that only the game side knows is read like the others; its header is ZH_TW in the
  // sheet.
  EXPECT_EQ(header[13], "zh_tw");
  ASSERT_TRUE(LangSheetReader::DisplayNameRow());
  EXPECT_EQ((*LangSheetReader::DisplayNameRow())[3], "中文");
  // The key and the note come first, so languages begin at column 2. Language positions elsewhere
  // are counted from here: chinese is column 3, position 1.
  EXPECT_EQ(Localization::FirstLanguageColumn(), 2);

  // Quotes around cells go, a quoted comma stays in its cell, both escapes apply.
  EXPECT_EQ(dict.at("quoted").at("english"), "Hello, world");
  EXPECT_EQ(dict.at("quoted").at("chinese"), "你好");  // every leading and trailing quote
  EXPECT_EQ(dict.at("lines").at("english"), "one\ntwo");
  EXPECT_EQ(dict.at("quoted").at("zh_tw"), "");   // a trailing empty cell is an empty text
  // Absent and empty are different results: this row has only three cells, so the map holds no
  // entry at all for the later columns.
  EXPECT_FALSE(dict.at("dup").count("chinese"));  // a short row lacks the later columns
  EXPECT_FALSE(dict.count(""));                   // the blank line after the last row
  EXPECT_EQ(dict.at("untranslated").at("chinese"), kNoneMarker);
  // Keys are lower-cased; the header and display-name rows are rows too.
  EXPECT_TRUE(dict.count("key"));
  EXPECT_TRUE(dict.count("language_name"));
}

TEST_F(LangSheetReaderTest, DuplicateKeyLogsOneErrorAndTheLaterRowWins) {
  // The sheet spells the two keys "dup" and "Dup"; they collide only because keys are lower-cased
  // while reading.
  auto dict = LangSheetReader::ReadDict(LangSheetReader::kSheetResource);
  EXPECT_EQ(dict.at("dup").at("english"), "new");
  EXPECT_EQ(logs.Count(LogType::Error, "dup"), 1u);
}

TEST(LangSheetSplit, CellsEndAtCommasOutsideQuotesAndLinesAtLineBreaks) {
  using Cells = std::vector<std::string>;
  // The cases fit one rule: a comma splits when an even number of quotes follows it. In a,"b,c the
  // first comma has one quote after it and stays, the second has none and splits, which gives a,"b
  // and c. Quotes are still in the cells here, since removing them is the work of Clean.
  const std::pair<const char*, Cells> cells[] = {
      {"a,b", {"a", "b"}},
      {"", {""}},
      {",,", {"", "", ""}},
      {R"("x,y",z)", {R"("x,y")", "z"}},
      {R"("""q""",)", {R"("""q""")", ""}},
      {R"(a,"b,c)", {R"(a,"b)", "c"}},  // an odd quote keeps the commas before it
      {"a\r,b", {"a\r", "b"}},
  };
  for (const auto& [line, expected] : cells) EXPECT_EQ(LangSheetReader::SplitCells(line), expected) << line;
  // A break is "\n" with at most one "\r" before it. In "a\r\r\n\r\n" the second "\r" goes with
  // its "\n" and the first stays in the text; the text after the last break counts as a line even
  // when it is empty.
  const std::pair<const char*, Cells> lines[] = {
      {"a\r\nb\nc", {"a", "b", "c"}},
      {"a\n", {"a", ""}},
      {"a\r", {"a\r"}},
      {"a\r\r\n\r\n", {"a\r", "", ""}},
  };
  for (const auto& [text, expected] : lines) EXPECT_EQ(LangSheetReader::SplitLines(text), expected) << text;
}

// Each escape is replaced once, left to right; what a replacement writes is not read again.
TEST(LangSheetSplit, CleanReplacesEveryEscapeOnce) {
  // Two cases show where the scan goes on. "#N/#N/A" fails to match at the first "#" but must
  // still find the marker that starts at the second one. The raw text of two backslashes and an n
  // keeps its first backslash, and the second one together with the n becomes the line break.
  const std::pair<const char*, const char*> cases[] = {
      {"#N/A", "__none__"},
      {"\"#N/A#N/A\"", "__none____none__"},
      {"a#N/Ab", "a__none__b"},
      {"#N/#N/A", "#N/__none__"},
      {R"(one\ntwo\n)", "one\ntwo\n"},
      {R"(\\n)", "\\\n"},
      {R"(\n#N/A\n)", "\n__none__\n"},
      {"plain", "plain"},
      {"\"\"", ""},
  };
  for (const auto& [cell, expected] : cases) EXPECT_EQ(LangSheetReader::Clean(cell), expected) << cell;

  // A long cell of escapes: every one replaced, in order.
  std::string cell;
  std::string expected;
  // Odd steps add the missing-text marker and even steps the line-break escape, each followed by
  // its index: the cell starts \n0#N/A1\n2. The index makes a skipped or swapped replacement show
  // up in the comparison.
  for (int i = 0; i < 20000; ++i) {
    cell += (i % 2 ? "#N/A" : R"(\n)") + std::to_string(i);
    expected += (i % 2 ? "__none__" : "\n") + std::to_string(i);
  }
  EXPECT_EQ(LangSheetReader::Clean(cell), expected);
}

// Sizes that a per-cell regular expression recursed on.
TEST_F(LangSheetReaderTest, LongCellsAndLinesOfCommasRead) {
  std::string longCell;
  // Each word brings a comma and a space, so the cell holds thousands of commas that must not
  // split it, and it ends in a space that has to survive the reading.
  for (int i = 0; longCell.size() < 40 * 1024; ++i) longCell += "word " + std::to_string(i) + ", ";
  // The header is the first line here, so the reader must also manage without a preamble line
  // before it.
  std::string sheet = "key,note,english,chinese\n";
  sheet += "long,,\"" + longCell + "\",short\n";
  // The row is far wider than the four-column header; the cells beyond the header must not disturb
  // the rows that follow.
  sheet += "commas" + std::string(6000, ',') + "\n";
  sheet += "after,,fine\n";
  // The sheet is read under the same resource name as before, so a cached text would hide the new
  // file.
  platform::Resources::ClearCache();
  WriteSheet(sheet);
  auto dict = LangSheetReader::ReadDict(LangSheetReader::kSheetResource);
  EXPECT_EQ(dict.at("long").at("english"), longCell);
  EXPECT_EQ(dict.at("long").at("chinese"), "short");
  EXPECT_EQ(dict.at("commas").at("english"), "");
  EXPECT_EQ(dict.at("after").at("english"), "fine");
  // N commas separate N + 1 cells, also when each of them is empty: 6000 commas give 6001.
  EXPECT_EQ(LangSheetReader::SplitCells(std::string(6000, ',')).size(), 6001u);
}

TEST_F(LangSheetReaderTest, MissingOrHeaderlessSheetLeavesTheTableEmpty) {
  for (const char* sheet : {"", "no header here\nnor here\n"}) {
    SCOPED_TRACE(sheet);
    // Both the loaded table and the cached resource have to go before each sheet, or the second
    // pass would test the first one again. With no table, a lookup gives back its key and the
    // position is 0.
    Localization::Reset();
    platform::Resources::ClearCache();
    WriteSheet(sheet);
    EXPECT_EQ(Localization::t("greet"), "greet");
    EXPECT_EQ(Localization::getLanguageIdx(), 0);
  }
}

TEST_F(LocalizationTest, LocalizationTextFallsBackToDefaultColumnThenKey) {
  // Has to be stored before the first lookup, because that is when the language is chosen.
  store->SetString(Localization::kSettingsKey, "chinese");
  struct Case {
    const char* key;
    const char* expected;
  } cases[] = {
      {"greet", "你好"},                 // current column
      {"untranslated", "Only English"},  // marked missing: the default column
      {"dup", "new"},                    // a row too short for the column
      {"absent", "absent"},              // no such key: the key itself
      {"Greet", "Greet"},                // keys are looked up as passed
  };
  for (const Case& c : cases) EXPECT_EQ(Localization::t(c.key), c.expected) << c.key;
  EXPECT_EQ(Localization::getLanguage(), "chinese");
  // Positions count from the first language column: chinese is column 3, so 3 - 2 = 1.
  EXPECT_EQ(Localization::getLanguageIdx(), 1);
}

TEST_F(LocalizationTest, LocalizationParametersAreFilledLiterally) {
  // With several parameters the numbered placeholders and the %s run side by side. For "triple"
  // the three values fill %1, %2 and %3 by number, and the three %s take the same values again in
  // order.
  struct Case {
    const char* key;
    const char* p1;
    const char* p2;
    const char* p3;
    const char* expected;
  } cases[] = {
      // p1 only: every %1 and every %s.
      {"price", "$1.50", nullptr, nullptr, "Pay $1.50 or $1.50 for $1.50"},
      // p2: the first of each, then %s in turn; "$" texts are not replacement patterns.
      {"pair", "$1.50", "$&", nullptr, "$1.50 then $&; $1.50 and $&"},
      {"pair", "a", "$2", nullptr, "a then $2; a and $2"},
      {"triple", "$0", "$$", "$'", "$0/$$/$' $0|$$|$'"},
      {"absent", "$1", nullptr, nullptr, "absent"},
      {"price", nullptr, nullptr, nullptr, "Pay %1 or %s for %1"},
  };
  for (const Case& c : cases) {
    // kNoneMarker is how a caller says that a parameter is not given, so a null in the table turns
    // into it. The last row passes it three times and gets its text back with the placeholders in
    // place.
    auto p = [](const char* v) { return v ? std::string_view(v) : kNoneMarker; };
    EXPECT_EQ(Localization::t(c.key, p(c.p1), p(c.p2), p(c.p3)), c.expected) << c.key;
  }
  // A text that is itself the missing marker gives way to the key, and the parameter is not used.
  EXPECT_EQ(Localization::fillParams(std::string(kNoneMarker), "key", "a", kNoneMarker, kNoneMarker), "key");
}

TEST_F(LocalizationTest, LocalizationStartingLanguage) {
  // The rows walk down the order of choice: the stored code beats the config value, which beats
  // the system language. The first row sets three different languages and gets the stored one,
  // lower-cased. "ZH-TW" shows that a hyphen is read as the underscore of the column name; that
  // column has no country, so the reward side keeps AR, which it took from es_ES.
  struct Case {
    const char* stored;
    const char* config;
    const char* locale;
    const char* expected;
    ECountryCode reward;
  } cases[] = {
      {"Chinese", "Portuguese", "es_ES", "chinese", ECountryCode::ZH},
      {nullptr, "Portuguese", "es_ES", "portuguese", ECountryCode::BR},
      {nullptr, nullptr, "es_ES", "spanish", ECountryCode::AR},
      {nullptr, nullptr, "ru_RU", "russian", ECountryCode::RU},
      {nullptr, "ZH-TW", "es_ES", "zh_tw",
       ECountryCode::AR},  // game side only: the reward side keeps its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Localization::Reset();
    LanguageManager::Reset();
    // Resetting the classes is not enough: a code stored for one row would win over the config and
    // the system language of the next.
    store->DeleteAll();
    platform::DeviceLocale::SetOverride(c.locale);
    if (c.stored) store->SetString(Localization::kSettingsKey, c.stored);
    Localization::initLocale(c.config ? std::string_view(c.config) : kNoneMarker);
    EXPECT_EQ(Localization::CurrentCode(), c.expected);
    EXPECT_EQ(LanguageManager::Ins().GetCountryCode(), c.reward);
    // Starting does not store the game side's code.
    EXPECT_EQ(store->GetString(Localization::kSettingsKey, "-"), c.stored ? c.stored : "-");
  }
  // Known codes and system languages are settled locally, so none of the rows put a question to
  // the device.
  EXPECT_EQ(device->asked, 0);
}

TEST_F(LocalizationTest, LocalizationUnknownCodeAsksTheDeviceAndStoresTheDefault) {
  struct Case {
    std::optional<std::string> reply;
    const char* expected;
    ECountryCode reward;
  } cases[] = {
      {"ms-PH", "malay", ECountryCode::MY},  // the Malay language first, whatever the country
      {"fil-PH", "filipino", ECountryCode::PH},
      {"en-PH", "filipino", ECountryCode::PH},
      {"PH-en", "english", ECountryCode::EN},  // the country tag counts only last
      {"de-DE", "english", ECountryCode::EN},
      {std::nullopt, kNoneMarker.data(), ECountryCode::RU},  // never answered: nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Localization::Reset();
    LanguageManager::Reset();
    store->DeleteAll();
    // RU is the answer of none of the rows that get a reply, so a reward side that failed to
    // follow the device would be noticed.
    store->SetInt(LanguageManager::kSettingsKey, static_cast<int>(ECountryCode::RU));
    store->SetString(Localization::kSettingsKey, "klingon");
    device->reply = c.reply;
    // A callback still waiting from an earlier row would be called with the reply of this one.
    device->pending.clear();
    EXPECT_EQ(Localization::t("greet"), "Hello");  // the default column while waiting
    Localization::setLanguage("Klingon");
    // The default is stored at once, before the device has had a frame in which to answer.
    EXPECT_EQ(store->GetString(Localization::kSettingsKey), "english");
    EXPECT_EQ(Localization::getLanguage(), "english");
    // One frame runs the Update of the Answerer, which hands the reply to the waiting callbacks.
    Step();
    // Without a reply the code is still the missing marker, although getLanguage already reported
    // english above: the two calls differ while the choice is open.
    EXPECT_EQ(Localization::CurrentCode(), c.expected);
    EXPECT_EQ(LanguageManager::Ins().GetCountryCode(), c.reward);
    EXPECT_EQ(StoredCountry(), static_cast<int>(c.reward));
  }
}

// Counts its calls, so that a component reached twice by one switch is told apart from one reached
// once.
class Counter : public frame::localizeBase {
 public:
  int applied = 0;
  void applyLocalize() override { ++applied; }
};

TEST_F(LocalizationTest, LocalizationSwitchReappliesComponentsAndTextsAndTheRewardSide) {
  Localization::initLocale(kNoneMarker);
  auto* first = GameObject::Create("a")->AddComponent<Counter>();
  auto* gone = GameObject::Create("b")->AddComponent<Counter>();
  auto* last = GameObject::Create("c")->AddComponent<Counter>();
  for (auto* c : {first, gone, last}) Localization::regUpdate(c);
  auto* kept = GameObject::Create("t1", nullptr, true)->AddComponent<platform::Text>();
  auto* dropped = GameObject::Create("t2", nullptr, true)->AddComponent<platform::Text>();
  Localization::regScript(kept, "greet");
  Localization::regScript(kept, "price", "$5");  // replaces its key and parameters
  Localization::regScript(dropped, "greet");
  // A null text has to be accepted without harm to the registrations before it.
  Localization::regScript(nullptr, "greet");
  EXPECT_EQ(kept->text(), "Pay $5 or $5 for $5");
  Localization::unregScript(dropped);
  // The middle one of three registered components goes without an unregister call here; the switch
  // below still has to reach the one after it.
  platform::DestroyImmediate(&gone->gameObject());

  Localization::setLanguage("portuguese");
  EXPECT_EQ(first->applied, 1);
  EXPECT_EQ(last->applied, 1);
  EXPECT_EQ(kept->text(), "Pay $5 or $5 for $5");  // Portuguese has no text: the default column
  // An unregistered text keeps what it showed last.
  EXPECT_EQ(dropped->text(), "Hello");
  EXPECT_EQ(LanguageManager::Ins().GetCountryCode(), ECountryCode::BR);
  EXPECT_EQ(StoredCountry(), static_cast<int>(ECountryCode::BR));
  EXPECT_EQ(store->GetString(Localization::kSettingsKey), "portuguese");

  Localization::regScript(kept, "greet");
  Localization::setLanguage("Zh-Tw");
  EXPECT_EQ(kept->text(), "你好嗎");
  // zh_tw is column 13, so its position is 13 - 2 = 11. No country belongs to it, and the reward
  // side stays at the BR of the switch before.
  EXPECT_EQ(Localization::getLanguageIdx(), 11);
  EXPECT_EQ(LanguageManager::Ins().GetCountryCode(), ECountryCode::BR);

  // Drops the components but not the texts. The counter stands at 2 after portuguese and zh_tw,
  // and the switch to english must leave it there.
  Localization::unregAll();
  Localization::setLanguage("english");
  EXPECT_EQ(first->applied, 2);
  EXPECT_EQ(kept->text(), "Hello");  // texts stay registered
}

TEST_F(LocalizationTest, SetLanguageBeforeTheSheetIsLoadedLoadsItFirst) {
  // A code can be told from an unknown one only with the header at hand; without the load, this
  // choice would end as the default.
  Localization::setLanguage("portuguese");  // nothing has read the sheet yet
  EXPECT_EQ(store->GetString(Localization::kSettingsKey), "portuguese");
  EXPECT_EQ(Localization::getLanguage(), "portuguese");
  Step();  // a device answer must not take the choice back
  EXPECT_EQ(Localization::getLanguage(), "portuguese");
}

TEST_F(LocalizationTest, LocalizationEveryColumnSwitchesTheRewardSideByTheTable) {
  // The lambda loads the sheet first, since there is no header row before that. It returns a copy,
  // which the const reference keeps alive to the end of the test.
  const auto& header = [] {
    Localization::initLocale(kNoneMarker);
    return *LangSheetReader::HeaderRow();
  }();
  // Column 2 belongs to entry 0 of the table, so portuguese in column 5 reads entry 3. The loop
  // stops at 12 because column 13 has no entry.
  for (int column = 2; column <= 12; ++column) {
    Localization::setLanguage(header[static_cast<std::size_t>(column)]);
    EXPECT_EQ(LanguageManager::Ins().GetCountryCode(),
              Localization::kLanguageToCountry[static_cast<std::size_t>(column - 2)])
        << header[static_cast<std::size_t>(column)];
  }
}

TEST_F(LocalizationTest, LocalizeComponentsApplyTheirContent) {
  store->SetString(Localization::kSettingsKey, "chinese");
  GameObject* label = GameObject::Create("label", nullptr, true);
  auto* text = label->AddComponent<platform::Text>();
  label->AddComponent<frame::localize>()->key = "greet";
  EXPECT_EQ(text->text(), "");
  Step();  // applied when it starts
  EXPECT_EQ(text->text(), "你好");
  Localization::setLanguage("english");
  EXPECT_EQ(text->text(), "Hello");

  // A picture per position; past the end of the array, picture 0.
  auto pic = [](const char* n) {
    auto s = std::make_shared<platform::Sprite>();
    s->name = n;
    return s;
  };
  GameObject* flag = GameObject::Create("flag", nullptr, true);
  // The object stays inactive until its picture list is filled. Activation then applies the
  // picture at once, which is why no Step comes before the first check.
  flag->SetActive(false);
  auto* image = flag->AddComponent<platform::Image>();
  // Positions 0, 1 and 2 are english, chinese and indonesian; the null is the entry for
  // indonesian.
  flag->AddComponent<frame::localizeSprite>()->key = {pic("en"), pic("zh"), nullptr};
  flag->SetActive(true);
  EXPECT_EQ(image->sprite()->name, "en");
  Localization::setLanguage("chinese");
  EXPECT_EQ(image->sprite()->name, "zh");
  Localization::setLanguage("indonesian");  // an absent entry leaves the picture
  EXPECT_EQ(image->sprite()->name, "zh");
  Localization::setLanguage("japanese");  // position 10: past the end
  EXPECT_EQ(image->sprite()->name, "en");
}

TEST_F(LocalizationTest, LocalizeCountryImgShowsTheCountryChildOrTheFirst) {
  auto build = [] {
    GameObject* root = GameObject::Create("flags");
    // Activation is what picks the child, so the children and the component have to be in place
    // before it.
    root->SetActive(false);
    for (const char* n : {"US", "BR", "PH"}) GameObject::Create(n, &root->transform());
    root->AddComponent<frame::localizeCountryImg>();
    root->SetActive(true);
    std::string shown;
    for (int i = 0; i < root->transform().childCount(); ++i) {
      const GameObject& c = root->transform().GetChild(i)->gameObject();
      // The names of the visible children are joined, so a second one left on would give "USBR"
      // and fail the comparison.
      if (c.activeSelf()) shown += c.name();
    }
    return shown;
  };
  std::string country = "BR";
  frame::CurrencyProvider provider;
  // The lambda refers to the local variable, so giving it a new value changes what the next build
  // sees without setting the port again.
  provider.getCountryCode = [&country] { return country; };
  frame::ports::Currency.Set([provider] { return provider; });
  EXPECT_EQ(build(), "BR");
  country = "MX";
  EXPECT_EQ(build(), "US");  // no child for the country: the first child
  // Before the reward glue exists: the default country, one warning, no crash.
  frame::ports::Currency.Reset();
  EXPECT_EQ(build(), std::string(frame::localizeCountryImg::kDefaultCountryCode));
  EXPECT_EQ(logs.Count(LogType::Warning, "localizeCountryImg"), 1u);
}

TEST_F(LocalizationTest, LangSelectMapsOptionsToColumnsAcrossAnEmptyDisplayName) {
  store->SetString(Localization::kSettingsKey, "portuguese");
  GameObject* go = GameObject::Create("select", nullptr, true);
  go->SetActive(false);
  auto* dropdown = go->AddComponent<platform::Dropdown>();
  // An option from before must be replaced, not kept in front of the languages.
  dropdown->AddOptions(std::vector<std::string>{"stale"});
  auto* select = go->AddComponent<frame::langSelect>();
  go->SetActive(true);

  std::vector<std::string> names;
  for (const auto& o : dropdown->options()) names.push_back(o.text);
  // Indonesian has no display name and no option.
  EXPECT_EQ(names, (std::vector<std::string>{"English", "中文", "Português", "Русский", "Filipino", "Melayu",
                                             "Español", "ไทย", "Tiếng Việt", "日本語", "繁體中文"}));
  EXPECT_EQ(dropdown->value(), 2);  // Português, the current language
  // The empty name shifts the later options: option 2 is portuguese in column 5. Plain counting
  // would give 2 + 2 = 4, the column of indonesian.
  EXPECT_EQ(select->OptionColumns()[2], 5);

  // Every option applies the language it names.
  const std::vector<std::string> expected = {"english",    "chinese",  "portuguese", "russian",
                                             "filipino",   "malay",    "spanish",    "thai",
                                             "vietnamese", "japanese", "zh_tw"};
  // Goes through the options from last to first, so english is chosen once, at the end; the log
  // line that names it is counted below.
  for (int i = static_cast<int>(expected.size()) - 1; i >= 0; --i) {
    dropdown->SetValue(i);
    EXPECT_EQ(Localization::CurrentCode(), expected[static_cast<std::size_t>(i)]) << names[i];
  }
  EXPECT_EQ(logs.Count(LogType::Log, "English"), 1u);
}

// The shipped sheet: every key has a text in every language, and the columns the reward side maps
// hold the languages it expects.
TEST(LocalizationAssetTest, ShippedSheetCoversEveryLanguage) {
  platform::Log::SetEchoToStderr(false);
  // The environment variable wins over the path built into the test binary.
  const char* source = std::getenv("BG_SOURCE_DIR");
  if (!source) source = BG_SOURCE_DIR;
  platform::Files::SetAssetsPath(std::filesystem::path(source) / "assets");
  // A sheet or table left by a fixture test in the same process would be checked in place of the
  // real one.
  platform::Resources::ClearCache();
  LangSheetReader::Reset();
  auto dict = LangSheetReader::ReadDict(LangSheetReader::kSheetResource);
  ASSERT_TRUE(LangSheetReader::HeaderRow());
  const auto& header = *LangSheetReader::HeaderRow();
  const std::vector<std::string> mapped = {"english", "chinese",    "indonesian", "portuguese",
                                           "russian", "filipino",   "malay",      "spanish",
                                           "thai",    "vietnamese", "japanese"};
  // Key, extra column and eleven mapped languages make 13; the indexing below goes up to
  // header[12].
  ASSERT_GE(header.size(), 13u);
  EXPECT_EQ(header[1], LangSheetReader::kExtraColumn);
  EXPECT_EQ(header[2], Localization::kDefaultCode);
  EXPECT_EQ(header[7], Localization::kFilipinoCode);
  EXPECT_EQ(header[8], Localization::kMalayCode);
  for (std::size_t i = 0; i < mapped.size(); ++i) EXPECT_EQ(header[i + 2], mapped[i]);
  EXPECT_GE(dict.size(), 5u);
  for (const auto& [key, row] : dict) {
    // The header row is in the table too, under its own first cell, and is no text to translate.
    if (key == "key") continue;
    for (std::size_t c = 2; c < header.size(); ++c) {
      auto it = row.find(header[c]);
      // A text can be missing in three ways: no cell because the row is short, an empty cell, or
      // the missing marker.
      EXPECT_TRUE(it != row.end() && !it->second.empty() && it->second != kNoneMarker)
          << key << " " << header[c];
    }
  }
  // There is no fixture here to restore the shared state, so the test puts it back itself for
  // those that follow.
  LangSheetReader::Reset();
  platform::Resources::ClearCache();
  platform::Files::SetAssetsPath("assets");
}

}  // namespace

namespace {

TEST_F(LocalizationTest, LocalizeComponentsComeFromTemplates) {
  // A template names its components by type, so the types have to be registered before it is
  // loaded.
  platform::RegisterUiComponents();
  frame::RegisterLocaleComponents();
  dir.Write("assets/ui/Label.json", R"({"name": "Label", "rect": true, "components": [
      {"type": "Text"}, {"type": "localize", "fields": {"key": "greet"}},
      {"type": "LocationController", "fields": {"id": "  "}}]})");
  const GameObject* tmpl = platform::Resources::LoadTemplate("ui/Label");
  ASSERT_NE(tmpl, nullptr);
  GameObject* label = platform::Instantiate(*tmpl);
  // The localize component writes its text when it starts, in the first frame of the copy.
  Step();
  EXPECT_EQ(label->GetComponent<frame::localize>()->key, "greet");
  EXPECT_EQ(label->GetComponent<platform::Text>()->text(), "Hello");
}

}  // namespace
