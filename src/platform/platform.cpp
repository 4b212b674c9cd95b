/*
 * Brings the platform up for one engine and takes it down again. The constructor applies paths,
 * seed and screen values, registers types and loaders, picks a render backend, installs the
 * services into the engine, and marks the application as playing last. Much of what it sets is
 * process-wide state reached through static calls, so the destructor resets the playing flag, HTTP
 * work, SDL audio and the settings store.
 */
#include "platform/platform.h"

#include "platform/anim/anim_templates.h"
#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/random.h"
#include "platform/data/resources.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "platform/driver/headless_script.h"
#include "platform/driver/ui_driver.h"
#include "platform/input/input_install.h"
#include "platform/java/java_messages.h"
#include "platform/media/audio.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_sdl.h"
#include "platform/media/audio_source.h"
#include "platform/media/image_codec.h"
#include "platform/net/http.h"
#include "platform/net/http_task.h"
#include "platform/physics/physics_templates.h"
#include "platform/render/render_install.h"
#include "platform/render/sdl_window_backend.h"
#include "platform/render/software_backend.h"
#include "platform/render/sprite_loader.h"
#include "platform/system/application.h"
#include "platform/system/screen.h"
#include "platform/ui/gif_player.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_templates.h"

namespace platform {

void RegisterPlatformTypes() {
  RegisterPhysicsComponents();
  RegisterAnimComponents();
  RegisterGifPlayer();
  RegisterSpriteLoader();
  RegisterUiComponents();
  // A scene's music source is authored with it.
  ComponentRegistry::Register<AudioSource>("AudioSource", [](AudioSource& a, Fields& f) {
    f.Field("clip", a.clip)
        .Field("loop", a.loop)
        .Field("playOnAwake", a.playOnAwake)
        .Field("isMusic", a.isMusic);
  });
  Resources::RegisterLoader<AudioClip>({".ogg", ".mp3", ".wav"}, [](const std::filesystem::path& p) {
    auto clip = AudioClip::FromFile(p);
    // A failed load is logged with its path and reason, and the loader then returns null. The
    // texture loader below does the same.
    if (!clip) Log::Warning("audio clip " + p.string() + ": " + clip.Error());
    return clip ? std::make_shared<AudioClip>(std::move(clip).Value()) : nullptr;
  });
  Resources::RegisterLoader<Texture>({".png", ".jpg", ".jpeg"}, [](const std::filesystem::path& p) {
    auto tex = LoadImageFile(p);
    if (!tex) Log::Warning("texture " + p.string() + ": " + tex.Error());
    return tex ? std::make_shared<Texture>(std::move(tex).Value()) : nullptr;
  });
}

PlatformServices::PlatformServices(Engine& engine, const PlatformOptions& o) : engine_(engine) {
  if (!o.assets.empty()) Files::SetAssetsPath(o.assets);
  if (!o.dataDir.empty()) Files::SetPersistentDataPath(o.dataDir);
  // Must follow the choice of data path, so that the sweep covers the folder this run uses.
  Files::RemoveStaleTemporaries(Files::PersistentDataPath());
  // The test is on the optional and not on its value, so a seed of 0 counts as a seed.
  if (o.seed) Random::SetCurrent(std::make_shared<Random>(*o.seed));
  Screen::SetSize(o.screenWidth, o.screenHeight);
  Screen::SetSafeArea(o.safeArea);
  Http::Current().Settings().fileRoot = Files::PersistentDataPath();
  RegisterPlatformTypes();

  std::unique_ptr<RenderBackend> backend;
  // Non-owning view of the window backend. Ownership moves into `backend` and then to the
  // renderer, while this pointer is still needed for the size and the event pump.
  SdlWindowBackend* window = nullptr;
  if (!o.headless) {
    WindowOptions w;
    w.designWidth = o.screenWidth;
    w.designHeight = o.screenHeight;
    auto made = SdlWindowBackend::Create(w);
    if (made) {
      // Taken before the move, which leaves `made` empty.
      window = made.get();
      backend = std::move(made);
    } else {
      Log::Warning("no window could be made; running headless");
    }
  }
  // Stays false when a window was wanted but could not be made, so the steps below treat that case
  // as headless.
  window_ = window != nullptr;
  if (!backend) {
    // Headless runs look at few frames: draw only those a screenshot reads.
    auto software = std::make_unique<SoftwareBackend>(o.screenWidth, o.screenHeight);
    software->SetDeferred(true);
    backend = std::move(software);
  }
  if (window) {
    // Replaces the size taken from the options with the one the window reports, which may differ.
    Screen::SetSize(window->Width(), window->Height());
    // The callback holds the raw pointer, so the window backend must outlive every call of it.
    InstallInput(engine, [window] { window->PumpEvents(); });
    auto audio = SdlAudioBackend::Open();
    if (audio) {
      SetCurrentAudio(std::move(audio).Value());
      // Lets the destructor reset the current audio only when the SDL backend was put there.
      sdlAudio_ = true;
    } else {
      Log::Warning("no audio device; playing silently: " + audio.Error());
    }
  } else {
    InstallInput(engine);
  }
  Ui::Install(engine);
  Ui::InstallDriverSupport();
  // The store is looked up when the dumper runs, not when it is set. Visiting each variant writes
  // the value as its own JSON type, and ordered_json keeps the order of the snapshot.
  SetSettingsDumper([] {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : Settings::Current().Snapshot()) {
      std::visit([&](const auto& v) { out[key] = v; }, value);
    }
    return out;
  });
  InstallHttpPump(engine);
  InstallJavaBridge(engine);
  InstallAudio(engine);
  InstallRenderer(engine, std::move(backend));
  engine.SetRealTime(window_);
  Application::SetPlaying(true);
}

PlatformServices::~PlatformServices() {
  Application::SetPlaying(false);
  Http::Current().AbandonAll();
  // The SDL mixer must go before SDL shuts down.
  if (sdlAudio_) SetCurrentAudio(nullptr);
  // The store lives in the data folder these services chose: closed here, it is flushed before
  // the folder may go, and the next services open their own.
  Settings::SetCurrent(nullptr);
}

}  // namespace platform
