#pragma once
// The new-user envelope's gift box: a tap plays the opening (2.4 s, taps ignored meanwhile), then
// the box closes and the novice reward view shows the offer the envelope's model holds.
#include <memory>
#include <string_view>

#include "frame/locale/language_manager.h"
#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Animation;
class Button;
class Image;
class Sprite;
}  // namespace platform

namespace reward {

class QnNoviceTaskView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnNoviceTaskView>& b);

  static constexpr std::string_view kBoxClip = "box_idle";
  struct ScaleStep {
    bool opened;  // the opened box; else the closed one
    float scale;
    float seconds;
  };
  // The opening: the closed box swells, squeezes, bursts and vanishes, then the opened box grows
  // and stays on show for one more second.
  static constexpr ScaleStep kOpening[] = {{false, 1.05f, 0.2f}, {false, 0.7f, 0.3f}, {false, 1.2f, 0.3f},
                                           {false, 0.0f, 0.3f},  {true, 1.0f, 0.3f},  {true, 1.0f, 1.0f}};

  platform::Ref<platform::Button> root;
  platform::Ref<platform::Animation> boxAni;
  platform::Ref<platform::Image> title;
  std::shared_ptr<platform::Sprite> titleImgEn, titleImgId;
  platform::Ref<platform::Transform> boxBtn;
  platform::Ref<platform::Transform> openBox;

  // The Indonesian title for ID, the other one for every other language.
  std::shared_ptr<platform::Sprite> TitleFor(frame::ECountryCode language) const;

  void OpenBox();
  // Destroys the box without a report.
  void CloseView() override;

  void Start() override;

 private:
  void OnOpened();
};

}  // namespace reward
