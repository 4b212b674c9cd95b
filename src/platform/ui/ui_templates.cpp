/*
 * Turns template JSON into configured UI components: each component type has a function or lambda
 * that lists its fields, and a registration step at the end ties those lists to type names and the
 * asset loaders to file extensions. Plain members are bound directly through Fields::Field, while
 * properties with side effects go through Authored or Named, which call the setter only when the
 * key is present and not null. Those helpers look at raw JSON and do nothing outside Read mode, so
 * object references have to go through Field to be visited in the other modes. Order inside a list
 * matters wherever one value decides how another is interpreted or clamped.
 */
#include "platform/ui/ui_templates.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/template.h"
#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/sprite_sheet.h"
#include "platform/text/ascii.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace platform {

// Works in two passes: the first collects the well-formed entries and the second fills a vector of
// exactly that size. The old calls are replaced even when no entry qualifies, so a malformed value
// leaves the event with no bound calls.
template <>
void Fields::ReadOne<std::vector<PersistentCall>>(std::string_view key, const json::Value& v,
                                                  std::vector<PersistentCall>& calls) {
  // These pointers refer into `v`, which is not modified here, so they stay valid for the second
  // pass.
  std::vector<const json::Value*> entries;
  auto consider = [&](const json::Value& e) {
    // The contains checks come before the subscripts because `e` is const, and a subscript on a
    // const object cannot create a missing key.
    if (!e.is_object() || !e.contains("method") || !e["method"].is_string() || !e.contains("target")) {
      Warn(key, "a bound call is {\"target\": {\"ref\": path, \"component\": type}, \"method\": name}");
      return;
    }
    entries.push_back(&e);
  };
  // A single call may be written without the surrounding list.
  if (v.is_array()) {
    for (const auto& e : v) consider(e);
  } else {
    consider(v);
  }
  // Sized once: the pending references point at the elements.
  calls.clear();
  // Counting only accepted entries leaves no blank calls behind: a list of good, bad, good gives
  // two calls, and the second comes from the third entry.
  calls.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const json::Value& e = *entries[i];
    calls[i].method = e["method"].get<std::string>();
    ReadOne(key, e["target"], calls[i].target);
    // With no "arg", or a null one, the optional stays empty and PersistentCall::Invoke passes the
    // event's own value instead. A string is kept without quotes, and anything else becomes its
    // JSON text, so 5 gives "5" and true gives "true".
    if (auto a = e.find("arg"); a != e.end() && !a->is_null()) {
      calls[i].arg = a->is_string() ? a->get<std::string>() : a->dump();
    }
  }
}

// Reads the trigger kinds first and the callbacks second. The split lets the entries be sized
// once, before the nested read hands out references to call targets that live inside them.
template <>
void Fields::ReadOne<std::vector<EventTrigger::Entry>>(std::string_view key, const json::Value& v,
                                                       std::vector<EventTrigger::Entry>& triggers) {
  // Unlike the reader for bound calls, this one leaves the current triggers untouched when the
  // value is not a list.
  if (!v.is_array()) {
    Warn(key, "expected a list of {\"eventID\": kind, \"callback\": [calls]}");
    return;
  }
  std::vector<std::pair<EventTriggerType, const json::Value*>> entries;
  for (const auto& e : v) {
    // This initial value is not a fallback: an entry whose eventID is missing or unreadable is
    // skipped altogether.
    EventTriggerType type = EventTriggerType::PointerClick;
    if (!e.is_object() || !e.contains("eventID") || !json::detail::ReadEnum(e["eventID"], type)) {
      Warn(key, "a trigger needs an eventID such as \"PointerClick\"");
      continue;
    }
    // A trigger without a callback is still kept, with an empty list of calls.
    auto cb = e.find("callback");
    entries.emplace_back(type, cb == e.end() ? nullptr : &*cb);
  }
  triggers.clear();
  // No entry may be added or removed after this point, since that could move the call targets
  // whose addresses the loop below passes on.
  triggers.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    triggers[i].eventID = entries[i].first;
    // Delegates to the reader for bound calls, so "callback" also accepts a single call object in
    // place of a list.
    if (entries[i].second) ReadOne(key, *entries[i].second, triggers[i].callback.persistentCalls());
  }
}

