/*
 * Draws the offer wall from the model's ordered list and keeps its rows, balance and scroll
 * position up to date. Start builds the rows; returning to the app fetches again and reuses rows
 * where the kind still matches. Each build schedules a delayed pass that restores the scroll,
 * rebuilds the layout, shows the guide and glides to a targeted offer. The balance lives in the
 * model's stored reply: claims and withdrawals change it there, and the texts and the withdraw
 * button are then set from it.
 */
#include "reward/extensions/tasks/qn_integral_wall_view.h"

#include <memory>
#include <utility>

#include "frame/locale/language_manager.h"
#include "frame/net/download_cache.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/gif_player.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/config_manager.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_guide_view_integral_wall.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/tasks/offer_wall_constants.h"
#include "reward/extensions/tasks/offer_wall_links.h"
#include "reward/extensions/tasks/qn_integral_wall_item.h"
#include "reward/extensions/tasks/qn_integral_wall_model.h"
#include "reward/extensions/tasks/qn_integral_wall_rule_model.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnIntegralWallView: ";

// "#RRGGBB" as a colour; white when it does not read.
platform::Color HtmlColor(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return platform::Color::white;
  // Reads two hex digits and scales them to 0..1: "#3366FF" gives 51/255 = 0.2, 102/255 = 0.4 and
  // 1.
  auto channel = [&](std::size_t at) {
    return static_cast<float>(std::stoi(std::string(text.substr(at, 2)), nullptr, 16)) / 255.0F;
  };
  return platform::Color(channel(1), channel(3), channel(5), 1);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Loads a picture into an other-wall slot: animated ones play through the slot's GIF player.
void ShowPicture(platform::GameObject& entry, const std::string& url) {
  platform::Transform* still = entry.transform().Find(QnIntegralWallView::kStillName);
  platform::Transform* gif = entry.transform().Find(QnIntegralWallView::kGifName);
  const bool animated = EndsWith(url, offerwall::kGifSuffix);
  // Exactly one of the two children is switched on, so a still and an animated picture never
  // overlap in the slot.
  if (still) still->gameObject().SetActive(!animated);
  if (gif) gif->gameObject().SetActive(animated);
  if (animated) {
    if (!gif) return;
    auto* player = gif->gameObject().GetComponent<platform::GifPlayer>();
    // The player is added on first need, so the slot's prefab may come without one.
    if (!player) player = gif->gameObject().AddComponent<platform::GifPlayer>();
    player->autoplay = true;
    player->Play(url).Then([url](bool loaded) {
      if (!loaded) platform::Log::Warning(std::string(kLogPrefix) + "animated picture did not load");
    });
    return;
  }
  if (still) {
    offerwall::LoadPicture(still->gameObject().GetComponent<platform::Image>(), url,
                           frame::RemoteImageLoader::kDefaultPrefix, kLogPrefix);
  }
}

bridge::TextMap OtherValues(const QnOtherItem& entry) {
  return {{std::string(offerwall::kTypeKey), entry.type},
          {std::string(offerwall::kPlaceKey), std::string(offerwall::kWallPlace)}};
}

}  // namespace

void QnIntegralWallView::Bind(platform::Binding<QnIntegralWallView>& b) {
  b.Field("closeBtn", &QnIntegralWallView::closeBtn)
      .Field("helpBtn", &QnIntegralWallView::helpBtn)
      .Field("withdrawBtn", &QnIntegralWallView::withdrawBtn)
      .Field("GameItem", &QnIntegralWallView::GameItem)
      .Field("OKSpinItem", &QnIntegralWallView::OKSpinItem)
      .Field("GameItemContent", &QnIntegralWallView::GameItemContent)
      .Field("ScrollRect", &QnIntegralWallView::ScrollRect)
      .Field("WithdrawObj", &QnIntegralWallView::WithdrawObj)
      .Field("CanWithdrawTxt", &QnIntegralWallView::CanWithdrawTxt)
      .Field("TotalWithdrawTxt", &QnIntegralWallView::TotalWithdrawTxt)
      .Field("takeText", &QnIntegralWallView::takeText)
      .Method("RefreshTaskItemContent", &QnIntegralWallView::RefreshTaskItemContent)
      .Method("OnWithdraw", &QnIntegralWallView::OnWithdraw)
      .Method("OnHelpClick", &QnIntegralWallView::OnHelpClick);
}
BG_REGISTER_COMPONENT(QnIntegralWallView);

