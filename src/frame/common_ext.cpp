/*
 * Builds its texts by plain string work and changes the scene through the nodes it is given.
 * Decimals go through FormatNumber with the patterns below, and tails of zeros are cut off
 * afterwards. Money texts ask ports::Currency on each call, so a manager installed later is picked
 * up. OnDoubleClick is built on OnClick and compares its clicks through the one time kept in
 * State. A null node leads to no change, at most to a warning that a click was not bound.
 */
#include "frame/common_ext.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>

#include "frame/audio/au_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/text/ascii.h"
#include "platform/text/number_format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace frame {

namespace {

constexpr std::string_view kFinePattern = "0.00";
constexpr std::string_view kFineZero = ".00";
constexpr std::string_view kCoarsePattern = "0.0";
constexpr std::string_view kCoarseZero = ".0";
constexpr std::string_view kThirdZero = ".000";
constexpr std::string_view kGroupedPattern = "#,0";
constexpr std::string_view kZeroRun = "0000";
constexpr std::string_view kThousands = "K";
constexpr std::string_view kMillions = "M";
constexpr std::string_view kBillions = "B";

struct ExtState {
  float lastClickTime = 0;
};
ExtState& State() {
  static ExtState state;
  static platform::ResetOnUse reset;
  reset.Use([] { State() = ExtState{}; });
  return state;
}

std::string RemoveAll(std::string s, std::string_view what) {
  // An empty text is found at any position and erases nothing, so the loop below would not end.
  if (what.empty()) return s;
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at))
    s.erase(at, what.size());
  return s;
}

// The leading ";" makes the key match as a whole: looking for a does not find ba.
std::string Pattern(std::string_view key) {
  return std::string(CommonExt::kEntryPrefix) + std::string(key) + std::string(CommonExt::kKeyValueSeparator);
}

std::string WithFill(std::int64_t v, bool fill) {
  return (fill ? std::string(CommonExt::kFill) : std::string()) + std::to_string(v);
}

platform::Transform* Child(platform::Transform* trans, std::string_view name) {
  if (trans && !name.empty()) return trans->Find(name);
  return trans;
}

}  // namespace

std::string CommonExt::AddVal(std::string_view str, std::string_view key, std::string_view val) {
  std::string p = Pattern(key);
  std::size_t at = str.find(p);
  if (at == std::string_view::npos) return std::string(str) + p + std::string(val);
  // The entry keeps its place: setting a to 5 in ";a=1;b=2" gives ";a=5;b=2".
  std::string out = std::string(str.substr(0, at)) + p + std::string(val);
  // Searches from at + 1, because at is the entry's own ";".
  std::size_t next = str.find(';', at + 1);
  if (next != std::string_view::npos) out += str.substr(next);
  return out;
}