namespace {

// Returns the JSON stored under `key`, or null when there is nothing to apply: outside Read mode,
// when the source is not an object, or when the key is missing or null. An explicit null in a
// template therefore keeps the component's current value. The pointer refers into the template's
// document and must not outlive it.
const json::Value* RawField(Fields& f, std::string_view key) {
  if (f.mode() != Fields::Mode::Read || !f.Raw() || !f.Raw()->is_object()) return nullptr;
  auto it = f.Raw()->find(std::string(key));
  return it == f.Raw()->end() || it->is_null() ? nullptr : &*it;
}

void Warn(std::string_view key, std::string_view what) {
  Log::Warning("template field '" + std::string(key) + "': " + std::string(what));
}

// Reads `key` into a copy of the current value and hands it to the setter when present, so that
// properties with side effects (dirty marking, clamping) go through their setters.
template <class T, class Get, class Set>
void Authored(Fields& f, std::string_view key, Get get, Set set) {
  // Leaving early keeps the setter, and whatever it triggers, from running for a property the
  // template does not mention. It also means this helper visits nothing outside Read mode, so an
  // object reference read this way would be missed there.
  if (!RawField(f, key)) return;
  T value = get();
  f.Field(key, value);
  set(std::move(value));
}

// Enums whose headers carry no value names: by name (any case) or by number.
template <class E>
void Named(Fields& f, std::string_view key, std::initializer_list<std::pair<const char*, E>> names,
           const std::function<void(E)>& set) {
  // Applies an enum through `set`. A number is the position in `names`, not the enumerator's own
  // value, so each list has to keep the order that templates count in. With kAnchors,
  // "middlecenter" and 4 both select MiddleCenter.
  const json::Value* v = RawField(f, key);
  if (!v) return;
  if (v->is_string()) {
    for (const auto& [n, e] : names) {
      if (text::EqualsIgnoreCase(v->get<std::string>(), n)) {
        set(e);
        return;
      }
    }
  } else if (v->is_number_integer()) {
    int i = v->get<int>();
    if (i >= 0 && i < static_cast<int>(names.size())) {
      set((names.begin() + i)->second);
      return;
    }
  }
  // Reached by an unknown name, an index off the list or a value of another kind. The setter has
  // not run, so the property keeps its current value.
  Warn(key, "unknown value " + json::Excerpt(*v));
}

// Shared by text alignment and layout child alignment. The order is part of the format, because
// Named accepts an index: 0 is UpperLeft, and each group of three moves one row down, so 6 is
// LowerLeft.
const std::initializer_list<std::pair<const char*, TextAnchor>> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};

// The part common to Image, RawImage and Text, whose own lists call it first.
void GraphicFields(Graphic& g, Fields& f) {
  f.Field("color", g.color).Field("raycastTarget", g.raycastTarget).Field("material", g.material);
}

// The sprite goes through its setter, while the remaining members are written directly.
void ImageFields(Image& img, Fields& f) {
  GraphicFields(img, f);
  Authored<std::shared_ptr<Sprite>>(
      f, "sprite", [&] { return img.sprite(); },
      [&](std::shared_ptr<Sprite> s) { img.SetSprite(std::move(s)); });
  // The fill method has to be read before the origin below, because the same side name maps to
  // different numbers under different methods.
  f.Field("type", img.type)
      .Field("preserveAspect", img.preserveAspect)
      .Field("fillCenter", img.fillCenter)
      .Field("fillMethod", img.fillMethod)
      .Field("fillAmount", img.fillAmount)
      .Field("fillClockwise", img.fillClockwise)
      .Field("pixelsPerUnitMultiplier", img.pixelsPerUnitMultiplier);
  // The origin is a number, or the name of a side for the fill method.
  if (const json::Value* v = RawField(f, "fillOrigin")) {
    if (v->is_number_integer()) {
      img.fillOrigin = v->get<int>();
    } else if (v->is_string()) {
      // The position of a name in its table is the number that gets stored. "Top" is 1 for a
      // vertical fill but 2 for a radial one, and "Left" is 0 for a horizontal fill but 3 for a
      // radial one.
      static const char* const kHorizontal[] = {"Left", "Right"};
      static const char* const kVertical[] = {"Bottom", "Top"};
      static const char* const kRadial[] = {"Bottom", "Right", "Top", "Left"};
      const char* const* names = kRadial;
      int count = 4;
      // Any method other than the two straight ones uses the four radial names set as the starting
      // choice.
      if (img.fillMethod == FillMethod::Horizontal) {
        names = kHorizontal;
        count = 2;
      } else if (img.fillMethod == FillMethod::Vertical) {
        names = kVertical;
        count = 2;
      }
      int found = -1;
      for (int i = 0; i < count; ++i)
        if (text::EqualsIgnoreCase(v->get<std::string>(), names[i])) found = i;
      // A name that does not belong to the method, such as "Top" with a horizontal fill, leaves
      // the origin as it was.
      if (found >= 0) {
        img.fillOrigin = found;
      } else {
        Warn("fillOrigin", "no origin " + json::Excerpt(*v) + " for this fill method");
      }
    } else {
      Warn("fillOrigin", "expected a number or a side name");
    }
  }
}

