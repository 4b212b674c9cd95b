/*
 * Builds tweens that move, turn, scale, punch, shake or lead a transform along a path. Each
 * shortcut makes a getter and a setter around a raw pointer to the transform, hands them to the
 * tweening library and sets the transform as the tween's target. That target is what DOKill,
 * DOPause and the other controls at the end look tweens up by. It also ties the tween's life to
 * the transform, which the raw pointers depend on, so a new shortcut must not leave SetTarget out.
 */
#include "platform/tween/shortcuts.h"

#include <memory>

namespace platform {
namespace {

// Common path for the plain value shortcuts. The getter and setter must agree in space and unit
// with endValue, because nothing is converted here.
template <class T>
Tweener<T> Shortcut(Object& target, std::function<T()> getter, std::function<void(T)> setter, T endValue,
                    float duration) {
  return Tweening::To<T>(std::move(getter), std::move(setter), endValue, duration).SetTarget(&target);
}

// One axis only, so that tweens of the other axes can run at the same time.
Tweener<float> Axis(Transform& target, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
                    float Vector3::*axis, float endValue, float duration) {
  Transform* t = &target;
  return Shortcut<float>(
      target, [t, get, axis] { return (t->*get)().*axis; },
      [t, get, set, axis](float v) {
        // The vector is read anew at each step instead of being kept from the start. If DOMoveX
        // and DOMoveY run together, each puts back the other's latest value; a vector captured
        // once would undo the other tween's movement.
        Vector3 p = (t->*get)();
        p.*axis = v;
        (t->*set)(p);
      },
      endValue, duration);
}

// Fills a RotationCore by hand instead of going through Tweening::To, because the rotate mode is a
// field of that core. The angles are only read and written here; the mode is stored and not
// interpreted.
Tweener<Vector3> Rotation(Transform& target, Vector3 endValue, float duration, RotateMode mode, bool local) {
  auto core = std::make_shared<detail::RotationCore>();
  Transform* t = &target;
  if (local) {
    core->getter = [t] { return t->localEulerAngles(); };
    core->setter = [t](Vector3 e) { t->SetLocalEulerAngles(e); };
  } else {
    core->getter = [t] { return t->eulerAngles(); };
    core->setter = [t](Vector3 e) { t->SetEulerAngles(e); };
  }
  core->mode = mode;
  core->endValue = endValue;
  // Negative durations become 0, and so does NaN, since it fails the comparison.
  core->duration = duration > 0 ? duration : 0.0f;
  // The core is complete before it is registered; any further field belongs above this call. The
  // handle returned below wraps this same core, so SetTarget acts on the registered tween.
  detail::Register(core);
  return Tweener<Vector3>(core).SetTarget(&target);
}

// The flag picks world or local position for both reading and writing. The points have to be in
// that same space, because they are passed on unchanged.
Tween Path(Transform& target, std::vector<Vector3> points, float duration, PathType type, int resolution,
           bool local) {
  Transform* t = &target;
  std::function<Vector3()> getter;
  std::function<void(Vector3)> setter;
  if (local) {
    getter = [t] { return t->localPosition(); };
    setter = [t](Vector3 p) { t->SetLocalPosition(p); };
  } else {
    getter = [t] { return t->position(); };
    setter = [t](Vector3 p) { t->SetPosition(p); };
  }
  return Tweening::ToPath(std::move(getter), std::move(setter), std::move(points), duration, type, resolution)
      .SetTarget(&target);
}

// This helper and the five below build the accessors shared by the punch, shake and whole-vector
// local shortcuts. The pointer is captured by value, so the returned function outlives this call,
// but it must not be called after the transform is gone.
std::function<Vector3()> LocalPositionOf(Transform* t) {
  return [t] { return t->localPosition(); };
}
std::function<void(Vector3)> SetLocalPositionOf(Transform* t) {
  return [t](Vector3 p) { t->SetLocalPosition(p); };
}
std::function<Vector3()> LocalScaleOf(Transform* t) {
  return [t] { return t->localScale(); };
}
std::function<void(Vector3)> SetLocalScaleOf(Transform* t) {
  return [t](Vector3 s) { t->SetLocalScale(s); };
}
// Used by the rotation punches and shakes, which treat the angles as a plain vector. DORotate and
// DOLocalRotate go through Rotation instead, so a rotate mode has no effect here.
std::function<Vector3()> LocalAnglesOf(Transform* t) {
  return [t] { return t->localEulerAngles(); };
}
std::function<void(Vector3)> SetLocalAnglesOf(Transform* t) {
  return [t](Vector3 e) { t->SetLocalEulerAngles(e); };
}

}  // namespace

// Writes all three coordinates at each step. Together with DOMoveX on the same transform, both
// write x and the later one in a step wins; use the single-axis shortcuts for movements that
// overlap.
Tweener<Vector3> DOMove(Transform& target, Vector3 endValue, float duration) {
  Transform* t = &target;
  return Shortcut<Vector3>(
      target, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, endValue, duration);
}

// The member function pointers choose the space and the data member pointer chooses the axis. Both
// accessors must name the same property: reading position but writing local position would mix two
// spaces.
Tweener<float> DOMoveX(Transform& target, float endValue, float duration) {
  return Axis(target, &Transform::position, &Transform::SetPosition, &Vector3::x, endValue, duration);
}
Tweener<float> DOMoveY(Transform& target, float endValue, float duration) {
  return Axis(target, &Transform::position, &Transform::SetPosition, &Vector3::y, endValue, duration);
}
Tweener<float> DOMoveZ(Transform& target, float endValue, float duration) {
  return Axis(target, &Transform::position, &Transform::SetPosition, &Vector3::z, endValue, duration);
}
Tweener<float> DOLocalMoveX(Transform& target, float endValue, float duration) {
  return Axis(target, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::x, endValue,
              duration);
}
Tweener<float> DOLocalMoveY(Transform& target, float endValue, float duration) {
  return Axis(target, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::y, endValue,
              duration);
}
Tweener<float> DOLocalMoveZ(Transform& target, float endValue, float duration) {
  return Axis(target, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::z, endValue,
              duration);
}
// Touches one component and leaves the other two as they are, so a width and a height can be
// scaled with different durations or eases.
Tweener<float> DOScaleX(Transform& target, float endValue, float duration) {
  return Axis(target, &Transform::localScale, &Transform::SetLocalScale, &Vector3::x, endValue, duration);
}
Tweener<float> DOScaleY(Transform& target, float endValue, float duration) {
  return Axis(target, &Transform::localScale, &Transform::SetLocalScale, &Vector3::y, endValue, duration);
}
Tweener<float> DOScaleZ(Transform& target, float endValue, float duration) {
  return Axis(target, &Transform::localScale, &Transform::SetLocalScale, &Vector3::z, endValue, duration);
}

Tweener<Vector3> DOLocalMove(Transform& target, Vector3 endValue, float duration) {
  Transform* t = &target;
  return Shortcut<Vector3>(target, LocalPositionOf(t), SetLocalPositionOf(t), endValue, duration);
}

// The anchored position is a plain data member, so it is read and assigned directly. Axis cannot
// serve here, as it needs Transform's accessor functions and a Vector3.
Tweener<Vector2> DOAnchorPos(RectTransform& target, Vector2 endValue, float duration) {
  RectTransform* t = &target;
  return Shortcut<Vector2>(
      target, [t] { return t->anchoredPosition; }, [t](Vector2 p) { t->anchoredPosition = p; }, endValue,
      duration);
}

// Assigns x alone, so DOAnchorPosY can run beside it without either disturbing the other.
Tweener<float> DOAnchorPosX(RectTransform& target, float endValue, float duration) {
  RectTransform* t = &target;
  return Shortcut<float>(
      target, [t] { return t->anchoredPosition.x; }, [t](float v) { t->anchoredPosition.x = v; }, endValue,
      duration);
}

Tweener<float> DOAnchorPosY(RectTransform& target, float endValue, float duration) {
  RectTransform* t = &target;
  return Shortcut<float>(
      target, [t] { return t->anchoredPosition.y; }, [t](float v) { t->anchoredPosition.y = v; }, endValue,
      duration);
}

Tweener<Vector2> DOSizeDelta(RectTransform& target, Vector2 endValue, float duration) {
  RectTransform* t = &target;
  return Shortcut<Vector2>(
      target, [t] { return t->sizeDelta; }, [t](Vector2 s) { t->sizeDelta = s; }, endValue, duration);
}

Tweener<Vector3> DOScale(Transform& target, Vector3 endValue, float duration) {
  Transform* t = &target;
  return Shortcut<Vector3>(target, LocalScaleOf(t), SetLocalScaleOf(t), endValue, duration);
}

// Brings the three axes to one value: 2 becomes (2, 2, 2), even from an uneven start. Passing a
// Vector3 selects the overload above, so this does not call itself.
Tweener<Vector3> DOScale(Transform& target, float endValue, float duration) {
  return DOScale(target, Vector3(endValue, endValue, endValue), duration);
}

// Differs from DOLocalRotate only in the last flag, which selects world angles.
Tweener<Vector3> DORotate(Transform& target, Vector3 endValue, float duration, RotateMode mode) {
  return Rotation(target, endValue, duration, mode, false);
}

Tweener<Vector3> DOLocalRotate(Transform& target, Vector3 endValue, float duration, RotateMode mode) {
  return Rotation(target, endValue, duration, mode, true);
}

// Works on the local position, so a moving parent still carries the object along. Punch takes the
// vector before the duration, while Shake takes the duration first.
Tween DOPunchPosition(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &target;
  return Tweening::Punch(LocalPositionOf(t), SetLocalPositionOf(t), punch, duration, vibrato, elasticity)
      .SetTarget(&target);
}

Tween DOPunchScale(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &target;
  return Tweening::Punch(LocalScaleOf(t), SetLocalScaleOf(t), punch, duration, vibrato, elasticity)
      .SetTarget(&target);
}

Tween DOPunchRotation(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &target;
  return Tweening::Punch(LocalAnglesOf(t), SetLocalAnglesOf(t), punch, duration, vibrato, elasticity)
      .SetTarget(&target);
}

// The strength's type carries through to the matching Shake overload. Only this version has a
// default strength, so a call with just a target and a duration ends up here and not in the
// Vector3 one.
Tween DOShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
  Transform* t = &target;
  return Tweening::Shake(LocalPositionOf(t), SetLocalPositionOf(t), duration, strength, vibrato, randomness,
                         fadeOut)
      .SetTarget(&target);
}

