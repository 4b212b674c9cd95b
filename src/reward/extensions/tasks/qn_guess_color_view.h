#pragma once
// Guess-the-colour's screen: four choices, the cards drawn in earlier plays, a hand that shows a
// first-time player where to tap, and an 8.2 s result sequence (card, countdown, sliding cover,
// result text) that ends with the prize. One play per opening: after a pick the other choices turn
// grey and inert. A play is free while the play count is below the free count, else it costs a
// rewarded advertisement; a failed reward request is retried on the same choice for free.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "reward/core/qn_extends_view.h"
#include "reward/extensions/tasks/qn_guess_color_model.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
class RawImage;
class Sprite;
class Text;
class Texture;
}  // namespace platform

namespace reward {

class QnGuessColorView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnGuessColorView>& b);

  static constexpr float kHandStep = 2.24F;
  static constexpr float kHandGlide = 0.3F;
  static constexpr float kGreyChannel = 79.0F / 255.0F;
  static constexpr std::size_t kHandChoices = 4;
  static constexpr std::string_view kMarkerChild = "Latest";
  static constexpr std::string_view kWinKey = "guess_color_win";
  static constexpr std::string_view kNoWinKey = "guess_color_no_win";
  // The cover's resting place once it has slid away.
  static constexpr float kMaskEndY = -300;

  platform::Ref<platform::Button> backBtn;
  std::vector<platform::Ref<platform::Button>> chooseBtns;
  platform::Ref<platform::RawImage> rewardTexture;
  platform::Ref<platform::GameObject> historyItem;
  platform::Ref<platform::GameObject> tipsObj;
  platform::Ref<platform::RectTransform> historyContent;
  std::vector<std::shared_ptr<platform::Texture>> pokersBig;
  std::vector<std::shared_ptr<platform::Sprite>> pokersSmall;
  std::vector<std::shared_ptr<platform::Sprite>> NumSprites;
  platform::Ref<platform::RawImage> jokerImg;
  platform::Ref<platform::Image> numImg;
  platform::Ref<platform::Text> rewardText;
  platform::Ref<platform::RectTransform> mask;
  platform::Ref<platform::Transform> tipsHand;

  // The picked choice, 1-based; 0 before a pick.
  int currentChoice = 0;

  void Start() override;
  void CloseView() override { CloseView(false); }
  void CloseView(bool isClick);
  void AddHistory(int rewardId, bool isLast);
  void OnChooseClick(int index);
  bool IsLoadFail() const { return isLoadFail_; }

 private:
  void GETReward(int index);
  void GiveReward(const QnGuessColorReward& reward);
  static platform::Task GameEnd(platform::Ref<QnGuessColorView> view, QnGuessColorReward reward);
  static platform::Task ShowHandGuide(platform::Ref<QnGuessColorView> view);
  void HideHand();

  platform::TaskHandle handGuide_;
  bool isLoadFail_ = false;
};

}  // namespace reward
