#pragma once
// Audio tests run on the silent mixer, which keeps time by the frames, with clips and switch
// pictures from an in-memory loader and a fresh settings store.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "frame/ports.h"
#include "platform/data/settings.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_silent.h"
#include "platform/media/audio_source.h"
#include "platform/render/render.h"
#include "support/temp_dir.h"

namespace audiotest {

// Clips by name (a tone as long as asked) and pictures by path; records every path asked for.
class Library {
 public:
  std::vector<std::string> asked;
  std::map<std::string, std::shared_ptr<platform::AudioClip>> clips;

  void AddClip(const std::string& path, double seconds) {
    clips[path] = std::make_shared<platform::AudioClip>(platform::AudioClip::Tone(440, seconds, path));
  }
  frame::GameGlobals::Loader Loader() {
    frame::GameGlobals::Loader l;
    l.load = [this](std::type_index type, std::string_view name) -> std::shared_ptr<void> {
      asked.emplace_back(name);
      if (type == typeid(platform::AudioClip)) {
        auto it = clips.find(std::string(name));
        return it == clips.end() ? nullptr : it->second;
      }
      if (type == typeid(platform::Sprite)) {
        auto s = std::make_shared<platform::Sprite>();
        s->name = std::string(name);
        return s;
      }
      return nullptr;
    };
    return l;
  }
};

// Installs the silent mixer, the loader, a settings store and the scheduler host for a test.
class AudioWorld {
 public:
  AudioWorld(platform::Engine& engine, platform::Component& host)
      : scoped_(std::make_unique<platform::SilentAudioBackend>()),
        mixer(static_cast<platform::SilentAudioBackend&>(platform::CurrentAudio())) {
    platform::InstallAudio(engine);
    frame::DelayScheduler::Init(host);
    frame::GameGlobals::SetLoader(library.Loader());
    store = std::make_shared<platform::Settings>(dir.path() / "settings.db");
    platform::Settings::SetCurrent(store);
  }
  ~AudioWorld() { platform::Settings::SetCurrent(nullptr); }

 private:
  platform::ScopedAudioBackend scoped_;

 public:
  platform::SilentAudioBackend& mixer;
  Library library;
  testsupport::ScopedTempDir dir;
  std::shared_ptr<platform::Settings> store;
};

}  // namespace audiotest
