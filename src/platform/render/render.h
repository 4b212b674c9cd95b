#pragma once
// What drawing code hands the renderer, and the renderer's interface.
//
// Screen space is in pixels with (0, 0) at the bottom-left and y growing upwards, as the engine's
// screen points are; backends flip to their own convention. Everything visible is a textured
// triangle mesh: images (simple, sliced, filled) and particles build meshes, text is laid out and
// rasterised into a texture (see font.h) and drawn as a quad.
//
// Drawing code does not call a backend directly: it submits draw items to the frame's RenderQueue
// with a sort key; in the render phase the queue is sorted by the one draw-order rule and flushed to
// the current backend.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/media/texture.h"

namespace platform {

// The fixed set of built-in shader kinds a material names.
enum class ShaderKind {
  Default,
  Greyscale,         // draws the texture in grey
  HoleCover,         // darkening cover with a round hole: vector "_Center" (screen px), float "_Radius"
  BubbleFlow,        // the bubble highlight sweep: float "_Flow" in [0, 1]
  ParticleTextured,  // particles drawn with the material's texture "_MainTex"
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend bool operator==(const Vector4&, const Vector4&) = default;
};

// A material resource: a shader kind with named properties. Copy it to change one object only.
struct Material {
  std::string name = "Default";
  ShaderKind shader = ShaderKind::Default;
  std::map<std::string, float> floats;
  std::map<std::string, Vector4> vectors;
  std::map<std::string, Color> colors;
  std::map<std::string, std::shared_ptr<Texture>> textures;

  float GetFloat(const std::string& n, float def = 0) const;
  Vector4 GetVector(const std::string& n) const;
  Color GetColor(const std::string& n, Color def = Color{1, 1, 1, 1}) const;
  std::shared_ptr<Texture> GetTexture(const std::string& n) const;  // null when not set
  void SetFloat(const std::string& n, float v) { floats[n] = v; }
  void SetVector(const std::string& n, Vector4 v) { vectors[n] = v; }
  void SetColor(const std::string& n, Color c) { colors[n] = c; }
  void SetTexture(const std::string& n, std::shared_ptr<Texture> t) { textures[n] = std::move(t); }
};

// A sprite: a rectangle of a texture with a pivot, pixels per unit and a 9-slice border.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                  // in texture pixels, origin bottom-left
  Vector2 pivot{0.5f, 0.5f};  // normalised within rect
  float pixelsPerUnit = 100.0f;
  Vector4 border;  // left, bottom, right, top, in pixels
  Vector2 size() const { return rect.size(); }
};

struct Vertex {
  Vector2 position;  // screen pixels
  Vector2 uv;        // 0..1 over the texture, origin bottom-left
  Color color{1, 1, 1, 1};
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles
  void AddQuad(const Vertex& bl, const Vertex& tl, const Vertex& tr, const Vertex& br);
  // An axis-aligned quad in one colour; `uv` is the texture rectangle in 0..1.
  void AddRect(Rect r, Color color, Rect uv = Rect{0, 0, 1, 1});
  bool Empty() const { return indices.empty(); }
};

// The draw-order rule: overlay canvases above camera canvases, then sorting-layer position, then
// sorting order, then hierarchy order (depth-first index within the canvas). Lower keys draw first.
struct SortKey {
  int overlay = 0;            // 1 for screen-space overlay canvases
  int layerIndex = 0;         // position of the sorting layer in the project table
  int order = 0;              // sorting order
  std::int64_t sequence = 0;  // hierarchy order
  friend auto operator<=>(const SortKey&, const SortKey&) = default;
};

struct DrawItem {
  SortKey key;
  Mesh mesh;
  std::shared_ptr<const Texture> texture;    // null: plain white
  std::shared_ptr<const Material> material;  // null: default
  std::optional<Rect> clip;                  // screen pixels
  float alpha = 1.0f;                        // multiplies vertex alpha (canvas groups)
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Screen size in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void BeginFrame(Color clear) = 0;
  virtual void Draw(const DrawItem& item) = 0;
  virtual void EndFrame() = 0;
  // The last finished frame, when the backend keeps one (software and window backends).
  virtual bool Screenshot(Texture& out) = 0;
  // Asks a backend that reads its frames back only on request (the window) to keep every frame it
  // presents from now on, so that Screenshot works; the others keep their frames anyway.
  virtual void KeepFrames(bool keep) { (void)keep; }
};

// Collects one frame's draw items; sorted (stable) and flushed in the render phase.
class RenderQueue {
 public:
  void Submit(DrawItem item) { items_.push_back(std::move(item)); }
  const std::vector<DrawItem>& Items() const { return items_; }
  // Sorts by key (stable) and draws everything on `backend`, then empties the queue. Items that
  // cannot show are not handed to the backend: no triangles, alpha <= 0, or an empty clip.
  void Flush(RenderBackend& backend, Color clear);
  void Clear();
  // An empty mesh that keeps the buffers of one drawn in an earlier frame, so that submitters
  // building many meshes a frame do not allocate them anew.
  Mesh TakeMesh();
  void GiveBack(Mesh&& mesh);

 private:
  void Recycle();

  std::vector<DrawItem> items_;
  std::vector<Mesh> spare_;
};

// The process-wide renderer: a null backend until one is installed.
//
// A frame's draw items come from the queue's submitters and from collectors: RenderFrame() (the
// render-phase hook that InstallRenderer adds, see render_install.h) first calls every collector in
// the order they were added, so canvases can submit at draw time whatever hook order the engine
// has, then sorts and flushes the queue to the backend with the clear colour.
namespace Renderer {
RenderBackend& Backend();
void SetBackend(std::unique_ptr<RenderBackend> backend);  // null: back to a null backend
RenderQueue& Queue();
void SetClearColor(Color c);
Color ClearColor();
std::uint64_t AddCollector(std::function<void(RenderQueue&)> collect);
void RemoveCollector(std::uint64_t token);
void RenderFrame();
// Null backend, empty queue, no collectors, black clear colour (tests).
void Reset();
// The backend the renderer starts with and falls back to (the null backend; render_default.cpp).
std::unique_ptr<RenderBackend> MakeDefaultBackend();
}  // namespace Renderer

// Sorting layers: one project table whose order is the draw order, "Default" first unless the table
// places it elsewhere (a table without it gets it at the front; duplicates keep their first place).
namespace SortingLayers {
void SetTable(std::vector<std::string> names);
const std::vector<std::string>& Table();
// Position of the layer in the table; an unknown name falls back to "Default" with a warning.
int IndexOf(const std::string& name);
}  // namespace SortingLayers

}  // namespace platform
