#pragma once
// The bare floor a level frame is measured against: Box2D and SDL used directly, no project code.
//
// Physics: a heap of circles of the board's bubble size (0.33 m, 1 kg, friction 0.2, no rotation)
// resting in a trough, stepped at 1/60 s with 8 velocity and 3 position iterations. Drawing: SDL's
// software renderer into a 540 x 960 surface: a full-screen background, 60 quads (40 textured panels
// and buttons, 20 plain fills), every circle as a textured sprite scaled from its 128-pixel image to
// its drawn size, and 20 text runs rendered once by SDL_ttf and copied each frame.
#include <memory>

namespace benchref {

class ReferenceLoop {
 public:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;
  static constexpr int kQuads = 60;
  static constexpr int kTextRuns = 20;

  // `bubbles` circles, dropped and settled for `settleSteps` steps.
  explicit ReferenceLoop(int bubbles, int settleSteps = 900);
  ~ReferenceLoop();
  ReferenceLoop(const ReferenceLoop&) = delete;
  ReferenceLoop& operator=(const ReferenceLoop&) = delete;

  // One fixed step.
  void Step();
  // Grows (or shrinks) every circle's radius by `metres`, as the board's growth does; wakes them.
  void Grow(float metres);
  // One frame drawn into the surface.
  void Draw();
  int Awake() const;
  bool Ok() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace benchref
