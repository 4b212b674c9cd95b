/*
 * Records figures for each draw call instead of drawing. Draw fills a working set that BeginFrame
 * empties, and EndFrame publishes it, so the accessors keep showing the previous finished frame
 * until then.
 */
#include "platform/render/null_backend.h"

namespace platform {

void NullBackend::BeginFrame(Color clear) {
  lastClear_ = clear;
  current_ = Stats{};
  frame_.clear();
  items_.clear();
}

void NullBackend::Draw(const DrawItem& item) {
  DrawRecord r;
  r.key = item.key;
  r.shader = item.material ? item.material->shader : ShaderKind::Default;
  r.texture = item.texture.get();
  r.clip = item.clip;
  r.alpha = item.alpha;
  r.vertices = item.mesh.vertices.size();
  r.triangles = item.mesh.indices.size() / 3;
  r.material = item.material;
  ++current_.draws;
  current_.vertices += static_cast<std::int64_t>(r.vertices);
  current_.triangles += static_cast<std::int64_t>(r.triangles);
  if (r.clip) ++current_.clipped;
  ++current_.byShader[static_cast<std::size_t>(r.shader)];
  frame_.push_back(std::move(r));
  if (keepItems_) items_.push_back(item);
}

void NullBackend::EndFrame() {
  // BeginFrame has zeroed current_, so the running frame count is carried over from the published
  // stats.
  current_.frames = stats_.frames + 1;
  stats_ = current_;
  last_.swap(frame_);
  lastItems_.swap(items_);
}

}  // namespace platform
