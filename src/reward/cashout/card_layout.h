#pragma once
// The symbol grid of a scratch card: nine cells, three of which show the card's winning symbol and
// six show six different others in grey, drawn afresh for each front card. The symbols are
// decoration; the amount never depends on them.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
class Animation;
class Image;
class Material;
class Sprite;
}  // namespace platform

namespace reward::cashout {

// One cell: its icon child and its flash animation, each looked up once.
class CardItem : public platform::Component {
 public:
  static void Bind(platform::Binding<CardItem>& b);
  static constexpr std::string_view kIconChild = "icon";

  platform::Ref<platform::Image> cardIcon;
  int cardId = 0;
  platform::Ref<platform::Animation> ani;

  // The icon shows `sprite` with `grayMat` as its material, or the default one when null.
  void SetIcon(int id, std::shared_ptr<platform::Sprite> sprite, std::shared_ptr<platform::Material> grayMat);
  void PlayAni();
  void StopAni();

 private:
  platform::Image* Icon();
  platform::Animation* Ani();
  bool iconLooked_ = false;
  bool aniLooked_ = false;
};

class CardLayout : public platform::Component {
 public:
  static void Bind(platform::Binding<CardLayout>& b);
  static constexpr int kCells = 9;
  static constexpr int kSymbols = 8;
  static constexpr int kWinningCells = 3;

  std::vector<std::shared_ptr<platform::Sprite>> randomImages;
  std::vector<platform::Ref<CardItem>> items;
  std::shared_ptr<platform::Material> grayMat;
  int awardId = 0;
  // Cell -> symbol, in draw order.
  std::vector<std::pair<int, int>> cardDic;
  std::vector<int> tempIndexList;
  std::vector<int> tempIdList;

  void Layout(int award);
  // Draws the cells: the first three drawn cells take the winning symbol, the six others six
  // different symbols of the seven others.
  void SetCardData();
  void PlayAwardCardAni();
  void ResetLayout();
};

}  // namespace reward::cashout