void QnIntegralWallView::Start() {
  // Listeners capture this Ref and test it, so a late click can't reach a destroyed view.
  platform::Ref<QnIntegralWallView> self(this);
  if (platform::Button* b = closeBtn.Get())
    b->onClick.AddListener([self] {
      if (self) self->CloseView();
    });
  if (platform::Button* b = helpBtn.Get())
    b->onClick.AddListener([self] {
      if (self) self->OnHelpClick();
    });
  if (platform::Button* b = withdrawBtn.Get())
    b->onClick.AddListener([self] {
      if (self) self->OnWithdraw();
    });
  UpdateGames(false);
}

// Child 0 of the content is not an entry and is left alone, so entry k belongs at child k + 1.
// Without `isUpdate` every entry gets a new row; with it, an existing child is kept when its name
// shows the right kind.
void QnIntegralWallView::UpdateGames(bool isUpdate) {
  platform::Transform* content = GameItemContent.Get();
  if (!content) return;
  // The pointer form of any_cast gives null when no list has been stored yet, and the wall is then
  // built empty.
  const auto* list = std::any_cast<QnIntegralWallModel::List>(&QnIntegralWallModel::Instance().commonData);
  const QnIntegralWallModel::List none;
  const QnIntegralWallModel::List& entries = list ? *list : none;
  int c = content->childCount();
  // Deletes from the back so the remaining indexes stay right, and sets c to 0 so that every later
  // entry is made new. With 6 children and a mismatch at child 3, children 3 to 5 go and the
  // entries from k = 2 on are appended in order.
  auto dropFrom = [content, &c](int from) {
    for (int i = content->childCount() - 1; i >= from; --i)
      platform::DestroyImmediate(&content->GetChild(i)->gameObject());
    c = 0;
  };
  const std::string& target = QnIntegralWallModel::Instance().targetPrdid;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const int at = static_cast<int>(k) + 1;
    const bool old = isUpdate && at < c;
    if (auto other = std::dynamic_pointer_cast<QnOtherItem>(entries[k])) {
      // Reported on each build, so a refresh after returning to the app reports the entry again.
      SDKExtendsReport::Report(SDKExtendsReportEvent::Integral_Wall_Other_show, OtherValues(*other));
      if (old) {
        if (content->GetChild(at)->gameObject().name().find(kOtherItemName) != std::string::npos) continue;
        dropFrom(at);
      }
      MakeOtherItem(other);
      continue;
    }
    auto offer = std::dynamic_pointer_cast<QnIntegralItem>(entries[k]);
    if (!offer) continue;
    platform::GameObject* row = nullptr;
    if (old) {
      platform::GameObject& child = content->GetChild(at)->gameObject();
      if (child.name().find(kGameItemName) != std::string::npos) {
        row = &child;
      } else {
        dropFrom(at);
      }
    }
    if (!row) {
      platform::GameObject* tmpl = GameItem.Get();
      if (!tmpl) continue;
      row = platform::Instantiate(*tmpl, content);
    }
    row->SetActive(true);
    // Reused rows are filled again too, because the refreshed offer is a new object with its own
    // task states.
    if (auto* item = row->GetComponent<QnIntegralWallItem>()) item->ShowContent(this, offer);
    // Only remembered here; the scrolling waits for the delayed pass, when the layout has been
    // rebuilt.
    if (offer->prdId == target) targetItem = platform::Ref<platform::RectTransform>(row->rectTransform());
  }
  if (isUpdate) {
    // With n entries the children 1 to n are in use, so anything above n is left over from a
    // longer list.
    for (int i = content->childCount() - 1; i > static_cast<int>(entries.size()); --i)
      platform::DestroyImmediate(&content->GetChild(i)->gameObject());
  }
  // Drops a pass that is still waiting, so two quick updates lead to a single one.
  CancelInvoke("RefreshTaskItemContent");
  Invoke("RefreshTaskItemContent", kRefreshDelay);
  UpdateWithdrawInfo();
}

void QnIntegralWallView::MakeOtherItem(const std::shared_ptr<QnOtherItem>& entry) {
  platform::Transform* content = GameItemContent.Get();
  platform::GameObject* tmpl = OKSpinItem.Get();
  if (!content || !tmpl) return;
  platform::GameObject* made = platform::Instantiate(*tmpl, content);
  made->SetActive(true);
  const bool okSpin = entry->type == QnIntegralWallModel::kOkSpinType;
  std::string url = entry->image;
  if (okSpin) {
    // A configured address takes precedence over the entry's own picture, which stays as the
    // fallback when that address is empty.
    const std::string api = ConfigManager::Instance().GetOkSpinOfferWallUrl();
    if (!api.empty()) url = api;
  }
  ShowPicture(*made, url);
  auto* button = made->GetComponent<platform::Button>();
  if (!button) return;
  // Held by pointer because the click handler is a const lambda yet has to add the link's
  // parameter to the map.
  auto values = std::make_shared<bridge::TextMap>(OtherValues(*entry));
  // Copied, so the handler doesn't depend on the entry after a refresh has replaced the reply.
  const std::string link = entry->url;
  button->onClick.AddListener([okSpin, values, link] {
    if (okSpin) {
      // Looked up at click time, so the placement configured at that moment is opened.
      const auto& placement = ConfigManager::Instance().offerWallItem;
      bridge::PlatformUtil* util = offerwall::Bridge(kLogPrefix);
      if (util && placement) util->OpenOKSpin(placement->Placement);
    } else {
      if (auto value = offerwall::ParameterValue(link, offerwall::kUrlParameterName))
        (*values)[std::string(offerwall::kParameterKey)] = *value;
      offerwall::OpenWallUrl(link, kLogPrefix);
    }
    SDKExtendsReport::Report(SDKExtendsReportEvent::Integral_Wall_Other_click, *values);
  });
}

