/*
 * Runs the shop's entrance button: whether it shows, its gift icon, its red point, its countdown
 * and the screen a click opens. FlushUI hides the button and asks the task model for the event
 * state; CheckEntrance applies the reply and shows the button again while the event lasts. The
 * task model's isStar flag links the two to Update, which counts only while it is set. The stored
 * gift choice is shared with the click, which picks the selection or the task screen by it.
 */
#include "reward/extensions/onlineshop/qn_online_shop_entrance.h"

#include <algorithm>
#include <utility>

#include "frame/net/download_cache.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/onlineshop/online_shop_report.h"
#include "reward/extensions/onlineshop/online_shop_requests.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_selection_model.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_task_model.h"

namespace reward {

namespace {

// The stored value is created on first use and kept for the whole run; 0 stands for no choice yet.
platform::Stored<std::int32_t>& StoredChoice() {
  static platform::Stored<std::int32_t> value{std::string(QnOnlineShopEntrance::kGiftSelectionKey), 0};
  return value;
}

// Any key other than the name's or the phone's yields the address, so a new stored text needs its
// own branch before the last return.
platform::Stored<std::string>& StoredText(std::string_view key) {
  static platform::Stored<std::string> name{std::string(QnOnlineShopEntrance::kReceiverNameKey),
                                            std::string(LoginConfig::kCommonDefault)};
  static platform::Stored<std::string> phone{std::string(QnOnlineShopEntrance::kReceiverPhoneKey),
                                             std::string(LoginConfig::kCommonDefault)};
  static platform::Stored<std::string> address{std::string(QnOnlineShopEntrance::kReceiverAddressKey),
                                               std::string(LoginConfig::kCommonDefault)};
  if (key == QnOnlineShopEntrance::kReceiverNameKey) return name;
  if (key == QnOnlineShopEntrance::kReceiverPhoneKey) return phone;
  return address;
}

}  // namespace

platform::Ref<QnOnlineShopEntrance> QnOnlineShopEntrance::instance;

void QnOnlineShopEntrance::Bind(platform::Binding<QnOnlineShopEntrance>& b) {
  b.Field("icon", &QnOnlineShopEntrance::icon)
      .Field("redPoint", &QnOnlineShopEntrance::redPoint)
      .Field("tragetTime", &QnOnlineShopEntrance::tragetTime)
      .Method("OnClick", &QnOnlineShopEntrance::OnClick);
}
BG_REGISTER_COMPONENT(QnOnlineShopEntrance);

// Lets other code refresh the entrance without holding it; nothing happens when no entrance is
// alive.
void QnOnlineShopEntrance::FlushLive() {
  if (QnOnlineShopEntrance* live = instance.Get()) live->FlushUI();
}

std::int32_t QnOnlineShopEntrance::OnlineShopGiftSelection() {
  return StoredChoice().Get();
}
void QnOnlineShopEntrance::SetOnlineShopGiftSelection(std::int32_t value) {
  StoredChoice().Set(value);
}
std::string QnOnlineShopEntrance::ReceiverName() {
  return StoredText(kReceiverNameKey).Get();
}
void QnOnlineShopEntrance::SetReceiverName(const std::string& value) {
  StoredText(kReceiverNameKey).Set(value);
}
std::string QnOnlineShopEntrance::ReceiverPhoneNumber() {
  return StoredText(kReceiverPhoneKey).Get();
}
void QnOnlineShopEntrance::SetReceiverPhoneNumber(const std::string& value) {
  StoredText(kReceiverPhoneKey).Set(value);
}
std::string QnOnlineShopEntrance::ReceiverAddress() {
  return StoredText(kReceiverAddressKey).Get();
}
void QnOnlineShopEntrance::SetReceiverAddress(const std::string& value) {
  StoredText(kReceiverAddressKey).Set(value);
}

void QnOnlineShopEntrance::Start() {
  instance = this;
  if (auto* button = GetComponent<platform::Button>()) {
    platform::Ref<QnOnlineShopEntrance> self(this);
    button->onClick.AddListener([self] {
      if (QnOnlineShopEntrance* entrance = self.Get()) entrance->OnClick();
    });
  } else {
    platform::Log::Warning("QnOnlineShopEntrance: " + gameObject().name() + " has no button");
  }
  FlushUI();
}

void QnOnlineShopEntrance::Update() {
  if (!QnOnlineShopGiftTaskModel::Instance().isStar) return;
  // Every frame counts, and a step keeps what lies past it, so the count keeps to the clock.
  _time += platform::Time::deltaTime();
  // With tragetTime 1 and _time 2.5 the loop takes two steps, lowers updateTime by 2 and leaves
  // 0.5 for later frames. The test for a positive tragetTime prevents an endless loop, as a step
  // of zero would never lower _time.
  while (_time >= tragetTime && tragetTime > 0) {
    _time -= tragetTime;
    updateTime -= tragetTime;
    if (updateTime <= 0) {
      gameObject().SetActive(false);
      return;
    }
  }
}

void QnOnlineShopEntrance::FlushUI() {
  // FlushUI can register the entrance itself, so FlushLive finds it even if Start has not run yet.
  if (!instance) instance = this;
  // Hidden and stopped first: if the scene's switch is off or the request fails, nothing later
  // turns the button back on, which is why the failure action can be empty.
  gameObject().SetActive(false);
  QnOnlineShopGiftTaskModel::Instance().isStar = false;
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::OnlineShopGiftSelection)) return;
  platform::Ref<QnOnlineShopEntrance> self(this);
  QnOnlineShopGiftTaskModel::Instance().ReqConfig(
      [self](const QnOnlineShop& shop) {
        if (QnOnlineShopEntrance* entrance = self.Get()) entrance->CheckEntrance(shop);
      },
      {});
}

