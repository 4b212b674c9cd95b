/*
 * Parses JSON into animation controllers and plays their states on a component, one clip per state
 * and layer. Parsing turns names into hashes and rejects references that lead nowhere, so playback
 * can index states without further checks. Play only records a request in the layer's runtime
 * record; Advance, called by hand or from AnimTick, carries it out, moves time, follows
 * transitions and samples the clip. Enter numbers each entry into a state, and waiting promises
 * compare those numbers to learn that their state has ended or been left.
 */
#include "platform/anim/animator.h"

#include <array>
#include <cmath>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/json.h"

namespace platform {

namespace {

using JsonValue = nlohmann::ordered_json;

// Table-driven CRC-32, one byte per step. The table is built on the first call and kept. Stored
// hashes are compared with fresh ones throughout, so both must come from this same routine.
std::uint32_t Crc32(std::string_view text) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  // Iterating as unsigned char keeps bytes of 0x80 and above from being sign-extended, so UTF-8
  // text hashes alike whether or not plain char is signed.
  for (unsigned char ch : text) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Clip files named by a controller stay inside the controller's folder.
bool SafeRelative(const std::string& name) {
  std::filesystem::path p(name);
  if (p.empty() || p.is_absolute()) return false;
  // Whole path parts are compared, so "pop..json" passes while "sub/../pop.json" does not.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// Fills `layer` from one JSON object. On false, `error` says why and `layer` may be half filled,
// so the caller must drop it.
bool ReadLayer(const JsonValue& v, const std::vector<std::shared_ptr<const AnimationClip>>& clips,
               AnimatorLayer& layer, std::string& error) {
  // The layer name has to be read before the states, because it is hashed into each state's full
  // path.
  json::ReadMember(v, "name", layer.name, "AnimatorController layer");
  if (!v.contains("states") || !v["states"].is_array()) {
    error = "layer '" + layer.name + "' has no states";
    return false;
  }
  for (const JsonValue& s : v["states"]) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      error = "layer '" + layer.name + "': a state needs a name";
      return false;
    }
    AnimatorState st;
    st.name = s["name"].get<std::string>();
    st.fullPathHash = Animator::StringToHash(layer.name + "." + st.name);
    st.shortNameHash = Animator::StringToHash(st.name);
    if (s.contains("clip") && s["clip"].is_string()) {
      std::string clipName = s["clip"].get<std::string>();
      // There is no break, so when clips share a name the last one listed wins.
      for (const auto& c : clips)
        if (c->name == clipName) st.clip = c;
      // A missing clip only warns: the state stays in the layer and is timed as one without a
      // clip.
      if (!st.clip)
        Log::Warning("AnimatorController: state '" + st.name + "' names a missing clip '" + clipName + "'");
    }
    // The clip's flag goes in first so that a "loop" member read below can override it.
    st.loop = st.clip ? st.clip->loop : false;
    const std::string where = "AnimatorController state '" + st.name + "'";
    json::ReadMember(s, "loop", st.loop, where);
    json::ReadMember(s, "speed", st.speed, where);
    if (s.contains("transitions") && s["transitions"].is_array()) {
      for (const JsonValue& t : s["transitions"]) {
        if (!t.is_object()) continue;
        AnimatorTransition tr;
        // A null, absent or non-string "to" leaves the destination empty, which means exit. A
        // state whose short name is "exit" can therefore be targeted only by its full path.
        if (t.contains("to") && t["to"].is_string() && t["to"] != "exit")
          tr.destination = t["to"].get<std::string>();
        json::ReadMember(t, "exitTime", tr.exitTime, where);
        st.transitions.push_back(std::move(tr));
      }
    }
    layer.states.push_back(std::move(st));
  }
  // Destinations are checked once all states are in, since a transition may name a state listed
  // later. Advance relies on this: it uses the result of Find as an index without testing for -1.
  for (const auto& st : layer.states)
    for (const auto& tr : st.transitions)
      if (!tr.destination.empty() && layer.Find(tr.destination) < 0) {
        error = "state '" + st.name + "' goes to a missing state '" + tr.destination + "'";
        return false;
      }
  // Without a string here, defaultState stays 0, the first state listed.
  if (v.contains("defaultState") && v["defaultState"].is_string()) {
    int d = layer.Find(v["defaultState"].get<std::string>());
    if (d < 0) {
      error = "layer '" + layer.name + "': missing default state";
      return false;
    }
    layer.defaultState = d;
  }
  return true;
}

}  // namespace

// ---------------- controller ----------------

float AnimatorState::length() const {
  return clip ? clip->length : 1.0f;
}