void QnIntegralWallView::RefreshTaskItemContent() {
  platform::Transform* content = GameItemContent.Get();
  // Restores the position saved when the app lost focus, before the layout is rebuilt and before a
  // target may scroll elsewhere.
  if (platform::ScrollRect* scroll = ScrollRect.Get()) scroll->SetNormalizedPosition(normalizedPosition);
  if (content) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(content->gameObject().rectTransform());
  bool anyActive = false;
  if (content) {
    // Starts at 1 to pass over the fixed first child; the guide needs at least one visible entry,
    // and finished offers hide their rows.
    for (int i = 1; i < content->childCount(); ++i)
      anyActive = anyActive || content->GetChild(i)->gameObject().activeSelf();
  }
  if (anyActive) QnGuideView_IntegralWall::ShowView(this);
  if (platform::RectTransform* target = targetItem.Get()) {
    SnapTo(*target);
    // Both the row and the product id are cleared after the glide, otherwise the next refresh
    // would pull the user back to the same offer.
    targetItem = nullptr;
    QnIntegralWallModel::Instance().targetPrdid = std::string(LoginConfig::kCommonDefault);
  }
}

void QnIntegralWallView::SnapTo(platform::RectTransform& target) {
  platform::Transform* content = GameItemContent.Get();
  platform::RectTransform* rect = content ? content->gameObject().rectTransform() : nullptr;
  if (!rect) return;
  const float y = target.anchoredPosition.y;
  const float h = target.rect().height;
  // Moves the content up by the row's distance less half its height: y = -600 and h = 200 give 600
  // - 100 = 500. For a top-anchored row with a centred pivot, that is its upper edge.
  platform::DOAnchorPos(*rect, {0, -y - h * 0.5F}, kSnapSeconds);
}

std::string QnIntegralWallView::AmountText(std::string_view key, double amount) const {
  // Before login data is there the symbol is empty and the amount appears without it.
  const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
  return frame::LanguageManager::Ins().GetTextByKey(key) + std::string(kAmountSeparator) + symbol +
         DoubleExtensions::ToCurrencyString(amount, true) + std::string(kAmountClosing);
}

// The block is shown only for reward type 1. The texts and the button are set in either case, and
// without a reply the block is just hidden.
void QnIntegralWallView::UpdateWithdrawInfo() {
  const auto& config = QnIntegralWallModel::Instance().integralWallConfig;
  const bool money = config && config->rewardType == 1;
  if (platform::GameObject* block = WithdrawObj.Get()) block->SetActive(money);
  if (!config) return;
  if (platform::Text* text = CanWithdrawTxt.Get()) text->SetText(AmountText(kCanWithdrawKey, config->amount));
  if (platform::Text* text = TotalWithdrawTxt.Get())
    text->SetText(AmountText(kTotalWithdrawKey, config->totalAmount));
  CheckWithdrawBtn();
}

void QnIntegralWallView::CheckWithdrawBtn() {
  const auto& config = QnIntegralWallModel::Instance().integralWallConfig;
  platform::Button* button = withdrawBtn.Get();
  if (!config || !button) return;
  // Reaching the minimum exactly is enough: with a minimum of 5, an amount of 5 enables the button
  // and 4.99 doesn't.
  const bool enabled = !(config->amount < config->minAmount);
  button->SetInteractable(enabled);
  const platform::Color outline = HtmlColor(enabled ? kColor1 : kColor2);
  for (platform::Outline* effect : button->gameObject().GetComponentsInChildren<platform::Outline>(true))
    effect->effectColor = outline;
  // Sent on every check that finds the button enabled, so also after claims and refreshes.
  if (enabled) SDKExtendsReport::Report(SDKExtendsReportEvent::Integral_Wall_withdraw_show);
}

