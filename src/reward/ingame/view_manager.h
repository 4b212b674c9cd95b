#pragma once
// The game screen's reward manager: registers the reward panels with the panel framework, binds the
// reward blocks to the screen's block container, rolls the gold counter after the coin balance and
// pays every popped group: plain pops fly coins to the counter, the special pops of each 60-pop
// cycle become slot wins or a gift-card drop. One sits on the game screen; Instance() is the live
// one. Main thread only.
#include <cstdint>
#include <string_view>

#include "game/panels/panel_manager.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace platform {
class Text;
template <class T>
class Binding;
}  // namespace platform

namespace reward {

class ViewManager : public platform::Component {
 public:
  static constexpr std::string_view kClassName = "ViewManager";
  static void Bind(platform::Binding<ViewManager>& b);

  // Objects of the game screen, below the object that carries this component.
  static constexpr std::string_view kPanelRootName = "PanelRoot";
  static constexpr std::string_view kBlockRootName = "BlockRoot";
  static constexpr std::string_view kBlockNodeName = "Blocks";
  static constexpr std::string_view kMinerPath = "BlockMiner";
  static constexpr std::string_view kBankPath = "BlockBank";
  static constexpr std::string_view kScatterPath = "BlockScatter";
  static constexpr std::string_view kCollectPath = "BlockCollect";
  static constexpr std::string_view kGoldTargetName = "GoldCoin";
  static constexpr std::string_view kGoldTextName = "GoldNum";
  static constexpr std::string_view kGoldFormat = "c";  // grouped whole coins

  // Reward panels; the card panel's controller is PanelCard.
  static constexpr std::string_view kCollectionPanel = "collection";
  static constexpr std::string_view kScatterPanel = "scatter";
  static constexpr std::string_view kCardPanel = "card";
  static constexpr std::string_view kLoadingPanel = "gameLoading";
  static constexpr std::string_view kPanelFolder = "panels/";

  // The coin flight and the label of a plain pop.
  static constexpr std::string_view kCoinKind = "gold";
  static constexpr std::string_view kCoinEffect = "Effects/CoinBurst";
  static constexpr float kCoinEmit = 0.15f;
  static constexpr std::string_view kLabelPrefix = "+";
  static constexpr std::string_view kDoubleSuffix = " x2";

  // The 60-pop cycle: its special pops, their multipliers and win levels.
  static constexpr int kCycle = 60;
  static constexpr int kMegaPop = 3;
  static constexpr int kCardPop = 18;
  static constexpr int kHugePop = 33;
  static constexpr int kMegaTimes = 25;
  static constexpr int kHugeTimes = 8;
  static constexpr float kMegaLevel = 30;
  static constexpr float kHugeLevel = 20;

  static ViewManager* Instance();
  // The ten rows handed to the panel framework.
  static game::PanelTable RewardPanels();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The game screen started: the blocks and the counter are set up one frame later.
  void Init();
  void SetUpBlocks();
  void RefreshGoldText();
  void OnBubbleHit(platform::Vector3 pos, bool guideShown);

  platform::GameObject* BlockRoot() const { return blockRoot.Get(); }

 private:
  void BindBlocks();
  void PayPlainPop(platform::Vector3 pos, std::int32_t amount, bool isDouble);

  platform::Ref<platform::GameObject> blockRoot;
  platform::Ref<platform::GameObject> goldTarget;
  platform::Ref<platform::Text> goldText;
  bool goldFollowed = false;
};

}  // namespace reward
