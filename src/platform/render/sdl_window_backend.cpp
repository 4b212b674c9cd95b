/*
 * Shows frames in an SDL window through SDL's 2D renderer. Create opens the window and renderer;
 * after that a frame runs BeginFrame, Draw for each item and EndFrame, which presents it. Draw
 * sets the clip, gets an uploaded texture from the cache in TextureFor and passes the geometry to
 * DrawMesh, which flips y because SDL counts from the top. SDL's renderer takes no custom shaders,
 * so grey and flow effects are baked into uploaded pixels and the hole cover is built as a mesh.
 * PumpEvents feeds window input to the input queue and shares the pixel size that UpdateSize
 * maintains.
 */
#include "platform/render/sdl_window_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/input/input_install.h"
#include "platform/render/render_install.h"
#include "platform/render/shading.h"
#include "platform/system/screen.h"

namespace platform {

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(const WindowOptions& o) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
    return nullptr;
  }
  // Stops SDL from making touch events out of mouse events, so one click does not arrive as both.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A software renderer draws into the window's surface; keep SDL from backing that surface with a
  // GPU renderer of its own.
  if (o.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Owned from here on, so every later early return runs the destructor, which copes with a
  // missing window or renderer.
  std::unique_ptr<SdlWindowBackend> b(new SdlWindowBackend());
  // Scale the design resolution down to fit the usable display area, keeping its aspect.
  int w = std::max(1, o.designWidth), h = std::max(1, o.designHeight);
  SDL_Rect usable{0, 0, w, h};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // The cap of 1.0 prevents enlarging, and 0.95 leaves a margin. A 1080x1920 design on a usable
    // 1920x1040 area gets s = 0.5146, the height being the tighter limit, and opens at 556x988.
    double s = std::min({1.0, 0.95 * usable.w / w, 0.95 * usable.h / h});
    w = std::max(1, static_cast<int>(std::lround(w * s)));
    h = std::max(1, static_cast<int>(std::lround(h * s)));
  }
  Uint32 flags =
      SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  b->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!b->window_) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;  // the destructor quits the subsystem
  }
  Uint32 vsync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!o.software) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  // Reached both when software was asked for and when the accelerated renderer could not be made.
  if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!b->renderer_) {
    Log::Error(std::string("cannot make a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(b->renderer_, &info) == 0) {
    b->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    Log::Info(std::string("renderer: ") + info.name + (b->accelerated_ ? " (accelerated)" : " (software)"));
  }
  // Meshes drawn without a texture blend by this renderer setting; textured ones use the mode set
  // on their texture.
  SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
  b->UpdateSize();
  float ddpi = 0;
  if (SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(b->window_)), &ddpi, nullptr, nullptr) == 0 &&
      ddpi > 0)
    Screen::SetDpi(ddpi);
  return b;
}

// Order matters: SDL_DestroyRenderer frees the textures still belonging to it, so destroying them
// afterwards would touch freed memory, and the renderer goes before its window.
SdlWindowBackend::~SdlWindowBackend() {
  for (auto& [k, u] : textures_)
    if (u.texture) SDL_DestroyTexture(u.texture);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindowBackend::UpdateSize() {
  int w = 0, h = 0;
  // The output size is in pixels and can exceed the window size on high-DPI displays. A failed or
  // zero result keeps the last good size.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
    width_ = w;
    height_ = h;
    Screen::SetSize(w, h);
  }
}

void SdlWindowBackend::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
      UpdateSize();
    // Built anew for each event, because a resize earlier in the same loop changes the sizes. Both
    // are needed since SDL reports the mouse in window units: a window 800 units wide may have
    // 1600 pixels.
    SdlInputMapping m;
    SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
    m.screenWidth = width_;
    m.screenHeight = height_;
    pending_.clear();
    translator_.Translate(e, m, pending_);
    for (const auto& ev : pending_) Input::Push(ev);
  }
}

