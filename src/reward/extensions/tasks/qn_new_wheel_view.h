#pragma once
// The new lucky wheel's screen: one sector per slot, a spin that usually costs a rewarded
// advertisement, the server's result turned onto the wheel, then the common reward view; a close
// button that grows in after a delay, the spins left in this opening, and the wheel's withdrawal
// records. It closes itself after the last spin allowed in one opening.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "reward/core/qn_extends_view.h"
#include "reward/core/qn_invitation_ad_withdraw_record.h"
#include "reward/core/qn_new_wheel_screen.h"
#include "reward/extensions/tasks/qn_new_wheel_model.h"

namespace platform {
template <class T>
class Binding;
class Animation;
class BoxCollider2D;
class Button;
class Image;
class Text;
}  // namespace platform

namespace reward {

class QnNewWheelItem;

class QnNewWheelView : public QnExtendsView, public QnNewWheelScreen {
 public:
  static void Bind(platform::Binding<QnNewWheelView>& b);

  static constexpr float kCloseDelay = 3;
  static constexpr float kCloseGrow = 0.5F;
  static constexpr float kSpinSeconds = 4;
  static constexpr float kResultPause = 1.1F;
  static constexpr float kBaseTurn = -1440;
  static constexpr std::string_view kLightClip = "wheel_light";
  static constexpr std::string_view kCounterKey = "new_wheel_counter";
  static constexpr std::string_view kCounterSuffix = "";
  static constexpr std::string_view kIdKey = "id";
  static constexpr std::string_view kRateKey = "rate";

  // The spin's geometry for a wheel of n slots: the sector angle, the jitter's bounds (both
  // reachable) and the scale of icon and text.
  struct Geometry {
    float angle = 0;
    int jitterMin = 0;
    int jitterMax = 0;
    float scale = 1;
  };
  static Geometry GeometryOf(std::size_t n);
  // The end value of the turn onto `awardIndex`.
  static float TurnEnd(float angle, int awardIndex, int jitter);
  // Spins allowed in one opening: the row's per-round count (-1 = 999) cut to what today's cap
  // leaves.
  static int Allowance(const QnGameSceneConfig& row, int currentLevel);

  platform::Ref<platform::Button> backBtn;
  platform::Ref<platform::GameObject> itemOri;
  platform::Ref<platform::Transform> itemParent;
  platform::Ref<platform::Transform> textParent;
  platform::Ref<platform::BoxCollider2D> pointer;
  platform::Ref<platform::Image> light;
  platform::Ref<platform::Button> recordBtn;
  std::vector<platform::Ref<QnNewWheelItem>> items;
  bool isHideAds = false;
  platform::Ref<platform::GameObject> isAdTips;
  platform::Ref<platform::Text> currentText;
  int playTimes = 0;
  int levelMaxPerRound = -1;
  std::optional<QnInvitationAdWithdrawRecord> _withdrawRecord;
  platform::Ref<platform::GameObject> withdrawRecordGuideHand;
  int awardIndex = -1;

  void Start() override;
  void CloseView() override { CloseView(true); }
  void CloseView(bool isClick);
  void Layout();
  void UpdateBtn();
  void PlayClick();
  void GameStart();
  void Play(const QnNewWheelReward& rewardInfo);
  void CheckShowRecordGuide();
  void OnRecordClick();

  // The prize, reports and count of a finished spin; the screen's own steps only while it lives.
  static platform::Task GameEnd(platform::Ref<QnNewWheelView> view, QnNewWheelInfo info,
                                QnNewWheelReward rewardInfo);

 private:
  void ClearSlots();
  void Unlock();
  platform::Animation* LightAni();

  std::vector<platform::Ref<platform::GameObject>> movedTexts_;
  platform::Ref<platform::Animation> lightAni_;
};

}  // namespace reward
