#pragma once
// The player's renderer: an SDL2 window drawn with SDL_Renderer's geometry calls, hardware
// accelerated when a driver offers it and software otherwise.
//
// The window's size is the design resolution scaled down to fit the display's usable area (never
// up); the backend's size is the drawable's pixel size, which the screen query reports too.
// Textures are uploaded once and again only when Texture::Version() changes; an upload is dropped
// when its texture is gone. Shader kinds: greyscale and bubble flow draw cached texture variants
// (the flow quantised to 1/32), the hole cover draws as geometry with a soft rim, particles take
// the material's "_MainTex".
//
// PumpEvents() turns SDL events into input events (sdl_input.h) and follows window resizes; give
// it to InstallInput so it runs at the start of every frame (InstallWindow does both).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/sdl_input.h"
#include "platform/render/render.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

struct WindowOptions {
  std::string title = "Bubbles";
  int designWidth = 1080;
  int designHeight = 1920;
  bool software = false;  // refuse hardware acceleration
  bool vsync = false;     // the engine paces frames itself
  bool hidden = false;    // no visible window (tests under the offscreen driver)
};

class SdlWindowBackend : public RenderBackend {
 public:
  // Null (with an error logged) when SDL has no video device or no renderer.
  static std::unique_ptr<SdlWindowBackend> Create(const WindowOptions& options = {});
  ~SdlWindowBackend() override;
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void BeginFrame(Color clear) override;
  void Draw(const DrawItem& item) override;
  void EndFrame() override;
  // The last frame, when SetCaptureFrames(true) was asked before it was drawn.
  bool Screenshot(Texture& out) override;
  void SetCaptureFrames(bool on) { capture_ = on; }
  void KeepFrames(bool keep) override { SetCaptureFrames(keep); }

  void PumpEvents();
  bool Accelerated() const { return accelerated_; }
  std::size_t UploadedTextures() const { return textures_.size(); }
  std::uint64_t Uploads() const { return uploads_; }

 private:
  struct Uploaded {
    std::weak_ptr<const Texture> owner;
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0, height = 0;
  };
  SdlWindowBackend() = default;
  void UpdateSize();
  SDL_Texture* TextureFor(const std::shared_ptr<const Texture>& tex, ShaderKind kind, float flow);
  void DrawMesh(const Mesh& mesh, SDL_Texture* texture, float alpha);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool accelerated_ = false;
  bool capture_ = false;
  int width_ = 0, height_ = 0;
  std::uint64_t uploads_ = 0;
  // Keyed by the texture's address, with the kind and quantised flow for shaded variants.
  std::unordered_map<std::string, Uploaded> textures_;
  Texture last_;
  bool haveLast_ = false;
  SdlInputTranslator translator_;
  std::vector<InputEvent> pending_;
};

// Opens the window, installs it as the renderer and installs input fed by its events. Null when the
// window cannot be opened (nothing is installed then).
SdlWindowBackend* InstallWindow(Engine& engine, const WindowOptions& options = {});

}  // namespace platform
