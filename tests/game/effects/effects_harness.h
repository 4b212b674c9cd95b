/*
 * Base fixture for the effect tests. Its constructor brings up the global services in the order
 * they depend on each other and ends with EffectPlayer::Init; a test then adds templates by path
 * and reads how often each path was asked for.
 */
#pragma once
// A fresh engine with a canvas, a scheduler host, the effects player set up on a test host and
// templates served from memory.
#include <map>
#include <memory>
#include <string>

#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "frame/object_pool.h"
#include "frame/ui_coord.h"
#include "game/effects/effect_player.h"
#include "platform/core/engine.h"
#include "platform/data/random.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "support/engine_fixture.h"

namespace effectstest {

class Host : public platform::Component {};

class EffectsTest : public testsupport::EngineTest {
 protected:
  EffectsTest() {
    // A fixed seed makes random choices repeat from run to run; the destructor takes this
    // generator away again.
    platform::Random::SetCurrent(std::make_shared<platform::Random>(1234));
    canvasGo = platform::GameObject::Create("Canvas", nullptr, true);
    canvasGo->AddComponent<platform::Canvas>()->UpdateRootRect();
    // EffectPlayer puts its root under UICoord's canvas transform, so the canvas and this call
    // must both come before EffectPlayer::Init.
    frame::UICoord::Init();
    host = platform::GameObject::Create("host")->AddComponent<Host>();
    frame::DelayScheduler::Init(*host);
    frame::GameGlobals::SetLoader(
        {[this](std::type_index type, std::string_view path) -> std::shared_ptr<void> {
           // Counted before the type check and the lookup, so requests that end in null count as
           // well.
           ++loads[std::string(path)];
           if (type != typeid(platform::Material)) return nullptr;
           auto m = std::make_shared<platform::Material>();
           m->name = std::string(path);
           return m;
         },
         [this](std::string_view path) -> const platform::GameObject* {
           ++loads[std::string(path)];
           auto it = templates.find(std::string(path));
           return it == templates.end() ? nullptr : it->second.get();
         }});
    // Comes last because it loads the coin materials through the loader set above.
    game::EffectPlayer::Init(*host);
  }
  ~EffectsTest() override { platform::Random::SetCurrent(nullptr); }

  // The map owns the template, and the returned reference is good until the same path is added
  // again, which replaces and destroys the old object.
  platform::GameObject& AddTemplate(const std::string& path) {
    auto& t = templates[path];
    t = platform::GameObject::CreateDetached(path);
    return *t;
  }

  platform::GameObject* canvasGo = nullptr;
  Host* host = nullptr;
  std::map<std::string, std::unique_ptr<platform::GameObject>> templates;
  std::map<std::string, int> loads;
};

}  // namespace effectstest
