#pragma once
// The wheel's screen: one sector per award, laid out round the circle, the play button that
// unlocks a spin by a rewarded advertisement, and the pointer that ticks against the pegs between
// the sectors. Nothing turns the wheel yet: after a rewarded advertisement the game start waits on
// the model, which answers nothing.
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "platform/physics/physics2d.h"
#include "reward/core/ov_data_common.h"
#include "reward/core/qn_view.h"

namespace platform {
template <class T>
class Binding;
class Animation;
class Button;
class Image;
class Material;
class ParticleSystem;
class Text;
}  // namespace platform

namespace frame {
class ButtonCustom;
}  // namespace frame

namespace reward::cashout {

// One sector of the wheel.
class QnTurntableItem : public platform::Component {
 public:
  static void Bind(platform::Binding<QnTurntableItem>& b);
  // Hex colours (RRGGBBAA): the win flash and the even and odd sectors' backgrounds.
  static constexpr std::string_view kRewardColor = "FFEB3BFF";
  static constexpr std::string_view kXColor = "E64A19FF";
  static constexpr std::string_view kYColor = "3949ABFF";
  // Sectors narrower than this many degrees shrink their icon and text.
  static constexpr float kFullSizeAngle = 60;

  QnTurntableItem();

  platform::Ref<platform::Image> bgImage;
  platform::Ref<platform::Transform> containerTrans;
  platform::Ref<platform::Image> iconImage;
  platform::Ref<platform::Text> awardText;
  int index = 0;
  OvAward data;
  platform::Color rewardColor;
  platform::Color xColor;
  platform::Color xTextColor{1, 0.92f, 0.016f, 1};
  platform::Color yColor;
  platform::Color yTextColor{1, 1, 1, 1};

  void Layout(float angle, int sectorIndex, const OvAward& itemInfo);
  void AwardEffect();
};

// The wheel's pointer: a contact with a peg plays the tick.
class QnTurntablePointer : public platform::Component, public platform::ICollisionHandler2D {
 public:
  static void Bind(platform::Binding<QnTurntablePointer>& b);
  // The name of the pegs between the sectors.
  static constexpr std::string_view kTickName = "TurntableTick";
  static constexpr float kSwingAngle = 20;
  static constexpr float kSwingSeconds = 0.2f;

  platform::Ref<platform::ParticleSystem> pointerParticle;

  void OnTriggerEnter2D(platform::Collider2D* other) override;
  void OnCollisionEnter2D(const platform::Collision2D& collision) override;
  // The tick for a contact with an object of this name.
  void Contact(const std::string& otherName);
};

class QnTurntableView : public QnView {
 public:
  static void Bind(platform::Binding<QnTurntableView>& b);

  platform::Ref<platform::Button> backBtn;
  platform::Ref<platform::Text> currentText;
  platform::Ref<frame::ButtonCustom> playBtn;
  platform::Ref<platform::GameObject> videoObj;
  platform::Ref<platform::GameObject> itemOri;
  platform::Ref<platform::Transform> itemParent;
  std::shared_ptr<platform::Material> grayMat;
  platform::Ref<platform::Transform> textParent;
  platform::Ref<platform::Image> light;
  std::vector<platform::Ref<QnTurntableItem>> items;
  int playTimes = 0;
  int levelMaxPerRound = -1;
  platform::Ref<platform::Animation> lightAni;

  void Start() override;

  void Layout();
  void PlayClick();
  void GameStart();
  void Play() {}
  void UpdateBtn() {}
  platform::Task GameEnd();
  void CloseView() override;
};

}  // namespace reward::cashout
