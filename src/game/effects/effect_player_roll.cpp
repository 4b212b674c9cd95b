/*
 * Rolls the number in a text from one value to another over several frames, with one registered
 * roll per text object. Both NumberAnim overloads go through StartRoll, which stops the roll
 * registered for that text and starts FloatRoll or LongRoll on the host. Two shared maps use the
 * same RollKey: one keeps the last number shown, so that a later roll can go on from it, the other
 * the task handle. A roll removes its own handle when it reaches the target.
 */
#include "game/effects/effect_player.h"

#include <cmath>
#include <cstdlib>

#include "frame/common_ext.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/graphic.h"

using platform::GameObject;
using platform::Promise;
using platform::Ref;

namespace game {

std::string EffectPlayer::RollKey(const GameObject& go) {
  return std::string(kRollPrefix) + std::to_string(go.GetInstanceID());
}

// ---- number rolls ----

namespace {

// Copied into the task; the copies share the ended flag through its pointer, so StartRoll sees
// what the roll wrote.
struct RollEnd {
  std::string key;
  Promise<void> done;
  // Set when the roll has left the routine table, possibly inside the starting call.
  std::shared_ptr<bool> ended = std::make_shared<bool>(false);
};

template <class T>
void WriteRoll(platform::Text& txt, T value, std::string_view fmtType) {
  txt.SetText(frame::CommonExt::Fmt(value, fmtType));
}

platform::Task FloatRoll(Ref<platform::Text> txt, float to, float from, std::string fmtType, RollEnd end,
                         frame::VarStore& values,
                         std::unordered_map<std::string, platform::TaskHandle>& routines) {
  if (std::fabs(to - from) > 0.000001f) {
    float value = from;
    // Ten equal steps, two frames apart: from 0 to 5 the text gains 0.5 each time and the loop
    // takes twenty frames.
    const float step = (to - from) / 10.0f;
    for (int i = 0; i < 10; ++i) {
      value += step;
      // Leaving the loop, not the task, lets the lines below still clear the handle and resolve
      // the promise when the text has gone.
      if (!txt) break;
      WriteRoll(*txt, value, fmtType);
      // Stored at each step so that a roll which replaces this one can start from the number on
      // screen.
      values.SetVar(end.key, value);
      co_await platform::NextFrame();
      co_await platform::NextFrame();
    }
  }
  // Writes the target itself, since repeated float additions can miss it by a rounding error.
  if (txt) WriteRoll(*txt, to, fmtType);
  values.SetVar(end.key, to);
  // When both values are equal, this point is reached without a wait, before StartRoll has a
  // handle to store; the flag set next tells it not to store one.
  routines.erase(end.key);
  *end.ended = true;
  co_await platform::NextFrame();
  end.done.Resolve();
}

// Steps carried after the first character of the format type; 5 when out of range or unreadable.
int StepsFromFormat(std::string& fmtType, int steps) {
  if (fmtType.size() < 2) return steps;
  // For "x12" the count is 12 and fmtType becomes "x"; "x3" and "x1z" both give 5.
  const std::string rest = fmtType.substr(1);
  fmtType = fmtType.substr(0, 1);
  char* endp = nullptr;
  const long long n = std::strtoll(rest.c_str(), &endp, 10);
  if (endp == rest.c_str() || *endp != '\0' || n < 5 || n > 1000) return 5;
  return static_cast<int>(n);
}

platform::Task LongRoll(Ref<platform::Text> txt, std::int64_t to, std::int64_t from, std::string fmtType,
                        RollEnd end, frame::VarStore& values,
                        std::unordered_map<std::string, platform::TaskHandle>& routines) {
  const std::int64_t diff = to - from;
  int steps = diff > 15 ? 20 : 5;
  steps = StepsFromFormat(fmtType, steps);
  if (to != from) {
    // Integer division drops the remainder: from 0 to 47 in 20 steps, each adds 2 and the loop
    // ends at 40; the write after it shows 47. A difference of 3 in 5 steps gives a step of 0, so
    // the number changes only at the end.
    const std::int64_t step = diff / steps;
    std::int64_t value = from;
    for (int i = 0; i < steps; ++i) {
      value += step;
      if (!txt) break;
      WriteRoll(*txt, value, fmtType);
      values.SetVar(end.key, value);
      co_await platform::NextFrame();
      co_await platform::NextFrame();
    }
  }
  if (txt) WriteRoll(*txt, to, fmtType);
  values.SetVar(end.key, to);
  routines.erase(end.key);
  *end.ended = true;
  co_await platform::NextFrame();
  end.done.Resolve();
}

// Starts a number roll on `txt`, replacing one that runs on it; the roll itself is `roll`.
template <class T, class Roll>
Promise<void> StartRoll(frame::VarStore& values,
                        std::unordered_map<std::string, platform::TaskHandle>& routines,
                        platform::Component* host, platform::Text& txt, T to, T from, std::string fmtType,
                        Roll roll) {
  const std::string key = EffectPlayer::RollKey(txt.gameObject());
  Promise<void> done;
  // A negative from means go on from the last stored number, or from 0 when there is none.
  if (from < 0) {
    from = values.GetVar<T>(key, T{});
  } else {
    WriteRoll(txt, from, fmtType);
  }
  // The old roll is stopped before the new one starts, so that two tasks do not write to the same
  // text in turn.
  if (auto it = routines.find(key); it != routines.end()) {
    platform::StopTask(it->second);
    routines.erase(it);
  }
  if (!host) {
    platform::Log::Warning("EffectPlayer.NumberAnim: no host");
    return done;
  }
  RollEnd end{key, done};
  platform::TaskHandle h = platform::StartTask(
      *host, roll(Ref<platform::Text>(&txt), to, from, std::move(fmtType), end, values, routines));
  // A handle stored after the roll has ended would stay in the map, because the roll's own erase
  // has already run.
  if (!*end.ended) routines[key] = h;
  return done;
}

}  // namespace

// The roll holds references to both maps across frames, so they have to outlive it; they belong to
// the shared state.
Promise<void> EffectPlayer::NumberAnim(platform::Text& txt, float to, float from, std::string fmtType) {
  State& s = state();
  return StartRoll(s.rollValues, s.routines, Host(), txt, to, from, std::move(fmtType), &FloatRoll);
}

// Only this overload reads a step count from fmtType; the float one hands the whole string to the
// formatter.
Promise<void> EffectPlayer::NumberAnim(platform::Text& txt, std::int64_t to, std::int64_t from,
                                       std::string fmtType) {
  State& s = state();
  return StartRoll(s.rollValues, s.routines, Host(), txt, to, from, std::move(fmtType), &LongRoll);
}

}  // namespace game
