#pragma once
// A backend that draws nothing and counts what it was given, for unit tests.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/render.h"

namespace platform {

class NullBackend : public RenderBackend {
 public:
  // What one draw call carried; meshes are not kept unless asked for.
  struct DrawRecord {
    SortKey key;
    ShaderKind shader = ShaderKind::Default;
    const Texture* texture = nullptr;
    std::optional<Rect> clip;
    float alpha = 1;
    std::size_t vertices = 0;
    std::size_t triangles = 0;
    std::shared_ptr<const Material> material;
  };
  struct Stats {
    std::int64_t frames = 0;
    std::int64_t draws = 0;  // in the last finished frame
    std::int64_t vertices = 0;
    std::int64_t triangles = 0;
    std::int64_t clipped = 0;
    std::array<std::int64_t, 5> byShader{};  // indexed by ShaderKind
  };

  explicit NullBackend(int width = 1080, int height = 1920) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void BeginFrame(Color clear) override;
  void Draw(const DrawItem& item) override;
  void EndFrame() override;
  bool Screenshot(Texture&) override { return false; }

  const Stats& stats() const { return stats_; }
  // Records of the last finished frame, in draw order.
  const std::vector<DrawRecord>& LastFrame() const { return last_; }
  // Keep full copies of the last frame's items too (off by default: it costs a mesh copy per item).
  void SetKeepItems(bool keep) { keepItems_ = keep; }
  const std::vector<DrawItem>& LastItems() const { return lastItems_; }
  Color lastClear() const { return lastClear_; }

 private:
  int width_;
  int height_;
  bool keepItems_ = false;
  Stats stats_;
  Stats current_;
  Color lastClear_;
  std::vector<DrawRecord> frame_, last_;
  std::vector<DrawItem> items_, lastItems_;
};

}  // namespace platform
