#pragma once
// The clip player ("Animation" in the engine the game was written for): named clips played one at
// a time on this object.
//
// - `clip` is the default clip; with playAutomatically it starts whenever the component is enabled
//   (on an active object).
// - Play(name) starts that clip from its beginning, also when it is already playing, and stops the
//   others. Play() plays the default clip.
// - Wrap mode: Once plays to the end, writes the end pose and stops; Loop repeats. Default follows
//   each clip's own loop flag.
// - Clips advance in the animate phase by deltaTime × speed; a clip started during Update is
//   sampled at its start in the same frame. While the component is disabled nothing plays; disabling
//   stops every clip.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_system.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/scene.h"

namespace platform {

enum class WrapMode { Default, Once, Loop };

class Animation : public Component, public detail::AnimTickable {
 public:
  Animation() = default;
  Animation(const Animation& other);

  std::shared_ptr<const AnimationClip> clip;  // default clip
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;
  float speed = 1.0f;

  // Adds (or replaces) a clip under `name` (the clip's own name when empty).
  void AddClip(std::shared_ptr<const AnimationClip> c, std::string name = {});
  void RemoveClip(std::string_view name);
  std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;
  int GetClipCount() const { return static_cast<int>(clips_.size()); }
  // Loads every clip of a JSON array of clips (or one clip object); the first becomes the default
  // clip when none is set. False (and a warning) on bad data; nothing is added then.
  bool LoadClips(std::string_view jsonText);

  // False when there is no such clip (or the component is not active and enabled).
  bool Play();
  bool Play(std::string_view name);
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const { return !playing_.empty(); }
  // Seconds into the playing clip of that name; 0 when it is not playing.
  float GetTime(std::string_view name) const;

  void OnEnable() override;
  void OnDisable() override;
  void AnimTick(float dt, float unscaledDt) override;

 private:
  struct Named {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
  };
  struct Playing {
    std::string name;
    float time = 0;
    bool fresh = true;
    ClipBinding binding;
  };
  bool Loops(const AnimationClip& c) const;
  std::vector<Named> clips_;
  std::vector<Playing> playing_;
};

}  // namespace platform
