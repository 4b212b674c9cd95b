#pragma once
// The invite task's screen: the goal and the award, the bar towards the next award, its cash-out
// (live once the goal is met), the invite button, and the invited friends on a recycling grid
// that loads the next page when dragged to its end. A friend's avatar shows their user id.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"
#include "reward/extensions/tasks/daily_task_records.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace platform

namespace reward {

class QnScrollGridCell;
class QnScrollGridVertical;

class QnInviteTaskView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnInviteTaskView>& b);

  static constexpr std::string_view kTargetKey = "invite_task_target";
  static constexpr int pageSize = 10;
  // From this many games on, the grid measures a filled row instead of the template.
  static constexpr std::size_t kTallRowGames = 4;
  static constexpr float kMeasureStepSeconds = 0.1f;
  static constexpr float kCloseDelay = 3;
  static constexpr float kCloseGrow = 0.5f;

  // The share of the next award reached; 0 (with one error line) without a positive target.
  static float Ratio(const OvData_Invite& info);

  platform::Ref<platform::Button> closeBtn;
  platform::Ref<platform::Button> inviteBtn;
  platform::Ref<platform::Button> creditCardBtn;
  platform::Ref<platform::Button> withdraw;
  platform::Ref<platform::Image> slider;
  platform::Ref<platform::Image> withdrawImg;
  platform::Ref<platform::Text> inviteTargetText;
  platform::Ref<platform::Text> inviteReward;
  std::shared_ptr<platform::Sprite> sprite_withdraw;
  std::shared_ptr<platform::Sprite> sprite_withdraw_grey;
  platform::Ref<platform::GameObject> InviteItem;
  platform::Ref<platform::Transform> InviteItemContent;
  bool isCanWithDraw = false;
  std::vector<InviteFriendInfo> inviteds;
  platform::Ref<QnScrollGridVertical> scrollGridVertical;
  platform::Ref<platform::GameObject> guideView;
  platform::Ref<platform::Transform> guideHand;
  std::int32_t _invitePage = 2;
  bool _hasNextPage = false;
  bool isGuideing = false;
  platform::Ref<platform::GameObject> guideTarget;
  platform::Ref<platform::Transform> userIdContent;
  platform::Ref<platform::GameObject> userIdBg;
  platform::Ref<platform::Button> userId_btn_ok;
  platform::Ref<platform::Text> userIdText;

  void Awake() override;
  void Start() override;
  void CloseView() override;

  void UpdateView(const OvData_Invite& info);
  void OnCellUpdate(QnScrollGridCell& cell);
  void SetNextPage();
  void Invite();
  void OnWithDraw();
  void OnCreditClick();
  void ShowUserId(const std::string& userId);
  void CloseUserIdBg();
  void StartGuide();
  void NextGuide();
  // The two steps after the measuring row is made.
  void SpaceMeasuringRow();
  void FillGrid();

 private:
  // A page request is on its way: another drag to the end waits for it.
  bool pageAsked_ = false;
  platform::Ref<platform::GameObject> measuringRow_;
};

}  // namespace reward
