/*
 * Turns JSON into clips and writes their poses onto scene objects. Parsing checks each curve and
 * key, fills in missing tangents and works out the length; one bad curve or key rejects the whole
 * clip. For playback, ClipBinding resolves the curve paths once and then samples repeatedly, while
 * SampleAnimation resolves them on each call. Both turn the time into clip-local time first and
 * end in WriteProperty, which changes a single channel of the target.
 */
#include "platform/anim/animation_clip.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/render/color_target.h"

namespace platform {

namespace {

using JsonValue = nlohmann::ordered_json;

// Several spellings lead to the same property, for example "alpha" and "color.a". The match is
// exact, and an unknown name makes FromJson reject the clip instead of dropping the curve.
std::optional<AnimatedProperty> PropertyByName(std::string_view n) {
  struct Entry {
    std::string_view name;
    AnimatedProperty p;
  };
  static const Entry table[] = {
      {"localPosition.x", AnimatedProperty::PositionX},
      {"position.x", AnimatedProperty::PositionX},
      {"localPosition.y", AnimatedProperty::PositionY},
      {"position.y", AnimatedProperty::PositionY},
      {"localPosition.z", AnimatedProperty::PositionZ},
      {"position.z", AnimatedProperty::PositionZ},
      {"localScale.x", AnimatedProperty::ScaleX},
      {"scale.x", AnimatedProperty::ScaleX},
      {"localScale.y", AnimatedProperty::ScaleY},
      {"scale.y", AnimatedProperty::ScaleY},
      {"localScale.z", AnimatedProperty::ScaleZ},
      {"scale.z", AnimatedProperty::ScaleZ},
      {"localEulerAngles.z", AnimatedProperty::RotationZ},
      {"rotation.z", AnimatedProperty::RotationZ},
      {"rotation", AnimatedProperty::RotationZ},
      {"anchoredPosition.x", AnimatedProperty::AnchoredX},
      {"anchoredPosition.y", AnimatedProperty::AnchoredY},
      {"sizeDelta.x", AnimatedProperty::SizeDeltaX},
      {"sizeDelta.y", AnimatedProperty::SizeDeltaY},
      {"color.r", AnimatedProperty::ColorR},
      {"color.g", AnimatedProperty::ColorG},
      {"color.b", AnimatedProperty::ColorB},
      {"color.a", AnimatedProperty::ColorA},
      {"alpha", AnimatedProperty::ColorA},
      {"active", AnimatedProperty::Active},
  };
  for (const auto& e : table)
    if (e.name == n) return e.p;
  return std::nullopt;
}

struct RawKey {
  float t = 0, v = 0;
  // Empty means the tangent was not authored, and BuildCurve then uses the slope to the
  // neighbouring key. An authored 0 is different: it makes the curve flat at that key.
  std::optional<float> in, out;
};

bool ReadKey(const JsonValue& k, RawKey& out) {
  auto num = [](const JsonValue& v, float& f) {
    std::optional<float> read = json::FloatOf(v);
    if (read) f = *read;
    return read.has_value();
  };
  if (k.is_array()) {
    // Tangents come as a pair or not at all, so a list of three is refused.
    if (k.size() != 2 && k.size() != 4) return false;
    if (!num(k[0], out.t) || !num(k[1], out.v)) return false;
    if (k.size() == 4) {
      float a = 0, b = 0;
      // Tangents may be infinite (a step): JSON has no infinity, so a text "inf" is taken too.
      auto tangent = [&](const JsonValue& v, float& f) {
        if (v.is_string() && (v == "inf" || v == "Infinity")) {
          f = std::numeric_limits<float>::infinity();
          return true;
        }
        return num(v, f);
      };
      if (!tangent(k[2], a) || !tangent(k[3], b)) return false;
      out.in = a;
      out.out = b;
    }
    return true;
  }
  if (k.is_object()) {
    // The contains checks must come first: operator[] on a const JSON object requires that the key
    // exists.
    if (!k.contains("t") || !k.contains("v") || !num(k["t"], out.t) || !num(k["v"], out.v)) return false;
    float f = 0;
    if (k.contains("in") && num(k["in"], f)) out.in = f;
    if (k.contains("out") && num(k["out"], f)) out.out = f;
    return true;
  }
  return false;
}

// Keys may be authored in any order, so they are sorted before slopes are taken between
// neighbours. For [0, 1], [0.25, 1.2], [0.5, 1] the middle key gets an in-slope of 0.2 / 0.25 =
// 0.8 and an out-slope of -0.8. The first key's in-slope and the last key's out-slope stay 0
// unless authored.
AnimationCurve BuildCurve(std::vector<RawKey> keys, bool stepped) {
  std::sort(keys.begin(), keys.end(), [](const RawKey& a, const RawKey& b) { return a.t < b.t; });
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<Keyframe> out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const RawKey& k = keys[i];
    float in = 0, outT = 0;
    // Infinite tangents mark a step, and this branch also overrides any tangents authored on the
    // keys.
    if (stepped) {
      in = outT = inf;
    } else {
      // The strict time comparison avoids dividing by zero when two keys share a time; the slope
      // between them stays 0.
      if (i > 0 && keys[i].t > keys[i - 1].t) in = (k.v - keys[i - 1].v) / (k.t - keys[i - 1].t);
      if (i + 1 < keys.size() && keys[i + 1].t > k.t) outT = (keys[i + 1].v - k.v) / (keys[i + 1].t - k.t);
      if (k.in) in = *k.in;
      if (k.out) outT = *k.out;
    }
    out.emplace_back(k.t, k.v, in, outT);
  }
  return AnimationCurve(std::move(out));
}

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

}  // namespace

