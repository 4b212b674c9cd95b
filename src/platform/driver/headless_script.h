#pragma once
// The headless driver's script: steps that drive a running game frame by frame.
//
// One step a line; blank lines and lines starting with '#' are ignored. Points are screen pixels
// with (0, 0) at the bottom-left, as the engine's screen points are.
//   wait N                    let N frames pass
//   tap X Y                   press at a point, release there the next frame
//   tap-object PATH           tap the centre of the object at a scene path ("Canvas/Main/Play")
//   press X Y | release X Y   half a tap
//   drag X1 Y1 X2 Y2 N        press, move over N frames, release
//   key NAME                  press and release a key (an SDL key name: Return, Escape, A, ...)
//   type TEXT                 text input (the rest of the line)
//   screenshot FILE           the last drawn frame as PNG
//   dump-tree FILE            the scene tree as JSON
//   dump-settings FILE        the settings store as JSON
//   focus lost|gained         as a phone leaving and re-entering the app: lost sends focus(false)
//                             then pause(true); gained sends pause(false) then focus(true)
//   pause on|off              pause or resume alone
//   screen WxH                set the screen size
//   safe-area X Y W H         set the safe area
//   log TEXT                  write a line to the log
//   quit                      stop the program
// Relative FILE paths are below the output folder given to the driver.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace platform {

struct ScriptStep {
  std::string verb;
  std::vector<std::string> args;  // words; for "type" and "log" one argument: the rest of the line
  int line = 0;
};

struct ParsedScript {
  std::vector<ScriptStep> steps;
  std::string error;  // the first bad line, when any
  bool ok() const { return error.empty(); }
};

ParsedScript ParseScript(std::string_view text);

// Screen-space centre of an object: its rectangle's centre for rectangle transforms, its position
// otherwise, through the canvas or camera that draws it. Set by the UI layer; the default treats
// world space as screen space.
void SetScreenPointResolver(std::function<std::optional<Vector2>(const GameObject&)> resolve);
std::optional<Vector2> ScreenPointOf(const GameObject& go);

// What a tree dump says of a component beyond its type name (texts, sprites, fill amounts); each
// contributor adds members to the component's object.
void AddDumpContributor(std::function<void(const Component&, nlohmann::ordered_json&)> contribute);
nlohmann::ordered_json DumpTree();
// The settings store as JSON; set by whoever owns the store's contents.
void SetSettingsDumper(std::function<nlohmann::ordered_json()> dump);

class HeadlessDriver {
 public:
  HeadlessDriver(ParsedScript script, std::filesystem::path outputDir);
  // Runs the script in the render phase, after drawing, so screenshots show the finished frame and
  // input it sends is applied in the next frame's input phase. Quits the engine after the last step.
  void Install(Engine& engine);
  bool Finished() const { return next_ >= script_.steps.size() && pending_.empty(); }
  // Failures of steps (a missing object, an unwritable file); the program exits non-zero on any.
  const std::vector<std::string>& Failures() const { return failures_; }

 private:
  void OnFrame(Engine& engine);
  bool Run(const ScriptStep& s, Engine& engine);  // false: wait for later frames
  std::filesystem::path Out(const std::string& file) const;
  void Fail(const ScriptStep& s, const std::string& why);

  ParsedScript script_;
  std::filesystem::path out_;
  std::size_t next_ = 0;
  int waitFrames_ = 0;
  std::vector<std::function<void()>> pending_;  // one queued action per later frame
  std::vector<std::string> failures_;
};

}  // namespace platform