// The countdown starts afresh from the server's seconds on every reply. A leftTime of 0 hides the
// button, while 1 still shows it.
void QnOnlineShopEntrance::CheckEntrance(const QnOnlineShop& shop) {
  updateTime = static_cast<float>(shop.leftTime);
  if (shop.leftTime < 1) {
    gameObject().SetActive(false);
    return;
  }
  if (shop.taked == 1) {
    // For a claimed gift the server's address replaces the locally stored one. If the request
    // fails or is refused, the stored texts stay as they were.
    OnlineShopRequests::ReqAddressInfo([](const AddressInfo& info) {
      SetReceiverName(info.name);
      SetReceiverPhoneNumber(info.phone);
      SetReceiverAddress(info.address);
    });
  }
  const std::int32_t choice = OnlineShopGiftSelection();
  if (!shop.goods) {
    platform::Log::Error("QnOnlineShopEntrance: no gift in the event state; stored choice " +
                         std::to_string(choice));
    // With neither a gift on the server nor a stored choice, the selection screen opens by itself,
    // without a click. A stored choice suppresses that.
    if (choice == 0) QnOnlineShopGiftSelectionModel::Instance().Show(nullptr);
  } else {
    // A gift known to the server but not stored here is adopted: with id 5 the next click goes to
    // the task screen. A choice already stored is not overwritten.
    if (choice == 0) SetOnlineShopGiftSelection(shop.goods->id);
    frame::RemoteImageLoader::SetImage(shop.goods->image, icon.Get(), LoginConfig::kCommonDefault, {});
  }
  RedPoint(shop);
  gameObject().SetActive(true);
  QnOnlineShopGiftTaskModel::Instance().isStar = true;
}

// One task at its target is enough: 3 of 3 lights the point, 2 of 3 does not, and an empty list
// leaves it off. The result is kept in redPointShow because OnClick reports the same state later.
// The showing is reported even when no red point object is bound.
void QnOnlineShopEntrance::RedPoint(const QnOnlineShop& shop) {
  redPointShow = std::any_of(shop.taskList.begin(), shop.taskList.end(),
                             [](const OnlineShopTaskList& task) { return task.currentLevel >= task.levels; });
  if (platform::GameObject* point = redPoint.Get()) point->SetActive(redPointShow);
  OnlineShopReport::Report(OnlineShopReport::kEntranceEvent, OnlineShopReport::kShow,
                           OnlineShopReport::kEntrance, OnlineShopReport::RedPoint(redPointShow),
                           LoginConfig::kCommonDefault);
}

void QnOnlineShopEntrance::OnClick() {
  // This branch returns before the report, so the click event is sent here only on the way to the
  // task screen.
  if (OnlineShopGiftSelection() < 2) {
    QnOnlineShopGiftSelectionModel::Instance().Show(nullptr);
    return;
  }
  QnOnlineShopGiftTaskModel::Instance().Show(nullptr);
  OnlineShopReport::Report(OnlineShopReport::kEntranceEvent, OnlineShopReport::kClick,
                           OnlineShopReport::kEntrance, OnlineShopReport::RedPoint(redPointShow),
                           LoginConfig::kCommonDefault);
}

}  // namespace reward
