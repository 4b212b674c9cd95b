/*
 * Keeps a list of named clips and plays one of them on the component's object. Play looks a clip
 * up by name, binds its curves to the object and replaces whatever was playing; the animation
 * system then calls AnimTick each frame to advance the time and write the pose. OnEnable registers
 * the component for those ticks, and OnDisable drops the current run and unregisters it.
 */
#include "platform/anim/animation.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/json.h"

namespace platform {

// The playing list is left out on purpose of the copied state: its bindings point at the source's
// objects, so a copy starts with nothing playing. Clips themselves are shared, not duplicated.
Animation::Animation(const Animation& o)
    : Component(o),
      AnimTickable(),
      clip(o.clip),
      playAutomatically(o.playAutomatically),
      wrapMode(o.wrapMode),
      speed(o.speed),
      clips_(o.clips_) {}

// Names stay unique: a second clip under a used name takes over the entry. A run already in
// progress keeps the old clip, because its binding holds its own shared pointer.
void Animation::AddClip(std::shared_ptr<const AnimationClip> c, std::string name) {
  if (!c) return;
  if (name.empty()) name = c->name;
  for (auto& n : clips_) {
    if (n.name == name) {
      n.clip = std::move(c);
      return;
    }
  }
  clips_.push_back({std::move(name), std::move(c)});
}

void Animation::RemoveClip(std::string_view name) {
  Stop(name);
  std::erase_if(clips_, [&](const Named& n) { return n.name == name; });
}

std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
  for (const auto& n : clips_)
    if (n.name == name) return n.clip;
  return nullptr;
}

bool Animation::LoadClips(std::string_view text) {
  auto parsed = json::Parse(text);
  if (!parsed) {
    Log::Warning("Animation: clips are not JSON: " + parsed.error);
    return false;
  }
  // Clips are collected here and added only once all of them have parsed, so a bad third clip does
  // not leave the first two behind.
  std::vector<std::shared_ptr<AnimationClip>> loaded;
  auto one = [&](const json::Value& v) {
    std::string error;
    auto c = AnimationClip::FromJson(v, &error);
    if (!c) {
      Log::Warning("Animation: " + error);
      return false;
    }
    loaded.push_back(std::move(c));
    return true;
  };
  if (parsed->is_array()) {
    for (const auto& v : *parsed)
      if (!one(v)) return false;
  } else if (!one(*parsed)) {
    return false;
  }
  for (auto& c : loaded) AddClip(c);
  if (!clip && !loaded.empty()) clip = loaded.front();
  return true;
}

bool Animation::Loops(const AnimationClip& c) const {
  if (wrapMode == WrapMode::Loop) return true;
  if (wrapMode == WrapMode::Once) return false;
  return c.loop;
}

bool Animation::Play() {
  if (!clip) return false;
  std::string name = clip->name;
  // The default clip may be registered under a name other than its own, so it is searched for by
  // pointer: clip "Pop" added as "Open" plays as "Open".
  for (const auto& n : clips_)
    if (n.clip == clip) name = n.name;
  if (!GetClip(name)) AddClip(clip, name);
  return Play(name);
}

bool Animation::Play(std::string_view name) {
  auto c = GetClip(name);
  if (!c) {
    Log::Warning("Animation.Play: no clip '" + std::string(name) + "' on '" + gameObject().name() + "'");
    return false;
  }
  if (!isActiveAndEnabled()) return false;
  playing_.clear();
  Playing p;
  p.name = std::string(name);
  p.binding.Bind(c, gameObject());
  playing_.push_back(std::move(p));
  return true;
}

void Animation::Stop() {
  playing_.clear();
}

void Animation::Stop(std::string_view name) {
  std::erase_if(playing_, [&](const Playing& p) { return p.name == name; });
}

bool Animation::IsPlaying(std::string_view name) const {
  return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.name == name; });
}

float Animation::GetTime(std::string_view name) const {
  for (const auto& p : playing_)
    if (p.name == name) return p.time;
  return 0;
}

void Animation::OnEnable() {
  detail::AnimSystem::Get(Engine::Current())->Add(detail::AnimGroup::ClipPlayers, this);
  if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
  playing_.clear();
  if (auto s = detail::AnimSystem::Get(Engine::Current())) s->Remove(this);
}

void Animation::AnimTick(float dt, float) {
  // A sample may switch objects on or off and so call back into Play/Stop: work on a copy's index.
  for (std::size_t i = 0; i < playing_.size(); ++i) {
    Playing& p = playing_[i];
    const AnimationClip* c = p.binding.clip();
    if (!c) continue;
    // The first tick of a run samples time 0. With length 0.5, speed 1 and dt 0.2, a clip that
    // does not loop is sampled at 0, 0.2, 0.4 and then 0.5, the last being 0.6 cut to the length.
    if (!p.fresh) p.time += dt * speed;
    p.fresh = false;
    bool ended = !Loops(*c) && p.time >= c->length;
    std::string name = p.name;
    float t = ended ? c->length : p.time;
    // Sampling can call Play or Stop, which destroy the entry behind `p`. The binding and name are
    // therefore copied first, and `p` must not be used after Sample.
    ClipBinding binding = p.binding;
    binding.Sample(t, Loops(*c));
    if (ended) {
      // Sampling may have restarted or stopped clips; end only the same run.
      if (i < playing_.size() && playing_[i].name == name && !playing_[i].fresh) {
        playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
        // At index 0 this wraps to the largest size_t, and the loop's ++i brings it back to 0,
        // which is well defined for unsigned types.
        --i;
      }
    }
  }
}

}  // namespace platform