void SdlWindowBackend::BeginFrame(Color clear) {
  UpdateSize();
  SDL_RenderSetClipRect(renderer_, nullptr);
  auto c = shading::ToRgba(shading::FromColor(clear));
  // The clear colour's own alpha is ignored and the frame starts opaque.
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

// Returns the cached upload for a texture and shader variant, uploading again when the pixels'
// version or the owner has changed. Null means drawing untextured. Kinds without a baked effect
// share one upload per texture.
SDL_Texture* SdlWindowBackend::TextureFor(const std::shared_ptr<const Texture>& tex, ShaderKind kind,
                                          float flow) {
  if (!tex || tex->Empty()) return nullptr;
  bool variant = kind == ShaderKind::Greyscale || kind == ShaderKind::BubbleFlow;
  // Flow is rounded to 33 steps so that a sweep reuses a limited set of uploads: 0.4 becomes step
  // 13, baked as 13/32 = 0.40625.
  int step = kind == ShaderKind::BubbleFlow ? static_cast<int>(std::lround(Mathf::Clamp01(flow) * 32)) : 0;
  char key[64];
  std::snprintf(key, sizeof key, "%p/%d/%d", static_cast<const void*>(tex.get()),
                variant ? static_cast<int>(kind) : 0, step);
  Uploaded& u = textures_[key];
  std::uint64_t version = tex->Version();
  // The key holds only an address, which a new texture may reuse after the old one is freed, so
  // the owner is compared as well as the version.
  if (u.texture && u.version == version && !u.owner.expired() && u.owner.lock() == tex) return u.texture;
  // With an unchanged size the SDL texture is kept and only its pixels are replaced below.
  if (u.texture && (u.width != tex->Width() || u.height != tex->Height())) {
    SDL_DestroyTexture(u.texture);
    u.texture = nullptr;
  }
  if (!u.texture) {
    // On little-endian machines this format lies in memory as R, G, B, A bytes.
    u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, tex->Width(),
                                  tex->Height());
    if (!u.texture) {
      Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
      // Drops the entry that the lookup created; u refers into the map and must not be used after
      // this.
      textures_.erase(key);
      return nullptr;
    }
    SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
  }
  std::vector<std::uint8_t> bytes;
  if (!variant) {
    bytes = tex->TopDownRgba();
  } else {
    // Bake the texture-only part of the shader into a copy.
    Texture shaded(tex->Width(), tex->Height());
    shading::Params p;
    p.kind = kind;
    p.flow = static_cast<float>(step) / 32.0f;
    auto out = shaded.MutablePixels();
    auto in = tex->Pixels();
    float w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
    for (int y = 0; y < tex->Height(); ++y)
      for (int x = 0; x < tex->Width(); ++x) {
        std::size_t i = static_cast<std::size_t>(y) * tex->Width() + x;
        // The half offset samples texel centres: a width of 4 gives 0.125, 0.375, 0.625 and 0.875.
        out[i] =
            shading::ToRgba(shading::ShadeTexel(p, shading::FromRgba(in[i]), (x + 0.5f) / w, (y + 0.5f) / h));
      }
    bytes = shaded.TopDownRgba();
  }
  SDL_UpdateTexture(u.texture, nullptr, bytes.data(), tex->Width() * 4);
  u.owner = tex;
  u.version = version;
  u.width = tex->Width();
  u.height = tex->Height();
  ++uploads_;
  return u.texture;
}

