#pragma once
// Score popups: one flies from where points were made to the score counter in 1 s, then counts
// its points into the running score a few per frame so the counter rolls up.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace platform {
class Text;
template <class T>
class Binding;
}  // namespace platform

namespace game {

// What a popup needs of the game manager and the game screen.
class IScoreBoard {
 public:
  virtual ~IScoreBoard() = default;
  virtual const platform::GameObject* ScoreTextTemplate() = 0;
  virtual platform::Transform* CanvasRoot() = 0;
  virtual platform::Transform* ScorePosition() = 0;
  virtual void AddScore(std::int64_t points) = 0;
  virtual void RefreshScore() = 0;
};

class ScoreItem : public platform::Component {
 public:
  static constexpr std::string_view kTextPrefix = "+";
  static constexpr float kFlightSeconds = 1.0f;
  static constexpr float kArrivalDistance = 0.2f;
  static void Bind(platform::Binding<ScoreItem>& b);

  platform::Ref<platform::Transform> target;
  platform::Ref<platform::Text> scoreText;
  std::int32_t remain = 0;
  std::int32_t step = 0;

  // Null restores none (popups then do nothing).
  static void SetBoard(std::shared_ptr<IScoreBoard> board);
  static IScoreBoard* Board();

  // Makes one popup at `origin` flying to the score position; null without a board or template.
  static ScoreItem* ShowScore(std::int32_t amount, const platform::Transform& origin);

  void Update() override;
};

}  // namespace game
