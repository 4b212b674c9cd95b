/*
 * Chooses the game's language, translates keys through the language sheet and fills in their
 * parameters. The first translation, or an explicit initLocale, takes the stored choice, then the
 * caller's setting, then the system language. applyLanguage looks the code up in the sheet's
 * header, so the sheet has to be loaded by then; without a match it asks the device, whose answer
 * comes in through a callback. Both ways end in useLanguage, which sets the code, refreshes what
 * is registered and passes the matching country on to LanguageManager.
 */
#include "frame/locale/localization.h"

#include <algorithm>
#include <cctype>

#include "frame/common_ext.h"
#include "frame/locale/platform_util.h"
#include "frame/locale/text_pattern.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/settings.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/system/device_locale.h"
#include "platform/text/ascii.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"

namespace frame {

namespace {

// The chosen language's code, the none marker when never chosen.
platform::Stored<std::string> storedLanguage{std::string(Localization::kSettingsKey),
                                             std::string(kNoneMarker)};

// Keeps the key and parameters with the text, so that a language change can build the text anew.
struct TextEntry {
  platform::Ref<platform::Text> text;
  std::string key, p1, p2, p3;
};

struct State {
  std::string current{kNoneMarker};
  bool initialised = false;
  std::vector<platform::Ref<localizeBase>> components;
  std::vector<TextEntry> texts;
  // Bumped by Reset, so that a device answer to an earlier state is dropped.
  std::uint64_t generation = 0;
};

State& S() {
  static State* state = new State();
  static platform::ResetOnUse reset;
  reset.Use([] { Localization::Reset(); });
  return *state;
}

// An empty parameter counts as set and replaces its placeholder with nothing.
bool IsSet(std::string_view p) {
  return p != kNoneMarker;
}

// The first match of the pattern gets the parameter as written: no "$" group references.
void ReplaceFirst(std::string& text, std::string_view pattern, std::string_view param) {
  if (auto match = TextPattern::FindFirst(text, pattern)) text.replace(match->first, match->second, param);
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  // Continues behind the inserted text, so a parameter that itself contains the placeholder is not
  // expanded again.
  for (std::size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size())) {
    s.replace(pos, from.size(), to);
  }
}

}  // namespace

Localization& Localization::Instance() {
  static Localization* instance = new Localization();
  return *instance;
}

const std::string& Localization::CurrentCode() {
  return S().current;
}

// A header of key, note, en, tr gives 2, and key, en, tr gives 1. Without a header the answer is
// 1.
int Localization::FirstLanguageColumn() {
  const auto& header = LangSheetReader::HeaderRow();
  return header && header->size() > 1 && (*header)[1] == LangSheetReader::kExtraColumn ? 2 : 1;
}

void Localization::initLocale(std::string_view configCurLang) {
  State& s = S();
  if (s.initialised) return;
  // Set before any language is applied: applying one refreshes the registered texts, and their
  // call to t would otherwise enter here again. It also means that only the first call's setting
  // counts.
  s.initialised = true;
  // Loading the sheet fills the header row that applyLanguage searches.
  langs::Init();
  const std::string stored = storedLanguage.Get();
  if (stored != kNoneMarker) {
    applyLanguage(stored);
    return;
  }
  if (configCurLang != kNoneMarker) {
    applyLanguage(std::string(configCurLang));
    return;
  }
  std::string name(platform::LanguageName(platform::DeviceLocale::Language()));
  platform::Log::Info("Localization: system language " + name);
  if (name == kNoneMarker) name = kDefaultName;
  // The system language is applied without being stored as the player's choice, so a later start
  // can follow a changed system setting.
  applyIfUnset(name);
}

// Leaves a language that is already in use alone.
void Localization::applyIfUnset(std::string_view name) {
  if (S().current == kNoneMarker && name != kNoneMarker) applyLanguage(std::string(name));
}

