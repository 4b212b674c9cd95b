/*
 * Turns script text into steps and plays them against a running engine from a render-phase hook.
 * ParseScript checks verbs and argument counts, and HeadlessDriver::OnFrame then spends each frame
 * on one of three things: a queued action, a frame of waiting, or a run of steps that lasts until
 * one of them needs later frames. Input steps go through Input::Push, so the game sees them in a
 * following input phase. The screen-point resolver, dump contributors and settings dumper are
 * process-wide slots that other layers fill before the steps that use them run. A failed step is
 * recorded and the script goes on.
 */
#include "platform/driver/headless_script.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/input/input.h"
#include "platform/media/image_codec.h"
#include "platform/render/render.h"
#include "platform/system/screen.h"

namespace platform {
namespace {

// A function-local static is built on first call, so a layer may register during static
// initialisation. Setters assign through the returned reference, and an empty function means the
// default applies.
std::function<std::optional<Vector2>(const GameObject&)>& Resolver() {
  static std::function<std::optional<Vector2>(const GameObject&)> r;
  return r;
}
std::vector<std::function<void(const Component&, nlohmann::ordered_json&)>>& Contributors() {
  static std::vector<std::function<void(const Component&, nlohmann::ordered_json&)>> c;
  return c;
}
std::function<nlohmann::ordered_json()>& SettingsDumper() {
  static std::function<nlohmann::ordered_json()> d;
  return d;
}

// Succeeds only when the whole string is a number: "12px" stores 12 in out yet returns false, and
// an empty string fails too. Callers must not use out after a false result.
bool ToFloat(const std::string& s, float& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}
// Same whole-string rule as ToFloat; a number too large for int also fails.
bool ToInt(const std::string& s, int& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}

struct Shape {
  const char* verb;
  int minArgs;
  int maxArgs;  // -1: the rest of the line is one argument
};
// ParseScript checks counts against this table, which is what lets Run index args without testing
// their size. A verb added here also needs a branch in Run, or the step passes parsing and does
// nothing.
constexpr Shape kShapes[] = {
    {"wait", 1, 1},          {"tap", 2, 2},   {"tap-object", 1, 1}, {"press", 2, 2},      {"release", 2, 2},
    {"drag", 5, 5},          {"key", 1, 1},   {"type", 0, -1},      {"screenshot", 1, 1}, {"dump-tree", 1, 1},
    {"dump-settings", 1, 1}, {"focus", 1, 1}, {"pause", 1, 1},      {"screen", 1, 1},     {"safe-area", 4, 4},
    {"log", 0, -1},          {"quit", 0, 0},
};

// Recurses through the children without testing their active flag, so inactive objects below a
// dumped one appear too.
nlohmann::ordered_json DumpObject(const GameObject& go) {
  nlohmann::ordered_json j;
  j["name"] = go.name();
  j["active"] = go.activeSelf();
  j["activeInHierarchy"] = go.activeInHierarchy();
  if (const RectTransform* rt = go.rectTransform()) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal opposites, written as x, y, width, height: (10, 20) and (110,
    // 70) give [10, 20, 100, 50].
    j["rect"] = {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  } else {
    Vector3 p = go.transform().position();
    j["position"] = {p.x, p.y, p.z};
  }
  nlohmann::ordered_json comps = nlohmann::ordered_json::array();
  // Component 0 is left out of the list; an object with no other component gets an empty array.
  for (std::size_t i = 1; i < go.components().size(); ++i) {
    const Component& c = *go.components()[i];
    nlohmann::ordered_json cj;
    std::string type = ComponentRegistry::NameOf(c);
    cj["type"] = type.empty() ? std::string("(unregistered)") : type;
    cj["enabled"] = c.enabled();
    // Contributors run in registration order after type and enabled are set, so one that assigns
    // an existing key replaces its value.
    for (const auto& f : Contributors()) f(c, cj);
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  nlohmann::ordered_json kids = nlohmann::ordered_json::array();
  for (const auto& ch : go.children()) kids.push_back(DumpObject(*ch));
  j["children"] = std::move(kids);
  return j;
}

// The result of creating the folder is not looked at: if it failed, the file cannot be opened and
// the stream state makes this return false. Binary mode keeps line ends as they are in text.
bool WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::error_code ec;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

// Stops at the first bad line but leaves the steps before it in the result, so a caller has to
// test ok() before running them.
ParsedScript ParseScript(std::string_view text) {
  ParsedScript out;
  std::istringstream in{std::string(text)};
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so messages carry the line number an
    // editor shows.
    ++n;
    // getline splits on '\n' only; without this a file with CRLF ends would leave '\r' on the last
    // word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    std::size_t sp = line.find_first_of(" \t");
    ScriptStep step;
    step.verb = line.substr(0, sp);
    step.line = n;
    std::string rest =
        sp == std::string::npos ? std::string() : line.substr(line.find_first_not_of(" \t", sp));
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes)
      if (step.verb == s.verb) shape = &s;
    if (!shape) {
      out.error = "line " + std::to_string(n) + ": unknown step '" + step.verb + "'";
      return out;
    }
    // These verbs get exactly one argument, empty when no text follows, so Run may read args[0].
    // Spaces inside the text survive: "type a  b" keeps both.
    if (shape->maxArgs < 0) {
      step.args.push_back(rest);
    } else {
      std::istringstream words(rest);
      std::string w;
      while (words >> w) step.args.push_back(w);
      // For example "drag 0 0 10 10" has four words where five are needed, and is refused here
      // rather than in the middle of a run.
      int count = static_cast<int>(step.args.size());
      if (count < shape->minArgs || count > shape->maxArgs) {
        out.error =
            "line " + std::to_string(n) + ": '" + step.verb + "' takes " + std::to_string(shape->minArgs) +
            (shape->minArgs == shape->maxArgs ? "" : " to " + std::to_string(shape->maxArgs)) + " arguments";
        return out;
      }
    }
    out.steps.push_back(std::move(step));
  }
  return out;
}

// The last resolver set wins, and setting an empty function brings back the default in
// ScreenPointOf.
void SetScreenPointResolver(std::function<std::optional<Vector2>(const GameObject&)> resolve) {
  Resolver() = std::move(resolve);
}

// A resolver's answer is final, even when it is empty. In the default, the centre is taken from
// the local rectangle and not from the pivot: x = 0 with width 100 gives local x 50, which is then
// transformed.
std::optional<Vector2> ScreenPointOf(const GameObject& go) {
  if (Resolver()) return Resolver()(go);
  if (const RectTransform* rt = go.rectTransform()) {
    Rect r = rt->rect();
    Vector3 c = rt->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    return Vector2(c.x, c.y);
  }
  Vector3 p = go.transform().position();
  return Vector2(p.x, p.y);
}

// Appends without looking for duplicates; a function added twice runs twice for each component.
void AddDumpContributor(std::function<void(const Component&, nlohmann::ordered_json&)> contribute) {
  Contributors().push_back(std::move(contribute));
}

nlohmann::ordered_json DumpTree() {
  nlohmann::ordered_json roots = nlohmann::ordered_json::array();
  for (const auto& r : Engine::Current().roots()) {
    if (r->IsAlive()) roots.push_back(DumpObject(*r));
  }
  return roots;
}

void SetSettingsDumper(std::function<nlohmann::ordered_json()> dump) {
  SettingsDumper() = std::move(dump);
}

HeadlessDriver::HeadlessDriver(ParsedScript script, std::filesystem::path outputDir)
    : script_(std::move(script)), out_(std::move(outputDir)) {}

// The hook keeps the addresses of this driver and the engine, so neither may be moved or destroyed
// while the hook can still run.
void HeadlessDriver::Install(Engine& engine) {
  // A window reads back only the frames it is asked to keep.
  bool shoots = std::any_of(script_.steps.begin(), script_.steps.end(),
                            [](const ScriptStep& s) { return s.verb == "screenshot"; });
  // Asked for before any frame is drawn, because a screenshot step reads a frame that is already
  // finished.
  if (shoots) Renderer::Backend().KeepFrames(true);
  engine.AddHook(FramePhase::Render, [this, &engine] { OnFrame(engine); });
}

std::filesystem::path HeadlessDriver::Out(const std::string& file) const {
  std::filesystem::path p(file);
  return p.is_absolute() ? p : out_ / p;
}

// Only logs and records; the caller must return by itself if the step cannot go on.
void HeadlessDriver::Fail(const ScriptStep& s, const std::string& why) {
  std::string msg = "script line " + std::to_string(s.line) + " (" + s.verb + "): " + why;
  Log::Error(msg);
  failures_.push_back(msg);
}

// With "wait 2" run in frame 10, frames 11 and 12 count down and return, and the next step runs in
// frame 13. "wait 0" lets the next step run in the same frame.
void HeadlessDriver::OnFrame(Engine& engine) {
  if (!pending_.empty()) {
    // Taken out of the queue before it is called, so the queue can change during the call without
    // touching the running function.
    auto action = std::move(pending_.front());
    pending_.erase(pending_.begin());
    action();
    return;
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  while (next_ < script_.steps.size() && pending_.empty() && waitFrames_ == 0) {
    // The index moves on before the step runs, so a failed step is not tried again.
    const ScriptStep& s = script_.steps[next_++];
    Run(s, engine);
  }
  // A queued action returns above before reaching this, so the release that ends a final tap gets
  // one more input phase before the engine is told to quit. A trailing wait also runs out first.
  if (Finished() && waitFrames_ == 0) engine.Quit();
}

namespace {
// Id -1 makes script gestures mouse input with the default button 0, so they do not appear among
// the touches.
void Pointer(InputEvent::Kind kind, Vector2 p) {
  InputEvent e;
  e.kind = kind;
  e.pointerId = -1;
  e.position = p;
  Input::Push(e);
}
}  // namespace

// A step that spans frames leaves work in pending_ or waitFrames_, which ends the loop in OnFrame;
// after other steps the next one follows in the same frame. Arguments are checked before any event
// is sent, so a refused gesture leaves no half-finished press behind.
bool HeadlessDriver::Run(const ScriptStep& s, Engine& engine) {
  const auto& a = s.args;
  // Reads the pair at i and i + 1; drag calls it with 0 and 2. It reports the failure itself, so
  // callers just return.
  auto point = [&](std::size_t i, Vector2& p) {
    if (ToFloat(a[i], p.x) && ToFloat(a[i + 1], p.y)) return true;
    Fail(s, "bad point");
    return false;
  };
  if (s.verb == "wait") {
    int n = 0;
    if (!ToInt(a[0], n) || n < 0) {
      Fail(s, "bad frame count");
      return true;
    }
    waitFrames_ = n;
  } else if (s.verb == "tap" || s.verb == "tap-object") {
    Vector2 p;
    if (s.verb == "tap") {
      if (!point(0, p)) return true;
    } else {
      // Looked up when the step runs, so the path may name an object that earlier steps brought
      // into being.
      GameObject* go = GameObject::Find(a[0]);
      std::optional<Vector2> sp = go ? ScreenPointOf(*go) : std::nullopt;
      if (!sp) {
        Fail(s, "no active object at '" + a[0] + "'");
        return true;
      }
      p = *sp;
    }
    Pointer(InputEvent::Kind::PointerMove, p);
    Pointer(InputEvent::Kind::PointerDown, p);
    // Held back one frame: pushed together with the press, both would be applied by the same
    // BeginFrame and the button would never read as held.
    pending_.push_back([p] { Pointer(InputEvent::Kind::PointerUp, p); });
  } else if (s.verb == "press" || s.verb == "release") {
    Vector2 p;
    if (!point(0, p)) return true;
    Pointer(InputEvent::Kind::PointerMove, p);
    Pointer(s.verb == "press" ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, p);
  } else if (s.verb == "drag") {
    Vector2 from, to;
    int frames = 0;
    if (!point(0, from) || !point(2, to)) return true;
    if (!ToInt(a[4], frames) || frames < 1) {
      Fail(s, "bad frame count");
      return true;
    }
    Pointer(InputEvent::Kind::PointerMove, from);
    Pointer(InputEvent::Kind::PointerDown, from);
    for (int i = 1; i <= frames; ++i) {
      // The cast avoids integer division, which would give 0 until the last step. "drag 0 0 100 0
      // 4" moves to 25, 50, 75 and 100, one a frame, and the release takes a fifth frame.
      Vector2 p = Vector2::LerpUnclamped(from, to, static_cast<float>(i) / frames);
      pending_.push_back([p] { Pointer(InputEvent::Kind::PointerMove, p); });
    }
    pending_.push_back([to] { Pointer(InputEvent::Kind::PointerUp, to); });
  } else if (s.verb == "key") {
    SDL_Keycode key = SDL_GetKeyFromName(a[0].c_str());
    if (key == SDLK_UNKNOWN) {
      Fail(s, "unknown key '" + a[0] + "'");
      return true;
    }
    InputEvent down;
    down.kind = InputEvent::Kind::KeyDown;
    down.key = key;
    Input::Push(down);
    // The key is captured by value because the action runs after this call has returned.
    pending_.push_back([key] {
      InputEvent up;
      up.kind = InputEvent::Kind::KeyUp;
      up.key = key;
      Input::Push(up);
    });
  } else if (s.verb == "type") {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = a[0];
    Input::Push(e);
  } else if (s.verb == "screenshot") {
    Texture shot;
    if (!Renderer::Backend().Screenshot(shot)) {
      Fail(s, "the renderer keeps no frame");
      return true;
    }
    std::filesystem::path p = Out(a[0]);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    MediaStatus st = SavePng(shot, p);
    if (!st) Fail(s, st.Error());
  } else if (s.verb == "dump-tree") {
    if (!WriteFile(Out(a[0]), DumpTree().dump(2))) Fail(s, "cannot write " + a[0]);
  } else if (s.verb == "dump-settings") {
    // With no dumper set the file is still written, holding an empty object.
    nlohmann::ordered_json j = SettingsDumper() ? SettingsDumper()() : nlohmann::ordered_json::object();
    if (!WriteFile(Out(a[0]), j.dump(2))) Fail(s, "cannot write " + a[0]);
  } else if (s.verb == "focus") {
    // Goes straight to the engine and not through the input queue, so it takes effect within this
    // render phase.
    if (a[0] == "lost") {
      engine.SendApplicationFocus(false);
      engine.SendApplicationPause(true);
    } else if (a[0] == "gained") {
      engine.SendApplicationPause(false);
      engine.SendApplicationFocus(true);
    } else {
      Fail(s, "focus takes lost or gained");
    }
  } else if (s.verb == "pause") {
    if (a[0] != "on" && a[0] != "off") {
      Fail(s, "pause takes on or off");
      return true;
    }
    engine.SendApplicationPause(a[0] == "on");
  } else if (s.verb == "screen") {
    int w = 0, h = 0;
    std::size_t x = a[0].find('x');
    // "1920x1080" splits at index 4. The missing 'x' is tested first, as the substr calls rely on
    // x being a real index; "1920x" fails because an empty string is no number.
    if (x == std::string::npos || !ToInt(a[0].substr(0, x), w) || !ToInt(a[0].substr(x + 1), h) || w <= 0 ||
        h <= 0) {
      Fail(s, "screen takes WIDTHxHEIGHT");
      return true;
    }
    Screen::SetSize(w, h);
  } else if (s.verb == "safe-area") {
    float v[4];
    for (int i = 0; i < 4; ++i) {
      if (!ToFloat(a[static_cast<std::size_t>(i)], v[i])) {
        Fail(s, "bad rectangle");
        return true;
      }
    }
    Screen::SetSafeArea(Rect{v[0], v[1], v[2], v[3]});
  } else if (s.verb == "log") {
    Log::Info(a[0]);
  } else if (s.verb == "quit") {
    // Skips the remaining steps, which ends the loop in OnFrame and makes Finished() true.
    next_ = script_.steps.size();
    pending_.clear();
    engine.Quit();
  }
  return true;
}

}  // namespace platform
