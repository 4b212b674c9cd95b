#pragma once
// The generic entrance button of an extension feature: shown only while its feature is on, it
// reports its display and clicks and opens the feature's model. The points-mall entrance shows a
// marker once per installation when the new-user envelope has been paid out; the offer-wall
// entrance shows a marker while the offer list holds a product or a task count not yet seen, and
// offers the offer-wall home pop-up at most once per process, never on the first-launch day.
//
// The feature models, the withdrawal records and the offer wall stand above the core and are
// reached through reward/core/ports.h.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "reward/core/qn_integral_item.h"
#include "reward/core/qn_invitation_ad_withdraw_record.h"
#include "reward/core/scene_type.h"

namespace platform {
class Animation;
template <class T>
class Binding;
}  // namespace platform

namespace reward {

class QnExtendsEntrance : public platform::Component {
 public:
  static void Bind(platform::Binding<QnExtendsEntrance>& b);

  // The marker objects below the entrance.
  static constexpr std::string_view kLightPath = "Light";
  static constexpr std::string_view kTipsPath = "Tips";
  // Stored settings: the points-mall marker was shown (1); the offer-wall task counts by product
  // id (JSON object); the product ids already offered in the home pop-up (JSON array).
  static constexpr std::string_view kPointsMallTipsKey = "reward.entrance.pointsMallTips";
  static constexpr std::string_view kIntegralWallTasksKey = "reward.entrance.integralWallTasks";
  static constexpr std::string_view kIntegralWallHomeShownKey = "reward.entrance.integralWallHomeShown";
  // Added to the sort index of an installed or invitation offer, so that it is offered last.
  static constexpr std::int64_t kInstalledSortPenalty = 1000000;

  // Set in the template.
  ExtendsSceneType sceneType = ExtendsSceneType::None;

  // Found when a marker is shown or hidden.
  platform::Ref<platform::Animation> light;
  platform::Ref<platform::GameObject> tips;
  // Offer-wall products seen: product id to its number of tasks.
  std::map<std::string, int, std::less<>> itemDic;
  // Products already offered in the home pop-up.
  std::vector<std::string> itemShowList;
  // The offer-wall marker is due.
  bool showTips = false;

  // Wires the click, then FlushUI.
  void Start() override;
  // Shows the entrance while its feature is on, reports the display and checks its marker.
  void FlushUI();
  // The click.
  void OpenView();

 private:
  struct Candidate {
    std::shared_ptr<const QnIntegralItem> offer;
    std::int64_t sortIndex = 0;
  };

  void FindMarker();
  void CheckPointsMallTips();
  void OnPointsMallRecords(const QnInvitationAdWithdrawRecord& record);
  void CheckIntegralWallTips();
  void OnIntegralWallList(const std::vector<std::shared_ptr<QnIntegralItemInt>>& list);
  void ShowHomePopup(const std::vector<Candidate>& candidates);
};

}  // namespace reward
