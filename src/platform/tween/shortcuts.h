#pragma once
// Transform shortcuts of the tweening library. Every shortcut targets the transform it moves, so
// DOKill(transform) and the transform's destruction end it. UI shortcuts are written next to their
// components the same way, with SetTarget(component): fades with Tweening::ToAlpha on the colour's
// getter and setter, colours and fill amounts with Tweening::To.
//
// Rotations are Euler angles in degrees; local ones read the start angle in [0, 360). In the default
// Fast mode, per axis, an end angle above 360 is first reduced modulo 360, and a change of more than
// half a turn goes the other way round (an end of -1440 from 30 turns by -1110, not -1470);
// FastBeyond360 keeps the full change; the axis-add modes and SetRelative add the end value to the
// current angle.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_path.h"

namespace platform {

Tweener<Vector3> DOMove(Transform& target, Vector3 endValue, float duration);
Tweener<float> DOMoveX(Transform& target, float endValue, float duration);
Tweener<float> DOMoveY(Transform& target, float endValue, float duration);
Tweener<float> DOMoveZ(Transform& target, float endValue, float duration);
Tweener<Vector3> DOLocalMove(Transform& target, Vector3 endValue, float duration);
Tweener<float> DOLocalMoveX(Transform& target, float endValue, float duration);
Tweener<float> DOLocalMoveY(Transform& target, float endValue, float duration);
Tweener<float> DOLocalMoveZ(Transform& target, float endValue, float duration);

Tweener<Vector2> DOAnchorPos(RectTransform& target, Vector2 endValue, float duration);
Tweener<float> DOAnchorPosX(RectTransform& target, float endValue, float duration);
Tweener<float> DOAnchorPosY(RectTransform& target, float endValue, float duration);
Tweener<Vector2> DOSizeDelta(RectTransform& target, Vector2 endValue, float duration);

Tweener<Vector3> DOScale(Transform& target, Vector3 endValue, float duration);
Tweener<Vector3> DOScale(Transform& target, float endValue, float duration);
Tweener<float> DOScaleX(Transform& target, float endValue, float duration);
Tweener<float> DOScaleY(Transform& target, float endValue, float duration);
Tweener<float> DOScaleZ(Transform& target, float endValue, float duration);

Tweener<Vector3> DORotate(Transform& target, Vector3 endValue, float duration,
                          RotateMode mode = RotateMode::Fast);
Tweener<Vector3> DOLocalRotate(Transform& target, Vector3 endValue, float duration,
                               RotateMode mode = RotateMode::Fast);

// Local position, scale and Euler angles.
Tween DOPunchPosition(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
Tween DOPunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
Tween DOShakePosition(Transform& target, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakePosition(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeScale(Transform& target, float duration, float strength = 1, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);
Tween DOShakeScale(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);
Tween DOShakeRotation(Transform& target, float duration, float strength = 90, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

// Through world (DOPath) or local (DOLocalPath) points at constant speed; the current position is
// the path's start unless it is the first point already.
Tween DOPath(Transform& target, std::vector<Vector3> path, float duration, PathType type = PathType::Linear,
             PathMode mode = PathMode::Full3D, int resolution = 10);
Tween DOLocalPath(Transform& target, std::vector<Vector3> path, float duration,
                  PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10);

// Controls of the root tweens whose target is `target`; each returns how many it reached.
int DOKill(const Object& target, bool complete = false);
inline int DOKill(const Object* target, bool complete = false) {
  return target ? DOKill(*target, complete) : 0;
}
int DOComplete(const Object& target);
int DOPause(const Object& target);
int DOPlay(const Object& target);
int DORestart(const Object& target);

}  // namespace platform
