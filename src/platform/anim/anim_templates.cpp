/*
 * Connects animation assets and components to the template system. Registration installs one
 * loader per asset type and one field function per component; each field function acts in read
 * mode only and copies authored values onto the component. Plain values go through Fields::Field,
 * while values with several accepted shapes are taken from the raw JSON by the helpers here. An
 * absent or null raw field leaves the component's current value in place, and a malformed one is
 * either skipped or reported with a warning, so that one bad value does not stop the rest from
 * being read.
 */
#include "platform/anim/anim_templates.h"

#include <string>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/core/log.h"
#include "platform/data/resources.h"
#include "platform/data/template.h"

namespace platform {

namespace {

// Returns null for a missing key, an explicit JSON null, a raw value that is not an object, or any
// mode but Read, so callers need just one test for "nothing authored". The pointer refers into the
// template's own JSON and is not owned.
const json::Value* RawField(Fields& f, const char* key) {
  if (f.mode() != Fields::Mode::Read || !f.Raw() || !f.Raw()->is_object()) return nullptr;
  auto it = f.Raw()->find(key);
  return it == f.Raw()->end() || it->is_null() ? nullptr : &*it;
}

// Takes 2 as MinMax(2) and [1, 3] as MinMax(1, 3). A list of any other size fails, and `out` is
// written only on success, so a caller's default survives bad input.
bool ReadMinMax(const json::Value& v, MinMax& out) {
  if (std::optional<float> one = json::FloatOf(v)) {
    out = MinMax(*one);
    return true;
  }
  if (v.is_array() && v.size() == 2) {
    std::optional<float> low = json::FloatOf(v[0]);
    std::optional<float> high = json::FloatOf(v[1]);
    if (!low || !high) return false;
    out = MinMax(*low, *high);
    return true;
  }
  return false;
}

// Matches the whole name, case included. An unknown name and a value that is not a string both
// reach the warning and leave `out` unchanged; an absent field returns without one.
template <class E>
void ReadChoice(Fields& f, const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
  const json::Value* v = RawField(f, key);
  if (!v) return;
  if (v->is_string()) {
    for (const auto& [n, e] : names)
      if (*v == n) {
        out = e;
        return;
      }
  }
  Log::Warning(std::string("template field '") + key + "': unknown value " + json::Excerpt(*v));
}

void ParticleFields(ParticleSystem& ps, Fields& f) {
  if (f.mode() != Fields::Mode::Read) return;
  f.Field("duration", ps.duration)
      .Field("loop", ps.loop)
      .Field("playOnAwake", ps.playOnAwake)
      .Field("gravityModifier", ps.gravityModifier)
      .Field("simulationSpeed", ps.simulationSpeed)
      .Field("useUnscaledTime", ps.useUnscaledTime)
      .Field("maxParticles", ps.maxParticles)
      .Field("rateOverTime", ps.rateOverTime)
      .Field("shapeRadius", ps.shapeRadius)
      .Field("shapeAngle", ps.shapeAngle)
      .Field("randomSeed", ps.randomSeed)
      .Field("useAutoRandomSeed", ps.useAutoRandomSeed)
      .Field("sortingLayerName", ps.sortingLayerName)
      .Field("sortingOrder", ps.sortingOrder);
  // These four fields share one format, so the loop pairs each key with a pointer to the member it
  // fills.
  for (auto [key, member] : {std::pair<const char*, MinMax*>{"startLifetime", &ps.startLifetime},
                             {"startSpeed", &ps.startSpeed},
                             {"startSize", &ps.startSize},
                             {"startRotation", &ps.startRotation}}) {
    if (const json::Value* v = RawField(f, key); v && !ReadMinMax(*v, *member))
      Log::Warning(std::string("template field '") + key + "': expected a number or [min, max]");
  }
  if (const json::Value* v = RawField(f, "startColor")) {
    Color a, b;
    // A single colour is tried first; only a value that ReadColor rejects is looked at as a pair
    // of colours.
    if (ReadColor(*v, a)) {
      ps.startColor = ColorRange(a);
    } else if (v->is_array() && v->size() == 2 && ReadColor((*v)[0], a) && ReadColor((*v)[1], b)) {
      ps.startColor = ColorRange(a, b);
    } else {
      Log::Warning("template field 'startColor': expected a colour or [min, max] colours");
    }
  }
  if (const json::Value* v = RawField(f, "bursts"); v && v->is_array()) {
    // An authored array replaces the existing bursts instead of adding to them, so an empty array
    // removes them all. Entries that are not objects are skipped.
    ps.bursts.clear();
    for (const auto& b : *v) {
      if (!b.is_object()) continue;
      ParticleBurst burst;
      json::ReadMember(b, "time", burst.time, "template field 'bursts'");
      json::ReadMember(b, "count", burst.count, "template field 'bursts'");
      json::ReadMember(b, "cycles", burst.cycles, "template field 'bursts'");
      json::ReadMember(b, "interval", burst.interval, "template field 'bursts'");
      ps.bursts.push_back(burst);
    }
  }
  if (const json::Value* v = RawField(f, "colorOverLifetime"); v && v->is_array()) {
    ps.colorOverLifetime.keys.clear();
    for (const auto& k : *v) {
      Color c;
      float time = 0;
      // A key needs both a readable time and a readable colour; otherwise it is dropped without a
      // warning. Keys are stored in file order and are not sorted here.
      if (k.is_object() && json::ReadMember(k, "time", time, "template field 'colorOverLifetime'") &&
          k.contains("color") && ReadColor(k["color"], c))
        ps.colorOverLifetime.keys.push_back({time, c});
    }
  }
  if (const json::Value* v = RawField(f, "sizeOverLifetime"); v && v->is_array()) {
    ps.sizeOverLifetime.keys.clear();
    for (const auto& k : *v) {
      // MinMax serves only as a holder for two numbers here: min is the key's time and max its
      // value, so [0.5, 2] means size value 2 at time 0.5.
      MinMax pair;
      if (k.is_array() && k.size() == 2 && ReadMinMax(k, pair))
        ps.sizeOverLifetime.keys.push_back({pair.min, pair.max});
    }
  }
  ReadChoice(
      f, "shape", ps.shape,
      {{"Point", ParticleShape::Point}, {"Circle", ParticleShape::Circle}, {"Cone", ParticleShape::Cone}});
  ReadChoice(f, "scalingMode", ps.scalingMode,
             {{"Local", ParticleScalingMode::Local}, {"Hierarchy", ParticleScalingMode::Hierarchy}});
  // The space is set through a method, not a public field, so it is read into a local first. With
  // nothing authored, the current space is simply set again.
  ParticleSimulationSpace space = ps.simulationSpace();
  ReadChoice(f, "simulationSpace", space,
             {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
  ps.SetSimulationSpace(space);
}

}  // namespace

void RegisterAnimComponents() {
  Resources::RegisterLoader<AnimatorController>(
      {".json"}, [](const std::filesystem::path& p) { return AnimatorController::LoadFile(p.string()); });
  Resources::RegisterLoader<AnimationClip>(
      {".json"}, [](const std::filesystem::path& p) { return AnimationClip::LoadFile(p.string()); });

  ComponentRegistry::Register<Animator>("Animator", [](Animator& a, Fields& f) {
    if (f.mode() != Fields::Mode::Read) return;
    // Starts from the current controller so that the comparison below can tell whether the
    // template changed it; SetController is called only for a different one.
    std::shared_ptr<const AnimatorController> controller = a.runtimeAnimatorController();
    f.Field("controller", controller).Field("speed", a.speed).Field("useUnscaledTime", a.useUnscaledTime);
    if (controller != a.runtimeAnimatorController()) a.SetController(std::move(controller));
  });
  ComponentRegistry::Register<Animation>("Animation", [](Animation& a, Fields& f) {
    if (f.mode() != Fields::Mode::Read) return;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    f.Field("clip", a.clip)
        .Field("clips", clips)
        .Field("playAutomatically", a.playAutomatically)
        .Field("speed", a.speed);
    for (auto& c : clips) a.AddClip(c);
    // The default clip goes in last, under its own name, so it replaces a listed clip of the same
    // name.
    if (a.clip) a.AddClip(a.clip);
    ReadChoice(f, "wrapMode", a.wrapMode,
               {{"Default", WrapMode::Default}, {"Once", WrapMode::Once}, {"Loop", WrapMode::Loop}});
  });
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem", ParticleFields);
}

}  // namespace platform