void SdlWindowBackend::DrawMesh(const Mesh& mesh, SDL_Texture* texture, float alpha) {
  std::vector<SDL_Vertex> vs;
  vs.reserve(mesh.vertices.size());
  float h = static_cast<float>(height_);
  for (const Vertex& v : mesh.vertices) {
    auto c = shading::ToRgba({v.color.r, v.color.g, v.color.b, v.color.a * alpha});
    // Positions and texture coordinates both flip: at height 1920, y = 100 becomes 1820, and v = 0
    // becomes 1.
    vs.push_back(SDL_Vertex{{v.position.x, h - v.position.y}, {c.r, c.g, c.b, c.a}, {v.uv.x, 1.0f - v.uv.y}});
  }
  std::vector<int> idx;
  idx.reserve(mesh.indices.size());
  for (std::uint32_t i : mesh.indices)
    if (i < mesh.vertices.size()) idx.push_back(static_cast<int>(i));
  // SDL_RenderGeometry takes whole triangles only, so 7 indices are cut to 6.
  idx.resize(idx.size() / 3 * 3);
  SDL_RenderGeometry(renderer_, texture, vs.data(), static_cast<int>(vs.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void SdlWindowBackend::Draw(const DrawItem& item) {
  if (item.clip) {
    // A pixel is inside when its centre is, counting the left and bottom edges but not the right
    // and top. A clip at x = 10.5 with width 4 gives 10 to 14, that is pixels 10 to 13.
    int x0 = static_cast<int>(std::ceil(item.clip->x - 0.5f));
    int y0 = static_cast<int>(std::ceil(item.clip->y - 0.5f));
    int x1 = static_cast<int>(std::ceil(item.clip->x + item.clip->width - 0.5f));
    int y1 = static_cast<int>(std::ceil(item.clip->y + item.clip->height - 0.5f));
    // A clip with positive width can still cover no pixel centre: x = 10.6 with width 0.3 gives 11
    // for both edges.
    if (x1 <= x0 || y1 <= y0) return;
    // SDL wants the top edge: at height 1920, a clip from y = 100 to 300 starts at 1620 and is 200
    // high.
    SDL_Rect r{x0, height_ - y1, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  ShaderKind kind = item.material ? item.material->shader : ShaderKind::Default;
  if (kind == ShaderKind::HoleCover) {
    shading::Params p = shading::Params::From(item.material.get());
    // The item's mesh supplies only its bounding box and first vertex colour; the geometry drawn
    // is the cover built from them.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vertex& v : item.mesh.vertices) {
      minX = std::min(minX, v.position.x);
      minY = std::min(minY, v.position.y);
      maxX = std::max(maxX, v.position.x);
      maxY = std::max(maxY, v.position.y);
    }
    Color c = item.mesh.vertices.empty() ? Color{0, 0, 0, 0} : item.mesh.vertices.front().color;
    Mesh cover;
    shading::BuildHoleCoverMesh({minX, minY, maxX - minX, maxY - minY}, c, p.center, p.radius, cover);
    DrawMesh(cover, nullptr, item.alpha);
    return;
  }
  std::shared_ptr<const Texture> tex = item.texture;
  // The material's texture takes precedence, and the item's own is used when the material has
  // none.
  if (kind == ShaderKind::ParticleTextured && item.material)
    if (auto t = item.material->GetTexture("_MainTex")) tex = t;
  SDL_Texture* t = TextureFor(tex, kind, item.material ? item.material->GetFloat("_Flow") : 0);
  DrawMesh(item.mesh, t, item.alpha);
}

void SdlWindowBackend::EndFrame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Pixels must be read before presenting, since SDL leaves the back buffer undefined afterwards.
  // A failed read keeps the previously captured frame.
  if (capture_) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width_) * height_ * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, bytes.data(), width_ * 4) == 0) {
      last_ = Texture::FromTopDownRgba(width_, height_, bytes);
      haveLast_ = true;
    }
  }
  SDL_RenderPresent(renderer_);
  // Forget uploads whose textures are gone.
  for (auto it = textures_.begin(); it != textures_.end();) {
    // The cache holds its owners weakly, so an upload does not keep a texture alive and is
    // released at the end of a frame once the texture is gone.
    if (it->second.owner.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

bool SdlWindowBackend::Screenshot(Texture& out) {
  // Stays false until a frame has been captured successfully.
  if (!haveLast_) return false;
  out = last_;
  return true;
}

// On failure returns null and leaves the current renderer untouched. The returned pointer is not
// owning: the renderer holds the backend, and replacing it there destroys it.
SdlWindowBackend* InstallWindow(Engine& engine, const WindowOptions& options) {
  auto backend = SdlWindowBackend::Create(options);
  if (!backend) return nullptr;
  SdlWindowBackend* raw = backend.get();
  InstallRenderer(engine, std::move(backend));
  InstallInput(engine, [raw]() {
    // The backend lives as long as it is the current one.
    if (&Renderer::Backend() == raw) raw->PumpEvents();
  });
  return raw;
}

}  // namespace platform