// Call it before UpdateWithdrawText, whose flight starts wherever the text stands. A null `from`
// leaves the position as it was.
void QnIntegralWallView::PrepareTakeText(platform::Transform* from) {
  platform::Text* text = takeText.Get();
  if (!text) return;
  text->SetText(std::string());
  if (from) text->transform().SetPosition(from->position());
}

// `addCoin` is only displayed on the flying text; `allCoin` is the new balance and replaces the
// old one, it isn't added. With 0.5 and 3.2 the text flies showing 0.5 and the balance becomes
// 3.2.
void QnIntegralWallView::UpdateWithdrawText(double addCoin, double allCoin) {
  platform::Text* text = takeText.Get();
  platform::Text* amountText = CanWithdrawTxt.Get();
  platform::Ref<QnIntegralWallView> self(this);
  // Runs when the text lands, so the stored amount stays at its old value during the flight. If
  // the view is gone by then, nothing is written.
  auto arrive = [self, allCoin] {
    QnIntegralWallView* view = self.Get();
    if (!view) return;
    const auto& config = QnIntegralWallModel::Instance().integralWallConfig;
    if (config) config->amount = allCoin;
    if (platform::Text* t = view->takeText.Get()) t->SetText(std::string());
    if (platform::Text* t = view->CanWithdrawTxt.Get())
      t->SetText(view->AmountText(kCanWithdrawKey, config ? config->amount : allCoin));
    view->CheckWithdrawBtn();
  };
  // Without both texts there is nothing to animate, but the balance must still be updated, so the
  // final step runs at once.
  if (!text || !amountText) {
    arrive();
    return;
  }
  const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
  text->SetText(std::string(kTakePrefix) + symbol + DoubleExtensions::ToCurrencyString(addCoin, true));
  platform::DOMove(text->transform(), amountText->transform().position(), kFlySeconds).OnComplete(arrive);
}

void QnIntegralWallView::OnWithdraw() {
  const auto& config = QnIntegralWallModel::Instance().integralWallConfig;
  // Asks only for a positive amount; the minimum is applied through the button's state in
  // CheckWithdrawBtn.
  if (!config || !(config->amount > 0)) return;
  SDKExtendsReport::Report(SDKExtendsReportEvent::Integral_Wall_withdraw_click);
  auto info = std::make_shared<cashout::QnWithdrawInfo>();
  info->amount = config->amount;
  info->type = QnWithdrawType::coin_wall;
  info->id = 1;
  info->withdrawType = std::string(LoginConfig::kCommonDefault);
  info->payIcon = std::string(LoginConfig::kCommonDefault);
  platform::Ref<QnIntegralWallView> self(this);
  // The amount is fixed when the withdraw view opens, so the callback books this sum: 12 with a
  // total of 30 leaves 0 and a total of 42.
  const double withdrawn = config->amount;
  // Ties the booking to the reply it was made from. If a refresh has stored a newer one in the
  // meantime, that one's amounts are not touched, and the texts are simply redrawn from it.
  std::weak_ptr<QnIntegralWallConfig> held = config;
  cashout::QnWithdrawView::ShowView(info, [self, held, withdrawn] {
    if (auto wall = held.lock()) {
      wall->totalAmount += withdrawn;
      wall->amount = 0;
    }
    if (QnIntegralWallView* view = self.Get()) view->UpdateWithdrawInfo();
  });
}

void QnIntegralWallView::OnHelpClick() {
  QnIntegralWallRuleModel::Instance().Show(std::shared_ptr<SDKViewLifeListener>{});
}

// A locked view ignores the request, and no quit event is reported for it.
void QnIntegralWallView::CloseView() {
  if (isLockView) return;
  ReportEvent_pageQuitClick();
  Destroy();
}

// Losing focus saves the scroll position and marks the leave; regaining it fetches the wall again,
// since tasks may have progressed in the partner app. The mark is cleared on return even when
// `watchAd` holds back the fetch, so coming back from an advertisement doesn't cause a later one.
void QnIntegralWallView::OnApplicationFocus(bool focus) {
  if (!focus) {
    if (platform::ScrollRect* scroll = ScrollRect.Get()) normalizedPosition = scroll->normalizedPosition();
    isLeave = true;
    return;
  }
  if (isLeave && !watchAd) {
    platform::Ref<QnIntegralWallView> self(this);
    // The model stores the new list before this action runs, so UpdateGames(true) already sees it.
    // With no fail action given here, a failed fetch doesn't rebuild the rows.
    QnIntegralWallModel::Instance().ReqStar(
        [self] {
          if (QnIntegralWallView* view = self.Get()) view->UpdateGames(true);
        },
        {});
  }
  isLeave = false;
}

}  // namespace reward
