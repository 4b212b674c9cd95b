#pragma once
// Score popups: one flies from where points were made to the game screen's score counter in 1 s,
// then counts its points into the game manager's running score a few per frame so the counter
// rolls up. The popup template and its canvas are the game manager's.
#include <cstdint>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace platform {
class Text;
template <class T>
class Binding;
}  // namespace platform

namespace game {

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

  // Adds to the running score, kept between 0 and the largest int; nothing without a game manager.
  static void AddScore(std::int64_t points);

  // Makes one popup at `origin` flying to the score position (none without a game screen); null
  // without a game manager or its template.
  static ScoreItem* ShowScore(std::int32_t amount, const platform::Transform& origin);

  void Update() override;
};

}  // namespace game