// Apart from the shared graphic fields, everything here is applied through a setter of the text
// component.
void TextFields(Text& t, Fields& f) {
  GraphicFields(t, f);
  Authored<std::string>(
      f, "text", [&] { return t.text(); }, [&](std::string s) { t.SetText(std::move(s)); });
  // The template gives a name or path rather than a font object, so this key is resolved by
  // SetFontByName instead of a Field call.
  if (const json::Value* v = RawField(f, "font")) {
    if (v->is_string()) {
      t.SetFontByName(v->get<std::string>());
    } else {
      Warn("font", "expected a font name or path");
    }
  }
  Authored<int>(
      f, "fontSize", [&] { return t.fontSize(); }, [&](int s) { t.SetFontSize(s); });
  Named<FontStyle>(f, "fontStyle",
                   {{"Normal", FontStyle::Normal},
                    {"Bold", FontStyle::Bold},
                    {"Italic", FontStyle::Italic},
                    {"BoldAndItalic", FontStyle::BoldAndItalic}},
                   [&](FontStyle s) { t.SetFontStyle(s); });
  Named<TextAnchor>(f, "alignment", kAnchors, [&](TextAnchor a) { t.SetAlignment(a); });
  Named<HorizontalWrapMode>(f, "horizontalOverflow",
                            {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}},
                            [&](HorizontalWrapMode m) { t.SetHorizontalOverflow(m); });
  Named<VerticalWrapMode>(
      f, "verticalOverflow",
      {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}},
      [&](VerticalWrapMode m) { t.SetVerticalOverflow(m); });
  Authored<float>(
      f, "lineSpacing", [&] { return t.lineSpacing(); }, [&](float s) { t.SetLineSpacing(s); });
  // Both keys set the same property. If a template carries both, "supportRichText" is applied last
  // and wins.
  for (const char* key : {"richText", "supportRichText"}) {
    Authored<bool>(
        f, key, [&] { return t.supportRichText(); }, [&](bool r) { t.SetSupportRichText(r); });
  }
}

// Overlays the given keys on the existing block, so colours that are not mentioned keep their
// current values. A template that sets only "pressedColor" changes nothing else.
void ReadColorBlock(const json::Value& v, ColorBlock& c) {
  if (!v.is_object()) {
    Warn("colors", "expected an object of colours");
    return;
  }
  // The first pair spells out its type because the element type of the braced list is deduced from
  // it; the bare braces after it then convert to that type.
  for (auto [key, member] : {std::pair<const char*, Color*>{"normalColor", &c.normalColor},
                             {"highlightedColor", &c.highlightedColor},
                             {"pressedColor", &c.pressedColor},
                             {"selectedColor", &c.selectedColor},
                             {"disabledColor", &c.disabledColor}}) {
    if (auto it = v.find(key); it != v.end() && !ReadColor(*it, *member)) Warn(key, "expected a colour");
  }
  for (auto [key, member] : {std::pair<const char*, float*>{"colorMultiplier", &c.colorMultiplier},
                             {"fadeDuration", &c.fadeDuration}}) {
    if (auto it = v.find(key); it != v.end() && it->is_number()) {
      // FloatOf gives no value for a number a float cannot hold, and the member then keeps what it
      // had.
      if (std::optional<float> n = json::FloatOf(*it)) {
        *member = *n;
      } else {
        Warn(key, "expected a number in the float range");
      }
    }
  }
}

// The "colors" block is read from raw JSON in place, so the keys it omits fall back to the
// control's current colours.
void SelectableFields(Selectable& s, Fields& f) {
  Authored<bool>(
      f, "interactable", [&] { return s.interactable(); }, [&](bool v) { s.SetInteractable(v); });
  f.Field("transition", s.transition)
      .Field("pressedScale", s.pressedScale)
      .Field("targetGraphic", s.targetGraphic);
  if (const json::Value* v = RawField(f, "colors")) ReadColorBlock(*v, s.colors);
}

// A number cut toward zero, as a cast would; none outside the int range, where a cast is undefined.
std::optional<int> CutToInt(const json::Value& v) {
  if (!v.is_number()) return std::nullopt;
  if (v.is_number_integer() || v.is_number_unsigned()) {
    // Unsigned values are compared in their own type, because converting a huge one to int64 first
    // could turn it negative and let it pass the range test. 2147483647 is accepted and 2147483648
    // is not.
    if (v.is_number_unsigned()
            ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
               v.get<std::int64_t>() > std::numeric_limits<int>::max()))
      return std::nullopt;
    // The range test above guarantees that this narrowing keeps the value.
    return static_cast<int>(v.get<std::int64_t>());
  }
  const double d = v.get<double>();
  // Both bounds are exclusive and lie one beyond the int limits, so every fraction that cuts to a
  // valid int gets through: 2147483647.9 gives 2147483647, and 2147483648.0 is refused. Adding 1.0
  // makes the arithmetic double, which avoids int overflow. The test is written as a negated
  // condition so that NaN, which fails each comparison, is refused too.
  if (!(d > std::numeric_limits<int>::min() - 1.0 && d < std::numeric_limits<int>::max() + 1.0))
    return std::nullopt;
  return static_cast<int>(d);
}

