#pragma once
// The erasable cover of a scratch card: a working copy of the cover picture whose alpha a round
// brush clears under the finger, with the gaps between fast finger positions filled along a
// quadratic curve. The cleared share is a running count, measured five times a second; at the
// reveal threshold the cover hides itself and tells its owner once.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/action.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/ui/event_system.h"

namespace platform {
template <class T>
class Binding;
class RawImage;
class Texture;
}  // namespace platform

namespace reward::cashout {

// What one brush touch did to a working copy.
struct BrushTouch {
  // The point lay strictly inside the cover's rectangle; only then does a touch count as an erase.
  bool inside = false;
  // Pixels whose alpha went from non-zero to 0.
  int cleared = 0;
};

// Clears the alpha of every pixel of `copy` within `brushSize` of the local point (x, y); pixel
// (0, 0) sits at local (-w/2, -h/2) with w/2, h/2 truncated. The scan is the square from the
// truncated point - brushSize to + brushSize - 1, compared in single precision against the
// untruncated point; colours are kept.
BrushTouch ErasePoint(platform::Texture& copy, float x, float y, int brushSize);

// cleared / total as a percentage rounded to two decimals, halves to even, in single precision.
float ClearedPercent(float cleared, float total);

// Curve segments of one drag step over `distance` screen pixels: distance / radius truncated,
// held to 1 .. 10.
int DragSegments(float distance, float radius);

// The screen points one drag step erases: the new position, then the curve from the last position
// to it with the point before as control, in DragSegments of the move.
std::vector<platform::Vector2> DragErasePoints(platform::Vector2 penult, platform::Vector2 last,
                                               platform::Vector2 now, float radius);

// Pixels of `picture` whose alpha is not 0.
int OpaquePixels(const platform::Texture& picture);

class EraseMask : public platform::Component,
                  public platform::IPointerDownHandler,
                  public platform::IDragHandler,
                  public platform::IPointerUpHandler {
 public:
  static void Bind(platform::Binding<EraseMask>& b);

  // The named repeating call of the measurement and its period.
  static constexpr std::string_view kMeasureMethod = "getTransparentPercent";
  static constexpr float kMeasureSeconds = 0.2f;

  platform::Ref<platform::RawImage> uiTex;
  std::shared_ptr<const platform::Texture> tex;
  std::shared_ptr<platform::Texture> MyTex;
  int mWidth = 0;
  int mHeight = 0;
  bool isStartEraser = false;
  bool isEndEraser = false;
  int brushSize = 50;
  int rate = 70;
  float maxColorA = 0;
  float colorA = 0;
  // Pixels that were opaque when the picture was set: clearing all of them also ends the cover,
  // so a picture with transparent parts can still be revealed.
  float opaqueColorA = 0;
  platform::Action<> eraserStartEvent;
  platform::Action<> eraserEndEvent;
  platform::Action<double> eraserProgressEvent;
  bool isLock = false;
  bool twoPoints = false;
  platform::Vector2 lastPos;
  platform::Vector2 penultPos;
  float radius = 12;
  float distance = 1;
  double curFate = 0;

  // Shows `image` whole and starts its progress afresh; a picture of another size than the
  // working copy gets a working copy of its own size.
  void EraseInit(std::shared_ptr<const platform::Texture> image);
  void SetLock(bool lock) { isLock = lock; }

  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnDrag(platform::PointerEventData& eventData) override;
  void OnPointerUp(platform::PointerEventData& eventData) override;

  // The press, drag and release steps at a screen position.
  void Press(platform::Vector2 screen);
  void DragTo(platform::Vector2 screen);
  void Release();

  // Erases under one screen point.
  void CheckPoint(platform::Vector3 screen);
  // Erases under one point of the cover's local space.
  void CheckLocalPoint(platform::Vector2 local);
  // The screen point in the cover's local space, through the reward layer's UI camera.
  platform::Vector2 ScreenToLocal(platform::Vector3 screen) const;

  // mid, the curve from mid to end with start as control at 1/segments steps, then end.
  static std::vector<platform::Vector2> Beizier(platform::Vector2 start, platform::Vector2 mid,
                                                platform::Vector2 end, int segments);

  void getTransparentPercent();
};

}  // namespace reward::cashout