// Normalises the code first, so "zh-CN" is searched as "zh_cn". Returns the matched code; without
// a match it returns the default code at once and does not wait for the device's answer.
std::string Localization::applyLanguage(std::string code) {
  std::replace(code.begin(), code.end(), '-', '_');
  code = platform::text::ToLowerAscii(std::move(code));
  const auto& header = LangSheetReader::HeaderRow();
  if (code != kNoneMarker && header) {
    // Column 0 holds the keys and is never a language.
    for (std::size_t c = 1; c < header->size(); ++c) {
      if ((*header)[c] == code) {
        useLanguage(static_cast<int>(c), code);
        return code;
      }
    }
  }
  const std::uint64_t generation = S().generation;
  PlatformUtil::GetInstance().GetLanguagesAndCountry([generation](const std::string& reply) {
    if (S().generation == generation) onDeviceLanguage(reply);
  });
  return std::string(kDefaultCode);
}

// The column numbers passed on serve just to pick the country: 8, 7 and 2 become entries 6, 5 and
// 0 of the country list. Texts are found by the code.
void Localization::onDeviceLanguage(const std::string& reply) {
  platform::Log::Info("Localization: device language " + reply);
  const std::vector<std::string> parts = SplitDash(reply);
  if (parts.front() == kMalayTag) {
    useLanguage(8, kMalayCode);
  } else if (parts.back() == kPhilippinesTag) {
    useLanguage(7, kFilipinoCode);
  } else {
    useLanguage(2, kDefaultCode);
  }
}

void Localization::useLanguage(int column, std::string_view code) {
  // Must be set before the refresh, because the translations read it.
  S().current = std::string(code);
  refreshAll();
  // The country list starts at sheet column 2, so its order has to follow the sheet's columns.
  // Column 1 gives -1 and leaves the country as it is.
  const int index = column - 2;
  if (index >= 0 && index < static_cast<int>(kLanguageToCountry.size())) {
    LanguageManager::Ins().ChangeLanguages(kLanguageToCountry[static_cast<std::size_t>(index)]);
  }
}

void Localization::refreshAll() {
  // Copies: a refresh may register more.
  const std::vector<platform::Ref<localizeBase>> components = S().components;
  for (const auto& ref : components) {
    // A component destroyed since it registered gives null here and is skipped.
    if (localizeBase* c = ref.Get()) c->doLocalize();
  }
  const std::vector<TextEntry> texts = S().texts;
  for (const TextEntry& e : texts) {
    if (platform::Text* txt = e.text.Get()) txt->SetText(t(e.key, e.p1, e.p2, e.p3));
  }
}

// Tries the current language, then the default one, and at last shows the key itself. An empty
// cell counts as found, so it gives an empty text and no fallback.
std::string Localization::t(std::string_view key, std::string_view p1, std::string_view p2,
                            std::string_view p3) {
  if (!S().initialised) initLocale(kNoneMarker);
  std::string text = langs::Get(key);
  if (text == kNoneMarker) text = langs::TestGet(kDefaultCode, key);
  if (text == kNoneMarker) text = std::string(key);
  return fillParams(std::move(text), key, p1, p2, p3);
}

// Reads the given language without falling back to the default one; a missing text shows as the
// bare key.
std::string Localization::test(std::string_view lang, std::string_view key, std::string_view p1,
                               std::string_view p2, std::string_view p3) {
  if (!S().initialised) initLocale(kNoneMarker);
  return fillParams(langs::TestGet(lang, key), key, p1, p2, p3);
}

// The last parameter that is set decides the case, so the ones before it must be set too: they are
// inserted as they are. With two or three parameters one match per step is filled; with a single
// one every placeholder is.
std::string Localization::fillParams(std::string text, std::string_view key, std::string_view p1,
                                     std::string_view p2, std::string_view p3) {
  if (text == kNoneMarker) return std::string(key);
  if (IsSet(p3)) {
    ReplaceFirst(text, kP1, p1);
    ReplaceFirst(text, kP2, p2);
    ReplaceFirst(text, kP3, p3);
    // Each step uses up the first unnumbered placeholder still left, so they take the parameters
    // in order of appearance.
    ReplaceFirst(text, kPS, p1);
    ReplaceFirst(text, kPS, p2);
    ReplaceFirst(text, kPS, p3);
  } else if (IsSet(p2)) {
    ReplaceFirst(text, kP1, p1);
    ReplaceFirst(text, kP2, p2);
    ReplaceFirst(text, kPS, p1);
    ReplaceFirst(text, kPS, p2);
  } else if (IsSet(p1)) {
    // Here the placeholders are searched as plain text, not as patterns.
    ReplaceAll(text, kP1, p1);
    ReplaceAll(text, kPS, p1);
  }
  return text;
}

