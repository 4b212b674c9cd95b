#pragma once
// The gift event's entrance button: shown only while the event is on and has time left, it counts
// the event's time down, shows the chosen gift's picture and a red point while a task is ready, and
// routes a click to the selection screen or the gift-task screen. It owns the player's stored gift
// choice and receiver details.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/extensions/onlineshop/online_shop_records.h"

namespace platform {
template <class T>
class Binding;
class Image;
}  // namespace platform

namespace reward {

class QnOnlineShopEntrance : public platform::Component {
 public:
  static void Bind(platform::Binding<QnOnlineShopEntrance>& b);

  static constexpr std::string_view kGiftSelectionKey = "reward.onlineShop.giftSelection";
  static constexpr std::string_view kReceiverNameKey = "reward.onlineShop.receiverName";
  static constexpr std::string_view kReceiverPhoneKey = "reward.onlineShop.receiverPhoneNumber";
  static constexpr std::string_view kReceiverAddressKey = "reward.onlineShop.receiverAddress";

  // The entrance other screens refresh; empty once it is destroyed.
  static platform::Ref<QnOnlineShopEntrance> instance;
  // FlushUI of the live entrance, if there is one.
  static void FlushLive();

  // 0: the selection screen was never shown; 1: shown, nothing chosen; else the chosen gift's id.
  static std::int32_t OnlineShopGiftSelection();
  static void SetOnlineShopGiftSelection(std::int32_t value);
  static std::string ReceiverName();
  static void SetReceiverName(const std::string& value);
  static std::string ReceiverPhoneNumber();
  static void SetReceiverPhoneNumber(const std::string& value);
  static std::string ReceiverAddress();
  static void SetReceiverAddress(const std::string& value);

  platform::Ref<platform::Image> icon;
  platform::Ref<platform::GameObject> redPoint;
  bool redPointShow = false;
  float _time = 0;
  float tragetTime = 0.5F;
  float updateTime = 0;

  // Takes the instance, wires the click, then FlushUI.
  void Start() override;
  void Update() override;
  // Hides the entrance until the event state says it shows.
  void FlushUI();
  void CheckEntrance(const QnOnlineShop& shop);
  void RedPoint(const QnOnlineShop& shop);
  void OnClick();
};

}  // namespace reward