// Accepts the short name or "Layer.Name"; the first match in list order wins. The length test
// comes first so that the index and substr calls stay in range: for "Base Layer.Idle" it needs 10
// + 1 + 4 = 15 characters.
int AnimatorLayer::Find(std::string_view n) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    const auto& s = states[i];
    if (s.name == n) return static_cast<int>(i);
    if (n.size() == name.size() + 1 + s.name.size() && n.substr(0, name.size()) == name &&
        n[name.size()] == '.' && n.substr(name.size() + 1) == s.name)
      return static_cast<int>(i);
  }
  return -1;
}

// Either hash matches, and the first state in list order wins, so states sharing a short name are
// told apart only by full path hash.
int AnimatorLayer::FindHash(int hash) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].fullPathHash == hash || states[i].shortNameHash == hash) return static_cast<int>(i);
  return -1;
}

// Any failure gives up the whole controller, never returning a partly read one. `folder` is used
// only for clips given as file names.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text,
                                                              const std::string& folder,
                                                              std::string* errorOut) {
  std::string error;
  // Captures `error` by reference, so it must be called after the message is set, either here or
  // by the helper that failed.
  auto fail = [&]() -> std::shared_ptr<AnimatorController> {
    Log::Warning("AnimatorController: " + error);
    if (errorOut) *errorOut = error;
    return nullptr;
  };
  auto parsed = json::Parse(text);
  if (!parsed) {
    error = "not JSON: " + parsed.error;
    return fail();
  }
  const JsonValue& v = *parsed;
  if (!v.is_object()) {
    error = "a controller must be an object";
    return fail();
  }
  auto ctl = std::make_shared<AnimatorController>();
  json::ReadMember(v, "name", ctl->name, "AnimatorController");
  // Clips come before layers because ReadLayer looks up each state's clip in the finished list.
  if (v.contains("clips") && v["clips"].is_array()) {
    for (const JsonValue& c : v["clips"]) {
      std::shared_ptr<AnimationClip> clip;
      if (c.is_string()) {
        std::string file = c.get<std::string>();
        if (!SafeRelative(file)) {
          error = "clip file '" + file + "' must be a relative path inside the controller's folder";
          return fail();
        }
        clip = AnimationClip::LoadFile((std::filesystem::path(folder) / file).string());
        if (!clip) {
          error = "cannot load clip file '" + file + "'";
          return fail();
        }
      } else {
        clip = AnimationClip::FromJson(c, &error);
        if (!clip) return fail();
      }
      ctl->clips.push_back(std::move(clip));
    }
  }
  if (v.contains("layers")) {
    if (!v["layers"].is_array() || v["layers"].empty()) {
      error = "layers must be a non-empty array";
      return fail();
    }
    for (const JsonValue& l : v["layers"]) {
      AnimatorLayer layer;
      if (!l.is_object() || !ReadLayer(l, ctl->clips, layer, error)) {
        // ReadLayer sets a message whenever it fails, so an empty one means the entry was not an
        // object.
        if (error.empty()) error = "a layer must be an object";
        return fail();
      }
      ctl->layers.push_back(std::move(layer));
    }
  } else {
    AnimatorLayer layer;
    if (!ReadLayer(v, ctl->clips, layer, error)) return fail();
    ctl->layers.push_back(std::move(layer));
  }
  return ctl;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& path) {
  auto text = Files::ReadText(path);
  if (!text) {
    Log::Warning("AnimatorController: cannot read '" + path + "'");
    return nullptr;
  }
  // Clip file names resolve against the folder of the controller file, not the working directory.
  return Parse(*text, std::filesystem::path(path).parent_path().string());
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
  int h = Animator::StringToHash(name);
  return h == fullPathHash || h == shortNameHash;
}

// ---------------- animator ----------------

int Animator::StringToHash(std::string_view text) {
  return static_cast<int>(Crc32(text));
}

// The copy shares the controller but starts with no layer runtime, no waiters and wasEnabled_
// false, so it plays from the default state whatever the source was doing.
Animator::Animator(const Animator& o)
    : Component(o),
      AnimTickable(),
      speed(o.speed),
      useUnscaledTime(o.useUnscaledTime),
      controller_(o.controller_) {}

// Clearing first matters: EnsureRuntime compares only layer counts, so old state indices would
// otherwise survive into a new controller with as many layers.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  layers_.clear();
  EnsureRuntime();
}

