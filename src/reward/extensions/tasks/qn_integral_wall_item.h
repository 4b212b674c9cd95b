#pragma once
// One offer row of the offer wall: the partner app's picture and one task row per task, each with a
// button by the task's state (received, install, go, claim). Install and go open the partner app;
// claim sends the claim, in points or money mode, behind a rewarded advertisement when the task
// asks for one. The row hides itself once every task is done.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "reward/core/qn_integral_item.h"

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

class QnIntegralWallView;

class QnIntegralWallItem : public platform::Component {
 public:
  enum class TaskState { received, install, go, claim };
  using Action = std::function<void()>;

  static void Bind(platform::Binding<QnIntegralWallItem>& b);

  // The fixed children of `task_content` before the task rows.
  static constexpr int kFixedChildren = 3;
  // Child names of a task row.
  static constexpr std::string_view kAmountName = "Amount";
  static constexpr std::string_view kTitleName = "Title";
  static constexpr std::string_view kIconName = "Icon";
  static constexpr std::string_view kButtonName = "Button";
  static constexpr std::string_view kLabelName = "Button/Label";
  static constexpr std::string_view kProgressName = "Progress";
  static constexpr std::string_view kAmountPrefix = "+";
  // The labels' language keys.
  static constexpr std::string_view kReceivedKey = "integral_wall_received";
  static constexpr std::string_view kInstallKey = "integral_wall_install";
  static constexpr std::string_view kGoKey = "integral_wall_go";
  static constexpr std::string_view kClaimKey = "integral_wall_claim";
  static constexpr std::string_view kAdPlacement = "coin_wall_claim";
  static constexpr std::string_view kProductKey = "prdId";
  static constexpr std::string_view kTaskKey = "taskId";
  static constexpr std::string_view kStatusKey = "status";
  static constexpr std::string_view kEntranceKey = "entrance";

  // A task's state; `install` says the offer marks it as an install task.
  static TaskState StateOf(const QnIntegralItemTask& task, bool install);
  // The progress text of a state.
  static std::string ProgressText(TaskState state, const QnIntegralItemTask& task);

  platform::Ref<platform::Transform> task_content;
  platform::Ref<platform::GameObject> taskItem;
  platform::Ref<platform::Image> icon;
  platform::Color installColor{0.2F, 0.6F, 1, 1};
  platform::Color claimColor{1, 0.55F, 0.1F, 1};
  platform::Color goColor{0.25F, 0.75F, 0.35F, 1};
  platform::Color receivedColor{0.6F, 0.6F, 0.65F, 1};
  std::shared_ptr<platform::Sprite> installBg, claimBg, goBg, receivedBg;
  std::shared_ptr<platform::Sprite> coinIcon, moneyIcon;

  std::shared_ptr<const QnIntegralItem> integralItem;
  platform::Ref<QnIntegralWallView> _wallView;
  std::int32_t takedNumber = 0;
  bool isWithdraw = false;

  void ShowContent(QnIntegralWallView* wallView, std::shared_ptr<const QnIntegralItem> offer);
  void OpenGame(const std::string& entrance, std::int32_t id);
  void OnClaim(const std::string& prdid, std::int32_t taskId, platform::Button* btn, platform::Text* progress,
               std::int32_t taskCount);
  // `success` runs on a code-0 reply before its amounts are used; `fail` on any other outcome.
  void OnPointTake(const std::string& prdid, std::int32_t taskId, Action success, Action fail);
  void OnCoinTake(const std::string& prdid, std::int32_t taskId, Action success, Action fail);

 private:
  void Claim(std::int32_t taskIndex, platform::GameObject* row);
  void SetState(platform::GameObject& row, TaskState state);
};

}  // namespace reward