// Returns null and puts the reason in `error`, leaving it to the caller to log it. "curves" may be
// absent, and a curve without a "keys" array is kept with no keys.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const JsonValue& v, std::string* error) {
  if (!v.is_object()) {
    Fail(error, "a clip must be an object");
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  json::ReadMember(v, "name", clip->name, "AnimationClip");
  json::ReadMember(v, "loop", clip->loop, "AnimationClip '" + clip->name + "'");
  // Latest key time over all curves. It starts at 0, so a clip without keys, or with negative key
  // times only, gets length 0.
  float lastKey = 0;
  if (v.contains("curves")) {
    const JsonValue& curves = v["curves"];
    if (!curves.is_array()) {
      Fail(error, "clip '" + clip->name + "': curves must be an array");
      return nullptr;
    }
    for (const JsonValue& c : curves) {
      if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
        Fail(error, "clip '" + clip->name + "': a curve needs a property");
        return nullptr;
      }
      std::string propName = c["property"].get<std::string>();
      auto prop = PropertyByName(propName);
      if (!prop) {
        Fail(error, "clip '" + clip->name + "': unknown property '" + propName + "'");
        return nullptr;
      }
      ClipCurve curve;
      curve.property = *prop;
      json::ReadMember(c, "path", curve.path, "AnimationClip '" + clip->name + "'");
      std::vector<RawKey> keys;
      if (c.contains("keys") && c["keys"].is_array()) {
        for (const JsonValue& k : c["keys"]) {
          RawKey rk;
          if (!ReadKey(k, rk)) {
            Fail(error, "clip '" + clip->name + "': a key of '" + propName + "' is not [t, v] or {t, v}");
            return nullptr;
          }
          keys.push_back(rk);
          lastKey = std::max(lastKey, rk.t);
        }
      }
      // The active flag is on or off, so its curve is stepped whatever "interpolation" says.
      bool stepped = *prop == AnimatedProperty::Active ||
                     (c.contains("interpolation") && c["interpolation"] == "constant");
      curve.curve = BuildCurve(std::move(keys), stepped);
      clip->curves.push_back(std::move(curve));
    }
  }
  clip->length = lastKey;
  // An authored length wins over the last key time, even when shorter: with the last key at 0.5,
  // "length": 0.3 gives 0.3. A negative length becomes 0.
  if (float length = 0; json::ReadMember(v, "length", length, "AnimationClip '" + clip->name + "'"))
    clip->length = std::max(0.0f, length);
  return clip;
}

// Gathers syntax errors and clip errors into one reason, so each failure is logged once here.
// `error` is optional and is written only on failure.
std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, std::string* error) {
  auto parsed = json::Parse(text);
  std::string why;
  std::shared_ptr<AnimationClip> clip;
  if (!parsed) {
    why = "not JSON: " + parsed.error;
  } else {
    clip = FromJson(*parsed, &why);
  }
  if (!clip) {
    Log::Warning("AnimationClip: " + why);
    if (error) *error = why;
  }
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& path) {
  auto text = Files::ReadText(path);
  if (!text) {
    Log::Warning("AnimationClip: cannot read '" + path + "'");
    return nullptr;
  }
  return Parse(*text);
}

float AnimationClip::LocalTime(float time, bool looping) const {
  // Also keeps a zero length away from fmod below, which would give NaN.
  if (length <= 0) return 0;
  if (looping) {
    // The end of each cycle shows the last pose, not the first, so that time == length samples it.
    if (time > 0 && std::fmod(time, length) == 0) return length;
    return Mathf::Repeat(time, length);
  }
  return Mathf::Clamp(time, 0.0f, length);
}