// Before a language is chosen this gives the default code and does not start the initialisation.
std::string Localization::getLanguage() {
  const std::string& current = S().current;
  return current == kNoneMarker ? std::string(kDefaultCode) : platform::text::ToLowerAscii(current);
}

// Counts from the first language column: with the header key, note, en, tr and tr in use, column 3
// minus 2 gives 1. No header or no match gives 0, the same as the first language.
int Localization::getLanguageIdx() {
  if (!S().initialised) initLocale(kNoneMarker);
  const auto& header = LangSheetReader::HeaderRow();
  if (!header) return 0;
  const int first = FirstLanguageColumn();
  for (int c = first; c < static_cast<int>(header->size()); ++c) {
    if ((*header)[static_cast<std::size_t>(c)] == S().current) return c - first;
  }
  return 0;
}

void Localization::setLanguage(std::string_view lang) {
  langs::Init();  // without the sheet no column matches, and the stored choice would be lost
  const std::string code = applyLanguage(std::string(lang));
  // Stores the code that applyLanguage returned, which is the default one when the sheet has no
  // such column.
  storedLanguage.Set(code);
}

// A text has at most one entry: registering it again replaces its key and parameters. The text is
// translated at once in either case.
void Localization::regScript(platform::Text* txt, std::string_view key, std::string_view p1,
                             std::string_view p2, std::string_view p3) {
  if (!txt) return;
  auto& texts = S().texts;
  auto it =
      std::find_if(texts.begin(), texts.end(), [txt](const TextEntry& e) { return e.text.Get() == txt; });
  TextEntry entry{platform::Ref<platform::Text>(txt), std::string(key), std::string(p1), std::string(p2),
                  std::string(p3)};
  if (it != texts.end()) {
    *it = entry;
  } else {
    // Entries of destroyed texts can never be unregistered: drop them here.
    std::erase_if(texts, [](const TextEntry& e) { return !e.text.Get(); });
    texts.push_back(entry);
  }
  txt->SetText(t(entry.key, entry.p1, entry.p2, entry.p3));
}

// Passing null removes the entries whose text has been destroyed.
void Localization::unregScript(platform::Text* txt) {
  std::erase_if(S().texts, [txt](const TextEntry& e) { return e.text.Get() == txt; });
}

// Does not look for duplicates; a component registered twice is refreshed twice.
void Localization::regUpdate(localizeBase* script) {
  S().components.emplace_back(script);
}

// Clears the components only; texts added by regScript stay registered.
void Localization::unregAll() {
  S().components.clear();
}

void Localization::Reset() {
  State& s = S();
  // Carried over by hand, since the fresh state starts again at 0 and could then match the number
  // held by an old callback.
  const std::uint64_t generation = s.generation + 1;
  s = State();
  s.generation = generation;
  langs::Reset();
  LangSheetReader::Reset();
}

// Translates first and registers after, so a language chosen before this start is already shown.
void localize::Start() {
  applyLocalize();
  Localization::regUpdate(this);
}

void localize::applyLocalize() {
  // Without a key the text keeps what it was set up with.
  if (key.empty()) return;
  if (auto* text = GetComponent<platform::Text>()) text->SetText(Localization::t(key));
}

void localize::testLocalize(std::string_view language) {
  if (auto* text = GetComponent<platform::Text>()) text->SetText(Localization::test(language, key));
}

void localizeSprite::Awake() {
  applyLocalize();
  Localization::regUpdate(this);
}

// Here the key is a list of sprites in the order of the sheet's languages.
void localizeSprite::applyLocalize() {
  if (key.empty()) return;
  auto index = static_cast<std::size_t>(Localization::getLanguageIdx());
  // With 3 sprites and language index 5 the first sprite is shown.
  if (index >= key.size()) index = 0;
  // An empty slot leaves the image unchanged.
  if (!key[index]) return;
  if (auto* image = GetComponent<platform::Image>()) image->SetSprite(key[index]);
}

