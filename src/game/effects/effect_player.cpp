/*
 * Holds the single State shared by the effect methods and prepares it. Init has to run before
 * timed effects: it records the host that their tasks run on, hangs the effect root under the
 * canvas and loads the coin materials.
 */
#include "game/effects/effect_player.h"

#include "frame/audio/au_manager.h"
#include "frame/game_globals.h"
#include "frame/ui_coord.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/render/render.h"

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

namespace game {

EffectPlayer::State& EffectPlayer::state() {
  static State s;
  static platform::ResetOnUse reset;
  reset.Use([] { EffectPlayer::Reset(); });
  return s;
}

platform::Component* EffectPlayer::Host() {
  return state().host.Get();
}

// Stops the recorded routines while their handles are still in the map, then replaces the whole
// State. Host and sound sink go with it, so Init is needed again.
void EffectPlayer::Reset() {
  State& s = state();
  for (auto& [key, handle] : s.routines) platform::StopTask(handle);
  s = State{};
}

void EffectPlayer::Init(platform::Component& pContext) {
  State& s = state();
  s.host = Ref<platform::Component>(&pContext);
  GameObject* root = GameObject::Create(std::string(kEffectRootName));
  root->transform().SetParent(frame::UICoord::CanvasTrans());
  // Set after parenting because local scale and position are relative to the canvas.
  root->transform().SetLocalScale(Vector3::one());
  root->transform().SetLocalPosition(Vector3{});
  s.effectRoot = Ref<Transform>(&root->transform());
  for (int i = 0; i < 3; ++i) {
    s.coinMaterials[i] = frame::GameGlobals::LoadRes<platform::Material>(kCoinMaterialPaths[i]);
  }
}

// ---- sounds ----

void EffectPlayer::SetSoundSink(std::function<void(std::string_view)> sink) {
  state().soundSink = std::move(sink);
}

void EffectPlayer::PlaySound(std::string_view name) {
  if (state().soundSink) {
    state().soundSink(name);
  } else {
    frame::AuManager::PlaySound(name, 1, nullptr);
  }
}

}  // namespace game
