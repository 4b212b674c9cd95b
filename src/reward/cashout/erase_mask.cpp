/*
 * Turns pointer input into cleared pixels on a working copy of the cover picture and ends the
 * cover once enough is gone. Press and DragTo produce screen points, CheckPoint converts them to
 * local space, and ErasePoint clears a disc and returns the count that colorA adds up. The first
 * touch inside the cover starts a repeating getTransparentPercent, which compares colorA with the
 * limits. EraseInit has to come first, because nothing is erased without MyTex.
 */
#include "reward/cashout/erase_mask.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <utility>

#include "platform/data/template.h"
#include "platform/media/texture.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "reward/cashout/cashout_support.h"
#include "reward/core/reward_audio.h"

namespace reward::cashout {

BrushTouch ErasePoint(platform::Texture& copy, float x, float y, int brushSize) {
  BrushTouch touch;
  const int w = copy.Width();
  const int h = copy.Height();
  const int halfW = w / 2;
  const int halfH = h / 2;
  // Written as a negated range test so that a NaN coordinate also counts as outside.
  if (!(x > static_cast<float>(-halfW) && x < static_cast<float>(halfW) && y > static_cast<float>(-halfH) &&
        y < static_cast<float>(halfH)))
    return touch;
  touch.inside = true;
  const int cx = static_cast<int>(x);
  const int cy = static_cast<int>(y);
  const int b = brushSize;
  const float reach = static_cast<float>(b) * static_cast<float>(b);
  // Only the part of the square that lies on the copy is visited; the others could never be
  // written.
  const int iFrom = std::max(cx - b, -halfW);
  // The upper bound allows for odd sizes: a width of 5 has columns -2 to 2, a width of 4 has -2 to
  // 1.
  const int iTo = std::min(cx + b - 1, w - 1 - halfW);
  const int kFrom = std::max(cy - b, -halfH);
  const int kTo = std::min(cy + b - 1, h - 1 - halfH);
  if (iFrom > iTo || kFrom > kTo) return touch;
  std::span<platform::Rgba> pixels = copy.MutablePixels();
  for (int i = iFrom; i <= iTo; ++i) {
    const float dx = static_cast<float>(i) - x;
    const float dx2 = dx * dx;
    platform::Rgba* column = pixels.data() + (i + halfW);
    for (int k = kFrom; k <= kTo; ++k) {
      const float dy = static_cast<float>(k) - y;
      if (dx2 + dy * dy > reach) continue;
      // The column pointer already holds the x offset, so each row adds w. On a 4 by 4 copy, local
      // (0, 0) is index 2 + 2 * 4 = 10.
      platform::Rgba& p = column[static_cast<std::size_t>(k + halfH) * static_cast<std::size_t>(w)];
      // Pixels already clear are not counted again, so overlapping touches cannot push colorA past
      // the number of opaque pixels.
      if (p.a == 0) continue;
      p.a = 0;
      ++touch.cleared;
    }
  }
  return touch;
}

// An empty cover gives 0 instead of dividing by zero. One pixel of three gives 33.33.
float ClearedPercent(float cleared, float total) {
  if (total <= 0) return 0;
  const float percent = cleared / total * 100.0f;
  // The default rounding mode rounds halves to even.
  const double hundredths = std::nearbyint(static_cast<double>(percent) * 100.0);
  return static_cast<float>(hundredths / 100.0);
}

int DragSegments(float distance, float radius) {
  // With radius 12, a move of 30 gives 2 segments and a move of 5 is raised from 0 to 1. Large
  // ratios are capped before the cast, which could not represent every float.
  const float ratio = radius > 0 ? distance / radius : 10.0f;
  const int segments = ratio >= 10.0f ? 10 : static_cast<int>(ratio);
  return std::clamp(segments, 1, 10);
}

std::vector<platform::Vector2> DragErasePoints(platform::Vector2 penult, platform::Vector2 last,
                                               platform::Vector2 now, float radius) {
  // The new position is erased first and again as the curve's end, so the list holds segments + 2
  // points.
  std::vector<platform::Vector2> points{now};
  const int segments = DragSegments(platform::Vector2::Distance(last, now), radius);
  for (const platform::Vector2& p : EraseMask::Beizier(penult, last, now, segments)) points.push_back(p);
  return points;
}

int OpaquePixels(const platform::Texture& picture) {
  const auto pixels = picture.Pixels();
  return static_cast<int>(
      std::count_if(pixels.begin(), pixels.end(), [](const platform::Rgba& p) { return p.a != 0; }));
}

void EraseMask::Bind(platform::Binding<EraseMask>& b) {
  b.Field("brushSize", &EraseMask::brushSize)
      .Field("rate", &EraseMask::rate)
      .Field("radius", &EraseMask::radius)
      .Field("distance", &EraseMask::distance)
      .Method("getTransparentPercent", &EraseMask::getTransparentPercent);
}
BG_REGISTER_COMPONENT(EraseMask);

void EraseMask::EraseInit(std::shared_ptr<const platform::Texture> image) {
  if (!uiTex) uiTex = GetComponent<platform::RawImage>();
  tex = std::move(image);
  const int width = tex ? tex->Width() : 0;
  const int height = tex ? tex->Height() : 0;
  // A picture of the same size reuses the texture and overwrites its pixels below; no picture at
  // all gives a 0 by 0 copy.
  if (!MyTex || MyTex->Width() != width || MyTex->Height() != height) {
    MyTex = std::make_shared<platform::Texture>(width, height);
    mWidth = width;
    mHeight = height;
  }
  if (tex) MyTex->SetPixels(tex->Pixels());
  if (platform::RawImage* raw = uiTex.Get()) raw->SetTexture(MyTex);
  maxColorA = static_cast<float>(mWidth) * static_cast<float>(mHeight);
  opaqueColorA = tex ? static_cast<float>(OpaquePixels(*tex)) : 0.0f;
  colorA = 0;
  isStartEraser = false;
  isEndEraser = false;
  // Stops a measurement still repeating from the previous picture.
  CancelInvoke(kMeasureMethod);
}

void EraseMask::OnPointerDown(platform::PointerEventData& eventData) {
  Press(eventData.position);
}

void EraseMask::OnDrag(platform::PointerEventData& eventData) {
  DragTo(eventData.position);
}

void EraseMask::OnPointerUp(platform::PointerEventData&) {
  Release();
}

void EraseMask::Press(platform::Vector2 screen) {
  if (isLock || isEndEraser) return;
  PlaySound(SoundName::GameScratching);
  penultPos = screen;
  CheckPoint({screen.x, screen.y, 0});
}

void EraseMask::DragTo(platform::Vector2 screen) {
  if (isLock || isEndEraser) return;
  const float moved = platform::Vector2::Distance(lastPos, screen);
  // The first drag event after a press only records its position, as there is no earlier drag
  // point to draw a curve from.
  if (!twoPoints || !(moved > distance)) {
    twoPoints = true;
    lastPos = screen;
    return;
  }
  // From two segments up, the last curve point before the new position becomes the next control
  // point, which carries the stroke's direction on. One segment gives only three points and leaves
  // penultPos as it was.
  const std::vector<platform::Vector2> points = DragErasePoints(penultPos, lastPos, screen, radius);
  for (const platform::Vector2& p : points) CheckPoint({p.x, p.y, 0});
  lastPos = screen;
  // The curve's points follow the new position in the list.
  if (points.size() - 1 >= 3) penultPos = points[points.size() - 2];
}

void EraseMask::Release() {
  if (isLock || isEndEraser) return;
  // Keeps the next stroke from being joined to the end of this one.
  twoPoints = false;
}

platform::Vector2 EraseMask::ScreenToLocal(platform::Vector3 screen) const {
  platform::Camera* camera = RewardCamera();
  const platform::Vector3 world = camera ? camera->ScreenToWorldPoint(screen) : screen;
  const platform::Vector3 local = transform().InverseTransformPoint({world.x, world.y, 0});
  return {local.x, local.y};
}

void EraseMask::CheckPoint(platform::Vector3 screen) {
  CheckLocalPoint(ScreenToLocal(screen));
}

void EraseMask::CheckLocalPoint(platform::Vector2 local) {
  if (!MyTex) return;
  const BrushTouch touch = ErasePoint(*MyTex, local.x, local.y, brushSize);
  if (!touch.inside) return;
  colorA += static_cast<float>(touch.cleared);
  if (!isStartEraser) {
    isStartEraser = true;
    // Measured at once so that progress is reported without waiting for the first period. A single
    // touch may already end the cover, and then no repeating call is started.
    getTransparentPercent();
    if (!isEndEraser) InvokeRepeating(kMeasureMethod, kMeasureSeconds, kMeasureSeconds);
    eraserStartEvent.Invoke();
  }
}

std::vector<platform::Vector2> EraseMask::Beizier(platform::Vector2 start, platform::Vector2 mid,
                                                  platform::Vector2 end, int segments) {
  std::vector<platform::Vector2> points;
  points.reserve(static_cast<std::size_t>(std::max(segments, 1)) + 1);
  points.push_back(mid);
  const float step = 1.0f / static_cast<float>(segments);
  for (int i = 1; i < segments; ++i) {
    const float t = step * static_cast<float>(i);
    const float u = 1.0f - t;
    // The weights run from mid to end with start as the control point: two segments give one inner
    // point at t = 0.5, a quarter mid, half start and a quarter end.
    points.push_back(u * u * mid + 2.0f * t * u * start + t * t * end);
  }
  points.push_back(end);
  return points;
}

void EraseMask::getTransparentPercent() {
  if (isEndEraser) return;
  curFate = ClearedPercent(colorA, maxColorA);
  eraserProgressEvent.Invoke(curFate);
  // With rate 70 and only 6000 opaque pixels in a 100 by 100 picture, the share stops at 60
  // percent, so this count is what ends the cover.
  const bool allCleared = colorA >= opaqueColorA;
  if (curFate >= static_cast<double>(rate) || allCleared) {
    // Set before the object is hidden and the event fires, so touches or measurements made from a
    // handler return early and the end is announced once.
    isEndEraser = true;
    CancelInvoke(kMeasureMethod);
    gameObject().SetActive(false);
    eraserEndEvent.Invoke();
  }
}

}  // namespace reward::cashout