// Accepts a list of four, one number for all sides, or an object of named sides. On failure the
// object form may already have written some sides into `p`, so callers should pass a copy and drop
// it when the result is false.
bool ReadPadding(const json::Value& v, RectOffset& p) {
  if (v.is_array() && v.size() == 4) {
    // All four are converted before any is stored, so a bad element leaves `p` unchanged.
    std::optional<int> n[4] = {CutToInt(v[0]), CutToInt(v[1]), CutToInt(v[2]), CutToInt(v[3])};
    if (!std::all_of(std::begin(n), std::end(n), [](const std::optional<int>& e) { return e.has_value(); }))
      return false;
    p = {*n[0], *n[1], *n[2], *n[3]};  // left, right, top, bottom
    return true;
  }
  // One number applies to every side: 8.7 gives a padding of 8 all round.
  if (v.is_number()) {
    std::optional<int> n = CutToInt(v);
    if (!n) return false;
    p = {*n, *n, *n, *n};
    return true;
  }
  if (!v.is_object()) return false;
  for (auto [key, member] : {std::pair<const char*, int*>{"left", &p.left},
                             {"right", &p.right},
                             {"top", &p.top},
                             {"bottom", &p.bottom}}) {
    // A side that is not named keeps the value the caller put in `p`, so {"left": 10} changes only
    // the left padding.
    auto it = v.find(key);
    if (it == v.end()) continue;
    std::optional<int> n = CutToInt(*it);
    if (!n) return false;
    *member = *n;
  }
  return true;
}

void LayoutGroupFields(LayoutGroup& g, Fields& f) {
  if (const json::Value* v = RawField(f, "padding")) {
    // Starting from a copy of the current padding supplies the sides an object leaves out, and
    // lets a half-read value be thrown away when ReadPadding fails.
    RectOffset p = g.padding();
    if (ReadPadding(*v, p)) {
      g.SetPadding(p);
    } else {
      Warn("padding", "expected {\"left\", \"right\", \"top\", \"bottom\"} or [left, right, top, bottom]");
    }
  }
  Named<TextAnchor>(f, "childAlignment", kAnchors, [&](TextAnchor a) { g.SetChildAlignment(a); });
}

// Takes the common base class, so the same list is registered for both the horizontal and the
// vertical group.
void LineLayoutFields(HorizontalOrVerticalLayoutGroup& g, Fields& f) {
  LayoutGroupFields(g, f);
  Authored<float>(
      f, "spacing", [&] { return g.spacing(); }, [&](float v) { g.SetSpacing(v); });
  Authored<bool>(
      f, "childControlWidth", [&] { return g.childControlWidth(); },
      [&](bool v) { g.SetChildControlWidth(v); });
  Authored<bool>(
      f, "childControlHeight", [&] { return g.childControlHeight(); },
      [&](bool v) { g.SetChildControlHeight(v); });
  Authored<bool>(
      f, "childForceExpandWidth", [&] { return g.childForceExpandWidth(); },
      [&](bool v) { g.SetChildForceExpandWidth(v); });
  Authored<bool>(
      f, "childForceExpandHeight", [&] { return g.childForceExpandHeight(); },
      [&](bool v) { g.SetChildForceExpandHeight(v); });
  Authored<bool>(
      f, "reverseArrangement", [&] { return g.reverseArrangement(); },
      [&](bool v) { g.SetReverseArrangement(v); });
}

void CameraFields(Camera& c, Fields& f) {
  f.Field("orthographic", c.orthographic)
      .Field("orthographicSize", c.orthographicSize)
      .Field("fieldOfView", c.fieldOfView)
      .Field("nearClipPlane", c.nearClipPlane)
      .Field("farClipPlane", c.farClipPlane)
      .Field("depth", c.depth)
      .Field("backgroundColor", c.backgroundColor)
      .Field("rect", c.rect);
  // A mask as a number, or as a list of layer names.
  if (const json::Value* v = RawField(f, "cullingMask")) {
    // A number is used as the bit mask itself: 5 has bits 0 and 2 set, and so selects layers 0 and
    // 2.
    if (v->is_number_integer()) {
      c.cullingMask = v->get<int>();
    } else if (v->is_array()) {
      int mask = 0;
      for (const auto& e : *v) {
        // An element that is not a string gets -1 as well, so it shares the warning and the skip
        // with unknown layer names.
        int layer = e.is_string() ? Layers::NameToLayer(e.get<std::string>()) : -1;
        if (layer < 0 || layer > 31) {
          Warn("cullingMask", "unknown layer " + json::Excerpt(e));
          continue;
        }
        // Each layer contributes one bit: layers 0 and 5 give 1 | 32, which is 33. The range check
        // above keeps the shift within the width of an int.
        mask |= 1 << layer;
      }
      // The list replaces the previous mask instead of adding to it. An empty list, or one with
      // only unknown names, gives 0, and SubmitDrawItems then skips the canvases that use this
      // camera.
      c.cullingMask = mask;
    } else {
      Warn("cullingMask", "expected a number or a list of layer names");
    }
  }
}