void localizeSprite::TestLocalize(const std::shared_ptr<platform::Sprite>& sprite) {
  if (auto* image = GetComponent<platform::Image>()) image->SetSprite(sprite);
}

// Not registered for updates, so the picture stays as chosen here when the language changes later.
void localizeCountryImg::Awake() {
  applyLocalize();
}

// Shows the children whose name equals the country code exactly and hides the others.
void localizeCountryImg::applyLocalize() {
  std::optional<std::string> code = CommonExt::CountryCode();
  if (!code) {
    platform::Log::Warning("localizeCountryImg: no reward glue to ask for the country; showing " +
                           std::string(kDefaultCountryCode));
    code = std::string(kDefaultCountryCode);
  }
  platform::Transform& t = transform();
  bool matched = false;
  for (int i = 0; i < t.childCount(); ++i) {
    platform::GameObject& child = t.GetChild(i)->gameObject();
    const bool show = child.name() == *code;
    matched = matched || show;
    child.SetActive(show);
  }
  // Without a match all children are hidden by now, so the first one stands in.
  if (!matched && t.childCount() > 0) t.GetChild(0)->gameObject().SetActive(true);
}

// The index counts dropdown options, not sheet columns; columns_ translates it. The owner may be
// gone by the time an option is picked, and then nothing happens.
void LanguageOption::operator()(int index) const {
  langSelect* owner = owner_.Get();
  if (!owner || index < 0 || index >= static_cast<int>(columns_.size())) return;
  platform::Dropdown* dropdown = owner->dropdown.Get();
  const std::string name = dropdown && index < static_cast<int>(dropdown->options().size())
                               ? dropdown->options()[static_cast<std::size_t>(index)].text
                               : std::string();
  platform::Log::Info("Localization: language chosen " + name);
  const auto& header = LangSheetReader::HeaderRow();
  const auto column = static_cast<std::size_t>(columns_[static_cast<std::size_t>(index)]);
  // The display-name row can be longer than the header, so the column is checked before its code
  // is read.
  if (header && column < header->size()) Localization::setLanguage((*header)[column]);
}

void langSelect::Awake() {
  dropdown = GetComponent<platform::Dropdown>();
  platform::Dropdown* d = dropdown.Get();
  if (!d) return;
  d->ClearOptions();
  // Has to run before the header and display names are read, as it loads the sheet that fills
  // them.
  Localization::initLocale(kNoneMarker);
  const std::string current = Localization::getLanguage();
  const int first = Localization::FirstLanguageColumn();
  const auto& header = LangSheetReader::HeaderRow();
  const auto& names = LangSheetReader::DisplayNameRow();
  std::vector<std::string> options;
  columns_.clear();
  int selected = 0;
  if (names) {
    for (int c = first; c < static_cast<int>(names->size()); ++c) {
      // An empty display name adds no option, so options are mapped to their columns.
      const std::string name = LangSheetReader::Clean((*names)[static_cast<std::size_t>(c)]);
      if (name.empty()) continue;
      if (header && c < static_cast<int>(header->size()) &&
          (*header)[static_cast<std::size_t>(c)] == current) {
        // The option is not added yet, so the current size is the index it will get.
        selected = static_cast<int>(options.size());
      }
      options.push_back(name);
      // With the names English, empty, Turkish in columns 2 to 4, options 0 and 1 map to columns 2
      // and 4.
      columns_.push_back(c);
    }
  }
  if (!options.empty()) d->AddOptions(options);
  // Showing the current language must not count as choosing it, which would store it.
  d->SetValueWithoutNotify(selected);
  d->onValueChanged.AddListener(LanguageOption(platform::Ref<langSelect>(this), columns_));
}

void localize::Bind(platform::Binding<localize>& b) {
  b.Field("key", &localize::key);
}
BG_REGISTER_COMPONENT(localize);

void localizeSprite::Bind(platform::Binding<localizeSprite>& b) {
  b.Field("key", &localizeSprite::key);
}
BG_REGISTER_COMPONENT(localizeSprite);

BG_REGISTER_COMPONENT(localizeCountryImg);

BG_REGISTER_COMPONENT(langSelect);

}  // namespace frame