// Keeps layers_ as long as the controller's layer list. Methods that index layers_ call this
// first, and existing entries keep their state when the count already matches.
void Animator::EnsureRuntime() {
  if (!controller_) {
    layers_.clear();
    return;
  }
  if (layers_.size() != controller_->layers.size()) layers_.resize(controller_->layers.size());
}

int Animator::layerCount() const {
  return controller_ ? static_cast<int>(controller_->layers.size()) : 0;
}

bool Animator::HasState(int layer, int stateHash) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return false;
  return controller_->layers[layer].FindHash(stateHash) >= 0;
}

// Only notes the request; a later Play on the same layer before the next Advance replaces it. With
// a negative layer the search stops at the first layer that has the state. A layer past the end
// skips the loop and ends in the warning.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  EnsureRuntime();
  if (!controller_) {
    Log::Warning("Animator.Play: no controller on '" + gameObject().name() + "'");
    return;
  }
  int first = layer < 0 ? 0 : layer;
  int last = layer < 0 ? layerCount() - 1 : layer;
  for (int l = first; l <= last && l < layerCount(); ++l) {
    int s = controller_->layers[l].Find(stateName);
    if (s < 0) continue;
    layers_[l].pending = s;
    layers_[l].pendingTime = normalizedTime;
    return;
  }
  Log::Warning("Animator.Play: state '" + std::string(stateName) + "' not found on '" + gameObject().name() +
               "'");
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  EnsureRuntime();
  if (!controller_) {
    Log::Warning("Animator.Play: no controller on '" + gameObject().name() + "'");
    return;
  }
  if (stateHash == 0) {
    int l = layer < 0 ? 0 : layer;
    if (l >= layerCount()) return;
    LayerRuntime& rt = layers_[l];
    // Hash 0 restarts whatever would be current: a play already waiting, else the running state,
    // else the default. Only the start time is replaced.
    rt.pending =
        rt.pending >= 0 ? rt.pending : (rt.state >= 0 ? rt.state : controller_->layers[l].defaultState);
    rt.pendingTime = normalizedTime;
    return;
  }
  int first = layer < 0 ? 0 : layer;
  int last = layer < 0 ? layerCount() - 1 : layer;
  for (int l = first; l <= last && l < layerCount(); ++l) {
    int s = controller_->layers[l].FindHash(stateHash);
    if (s < 0) continue;
    layers_[l].pending = s;
    layers_[l].pendingTime = normalizedTime;
    return;
  }
  Log::Warning("Animator.Play: state hash " + std::to_string(stateHash) + " not found on '" +
               gameObject().name() + "'");
}

Promise<void> Animator::WaitForStateEnd(int layer) {
  Promise<void> p;
  EnsureRuntime();
  if (layer < 0 || layer >= layerCount()) {
    Log::Warning("Animator.WaitForStateEnd: no layer " + std::to_string(layer) + " on '" +
                 gameObject().name() + "'");
    return p;
  }
  const LayerRuntime& rt = layers_[layer];
  // Predicts whether the next Advance will call Enter, using the same test as there, and the two
  // must stay in step. With serial 3 and another state pending, the promise waits on entry 4; with
  // nothing pending it waits on entry 3.
  bool restarts =
      rt.state < 0 || (rt.pending >= 0 && (rt.pending != rt.state || rt.pendingTime != kKeepTime));
  waiters_.push_back({layer, rt.serial + (restarts ? 1 : 0), p});
  return p;
}

Promise<void> Animator::PlayAndWait(std::string_view stateName, int layer, float normalizedTime) {
  // Play must come first so that the wait sees the pending entry and not the state being replaced.
  Play(stateName, layer, normalizedTime);
  return WaitForStateEnd(layer < 0 ? 0 : layer);
}

// The result is not wrapped: a looping 2-second clip at 5 seconds gives 2.5. A state of zero
// length counts as finished.
float Animator::NormalizedTime(const LayerRuntime& rt, const AnimatorState& s) const {
  float len = s.length();
  return len > 0 ? rt.time / len : 1.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= layerCount()) return info;
  const AnimatorLayer& L = controller_->layers[layer];
  if (L.states.empty()) return info;
  // Until the first Advance enters a state, the default state is reported at time 0.
  int s = L.defaultState;
  float nt = 0;
  if (layer < static_cast<int>(layers_.size()) && layers_[layer].state >= 0) {
    s = layers_[layer].state;
    nt = NormalizedTime(layers_[layer], L.states[s]);
  }
  const AnimatorState& st = L.states[s];
  info.fullPathHash = st.fullPathHash;
  info.shortNameHash = st.shortNameHash;
  info.speed = st.speed;
  info.loop = st.loop;
  // A 1-second clip at speed 2 reports 0.5 seconds. Speed 0 reports the plain clip length,
  // avoiding a division by zero.
  info.length = st.speed != 0 ? st.length() / std::fabs(st.speed) : st.length();
  info.normalizedTime = nt;
  return info;
}