std::optional<std::string> CommonExt::GetVal(std::string_view str, std::string_view key) {
  std::string p = Pattern(key);
  std::size_t at = str.find(p);
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t begin = at + p.size();
  std::size_t end = str.find(';', begin);
  return std::string(str.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

std::string CommonExt::SetVal(std::string_view str, std::string_view val) {
  return std::string(str) + std::string(kValueMarker) + std::string(val) + std::string(kValueMarker);
}

bool CommonExt::HasVal(std::string_view str, std::string_view val) {
  std::string member = std::string(kValueMarker) + std::string(val) + std::string(kValueMarker);
  return str.find(member) != std::string_view::npos;
}

// Below 10 units two decimals are kept, from 10 on one, and a tail of zeros goes: 1234 gives
// 1.23K, 12345 gives 12.3K, 2000000 gives 2M. Numbers below 1000, negatives included, stay plain.
std::string CommonExt::UUFmt(std::int64_t i) {
  float x = 0;
  std::string_view suffix;
  if (i >= 1000000000) {
    x = static_cast<float>(i) / 1e9f;
    suffix = kBillions;
  } else if (i >= 1000000) {
    x = static_cast<float>(i) / 1e6f;
    suffix = kMillions;
  } else if (i >= 1000) {
    x = static_cast<float>(i) / 1e3f;
    suffix = kThousands;
  } else {
    return std::to_string(i);
  }
  std::string text = x < 10 ? RemoveAll(platform::text::FormatNumber(x, kFinePattern), kFineZero)
                            : RemoveAll(platform::text::FormatNumber(x, kCoarsePattern), kCoarseZero);
  return text + std::string(suffix);
}

std::string CommonExt::CFmt(std::int64_t i) {
  return platform::text::FormatNumber(i, kGroupedPattern);
}

std::string CommonExt::Fmt(std::int64_t i, std::string_view type) {
  if (type == kTypePlain || type == kTypePlain2) return std::to_string(i);
  if (type == kTypeGrouped) return CFmt(i);
  if (type == kTypeUnit) return std::to_string(i) + std::string(kUnitSuffix);
  if (type == kTypeMoney) return CurrencyFmt(i);
  // The known types are tested first, because what is left is taken as a number pattern.
  if (!type.empty()) return platform::text::FormatNumber(i, type);
  return std::to_string(i);
}

std::string CommonExt::Fmt(float i, std::string_view type) {
  if (type == kTypePlain || type == kTypePlain2 || type == kTypeGrouped) {
    // Cut toward zero, not rounded: 2.9 gives 2 and -2.9 gives -2.
    return Fmt(static_cast<std::int64_t>(std::trunc(i)), type);
  }
  // This type keeps both decimals while the next one drops zeros: 12 gives 12.00% here and 12%
  // below, but 12.5 gives 12.50% in both.
  if (type == kTypeFineUnit) return platform::text::FormatNumber(i, kFinePattern) + std::string(kUnitSuffix);
  if (type == kTypeUnit) {
    return RemoveAll(platform::text::FormatNumber(i, kFinePattern), kFineZero) + std::string(kUnitSuffix);
  }
  if (!type.empty()) return platform::text::FormatNumber(i, type);
  return platform::text::FormatNumber(i);
}

std::string CommonExt::Trim000(std::string s) {
  return RemoveAll(RemoveAll(RemoveAll(std::move(s), kThirdZero), kFineZero), kCoarseZero);
}

std::string CommonExt::padding(std::int64_t i, int num) {
  // Numbers too long for the width go out as they are; the cut below would take off their front
  // digits.
  bool wide =
      (num == 5 && i > 9999) || (num == 4 && i > 999) || (num == 3 && i > 99) || (num == 2 && i >= 11);
  if (num < 2 || num > 5 || wide) return std::to_string(i);
  std::string all = std::string(kZeroRun) + std::to_string(i);
  // Four zeros are enough for widths up to 5: 7 at width 3 becomes 00007 and is cut to 007.
  return all.substr(all.size() - static_cast<std::size_t>(num));
}

float CommonExt::Currency(std::int64_t i) {
  const std::optional<CurrencyProvider> c = ports::Currency();
  if (!c || !c->getCurrency) return 0;
  return c->getCurrency(i);
}

// A missing provider function gives an empty symbol, an empty pattern or an amount of 0; a missing
// manager gives kNoManagerText for the whole text.
std::string CommonExt::CurrencyFmt(std::int64_t i) {
  const std::optional<CurrencyProvider> c = ports::Currency();
  if (!c) return std::string(kNoManagerText);
  std::string symbol = c->getCurrencySymbol ? c->getCurrencySymbol() : std::string();
  std::string fmt = c->getCurrencyFmt ? c->getCurrencyFmt() : std::string();
  float amount = c->getCurrency ? c->getCurrency(i) : 0.0f;
  return symbol + platform::text::FormatNumber(amount, fmt);
}

// Unlike CurrencyFmt, this puts the symbol before i itself, without converting it through
// getCurrency.
std::string CommonExt::CurrencySymbol(std::int64_t i) {
  const std::optional<CurrencyProvider> c = ports::Currency();
  if (!c) {
    platform::Log::Error("CurrencySymbol called without the currency manager");
    return std::to_string(i);
  }
  std::string symbol = c->getCurrencySymbol ? c->getCurrencySymbol() : std::string();
  std::string fmt = c->getCurrencyFmt ? c->getCurrencyFmt() : std::string();
  return symbol + platform::text::FormatNumber(i, fmt);
}

// Fields are filled to two digits. 125 gives 02:05; 3661 without days gives 61:01, since there is
// no hour field then; 90061 with days gives 1 day 01:01:01.
std::string CommonExt::CDFmt(std::int64_t i, bool shortest, bool days) {
  if (shortest) return WithFill(i, i <= 9);
  std::string out;
  if (days) {
    if (i >= 172800) {
      out += std::to_string(i / 86400) + std::string(kDaysSuffix);
    } else if (i >= 86400) {
      out += std::to_string(i / 86400) + std::string(kOneDaySuffix);
    }
    // Days and then hours are taken off, so the minute and second lines, shared with the short
    // form, see just the rest.
    i %= 86400;
    out += WithFill(i / 3600, i < 36000) + std::string(kFieldSeparator);
    i %= 3600;
  }
  out += WithFill(i / 60, i < 600) + std::string(kFieldSeparator);
  std::int64_t seconds = i % 60;
  out += WithFill(seconds, seconds <= 9);
  return out;
}

std::string CommonExt::Capitalize(std::string s) {
  if (s.empty()) {
    platform::Log::Error("Capitalize of an empty text");
    return s;
  }
  s[0] = platform::text::ToUpperAscii(s[0]);
  return s;
}

std::string CommonExt::Lowerize(std::string s) {
  if (s.empty()) {
    platform::Log::Error("Lowerize of an empty text");
    return s;
  }
  s[0] = platform::text::ToLowerAscii(s[0]);
  return s;
}

// Lowers all letters except the one after an underscore, which is raised while the underscore
// goes: MAX_VALUE gives maxValue.
std::string CommonExt::Camelize(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = platform::text::ToLowerAscii(s[i]);
    // An underscore at the very end has no letter to raise and is kept.
    if (c == '_' && i + 1 < s.size()) {
      ++i;
      out += platform::text::ToUpperAscii(s[i]);
    } else {
      out += c;
    }
  }
  return out;
}

// ASCII A is 65, so 1 gives A and 26 gives Z; callers must stay within 1 to 26 to get a capital
// letter.
std::string CommonExt::One2A(int i) {
  return std::string(1, static_cast<char>(i + 64));
}

int CommonExt::A2One(std::string_view str) {
  if (str.empty()) {
    platform::Log::Error("A2One of an empty text");
    return 0;
  }
  // Reads the first character alone, so A and AB both give 1. The unsigned cast keeps bytes above
  // 127 from turning negative.
  return static_cast<unsigned char>(str[0]) - 64;
}

void CommonExt::WriteLog(const std::string& line) {
  platform::Log::Info(line);
}

// The position is a copy: it is changed and set back as a whole, which keeps the other two
// coordinates. This group works in world space, the Local group in the parent's.
void CommonExt::SetX(platform::Transform* t, float v) {
  if (!t) return;
  auto p = t->position();
  p.x = v;
  t->SetPosition(p);
}
void CommonExt::SetY(platform::Transform* t, float v) {
  if (!t) return;
  auto p = t->position();
  p.y = v;
  t->SetPosition(p);
}
void CommonExt::SetZ(platform::Transform* t, float v) {
  if (!t) return;
  auto p = t->position();
  p.z = v;
  t->SetPosition(p);
}
void CommonExt::SetLocalX(platform::Transform* t, float v) {
  if (!t) return;
  auto p = t->localPosition();
  p.x = v;
  t->SetLocalPosition(p);
}
void CommonExt::SetLocalY(platform::Transform* t, float v) {
  if (!t) return;
  auto p = t->localPosition();
  p.y = v;
  t->SetLocalPosition(p);
}
void CommonExt::SetLocalZ(platform::Transform* t, float v) {
  if (!t) return;
  auto p = t->localPosition();
  p.z = v;
  t->SetLocalPosition(p);
}
void CommonExt::SetLocalScaleX(platform::Transform* t, float v) {
  if (!t) return;
  auto s = t->localScale();
  s.x = v;
  t->SetLocalScale(s);
}
void CommonExt::SetLocalScaleY(platform::Transform* t, float v) {
  if (!t) return;
  auto s = t->localScale();
  s.y = v;
  t->SetLocalScale(s);
}
void CommonExt::SetLocalScaleZ(platform::Transform* t, float v) {
  if (!t) return;
  auto s = t->localScale();
  s.z = v;
  t->SetLocalScale(s);
}
void CommonExt::MoveLocalX(platform::Transform* t, float d) {
  MoveLocalXYZ(t, d, 0, 0);
}
void CommonExt::MoveLocalY(platform::Transform* t, float d) {
  MoveLocalXYZ(t, 0, d, 0);
}
void CommonExt::MoveLocalZ(platform::Transform* t, float d) {
  MoveLocalXYZ(t, 0, 0, d);
}
void CommonExt::MoveLocalXYZ(platform::Transform* t, float dx, float dy, float dz) {
  if (!t) return;
  auto p = t->localPosition();
  t->SetLocalPosition({p.x + dx, p.y + dy, p.z + dz});
}
void CommonExt::SetPosition2D(platform::Transform* t, platform::Vector2 target) {
  if (!t) return;
  auto p = t->position();
  t->SetPosition({target.x, target.y, p.z});
}
float CommonExt::GetLookAt2D(const platform::Transform& t, platform::Vector2 target, float angle) {
  auto p = t.position();
  // atan2 measures from the x axis, while a node turned by 0 is taken to point up, hence the 90.
  // With angle 0, a target straight above gives 0 and one straight to the right gives -90. The
  // factor 57.29578 turns radians into degrees.
  return std::atan2(target.y - p.y, target.x - p.x) * 57.29578f + angle - 90.0f;
}
void CommonExt::LookAt2D(platform::Transform* t, platform::Vector2 target, float angle) {
  if (!t) return;
  // Replaces the whole rotation, so a turn about x or y is set to 0 as well.
  t->SetEulerAngles({0, 0, GetLookAt2D(*t, target, angle)});
}
void CommonExt::LookAt2D(platform::Transform* t, const platform::Transform* target, float angle) {
  if (!t || !target) return;
  auto p = target->position();
  LookAt2D(t, platform::Vector2{p.x, p.y}, angle);
}

void CommonExt::SetActive(platform::Transform* trans, bool isShow) {
  if (trans) trans->gameObject().SetActive(isShow);
}
void CommonExt::SetActive(platform::GameObject* obj, bool isShow) {
  if (obj) obj->SetActive(isShow);
}

void CommonExt::SetText(platform::Transform* trans, std::string_view str) {
  if (!trans) return;
  if (auto* text = trans->gameObject().GetComponent<platform::Text>()) text->SetText(std::string(str));
}
void CommonExt::SetText(platform::GameObject* obj, std::string_view str) {
  if (obj) SetText(&obj->transform(), str);
}

void CommonExt::SetColorAlpha(platform::Graphic* graphic, float a) {
  if (!graphic) return;
  graphic->color.a = a;
}

void CommonExt::SetEnable(platform::Animator* anim, bool isEnable) {
  if (!anim) return;
  if (isEnable) {
    anim->SetEnabled(true);
    return;
  }
  // The pose is put back and applied by a zero-length step before the animator is switched off.
  anim->Rebind();
  anim->Advance(0);
  anim->SetEnabled(false);
}

void CommonExt::OnClick(platform::Transform* trans, std::function<void()> act, std::string_view name,
                        bool noSound) {
  platform::Transform* node = Child(trans, name);
  platform::Button* button = node ? node->gameObject().GetComponent<platform::Button>() : nullptr;
  // A missing button or action is only logged, so one wrong node name does not stop the caller's
  // other bindings.
  if (!button || !act) {
    platform::Log::Warning("no button to bind at \"" + std::string(name) + "\"; click not bound");
    return;
  }
  button->onClick.AddListener([act = std::move(act), noSound] {
    if (!noSound) PlaySoundTap();
    act();
  });
}

void CommonExt::OnClick(platform::GameObject* obj, std::function<void()> act, std::string_view name,
                        bool noSound) {
  if (obj) OnClick(&obj->transform(), std::move(act), name, noSound);
}

void CommonExt::OnDoubleClick(platform::Transform* trans, std::function<void()> act, std::string_view name) {
  if (!act) {
    OnClick(trans, nullptr, name, true);
    return;
  }
  // Bound without sound, so the tap is heard when a pair completes and not on the first click.
  OnClick(
      trans,
      [act = std::move(act)] {
        // The gap in game time is divided by the time scale to get real seconds: at a scale of
        // 100, clicks 20 game seconds apart are 0.2 s apart and count as a pair.
        float t = platform::Time::time();
        float scale = platform::Engine::Current().time().timeScale;
        // While time stands still nothing counts as a double click.
        if (scale > 0 && (t - State().lastClickTime) / scale < 0.4f) {
          PlaySoundTap();
          act();
        }
        // Set after a completed pair too, so a third quick click pairs with the second and runs
        // act again.
        State().lastClickTime = t;
      },
      name, true);
}

void CommonExt::OnDoubleClick(platform::GameObject* obj, std::function<void()> act, std::string_view name) {
  if (obj) OnDoubleClick(&obj->transform(), std::move(act), name);
}

void CommonExt::Times(int count, const std::function<void()>& action) {
  if (!action) return;
  for (int i = 0; i < count; ++i) action();
}

float CommonExt::Delta(float number, float delta) {
  // Seeded once per run; later calls go on with the same sequence.
  static std::mt19937 gen{std::random_device{}()};
  // fabs keeps lo at or below hi, as the distribution requires, when delta is negative.
  float lo = -std::fabs(delta);
  float hi = std::fabs(delta);
  // uniform_real_distribution leaves out its upper end; moving it up by one float step lets hi
  // itself be drawn.
  return number + std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1))(gen);
}

float CommonExt::DeltaPercent(float number, float percent) {
  return Delta(number, number * percent);
}

std::optional<std::string> CommonExt::CountryCode() {
  const std::optional<CurrencyProvider> provider = ports::Currency();
  if (!provider || !provider->getCountryCode) return std::nullopt;
  return provider->getCountryCode();
}

void CommonExt::PlaySoundTap() {
  // Without an audio manager a tap is silent, as before the manager is made.
  if (AuManager::Instance()) AuManager::PlaySoundTap();
}

float CommonExt::LastClickTime() {
  return State().lastClickTime;
}

void CommonExt::Reset() {
  State().lastClickTime = 0;
}

std::mt19937 CommonExt::Generator(std::optional<std::uint32_t> seed) {
  // A fixed seed repeats a shuffle on the same standard library. The engine's sequence is set by
  // the standard, but how a distribution uses it is not, so the order may differ between
  // libraries.
  return std::mt19937(seed ? *seed : static_cast<std::uint32_t>(std::random_device{}()));
}

}  // namespace frame
