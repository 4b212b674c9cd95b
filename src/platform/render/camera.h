#pragma once
// Cameras: scene components that draw and look at the flat world along +z.
//
// A camera sees a box of 2 * orthographicSize world units high (times the aspect wide) centred on
// its position; perspective cameras see 2 * d * tan(fieldOfView / 2) units high at depth d. The
// screen is Screen::Width() x Screen::Height() pixels, origin bottom-left; `rect` is the part of it
// the camera draws into, in viewport units. Rotation of the camera object is not honoured.
// A null camera, wherever the UI takes one, means a screen-space overlay: world equals screen.
#include <vector>

#include "platform/core/scene.h"

namespace platform {

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;  // degrees, vertical
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;    // higher draws later (on top)
  int cullingMask = ~0;  // object layers drawn
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  Rect rect{0, 0, 1, 1};  // viewport rectangle

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras in active objects, by depth (stable).
  static std::vector<Camera*> allCameras();

  float aspect() const;
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // Points keep z: world z minus camera z is the screen / viewport z (the distance along +z).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // WorldToScreenPoint with the camera's placement and the screen read once, for converting many
  // points while neither changes; gives the same values bit for bit.
  class ScreenMapping {
   public:
    Vector3 Apply(Vector3 world) const;

   private:
    friend class Camera;
    Vector3 origin_;
    Rect pixels_;
    float aspect_ = 1;
    bool orthographic_ = true;
    float orthoHeight_ = 0;
    float tanHalfFov_ = 0;
  };
  ScreenMapping WorldToScreenMapping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // World units per viewport unit at depth z in front of the camera.
  Vector2 ViewSize(float z) const;
};

}  // namespace platform