// The options are set before "value", because the value is an index into them.
void DropdownFields(Dropdown& d, Fields& f) {
  f.Field("template", d.templateRect)
      .Field("captionText", d.captionText)
      .Field("captionImage", d.captionImage)
      .Field("listSortingOrder", d.listSortingOrder);
  if (const json::Value* v = RawField(f, "options")) {
    if (!v->is_array()) {
      Warn("options", "expected a list of texts or {\"text\", \"image\"}");
    } else {
      // The new list is built separately and handed over once, so it replaces the old options
      // rather than extending them.
      std::vector<Dropdown::OptionData> options;
      for (const auto& e : *v) {
        Dropdown::OptionData o;
        if (e.is_string()) {
          o.text = e.get<std::string>();
        } else if (e.is_object()) {
          json::ReadMember(e, "text", o.text, "template field 'options'");
          if (auto img = e.find("image");
              img != e.end() && img->is_string() && !img->get<std::string>().empty())
            o.image = Resources::Load<Sprite>(img->get<std::string>());
        } else {
          Warn("options", "an option is a text or {\"text\", \"image\"}");
          // A skipped entry leaves no placeholder, so later options move up: in ["A", 5, "B"] the
          // option "B" gets index 1, and "value" has to count that way.
          continue;
        }
        options.push_back(std::move(o));
      }
      d.SetOptions(std::move(options));
    }
  }
  // Loading a template sets the starting choice without raising onValueChanged.
  Authored<int>(
      f, "value", [&] { return d.value(); }, [&](int v) { d.SetValueWithoutNotify(v); });
  BindPersistentCalls(f, "onValueChanged", d.onValueChanged);
}

void InputFieldFields(InputField& in, Fields& f) {
  f.Field("textComponent", in.textComponent)
      .Field("placeholder", in.placeholder)
      .Field("contentType", in.contentType)
      .Field("lineType", in.lineType)
      .Field("readOnly", in.readOnly);
  if (const json::Value* v = RawField(f, "asteriskChar")) {
    // size() counts bytes, so a character that takes several bytes in UTF-8, such as a bullet, is
    // refused.
    if (v->is_string() && v->get<std::string>().size() == 1) {
      in.asteriskChar = v->get<std::string>()[0];
    } else {
      Warn("asteriskChar", "expected one character");
    }
  }
  // The limit and content type first: the text is trimmed to them.
  Authored<int>(
      f, "characterLimit", [&] { return in.characterLimit(); }, [&](int n) { in.SetCharacterLimit(n); });
  // Set without notifying, so filling in the authored text does not look like an edit to
  // listeners.
  Authored<std::string>(
      f, "text", [&] { return in.text(); }, [&](std::string t) { in.SetTextWithoutNotify(std::move(t)); });
  BindPersistentCalls(f, "onValueChanged", in.onValueChanged);
  BindPersistentCalls(f, "onEndEdit", in.onEndEdit);
}

void SliderFields(Slider& s, Fields& f) {
  f.Field("fillRect", s.fillRect).Field("handleRect", s.handleRect).Field("direction", s.direction);
  // Range before value, so the value is clamped to the authored range.
  Authored<float>(
      f, "minValue", [&] { return s.minValue(); }, [&](float v) { s.SetMinValue(v); });
  Authored<float>(
      f, "maxValue", [&] { return s.maxValue(); }, [&](float v) { s.SetMaxValue(v); });
  Authored<bool>(
      f, "wholeNumbers", [&] { return s.wholeNumbers(); }, [&](bool v) { s.SetWholeNumbers(v); });
  // A slider starts with the range 0 to 1, so an authored value of 50 would be cut to 1 if it were
  // applied before a maxValue of 100. The setter used here raises no change event.
  Authored<float>(
      f, "value", [&] { return s.value(); }, [&](float v) { s.SetValueWithoutNotify(v); });
  BindPersistentCalls(f, "onValueChanged", s.onValueChanged);
}

