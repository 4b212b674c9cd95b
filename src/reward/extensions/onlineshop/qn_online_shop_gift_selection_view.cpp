/*
 * Fills the layout's gift cells from the selection model's kept list and sends the player's tap to
 * the server. Start pairs button, icon, number, name and loading marker by index. An accepted
 * choice is stored in the entrance, reported, and followed by closing this screen, refreshing the
 * entrance and opening the gift-task screen, in that order.
 */
#include "reward/extensions/onlineshop/qn_online_shop_gift_selection_view.h"

#include <algorithm>
#include <string>

#include "frame/locale/language_manager.h"
#include "frame/net/download_cache.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/onlineshop/online_shop_report.h"
#include "reward/extensions/onlineshop/online_shop_requests.h"
#include "reward/extensions/onlineshop/qn_online_shop_entrance.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_selection_model.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_task_model.h"

namespace reward {

namespace {

// Null both for an index past the list and for an empty reference, so the layout's lists may
// differ in length.
template <class T>
T* At(const std::vector<platform::Ref<T>>& list, std::size_t i) {
  return i < list.size() ? list[i].Get() : nullptr;
}

}  // namespace

void QnOnlineShopGiftSelectionView::Bind(platform::Binding<QnOnlineShopGiftSelectionView>& b) {
  b.Field("buttons", &QnOnlineShopGiftSelectionView::buttons)
      .Field("icons", &QnOnlineShopGiftSelectionView::icons)
      .Field("scnts", &QnOnlineShopGiftSelectionView::scnts)
      .Field("names", &QnOnlineShopGiftSelectionView::names)
      .Field("loads", &QnOnlineShopGiftSelectionView::loads)
      .Field("closeBtn", &QnOnlineShopGiftSelectionView::closeBtn);
}
BG_REGISTER_COMPONENT(QnOnlineShopGiftSelectionView);

void QnOnlineShopGiftSelectionView::Start() {
  OnlineShopReport::Report(OnlineShopReport::kGiftEvent, OnlineShopReport::kShow,
                           OnlineShopReport::kSelectionPage, LoginConfig::kCommonDefault,
                           LoginConfig::kCommonDefault);
  // The stored state stays at 1 until Choose gets an accepted reply and replaces it with the
  // gift's id.
  QnOnlineShopEntrance::SetOnlineShopGiftSelection(1);
  const OnlineShopItem* list = QnOnlineShopGiftSelectionModel::Instance().List();
  // Without a kept list this is 0 and the loop hides each cell; with 4 gifts and 6 buttons, cells
  // 4 and 5 are hidden.
  const std::size_t gifts = list ? list->goodsList.size() : 0;
  const std::string suffix =
      std::string(kNumSeparator) + frame::LanguageManager::Ins().GetTextByKey(kNumLanguageKey);
  platform::Ref<QnOnlineShopGiftSelectionView> self(this);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    platform::Button* button = buttons[i].Get();
    // The server's list may be shorter than the layout: the cells past it stay hidden.
    if (i >= gifts) {
      if (button) button->gameObject().SetActive(false);
      continue;
    }
    // A copy, so the click handler does not depend on the model's list staying in place.
    const OnlineShopGoods gift = list->goodsList[i];
    if (button) {
      button->onClick.AddListener([self, gift] {
        if (QnOnlineShopGiftSelectionView* view = self.Get()) view->Choose(gift);
      });
    }
    // A cell past the six fixed numbers keeps the text its layout gave it.
    if (platform::Text* number = At(scnts, i); number && i < nums.size()) {
      number->SetText(std::to_string(nums[i]) + suffix);
    }
    if (platform::Text* name = At(names, i)) name->SetText(gift.title);
    platform::Ref<platform::Image> icon = i < icons.size() ? icons[i] : platform::Ref<platform::Image>();
    platform::Ref<platform::GameObject> load =
        i < loads.size() ? loads[i] : platform::Ref<platform::GameObject>();
    // The picture may arrive after the screen is gone, so the callback holds references and checks
    // them again.
    frame::RemoteImageLoader::SetImage(gift.image, icon.Get(), LoginConfig::kCommonDefault, [icon, load] {
      if (platform::Image* picture = icon.Get()) picture->gameObject().SetActive(true);
      if (platform::GameObject* marker = load.Get()) marker->SetActive(false);
    });
  }
  if (platform::Button* close = closeBtn.Get()) {
    close->onClick.AddListener([self] {
      if (QnOnlineShopGiftSelectionView* view = self.Get()) view->CloseView();
    });
  }
}

void QnOnlineShopGiftSelectionView::Choose(const OnlineShopGoods& gift) {
  platform::Ref<QnOnlineShopGiftSelectionView> self(this);
  // The gift is held by value: a second tap's reply may come after the screen is gone.
  OnlineShopRequests::ReqChooseGoods(gift.id, [self, gift] {
    QnOnlineShopEntrance::SetOnlineShopGiftSelection(gift.id);
    OnlineShopReport::Report(OnlineShopReport::kGiftEvent, OnlineShopReport::kClick,
                             OnlineShopReport::kSelectionPage, LoginConfig::kCommonDefault,
                             OnlineShopReport::Gift(gift.id));
    // Closing is the one step that needs this screen; the others run without it. The choice is
    // stored before the entrance refreshes, so the refresh can read the new gift.
    if (QnOnlineShopGiftSelectionView* view = self.Get()) view->CloseView();
    QnOnlineShopEntrance::FlushLive();
    QnOnlineShopGiftTaskModel::Instance().Show(nullptr);
  });
}

void QnOnlineShopGiftSelectionView::CloseView() {
  // A close request on a locked view is dropped, not remembered for later.
  if (isLockView) return;
  Destroy();
  ReportEvent_buttomClickCancel();
}

}  // namespace reward
