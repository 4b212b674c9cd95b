/*
 * Takes draw items from submission to the backend and holds the process-wide renderer state.
 * RenderFrame runs the collectors, which may submit to the shared queue, then flushes it: items
 * are visited in key order, and those that can show are drawn between BeginFrame and EndFrame.
 * Flushed meshes go to a bounded spare list, from which TakeMesh hands their buffers out again.
 * The sorting-layer table is kept apart from the renderer state and maps layer names to positions.
 */
#include "platform/render/render.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/process_wide.h"

namespace platform {

float Material::GetFloat(const std::string& n, float def) const {
  auto it = floats.find(n);
  return it == floats.end() ? def : it->second;
}

Vector4 Material::GetVector(const std::string& n) const {
  auto it = vectors.find(n);
  return it == vectors.end() ? Vector4{} : it->second;
}

Color Material::GetColor(const std::string& n, Color def) const {
  auto it = colors.find(n);
  return it == colors.end() ? def : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& n) const {
  auto it = textures.find(n);
  return it == textures.end() ? nullptr : it->second;
}

void Mesh::AddQuad(const Vertex& bl, const Vertex& tl, const Vertex& tr, const Vertex& br) {
  // Indices count from the vertices already present: a second quad starts at base 4 and adds 4, 5,
  // 6 and 6, 7, 4, two triangles sharing the bottom-left to top-right diagonal.
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back(bl);
  vertices.push_back(tl);
  vertices.push_back(tr);
  vertices.push_back(br);
  indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void Mesh::AddRect(Rect r, Color color, Rect uv) {
  AddQuad({{r.x, r.y}, {uv.x, uv.y}, color}, {{r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, color},
          {{r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, color},
          {{r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, color});
}

void RenderQueue::Flush(RenderBackend& backend, Color clear) {
  auto draw = [&backend](const DrawItem& item) {
    if (item.mesh.Empty() || item.alpha <= 0) return;
    if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0)) return;
    backend.Draw(item);
  };
  auto byKey = [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; };
  backend.BeginFrame(clear);
  // Canvases submit mostly in order; otherwise the order is sorted, not the items themselves.
  if (std::is_sorted(items_.begin(), items_.end(), byKey)) {
    for (const DrawItem& item : items_) draw(item);
  } else {
    // Sorting indices avoids moving whole items. Keys 2, 0, 1 give the order 1, 2, 0, and the
    // stable sort keeps equal keys in submission order, as the branch above does.
    std::vector<std::uint32_t> order(items_.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return items_[a].key < items_[b].key; });
    for (std::uint32_t i : order) draw(items_[i]);
  }
  backend.EndFrame();
  Recycle();
}

void RenderQueue::Clear() {
  Recycle();
}

void RenderQueue::Recycle() {
  // items_ must stay full until the loop ends, because GiveBack reads its size as the measure of
  // this frame.
  for (DrawItem& item : items_) GiveBack(std::move(item.mesh));
  items_.clear();
}

Mesh RenderQueue::TakeMesh() {
  // With no spare left the caller gets a fresh mesh, so the result is empty either way.
  if (spare_.empty()) return {};
  Mesh m = std::move(spare_.back());
  spare_.pop_back();
  return m;
}

void RenderQueue::GiveBack(Mesh&& mesh) {
  // Enough for a frame like the last one; meshes beyond that are let go.
  if (mesh.vertices.capacity() == 0 || spare_.size() > items_.size() + 64) return;
  // Clearing a vector keeps its capacity, which is what the next TakeMesh caller reuses.
  mesh.vertices.clear();
  mesh.indices.clear();
  spare_.push_back(std::move(mesh));
}

namespace {

struct RendererState {
  std::unique_ptr<RenderBackend> backend = Renderer::MakeDefaultBackend();
  RenderQueue queue;
  Color clear{0, 0, 0, 1};
  std::vector<std::pair<std::uint64_t, std::function<void(RenderQueue&)>>> collectors;
  std::uint64_t nextCollector = 1;
};

RendererState& State() {
  static RendererState state;
  static ResetOnUse reset;
  reset.Use([] { Renderer::Reset(); });
  return state;
}

struct LayerState {
  std::vector<std::string> names{"Default"};
};

LayerState& Layers() {
  static LayerState layers;
  static ResetOnUse reset;
  reset.Use([] { layers = LayerState{}; });
  return layers;
}

}  // namespace

namespace Renderer {

RenderBackend& Backend() {
  return *State().backend;
}

void SetBackend(std::unique_ptr<RenderBackend> backend) {
  // The old backend is destroyed by this assignment, so references obtained from Backend() before
  // it are no longer valid.
  State().backend = backend ? std::move(backend) : MakeDefaultBackend();
}

RenderQueue& Queue() {
  return State().queue;
}

void SetClearColor(Color c) {
  State().clear = c;
}

Color ClearColor() {
  return State().clear;
}

std::uint64_t AddCollector(std::function<void(RenderQueue&)> collect) {
  auto& s = State();
  // The token is stored with the callback and only then advanced, so the returned value matches
  // the stored one.
  s.collectors.emplace_back(s.nextCollector, std::move(collect));
  return s.nextCollector++;
}

void RemoveCollector(std::uint64_t token) {
  auto& c = State().collectors;
  // An unknown or already removed token matches nothing and is ignored.
  std::erase_if(c, [token](const auto& e) { return e.first == token; });
}

void RenderFrame() {
  auto& s = State();
  // Copy: a collector may add or remove collectors while it runs.
  auto collectors = s.collectors;
  for (auto& [token, fn] : collectors) {
    try {
      fn(s.queue);
    } catch (const std::exception& e) {
      // One failing collector does not stop the others or the flush, and whatever it submitted
      // before throwing is still drawn.
      Log::Exception(e);
    }
  }
  s.queue.Flush(*s.backend, s.clear);
}

// The token counter is left running, so a token from before the reset cannot remove a collector
// added after it.
void Reset() {
  auto& s = State();
  s.backend = MakeDefaultBackend();
  s.queue.Clear();
  s.clear = Color{0, 0, 0, 1};
  s.collectors.clear();
}

}  // namespace Renderer

namespace SortingLayers {

void SetTable(std::vector<std::string> names) {
  // Keep the first of duplicates: the table's order is the draw order.
  std::vector<std::string> unique;
  for (auto& n : names)
    if (std::find(unique.begin(), unique.end(), n) == unique.end()) unique.push_back(std::move(n));
  // IndexOf relies on this entry being present. For example, A, B, A becomes Default, A, B.
  if (std::find(unique.begin(), unique.end(), "Default") == unique.end())
    unique.insert(unique.begin(), "Default");
  Layers().names = std::move(unique);
}

const std::vector<std::string>& Table() {
  return Layers().names;
}

int IndexOf(const std::string& name) {
  const auto& names = Layers().names;
  auto it = std::find(names.begin(), names.end(), name);
  if (it != names.end()) return static_cast<int>(it - names.begin());
  Log::Warning("unknown sorting layer '" + name + "', drawing it on Default");
  // The recursion ends after one step, since both the initial table and SetTable guarantee a
  // Default entry.
  return IndexOf("Default");
}

}  // namespace SortingLayers

}  // namespace platform