// In Read mode the whole trigger list is built from JSON. In the other modes the triggers already
// exist, and only the call targets inside them are visited, one Field call for each reference
// under the same key.
void EventTriggerFields(EventTrigger& t, Fields& f) {
  if (f.mode() == Fields::Mode::Read) {
    f.Field("triggers", t.triggers);
  } else {
    for (auto& e : t.triggers)
      for (auto& call : e.callback.persistentCalls()) f.Field("triggers", call.target);
  }
}

// Accepts a list of two to four numbers or an object with x, y, z and w keys. `out` is written
// only once every given component has been read, so a false result leaves it unchanged.
bool ReadVector4(const json::Value& v, Vector4& out) {
  if (v.is_array() && v.size() >= 2 && v.size() <= 4) {
    // Components missing from a list become zero: [3, 4] gives (3, 4, 0, 0).
    float f[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < v.size(); ++i) {
      std::optional<float> e = json::FloatOf(v[i]);
      if (!e) return false;
      f[i] = *e;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
  if (v.is_object()) {
    // Filling a local first keeps a bad component from leaving `out` half changed.
    Vector4 r;
    for (auto [key, member] :
         {std::pair<const char*, float*>{"x", &r.x}, {"y", &r.y}, {"z", &r.z}, {"w", &r.w}}) {
      auto it = v.find(key);
      if (it == v.end()) continue;
      std::optional<float> e = json::FloatOf(*it);
      if (!e) return false;
      *member = *e;
    }
    out = r;
    return true;
  }
  return false;
}

}  // namespace

// Returns null only when the file cannot be read, cannot be parsed or is not a JSON object.
// Problems further in are logged as warnings, and the material is still returned with whatever
// could be applied.
std::shared_ptr<Material> LoadMaterialFile(const std::filesystem::path& path) {
  auto text = Files::ReadText(path);
  if (!text) {
    Log::Error("material " + path.string() + ": cannot be read");
    return nullptr;
  }
  auto doc = json::Parse(*text);
  if (!doc || !doc->is_object()) {
    // `doc` is empty after a parse failure, and the parser's message is used then; otherwise the
    // text parsed but its top level is not an object.
    Log::Error("material " + path.string() + ": " + (doc ? std::string("not an object") : doc.error));
    return nullptr;
  }
  const json::Value& d = *doc;
  auto m = std::make_shared<Material>();
  // Without a "name" the material takes the file's stem, so glow.json is named "glow".
  m->name = json::MemberOr(d, "name", path.stem().string(), "material " + path.string());
  auto warn = [&](const std::string& what) { Log::Warning("material " + path.string() + ": " + what); };
  if (auto it = d.find("shader"); it != d.end()) {
    static const std::pair<const char*, ShaderKind> kShaders[] = {
        {"Default", ShaderKind::Default},
        {"Greyscale", ShaderKind::Greyscale},
        {"HoleCover", ShaderKind::HoleCover},
        {"BubbleFlow", ShaderKind::BubbleFlow},
        {"ParticleTextured", ShaderKind::ParticleTextured}};
    // Stays false for a value that is not a string as well as for an unknown name. In both cases
    // m->shader is never assigned and keeps the material's initial kind.
    bool known = false;
    if (it->is_string()) {
      for (const auto& [n, k] : kShaders) {
        if (text::EqualsIgnoreCase(it->get<std::string>(), n)) {
          m->shader = k;
          known = true;
        }
      }
    }
    if (!known) warn("unknown shader " + json::Excerpt(*it) + "; drawing with the default");
  }
  // Walks one optional group of named values. `read` stores an entry and returns false when its
  // kind is wrong, which logs a warning naming the group and key and moves on to the next entry. A
  // group that is absent is not an error.
  auto each = [&](const char* group, auto&& read) {
    auto it = d.find(group);
    if (it == d.end()) return;
    if (!it->is_object()) {
      warn(std::string("\"") + group + "\" is not an object");
      return;
    }
    for (auto p = it->begin(); p != it->end(); ++p) {
      if (!read(p.key(), p.value()))
        warn(std::string(group) + " '" + p.key() + "' has a value of the wrong kind");
    }
  };
  each("floats", [&](const std::string& k, const json::Value& v) {
    std::optional<float> f = json::FloatOf(v);
    if (!f) return false;
    m->SetFloat(k, *f);
    return true;
  });
  each("vectors", [&](const std::string& k, const json::Value& v) {
    Vector4 vec;
    if (!ReadVector4(v, vec)) return false;
    m->SetVector(k, vec);
    return true;
  });
  each("colors", [&](const std::string& k, const json::Value& v) {
    Color c;
    if (!ReadColor(v, c)) return false;
    m->SetColor(k, c);
    return true;
  });
  each("textures", [&](const std::string& k, const json::Value& v) {
    if (!v.is_string()) return false;
    // A texture that fails to load is not set on the material, yet the entry still counts as read,
    // because its JSON was of the right kind.
    if (auto t = Resources::Load<Texture>(v.get<std::string>())) m->SetTexture(k, std::move(t));
    return true;  // a missing texture was reported by the cache
  });
  return m;
}

// Registers the loaders and then the field lists under the type names that templates use. It has
// to run before a template that names one of these components is read. A new component type needs
// an entry here, and a new field belongs in that type's list.
void RegisterUiComponents() {
  Resources::RegisterLoader<Font>({".ttf", ".otf", ".ttc"},
                                  [](const std::filesystem::path& p) { return Font::Load(p.string()); });
  // A .json path requested as a Material goes through LoadMaterialFile, so a null from there is
  // the result of a failed load.
  Resources::RegisterLoader<Material>({".json"},
                                      [](const std::filesystem::path& p) { return LoadMaterialFile(p); });
  RegisterSpriteSheetLoader();

  ComponentRegistry::Register<Camera>("Camera", CameraFields);
  // These settings are public members, so the list binds them directly with no setter in between.
  ComponentRegistry::Register<Canvas>("Canvas", [](Canvas& c, Fields& f) {
    f.Field("renderMode", c.renderMode)
        .Field("worldCamera", c.worldCamera)
        .Field("planeDistance", c.planeDistance)
        .Field("overrideSorting", c.overrideSorting)
        .Field("sortingLayerName", c.sortingLayerName)
        .Field("sortingOrder", c.sortingOrder)
        .Field("referencePixelsPerUnit", c.referencePixelsPerUnit);
  });
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& s, Fields& f) {
    f.Field("uiScaleMode", s.uiScaleMode)
        .Field("scaleFactor", s.scaleFactor)
        .Field("referenceResolution", s.referenceResolution)
        .Field("screenMatchMode", s.screenMatchMode)
        .Field("matchWidthOrHeight", s.matchWidthOrHeight)
        .Field("letterbox", s.letterbox);
  });
  ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster", [](GraphicRaycaster& r, Fields& f) {
    f.Field("ignoreReversedGraphics", r.ignoreReversedGraphics);
  });
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, Fields& f) {
    f.Field("alpha", g.alpha)
        .Field("interactable", g.interactable)
        .Field("blocksRaycasts", g.blocksRaycasts)
        .Field("ignoreParentGroups", g.ignoreParentGroups);
  });

  ComponentRegistry::Register<Image>("Image", ImageFields);
  ComponentRegistry::Register<RawImage>("RawImage", [](RawImage& r, Fields& f) {
    GraphicFields(r, f);
    Authored<std::shared_ptr<Texture>>(
        f, "texture", [&] { return r.texture(); },
        [&](std::shared_ptr<Texture> t) { r.SetTexture(std::move(t)); });
    f.Field("uvRect", r.uvRect);
  });
  ComponentRegistry::Register<Text>("Text", TextFields);
  // Outline derives from Shadow, so it reads these too.
  ComponentRegistry::Register<Shadow>("Shadow", [](Shadow& s, Fields& f) {
    f.Field("effectColor", s.effectColor)
        .Field("effectDistance", s.effectDistance)
        .Field("useGraphicAlpha", s.useGraphicAlpha);
  });
  // No list of its own is given, as it has no fields beyond the inherited ones.
  ComponentRegistry::Register<Outline>("Outline");
  ComponentRegistry::Register<Mask>(
      "Mask", [](Mask& m, Fields& f) { f.Field("showMaskGraphic", m.showMaskGraphic); });
  ComponentRegistry::Register<RectMask2D>("RectMask2D");

  // The controls derive from Selectable, so its list runs first for each of them.
  ComponentRegistry::Register<Selectable>("Selectable", SelectableFields);
  // Only the click binding is listed here, since the inherited fields come from the Selectable
  // list.
  ComponentRegistry::Register<Button>(
      "Button", [](Button& b, Fields& f) { BindPersistentCalls(f, "onClick", b.onClick); });
  ComponentRegistry::Register<Toggle>("Toggle", [](Toggle& t, Fields& f) {
    // The group is bound through its handle rather than SetGroup, which needs a toggle group that
    // already exists. Going through Field also means that this reference is visited outside Read
    // mode.
    f.Field("graphic", t.graphic).Field("group", t.groupRef());
    // The initial state is set silently, so calls bound to onValueChanged do not run while the
    // template loads.
    Authored<bool>(
        f, "isOn", [&] { return t.isOn(); }, [&](bool v) { t.SetIsOnWithoutNotify(v); });
    BindPersistentCalls(f, "onValueChanged", t.onValueChanged);
  });
  ComponentRegistry::Register<ToggleGroup>(
      "ToggleGroup", [](ToggleGroup& g, Fields& f) { f.Field("allowSwitchOff", g.allowSwitchOff); });
  ComponentRegistry::Register<Slider>("Slider", SliderFields);
  ComponentRegistry::Register<InputField>("InputField", InputFieldFields);
  ComponentRegistry::Register<Dropdown>("Dropdown", DropdownFields);
  ComponentRegistry::Register<ScrollRect>("ScrollRect", [](ScrollRect& s, Fields& f) {
    f.Field("content", s.content)
        .Field("viewport", s.viewport)
        .Field("horizontal", s.horizontal)
        .Field("vertical", s.vertical)
        .Field("movementType", s.movementType)
        .Field("elasticity", s.elasticity)
        .Field("inertia", s.inertia)
        .Field("decelerationRate", s.decelerationRate)
        .Field("scrollSensitivity", s.scrollSensitivity);
    BindPersistentCalls(f, "onValueChanged", s.onValueChanged);
  });

  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", LineLayoutFields);
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup", LineLayoutFields);
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, Fields& f) {
    // Padding and child alignment come from the list shared with the line layouts; only the grid's
    // own settings follow.
    LayoutGroupFields(g, f);
    Authored<Vector2>(
        f, "cellSize", [&] { return g.cellSize(); }, [&](Vector2 v) { g.SetCellSize(v); });
    Authored<Vector2>(
        f, "spacing", [&] { return g.spacing(); }, [&](Vector2 v) { g.SetSpacing(v); });
    // The grid's enums go through Authored, so Field does the conversion. Named is kept for enums
    // whose headers carry no value names.
    Authored<GridLayoutGroup::Corner>(
        f, "startCorner", [&] { return g.startCorner(); },
        [&](GridLayoutGroup::Corner c) { g.SetStartCorner(c); });
    Authored<GridLayoutGroup::Axis>(
        f, "startAxis", [&] { return g.startAxis(); }, [&](GridLayoutGroup::Axis a) { g.SetStartAxis(a); });
    Authored<GridLayoutGroup::Constraint>(
        f, "constraint", [&] { return g.constraint(); },
        [&](GridLayoutGroup::Constraint c) { g.SetConstraint(c); });
    Authored<int>(
        f, "constraintCount", [&] { return g.constraintCount(); }, [&](int n) { g.SetConstraintCount(n); });
  });
  ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& c, Fields& f) {
    using Fit = ContentSizeFitter::FitMode;
    Authored<Fit>(
        f, "horizontalFit", [&] { return c.horizontalFit(); }, [&](Fit m) { c.SetHorizontalFit(m); });
    Authored<Fit>(
        f, "verticalFit", [&] { return c.verticalFit(); }, [&](Fit m) { c.SetVerticalFit(m); });
  });
  ComponentRegistry::Register<LayoutElement>("LayoutElement", [](LayoutElement& e, Fields& f) {
    Authored<bool>(
        f, "ignoreLayout", [&] { return e.ignoreLayout(); }, [&](bool v) { e.SetIgnoreLayout(v); });
    using Setter = void (LayoutElement::*)(float);
    using Getter = float (LayoutElement::*)() const;
    // Six float properties differ only in key, getter and setter, so a table of member function
    // pointers stands in for six separate calls. The Getter and Setter aliases fix the exact
    // signatures that the addresses must match.
    for (auto [key, get, set] :
         {std::tuple<const char*, Getter, Setter>{"minWidth", &LayoutElement::minWidth,
                                                  &LayoutElement::SetMinWidth},
          {"minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight},
          {"preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth},
          {"preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight},
          {"flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth},
          {"flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::SetFlexibleHeight}}) {
      // `get` and `set` are structured bindings, which a C++17 lambda cannot capture by name; the
      // init-captures copy them into ordinary variables. The parentheses in (e.*get)() are
      // required, because the call operator binds tighter than the member pointer operator.
      Authored<float>(
          f, key, [&, get = get] { return (e.*get)(); }, [&, set = set](float v) { (e.*set)(v); });
    }
    Authored<int>(
        f, "layoutPriority", [&] { return e.layoutPriority(); }, [&](int v) { e.SetLayoutPriority(v); });
  });

  ComponentRegistry::Register<EventSystem>("EventSystem", [](EventSystem& s, Fields& f) {
    f.Field("pixelDragThreshold", s.pixelDragThreshold).Field("doubleClickTime", s.doubleClickTime);
  });
  // Uses a named function because this list behaves differently in Read mode and in the other
  // modes.
  ComponentRegistry::Register<EventTrigger>("EventTrigger", EventTriggerFields);
}

}  // namespace platform
