/*
 * Shows a banner that cycles a record's pictures through two slots. OnEnable takes the record from
 * the configuration, UpdateItem fills the slots, starts the timer and wires the click, and the
 * timer calls Play for each slide. When a slide ends, its callback advances showCount, from which
 * the slot to move, the next picture and the reported position all follow. The count survives a
 * disable, so the cycle goes on instead of starting over.
 */
#include "reward/extensions/tasks/qn_banner_item.h"

#include <utility>

#include "bridge/platform_util.h"
#include "frame/net/download_cache.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/data/template.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/ui/gif_player.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/config_manager.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/tasks/offer_wall_constants.h"
#include "reward/extensions/tasks/offer_wall_links.h"

namespace reward {

platform::Ref<QnBannerItem> QnBannerItem::Instance;

namespace {

constexpr std::string_view kLogPrefix = "QnBannerItem: ";

// Initialised at load time for its side effect: it registers a hook that clears Instance on every
// process-state reset, so no banner reference is carried across one.
const bool kForgetsBanner = [] {
  platform::ProcessState::OnEveryReset(&QnBannerItem::Instance, [] { QnBannerItem::Instance = nullptr; });
  return true;
}();

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string TypeName(frame::QnOtherItemType type) {
  return type == frame::QnOtherItemType::Mirrovel ? "Mirrovel" : "OkSpin";
}

}  // namespace

// The method name has to stay the same text that InvokeRepeating and CancelInvoke are given below.
void QnBannerItem::Bind(platform::Binding<QnBannerItem>& b) {
  b.Field("items", &QnBannerItem::items).Method("Play", &QnBannerItem::Play);
}
BG_REGISTER_COMPONENT(QnBannerItem);

std::string QnBannerItem::Position(std::int32_t count, std::size_t pictures) {
  // Without pictures the modulo below would divide by zero. With 3 pictures, a count of 5 gives 5
  // mod 3 + 1, so "3".
  if (pictures == 0) return "1";
  return std::to_string(static_cast<std::size_t>(count) % pictures + 1);
}

void QnBannerItem::Awake() {
  Instance = platform::Ref<QnBannerItem>(this);
}

// The record is read anew on each enable. A web wall is shown straight away, the outside service
// only once its home placement is ready; in any other case the object switches itself off and
// needs a new activation from outside to try again.
void QnBannerItem::OnEnable() {
  bannerItem = ConfigManager::Instance().bannerItem;
  if (bannerItem && bannerItem->type == frame::QnOtherItemType::Mirrovel) {
    UpdateItem(bannerItem);
    return;
  }
  if (bannerItem && bannerItem->type == frame::QnOtherItemType::OkSpin) {
    auto spin = std::dynamic_pointer_cast<frame::OKSpin>(bannerItem);
    // The bridge is fetched only when there is a placement to ask about; a null result falls
    // through to switching the banner off.
    bridge::PlatformUtil* util = spin && spin->home ? offerwall::Bridge(kLogPrefix) : nullptr;
    if (util && util->IsOKSpinReady(spin->home->Placement)) {
      UpdateItem(bannerItem);
      return;
    }
  }
  gameObject().SetActive(false);
}

void QnBannerItem::OnDisable() {
  // Stops the slides while hidden; the next OnEnable schedules them again through UpdateItem.
  CancelInvoke("Play");
}

void QnBannerItem::UpdateItem(std::shared_ptr<frame::BannerItem> record) {
  // The parameter is a pointer of its own, so OnEnable can pass the bannerItem member itself and
  // still have it after the move.
  bannerItem = std::move(record);
  const std::size_t count = bannerItem ? bannerItem->images.size() : 0;
  auto* button = gameObject().GetComponent<platform::Button>();
  if (count == 0) {
    // Nothing to show or open: an earlier record's click goes too.
    CancelInvoke("Play");
    if (button) button->onClick.RemoveAllListeners();
    return;
  }
  if (count == 1) {
    CancelInvoke("Play");
    SetImage(0, bannerItem->images[0]);
    // Earlier slides may have left slot 1 in view, so slot 0 is put back in place and slot 1 is
    // parked one width to the right.
    if (items.size() >= 2 && items[0] && items[1]) {
      items[0]->anchoredPosition = {0, 0};
      items[1]->anchoredPosition = {kSlotWidth, 0};
    }
  } else {
    // Both slots are filled here only before the first slide. After that each finished slide loads
    // the next picture, and filling them again would no longer match which slot is in view.
    if (showCount == 0) {
      SetImage(0, bannerItem->images[0]);
      SetImage(1, bannerItem->images[1]);
    }
    // Cancelled first, so that repeated calls do not leave two timers running. The record's time
    // is both the first delay and the interval; below 1 the pictures stand still.
    CancelInvoke("Play");
    if (bannerItem->time >= 1)
      InvokeRepeating("Play", static_cast<float>(bannerItem->time), static_cast<float>(bannerItem->time));
  }
  ReportShow(TypeName(bannerItem->type));
  if (button) {
    // UpdateItem runs again on later enables; without the clearing, one click would run OnClick
    // once for each earlier call.
    button->onClick.RemoveAllListeners();
    platform::Ref<QnBannerItem> self(this);
    button->onClick.AddListener([self] {
      if (QnBannerItem* banner = self.Get()) banner->OnClick();
    });
  }
}

void QnBannerItem::ReportShow(std::string_view type) {
  const std::size_t count = bannerItem ? bannerItem->images.size() : 0;
  SDKExtendsReport::Report(
      SDKExtendsReportEvent::Integral_Wall_Other_show,
      bridge::TextMap{{std::string(offerwall::kTypeKey), std::string(type)},
                      {std::string(offerwall::kPositionKey), Position(showCount, count)},
                      {std::string(offerwall::kPlaceKey), std::string(offerwall::kBannerPlace)}});
}

// The parity of showCount tells which slot is in view: at 0 slot 0 leaves to the left and slot 1
// comes in, at 1 they swap roles. Append and Join run the two moves together.
void QnBannerItem::Play() {
  if (items.size() < 2 || !bannerItem || bannerItem->images.empty()) return;
  const std::size_t i = static_cast<std::size_t>(showCount) % 2;
  const std::size_t next = (static_cast<std::size_t>(showCount) + 1) % 2;
  platform::RectTransform* out = items[i].Get();
  platform::RectTransform* in = items[next].Get();
  if (!out || !in) return;
  platform::Ref<QnBannerItem> self(this);
  platform::Sequence sequence = platform::Tweening::Sequence();
  sequence.Append(platform::DOLocalMoveX(*out, -kSlotWidth, kSlideSeconds))
      .Join(platform::DOLocalMoveX(*in, 0, kSlideSeconds))
      .OnComplete([self, i] {
        QnBannerItem* banner = self.Get();
        // Checked again because the banner may be destroyed, or its record replaced by an empty
        // one, during the slide.
        if (!banner || !banner->bannerItem || banner->bannerItem->images.empty()) return;
        // The slot that left on the left jumps to the right side, ready to come in on the next
        // slide.
        if (platform::RectTransform* slot = banner->items[i].Get()) slot->anchoredPosition = {kSlotWidth, 0};
        // Counted before the load and the report, since both use the new value. With 3 pictures,
        // the first slide makes it 1: slot 0 gets images[2] for the next slide, while the report
        // gives position 2, the picture now in view.
        ++banner->showCount;
        const std::size_t count = banner->bannerItem->images.size();
        banner->SetImage(
            i, banner->bannerItem->images[(static_cast<std::size_t>(banner->showCount) + 1) % count]);
        banner->ReportShow(kSlideType);
      });
}

// Each slot has a child for still pictures and one for animated ones; the ending of the address
// decides which is active. A slot that is out of range or gone is skipped.
void QnBannerItem::SetImage(std::size_t slot, const std::string& url) {
  if (slot >= items.size() || !items[slot]) return;
  platform::Transform& holder = *items[slot].Get();
  platform::Transform* still = holder.Find(kStillName);
  platform::Transform* gif = holder.Find(kGifName);
  const bool animated = EndsWith(url, offerwall::kGifSuffix);
  if (still) still->gameObject().SetActive(!animated);
  if (gif) gif->gameObject().SetActive(animated);
  platform::Transform* shown = animated ? gif : still;
  if (!shown) return;
  auto* image = shown->gameObject().GetComponent<platform::Image>();
  if (!image) return;
  // Transparent until loaded, so that neither an empty image nor the slot's previous picture shows
  // meanwhile.
  image->color = platform::Color(1, 1, 1, 0);
  platform::Ref<platform::Image> target(image);
  if (animated) {
    auto* player = shown->gameObject().GetComponent<platform::GifPlayer>();
    // The player is added with the first animated picture and reused afterwards.
    if (!player) player = shown->gameObject().AddComponent<platform::GifPlayer>();
    player->autoplay = true;
    // The callback holds a reference, not the raw image, because the image may be destroyed before
    // loading ends.
    player->Play(url).Then([target](bool loaded) {
      if (!loaded) {
        platform::Log::Warning(std::string(kLogPrefix) + "animated picture did not load");
        return;
      }
      if (platform::Image* p = target.Get()) p->color = platform::Color(1, 1, 1, 1);
    });
    return;
  }
  offerwall::LoadPicture(image, url, frame::RemoteImageLoader::kDefaultPrefix, kLogPrefix);
}

// Opens the wall that fits the record's type and then reports the click. The report goes out even
// if the bridge was unavailable or the address was not accepted.
void QnBannerItem::OnClick() {
  if (!bannerItem) return;
  const std::size_t count = bannerItem->images.size();
  bridge::TextMap values{{std::string(offerwall::kTypeKey), TypeName(bannerItem->type)},
                         {std::string(offerwall::kPositionKey), Position(showCount, count)},
                         {std::string(offerwall::kPlaceKey), std::string(offerwall::kBannerPlace)}};
  if (bannerItem->type == frame::QnOtherItemType::OkSpin) {
    auto spin = std::dynamic_pointer_cast<frame::OKSpin>(bannerItem);
    if (spin && spin->home) {
      if (bridge::PlatformUtil* util = offerwall::Bridge(kLogPrefix)) util->OpenOKSpin(spin->home->Placement);
    }
  } else if (auto web = std::dynamic_pointer_cast<frame::Mirrovel>(bannerItem)) {
    // Without a matching part in the address the key is left out of the report; a part that has no
    // '=' adds it with an empty value.
    if (auto value = offerwall::ParameterValue(web->url, offerwall::kUrlParameterName))
      values[std::string(offerwall::kParameterKey)] = *value;
    offerwall::OpenWallUrl(web->url, kLogPrefix);
  }
  SDKExtendsReport::Report(SDKExtendsReportEvent::Integral_Wall_Other_click, values);
}

}  // namespace reward