Tween DOShakePosition(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
  Transform* t = &target;
  return Tweening::Shake(LocalPositionOf(t), SetLocalPositionOf(t), duration, strength, vibrato, randomness,
                         fadeOut)
      .SetTarget(&target);
}

Tween DOShakeScale(Transform& target, float duration, float strength, int vibrato, float randomness,
                   bool fadeOut) {
  Transform* t = &target;
  return Tweening::Shake(LocalScaleOf(t), SetLocalScaleOf(t), duration, strength, vibrato, randomness,
                         fadeOut)
      .SetTarget(&target);
}

Tween DOShakeScale(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                   bool fadeOut) {
  Transform* t = &target;
  return Tweening::Shake(LocalScaleOf(t), SetLocalScaleOf(t), duration, strength, vibrato, randomness,
                         fadeOut)
      .SetTarget(&target);
}

// Strength is in degrees here, which is why its default is 90 and not 1 as for position and scale.
Tween DOShakeRotation(Transform& target, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
  Transform* t = &target;
  return Tweening::Shake(LocalAnglesOf(t), SetLocalAnglesOf(t), duration, strength, vibrato, randomness,
                         fadeOut)
      .SetTarget(&target);
}

Tween DOShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
  Transform* t = &target;
  return Tweening::Shake(LocalAnglesOf(t), SetLocalAnglesOf(t), duration, strength, vibrato, randomness,
                         fadeOut)
      .SetTarget(&target);
}

// The points are taken by value and moved onward, so the caller's vector stays usable unless it
// was moved in.
Tween DOPath(Transform& target, std::vector<Vector3> path, float duration, PathType type, PathMode,
             int resolution) {
  return Path(target, std::move(path), duration, type, resolution, false);
}

Tween DOLocalPath(Transform& target, std::vector<Vector3> path, float duration, PathType type, PathMode,
                  int resolution) {
  return Path(target, std::move(path), duration, type, resolution, true);
}

// The object serves only as a key, compared by address. As the shortcuts share that key, this
// reaches a move and a scale on one transform alike, not just the latest tween. Tweens nested in a
// sequence are not root tweens and are left to the sequence.
int DOKill(const Object& target, bool complete) {
  return Tweening::Kill(&target, complete);
}
int DOComplete(const Object& target) {
  return Tweening::Complete(&target);
}
// Pauses whatever kinds of tween run on the target; DOPlay takes the same key to set them going
// again.
int DOPause(const Object& target) {
  return Tweening::Pause(&target);
}
int DOPlay(const Object& target) {
  return Tweening::Play(&target);
}
int DORestart(const Object& target) {
  return Tweening::Restart(&target);
}

}  // namespace platform