// Follows the clip's own loop flag, since no player is involved to override it. An empty path
// means the root itself.
void AnimationClip::SampleAnimation(GameObject& root, float time) const {
  float t = LocalTime(time);
  for (const ClipCurve& c : curves) {
    Transform* tr = c.path.empty() ? &root.transform() : root.transform().Find(c.path);
    if (tr) detail::WriteProperty(tr->gameObject(), c.property, c.curve.Evaluate(t));
  }
}

void ClipBinding::Bind(const std::shared_ptr<const AnimationClip>& clip, GameObject& root) {
  clip_ = clip;
  targets_.clear();
  if (!clip) return;
  for (const ClipCurve& c : clip->curves) {
    Transform* tr = c.path.empty() ? &root.transform() : root.transform().Find(c.path);
    // An entry is added even when the path finds nothing, because Sample pairs targets_[i] with
    // curves[i]; skipping one would shift every later curve onto the wrong object. For the same
    // reason the clip's curves must not be added, removed or reordered while it is bound.
    targets_.emplace_back(tr ? &tr->gameObject() : nullptr);
  }
}

// Writing an active flag can run other components' callbacks in the middle of the loop. The
// binding must outlive the call and must not be rebound during it, which is why
// Animation::AnimTick samples a copy.
void ClipBinding::Sample(float time, bool looping) const {
  if (!clip_) return;
  float t = clip_->LocalTime(time, looping);
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    GameObject* go = targets_[i].Get();
    if (!go) continue;
    const ClipCurve& c = clip_->curves[i];
    detail::WriteProperty(*go, c.property, c.curve.Evaluate(t));
  }
}

namespace detail {

// Vectors and colours are read whole, changed in one channel and written back, so curves for x and
// y can drive the same object without undoing each other. Writing PositionX = 5 to (1, 2, 3) gives
// (5, 2, 3).
void WriteProperty(GameObject& target, AnimatedProperty p, float value) {
  Transform& t = target.transform();
  switch (p) {
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY:
    case AnimatedProperty::PositionZ: {
      Vector3 lp = t.localPosition();
      (p == AnimatedProperty::PositionX ? lp.x : p == AnimatedProperty::PositionY ? lp.y : lp.z) = value;
      t.SetLocalPosition(lp);
      break;
    }
    case AnimatedProperty::ScaleX:
    case AnimatedProperty::ScaleY:
    case AnimatedProperty::ScaleZ: {
      Vector3 s = t.localScale();
      (p == AnimatedProperty::ScaleX ? s.x : p == AnimatedProperty::ScaleY ? s.y : s.z) = value;
      t.SetLocalScale(s);
      break;
    }
    case AnimatedProperty::RotationZ: {
      // Only z is animated; x and y are written back as they were read.
      Vector3 e = t.rawLocalEulerAngles();
      e.z = value;
      t.SetLocalEulerAngles(e);
      break;
    }
    case AnimatedProperty::AnchoredX:
    case AnimatedProperty::AnchoredY:
    case AnimatedProperty::SizeDeltaX:
    case AnimatedProperty::SizeDeltaY: {
      RectTransform* rt = target.rectTransform();
      // Objects without a RectTransform ignore anchored position and size curves.
      if (!rt) break;
      if (p == AnimatedProperty::AnchoredX) rt->anchoredPosition.x = value;
      if (p == AnimatedProperty::AnchoredY) rt->anchoredPosition.y = value;
      if (p == AnimatedProperty::SizeDeltaX) rt->sizeDelta.x = value;
      if (p == AnimatedProperty::SizeDeltaY) rt->sizeDelta.y = value;
      break;
    }
    case AnimatedProperty::ColorR:
    case AnimatedProperty::ColorG:
    case AnimatedProperty::ColorB:
    case AnimatedProperty::ColorA: {
      for (const auto& comp : target.components()) {
        auto* ct = dynamic_cast<IColorTarget*>(comp.get());
        // The first live component that implements IColorTarget receives the value. The break
        // after the write ends the search, so any further colour targets on the object keep their
        // colour.
        if (!ct || !comp->IsAlive()) continue;
        Color c = ct->GetAnimatedColor();
        (p == AnimatedProperty::ColorR   ? c.r
         : p == AnimatedProperty::ColorG ? c.g
         : p == AnimatedProperty::ColorB ? c.b
                                         : c.a) = value;
        ct->SetAnimatedColor(c);
        break;
      }
      break;
    }
    case AnimatedProperty::Active: {
      bool on = value >= 0.5f;
      // The flag is sampled every frame, so SetActive is called only when it differs from the
      // current state.
      if (target.activeSelf() != on) target.SetActive(on);
      break;
    }
  }
}

}  // namespace detail

}  // namespace platform
