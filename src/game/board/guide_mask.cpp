/*
 * Drives a round hole around the target by feeding a centre and a radius to a material, and places
 * an arrow panel beside the target. Restart measures the target, sets the centre and opens the
 * radius out to the canvas corners; Update then eases it down to holeRadius frame by frame. Both
 * write to the material made in Awake, so Awake has to come first. FollowBubble stands apart: it
 * moves the panel and its arrow and leaves the hole alone.
 */
#include "game/board/guide_mask.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "frame/audio/event_permeate.h"
#include "frame/ui_coord.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_util.h"

using platform::Vector2;
using platform::Vector3;

namespace game {

namespace {
float Distance(Vector2 a, Vector2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

void GuideMask::Awake() {
  // Works on a copy, since Restart and Update write to it and would otherwise change the authored
  // material for its other users.
  maskMat = mat ? std::make_shared<platform::Material>(*mat) : std::make_shared<platform::Material>();
  if (auto* image = gameObject().GetComponent<platform::Image>()) image->material = maskMat;
}

void GuideMask::Update() {
  // radiusVelocity carries the easing speed from one frame to the next. Once the radius settles,
  // the material is no longer written.
  const float r =
      platform::Mathf::SmoothDamp(current, holeRadius, radiusVelocity, kSmoothTime,
                                  std::numeric_limits<float>::infinity(), platform::Time::deltaTime());
  if (!platform::Mathf::Approximately(r, current)) {
    current = r;
    if (maskMat) maskMat->SetFloat(std::string(kRadiusProperty), current);
  }
}

Vector2 GuideMask::ToCanvasLocal(const platform::Canvas& canvas, Vector3 p) {
  const platform::RectTransform* rt = canvas.gameObject().rectTransform();
  if (!rt) return {};
  const platform::Camera* cam = canvas.gameObject().GetComponent<platform::Camera>();
  Vector2 local;
  if (!platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, Vector2{p.x, p.y}, cam,
                                                                          local)) {
    return {};
  }
  return local;
}

void GuideMask::Restart() {
  if (!target) {
    platform::Log::Warning("GuideMask.Restart: no target");
    return;
  }
  if (auto* relay = gameObject().GetComponent<frame::EventPermeate>()) {
    relay->target = platform::Ref<platform::GameObject>(&target->gameObject());
  }
  platform::GameObject* canvasGo = platform::GameObject::Find(frame::UICoord::kCanvasName);
  platform::Canvas* canvas = canvasGo ? canvasGo->GetComponent<platform::Canvas>() : nullptr;
  platform::RectTransform* trt = target->gameObject().rectTransform();
  if (!canvas || !trt) {
    platform::Log::Warning("GuideMask.Restart: no canvas or target rectangle");
    return;
  }
  trt->GetWorldCorners(corners);
  // Half the diagonal, so the circle passes through the target's corners: 60 by 80 canvas units
  // give a diagonal of 100 and a radius of 50.
  holeRadius = Distance(ToCanvasLocal(*canvas, corners[0]), ToCanvasLocal(*canvas, corners[2])) * 0.5f;
  const Vector3 centreW{corners[0].x + (corners[3].x - corners[0].x) * 0.5f,
                        corners[0].y + (corners[1].y - corners[0].y) * 0.5f, 0};
  const Vector2 centre = ToCanvasLocal(*canvas, centreW);
  if (maskMat) maskMat->SetVector(std::string(kCentreProperty), platform::Vector4{centre.x, centre.y, 0, 0});
  if (transform().childCount() > 0) {
    platform::Transform* hand = transform().GetChild(0);
    hand->SetPosition(target->transform().position());
    const Vector3 h = hand->position();
    const Vector3 t = target->transform().position();
    platform::Log::Info("GuideMask: hand at (" + std::to_string(h.x) + ", " + std::to_string(h.y) +
                        "), target at (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ")");
  }
  if (platform::RectTransform* crt = canvasGo->rectTransform()) {
    crt->GetWorldCorners(corners);
    // Opens the hole to the farthest canvas corner: on a 1080 by 1920 canvas with a centred target
    // that is about 1101. The max keeps a radius that is already larger. corners now holds the
    // canvas, so the target has to be measured before this.
    for (const Vector3& c : corners) current = std::max(current, Distance(centre, ToCanvasLocal(*canvas, c)));
  }
  if (maskMat) maskMat->SetFloat(std::string(kRadiusProperty), current);
}

void GuideMask::FollowBubble() {
  platform::Transform* panel = transform().Find(kPanelName);
  platform::Transform* arrow = panel ? panel->Find(kArrowName) : nullptr;
  platform::Transform* bg = panel ? panel->Find(kBackgroundName) : nullptr;
  platform::RectTransform* bgRect = bg ? bg->gameObject().rectTransform() : nullptr;
  platform::RectTransform* trt = target ? target->gameObject().rectTransform() : nullptr;
  platform::RectTransform* canvasRect = frame::UICoord::CanvasTrans();
  if (!arrow || !bgRect || !trt || !canvasRect) {
    platform::Log::Warning("GuideMask.FollowBubble: missing panel, arrow, background, target or canvas");
    return;
  }
  const float w = bgRect->rect().width;
  const float h = bgRect->rect().height;
  const Vector2 p = frame::UICoord::CanvasG2L(target->transform().position());
  Vector3 c[4];
  trt->GetWorldCorners(c);
  const float d = frame::UICoord::CanvasSizeG2L(std::hypot(c[2].x - c[0].x, c[2].y - c[0].y));
  arrow->SetLocalScale(p.y > 0 ? Vector3{1, 1, 1} : Vector3{1, -1, 1});
  // How far the panel would stick out sideways, with the canvas centre as origin. A 600 wide panel
  // at x 400 on a 1080 wide canvas overflows by 160, so x becomes 232 and the panel's edge lands
  // at 532, 8 short of the side.
  const float overflow = w * 0.5f + std::abs(p.x) - canvasRect->rect().width * 0.5f;
  // Half the panel, half the target's diagonal and 50 of space between them; the panel goes below
  // a target in the upper half and above one in the lower half.
  const float gap = h * 0.5f + d * 0.5f + 50;
  const float y = p.y > 0 ? p.y - gap : p.y + gap;
  float x = p.x;
  if (overflow > 0) x += p.x < 0 ? overflow + 8 : -(overflow + 8);
  panel->SetPosition(frame::UICoord::CanvasL2G(Vector3{x, y, 0}));
  const Vector3 a = arrow->position();
  // The arrow moves with the panel, which may have been shifted sideways, so it is lined up with
  // the target again only after the panel is in place.
  arrow->SetPosition(Vector3{target->transform().position().x, a.y, a.z});
  if (platform::Transform* tip = arrow->Find(kArrowTipName)) {
    const Vector3 l = tip->localPosition();
    tip->SetLocalPosition(Vector3{l.x, h * 0.5f - 2, l.z});
  }
}

void GuideMask::Bind(platform::Binding<GuideMask>& b) {
  b.Field("target", &GuideMask::target).Field("mat", &GuideMask::mat);
}
BG_REGISTER_COMPONENT(GuideMask);

}  // namespace game
