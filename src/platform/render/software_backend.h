#pragma once
// The headless renderer: rasterises draw items on the CPU into a texture of the screen's size. No
// window, no vsync; the finished frame can be read back or saved as PNG.
//
// Deferred mode (SetDeferred(true), for headless runs that look at few frames) keeps each frame's
// draw items and rasterises them only when the frame is read (Frame, Screenshot, SavePng). Textures
// are read then, so a texture changed after its frame shows the change.
//
// Triangles cover the pixels whose centres they contain (shared edges are drawn once, so quads of
// a translucent colour show no seams); textures are sampled bilinearly with clamped edges; colours
// blend "source over" with straight alpha. Clip rectangles keep pixels whose centres lie inside.
//
// Items whose every vertex is fully transparent are skipped. An axis-aligned rectangle of one
// colour is filled row by row: untextured, as a plain fill; textured with the default or particle
// shader, from its texture resampled once at its drawn size (see sprite_cache.h), its sub-pixel
// phase rounded to 1/16 pixel, and blended 1:1.
#include <filesystem>
#include <vector>

#include "platform/media/media_result.h"
#include "platform/render/render.h"
#include "platform/render/shading.h"
#include "platform/render/sprite_cache.h"

namespace platform {

class SoftwareBackend : public RenderBackend {
 public:
  SoftwareBackend(int width, int height);

  int Width() const override { return frame_.Width(); }
  int Height() const override { return frame_.Height(); }
  void BeginFrame(Color clear) override;
  void Draw(const DrawItem& item) override;
  void EndFrame() override;
  bool Screenshot(Texture& out) override;

  // The frame being drawn (finished after EndFrame).
  const Texture& Frame();
  MediaStatus SavePng(const std::filesystem::path& path);
  int FramesDrawn() const { return frames_; }
  void SetDeferred(bool deferred) { deferred_ = deferred; }
  // Frames actually rasterised (in deferred mode, only those that were read).
  int FramesRasterised() const { return rasterised_; }

 private:
  struct ScreenVertex {
    float x, y, u, v;
    shading::Rgbaf color;
  };
  bool TryDrawRect(const DrawItem& item, std::size_t firstIndex, int x0, int y0, int x1, int y1,
                   const shading::Params& params, const Texture* texture);
  void FillRect(const shading::Rgbaf& col, int x0, int y0, int x1, int y1);
  void Rasterise(const DrawItem& item);
  void Resolve();
  void DrawTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, int x0, int y0,
                    int x1, int y1, const shading::Params& params, const Texture* texture);

  Texture frame_;
  Rgba* pixels_ = nullptr;
  int frames_ = 0;
  int rasterised_ = 0;
  bool deferred_ = false;
  bool pending_ = false;  // deferred items not yet rasterised
  Color clear_;
  std::vector<DrawItem> items_;
  SpriteCache sprites_;
  std::vector<Rgba> rowBuffer_;
};

}  // namespace platform
