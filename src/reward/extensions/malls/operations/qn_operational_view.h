#pragma once
// The operations centre: a tab bar over up to four contents, of which one is shown (the activity
// banner and the announcement only when the model holds them, then the questions and the redeem
// codes). The tabs are laid out once, from the model of the moment the screen is made.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Sprite;
}  // namespace platform

namespace reward {

class QnOPActivityView;
class QnOPAnnounceView;

class QnOperationalView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnOperationalView>& b);

  platform::Ref<platform::Button> backBtn;
  std::shared_ptr<platform::Sprite> btnNormal;
  std::shared_ptr<platform::Sprite> btnSelect;
  platform::Ref<platform::Button> activityBtn;
  platform::Ref<platform::Button> announceBtn;
  platform::Ref<platform::Button> questionBtn;
  platform::Ref<platform::Button> redeemBtn;
  platform::Ref<QnOPActivityView> activityObj;
  platform::Ref<QnOPAnnounceView> announceObj;
  platform::Ref<platform::GameObject> questionObj;
  platform::Ref<platform::GameObject> redeemObj;

  // The tabs present, in tab order; a button and its content share an index.
  std::vector<platform::Ref<platform::Button>> showButtons;
  std::vector<platform::Ref<platform::GameObject>> showObjects;
  std::int32_t lastShowIndex = -1;

  void Start() override;
  void OnButtonClick(std::int32_t index);
  void CloseView() override;

 private:
  void AddTab(const platform::Ref<platform::Button>& button, platform::GameObject* content);
  void SetButtonSprite(std::int32_t index, const std::shared_ptr<platform::Sprite>& sprite);
};

}  // namespace reward