// The single place where a layer changes state. `seconds` is clip time, not normalised. Raising
// the serial is what tells older waiters that their state was left.
void Animator::Enter(int layer, int state, float seconds) {
  LayerRuntime& rt = layers_[layer];
  rt.state = state;
  rt.time = seconds;
  rt.serial += 1;
  rt.endReported = false;
  rt.fresh = true;
  const AnimatorState& st = controller_->layers[layer].states[state];
  rt.binding.Bind(st.clip, gameObject());
}

void Animator::Rebind() {
  EnsureRuntime();
  // The serial is kept, so promises waiting on the dropped state resolve at the next entry.
  for (auto& rt : layers_) {
    rt.state = -1;
    rt.pending = -1;
    rt.binding.Reset();
  }
}

void Animator::Advance(float deltaTime) {
  EnsureRuntime();
  if (!controller_) return;
  std::vector<Promise<void>> done;
  for (int l = 0; l < layerCount(); ++l) {
    const AnimatorLayer& L = controller_->layers[l];
    if (L.states.empty()) continue;
    LayerRuntime& rt = layers_[l];
    if (rt.pending >= 0) {
      int p = rt.pending;
      float nt = rt.pendingTime;
      rt.pending = -1;
      // Asking for the current state with kKeepTime is no entry at all. For another state
      // kKeepTime becomes 0, as it is minus infinity and cannot be multiplied into a time; 0.5 on
      // a 2-second clip starts at 1 second.
      if (!(p == rt.state && nt == kKeepTime))
        Enter(l, p, (nt == kKeepTime ? 0.0f : nt) * L.states[p].length());
    } else if (rt.state < 0) {
      Enter(l, L.defaultState, 0);
    }
    if (!rt.fresh) rt.time += deltaTime * speed * L.states[rt.state].speed;
    rt.fresh = false;
    // One long step may cross several short states; the cap of 8 stops states that lead to each
    // other at once from looping forever within an update.
    for (int guard = 0; guard < 8; ++guard) {
      const AnimatorState& st = L.states[rt.state];
      float nt = NormalizedTime(rt, st);
      const AnimatorTransition* fire = nullptr;
      for (const auto& tr : st.transitions)
        if (nt >= tr.exitTime) {
          // The first transition in list order whose exit time is reached wins, even if a later
          // one has a smaller exit time.
          fire = &tr;
          break;
        }
      if (!fire) break;
      // At time 1.3 in a 1-second state with exitTime 1, 0.3 seconds carry over. If the next state
      // lasts 0.2, it stands at 1.5 and may leave in the same update.
      float over = std::max(0.0f, rt.time - fire->exitTime * st.length());
      int dest = fire->destination.empty() ? L.defaultState : L.Find(fire->destination);
      Enter(l, dest, over);
      // Enter marked the state as fresh; the carried time already counts as its advance, so the
      // next update must move it.
      rt.fresh = false;
    }
    const AnimatorState& st = L.states[rt.state];
    if (!rt.endReported && NormalizedTime(rt, st) >= 1.0f) rt.endReported = true;
    rt.binding.Sample(rt.time, st.loop);
    for (auto it = waiters_.begin(); it != waiters_.end();) {
      // A smaller serial means the awaited state was left, even if it was only passed through in
      // this update.
      if (it->layer == l && (it->serial < rt.serial || (it->serial == rt.serial && rt.endReported))) {
        done.push_back(it->promise);
        it = waiters_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Promises resolve after all layers are done, so whatever they trigger, such as a new Play or
  // wait, cannot disturb the loops over layers_ and waiters_.
  for (auto& p : done) p.Resolve();
}

void Animator::OnEnable() {
  // On the first enable nothing is reset, so a Play made before it still takes effect. On later
  // ones Rebind also drops plays requested while disabled.
  if (wasEnabled_) Rebind();  // the state is not kept across a disable
  detail::AnimSystem::Get(Engine::Current())->Add(detail::AnimGroup::Animators, this);
}

void Animator::OnDisable() {
  wasEnabled_ = true;
  if (auto s = detail::AnimSystem::Get(Engine::Current())) s->Remove(this);
}

void Animator::AnimTick(float dt, float unscaledDt) {
  Advance(useUnscaledTime ? unscaledDt : dt);
}

}  // namespace platform
