#pragma once
// The UI components as template types, each with its authored fields under the engine's names
// (camelCase: "sprite", "fillAmount", "childControlWidth", ...; enums by value name), and the
// resource loaders the UI needs: fonts (.ttf, .otf, .ttc), materials (.json) and sprite sheets.
//
// Events take persistent calls, bound to a named method of a component of the same template:
//   "onClick": [{"target": {"ref": "", "component": "ShopView"}, "method": "OnBuy", "arg": "gold"}]
// on Button; "onValueChanged" on Toggle, Slider, Dropdown, InputField and ScrollRect; "onEndEdit" on
// InputField; an EventTrigger's "triggers": [{"eventID": "PointerClick", "callback": [calls]}].
// The method is called through the method registry (Methods::Register); without "arg" it gets the
// event's value as text when the event has a bool, number or text. Bound calls run before the
// listeners added at run time and survive RemoveAllListeners; a copy's calls target the copy.
//
// Material file: {"shader": "Greyscale", "floats": {"_Flow": 0.5}, "vectors": {"_Center": [x, y]},
//                 "colors": {"_Tint": "#FF0000"}, "textures": {"_MainTex": "art/dots"}}
// with shader one of Default, Greyscale, HoleCover, BubbleFlow, ParticleTextured.
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/data/template.h"
#include "platform/render/render.h"
#include "platform/ui/ui_event.h"

namespace platform {

// Registers every UI component type and the UI's resource loaders; calling it again is harmless.
void RegisterUiComponents();

// A material from its JSON file; null, with an error logged, when it does not parse.
std::shared_ptr<Material> LoadMaterialFile(const std::filesystem::path& path);

// Bound calls hold references into the template, so the template reader reads them itself: their
// targets join the template's pending references and are resolved with the others.
template <>
void Fields::ReadOne<std::vector<PersistentCall>>(std::string_view key, const json::Value& v,
                                                  std::vector<PersistentCall>& calls);

// For a component's field list: reads the event's bound calls from `key`, or re-points them in a
// copy. Other components with UI events (a game's own views) use it too.
template <class... Args>
void BindPersistentCalls(Fields& f, std::string_view key, UiEvent<Args...>& event) {
  if (f.mode() == Fields::Mode::Read) {
    f.Field(key, event.persistentCalls());
  } else {
    for (auto& call : event.persistentCalls()) f.Field(key, call.target);
  }
}

}  // namespace platform
