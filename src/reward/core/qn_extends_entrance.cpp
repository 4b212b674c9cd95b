/*
 * Runs the main-screen button of an extension feature: FlushUI shows it and reports the showing,
 * OpenView reports the tap and opens the feature's model through its hook. The points mall and the
 * offer wall also carry a marker, raised from asynchronous replies and lowered by a tap. The
 * offer-wall reply can open a home pop-up as well. Stored values carry the marker and pop-up
 * history from one run to the next.
 */
#include "reward/core/qn_extends_entrance.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "bridge/platform_util.h"
#include "frame/net/download_cache.h"
#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/json.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/ui/selectable.h"
#include "reward/core/ports.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/qn_withdraw_type.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"

namespace reward {

namespace {

using Event = SDKExtendsReportEvent;

platform::Stored<int> pointsMallTipsShown{std::string(QnExtendsEntrance::kPointsMallTipsKey), 0};
// A JSON object from an offer's prdId to its task count, as the player last acknowledged it by
// tapping the marked entrance.
platform::Stored<std::string> integralWallTasks{std::string(QnExtendsEntrance::kIntegralWallTasksKey), ""};
// A JSON array of the prdIds already used for the home pop-up in the current round.
platform::Stored<std::string> integralWallHomeShown{std::string(QnExtendsEntrance::kIntegralWallHomeShownKey),
                                                    ""};
platform::Stored<int> firstLaunchDay{std::string(QnSDK::kFirstLaunchDayKey), 0};

void Report(std::string_view event) {
  SDKExtendsReport::Report(event);
}

void Open(ExtendsSceneType type) {
  ports::ExtendsModelShow(type)(nullptr);
}

// A stored text that is absent reads as empty; one that is not the expected JSON also reads as
// empty, with a warning, so that a damaged value never keeps a marker or the pop-up away for good.
std::map<std::string, int, std::less<>> LoadTaskCounts() {
  std::map<std::string, int, std::less<>> counts;
  const std::string text = integralWallTasks.Get();
  if (text.empty()) return counts;
  auto doc = platform::json::Parse(text);
  bool readable = doc && doc->is_object();
  // One value of the wrong type discards the whole object: {"a":2,"b":"x"} gives no counts, not
  // just a.
  if (readable) {
    for (const auto& [key, value] : doc->items()) {
      if (!value.is_number_integer()) readable = false;
    }
  }
  if (!readable || !platform::json::FromValue(*doc, counts)) {
    platform::Log::Warning(
        "QnExtendsEntrance: the stored offer-wall task counts are unreadable, starting empty");
    // A failed conversion may have filled part of the map, so it is emptied before it is returned.
    counts.clear();
  }
  return counts;
}

std::vector<std::string> LoadHomeShown() {
  std::vector<std::string> shown;
  const std::string text = integralWallHomeShown.Get();
  if (text.empty()) return shown;
  auto doc = platform::json::Parse(text);
  bool readable = doc && doc->is_array();
  if (readable) {
    for (const auto& value : *doc) {
      if (!value.is_string()) readable = false;
    }
  }
  if (!readable || !platform::json::FromValue(*doc, shown)) {
    platform::Log::Warning("QnExtendsEntrance: the stored home pop-up history is unreadable, starting empty");
    shown.clear();
  }
  return shown;
}

// A failing check counts as not installed, so the offer keeps its place in the order and the rest
// of the list is still handled.
bool IsInstalled(const std::string& packageName) {
  try {
    return bridge::PlatformUtil::GetInstance().IsInstalled(packageName);
  } catch (const std::exception& e) {
    platform::Log::Warning(std::string("QnExtendsEntrance: installed check unavailable: ") + e.what());
    return false;
  }
}

}  // namespace

void QnExtendsEntrance::Bind(platform::Binding<QnExtendsEntrance>& b) {
  b.Field("sceneType", &QnExtendsEntrance::sceneType);
}
BG_REGISTER_COMPONENT(QnExtendsEntrance);

void QnExtendsEntrance::Start() {
  if (auto* button = GetComponent<platform::Button>()) {
    platform::Ref<QnExtendsEntrance> self(this);
    button->onClick.AddListener([self] {
      if (QnExtendsEntrance* entrance = self.Get()) entrance->OpenView();
    });
  } else {
    platform::Log::Warning("QnExtendsEntrance: " + gameObject().name() + " has no button");
  }
  FlushUI();
}

void QnExtendsEntrance::FlushUI() {
  const bool on = QnSDKExtends::SceneEntrance(sceneType);
  gameObject().SetActive(on);
  // A switched-off entrance reports no showing and sends no marker request.
  if (!on) return;
  using E = ExtendsSceneType;
  switch (sceneType) {
    case E::InviteTask:
      SDKExtendsReport::TrackInviteEntranceShow();
      break;
    case E::DailyTask:
      Report(Event::daily_task_entrance_show);
      break;
    case E::LuckyDrawPhone:
      Report(Event::lucky_draw_entrance_show);
      break;
    case E::FriendRebate:
      Report(Event::friend_rebate_entrance_show);
      break;
    case E::BonusPool:
      Report(Event::bonus_pool_entrance_show);
      break;
    case E::OldInvited:
      Report(Event::OldInvited_entrance_show);
      break;
    case E::NewLuckyWheel:
      Report(Event::NewWheel_entrance_show);
      break;
    case E::CurrencyMall:
      Report(Event::Current_Mall_entrance_show);
      break;
    case E::GuessColor:
      Report(Event::Guess_Color_entrance_show);
      break;
    case E::PointsMall:
      CheckPointsMallTips();
      Report(Event::Points_Mall_entrance_show);
      break;
    case E::IntegralWall:
      CheckIntegralWallTips();
      Report(Event::Integral_Wall_entrance_show);
      break;
    default:
      break;
  }
}

void QnExtendsEntrance::OpenView() {
  using E = ExtendsSceneType;
  switch (sceneType) {
    case E::InviteTask:
      SDKExtendsReport::TrackInviteEntranceClick();
      Open(sceneType);
      break;
    case E::DailyTask:
      Report(Event::daily_task_entrance_click);
      Open(sceneType);
      break;
    case E::LuckyDrawPhone:
      Open(sceneType);
      Report(Event::lucky_draw_entrance_click);
      break;
    case E::FriendRebate:
      Report(Event::friend_rebate_entrance_click);
      Open(sceneType);
      break;
    case E::PointsMall:
      Report(Event::Points_Mall_entrance_click);
      Open(sceneType);
      // The marker is looked up again because OnPointsMallRecords may not have run in this
      // process: once the stored flag is 1, no records are requested and both references would
      // still be unset.
      FindMarker();
      if (light) {
        light->gameObject().SetActive(false);
        light->SetEnabled(false);
      }
      if (tips) tips->SetActive(false);
      break;
    case E::IntegralWall:
      Report(Event::Integral_Wall_entrance_click);
      Open(sceneType);
      // Storing the counts here is what acknowledges the changes. Until a tap, each new reply is
      // compared with the old stored counts and raises the marker again, even after a restart.
      if (showTips) {
        showTips = false;
        integralWallTasks.Set(platform::json::Write(itemDic));
        FindMarker();
        if (light) light->SetEnabled(false);
        if (tips) tips->SetActive(false);
      }
      break;
    case E::BonusPool:
      Report(Event::bonus_pool_entrance_click);
      Open(sceneType);
      break;
    case E::NewcomerWelfareTask:
      Open(sceneType);
      break;
    case E::OldInvited:
      Report(Event::OldInvited_entrance_click);
      Open(sceneType);
      break;
    case E::NewLuckyWheel:
      Report(Event::NewWheel_entrance_click);
      Open(sceneType);
      break;
    case E::CurrencyMall:
      Report(Event::Current_Mall_entrance_click);
      Open(sceneType);
      break;
    case E::GuessColor:
      Report(Event::Guess_Color_entrance_click);
      Open(sceneType);
      break;
    case E::Operational:
      Open(sceneType);
      break;
    default:
      break;
  }
}

// A child that is not found, or one without an animation, leaves an empty reference, so callers
// test light and tips separately before use.
void QnExtendsEntrance::FindMarker() {
  platform::Transform* lightObject = transform().Find(kLightPath);
  light = platform::Ref<platform::Animation>(lightObject ? lightObject->GetComponent<platform::Animation>()
                                                         : nullptr);
  platform::Transform* tipsObject = transform().Find(kTipsPath);
  tips = platform::Ref<platform::GameObject>(tipsObject ? &tipsObject->gameObject() : nullptr);
  if (!light || !tips)
    platform::Log::Warning("QnExtendsEntrance: " + gameObject().name() + " lacks its marker objects");
}

void QnExtendsEntrance::CheckPointsMallTips() {
  if (pointsMallTipsShown.Get() == 1) return;
  // The reply may come after the entrance is destroyed; the checked reference then drops it.
  platform::Ref<QnExtendsEntrance> self(this);
  ports::GetWithdrawRecord(QnWithdrawType::new_user_envelope,
                           [self](const QnInvitationAdWithdrawRecord& record) {
                             if (QnExtendsEntrance* entrance = self.Get())
                               entrance->OnPointsMallRecords(record);
                           });
}

void QnExtendsEntrance::OnPointsMallRecords(const QnInvitationAdWithdrawRecord& record) {
  // Only the first record counts. With no records or another status nothing is stored, so the next
  // FlushUI asks again.
  if (record.beanList.empty() || record.beanList.front().transferStatus != 2) return;
  pointsMallTipsShown.Set(1);
  FindMarker();
  if (light) {
    light->gameObject().SetActive(true);
    light->SetEnabled(true);
  }
  if (tips) tips->SetActive(true);
}

void QnExtendsEntrance::CheckIntegralWallTips() {
  platform::Ref<QnExtendsEntrance> self(this);
  ports::IntegralWallReqConfig(
      [self](const std::vector<std::shared_ptr<QnIntegralItemInt>>& list) {
        if (QnExtendsEntrance* entrance = self.Get()) entrance->OnIntegralWallList(list);
      },
      [](const std::string&) {});
}

// Compares the offers with the acknowledged task counts to decide on the marker, and gathers those
// with a home image for the pop-up. With {"a":2} stored, a reply with three tasks for a and a new
// offer b with one turns itemDic into {"a":3,"b":1} and sets showTips. itemDic is reloaded for
// each reply and written back only by OpenView.
void QnExtendsEntrance::OnIntegralWallList(const std::vector<std::shared_ptr<QnIntegralItemInt>>& list) {
  itemDic = LoadTaskCounts();
  std::vector<Candidate> candidates;
  for (const auto& entry : list) {
    auto offer = std::dynamic_pointer_cast<QnIntegralItem>(entry);
    if (!offer) continue;
    const int taskCount = offer->tasks ? static_cast<int>(offer->tasks->size()) : 0;
    if (auto seen = itemDic.find(offer->prdId); seen == itemDic.end()) {
      itemDic.emplace(offer->prdId, taskCount);
      showTips = true;
    } else if (offer->tasks && seen->second != taskCount) {
      seen->second = taskCount;
      showTips = true;
    }
    // The marker check above covers offers without a home image too; only the pop-up needs one.
    if (offer->homeImage.empty()) continue;
    // The sum is made in 64 bits so that a large index cannot overflow. The candidate keeps this
    // value, and only the copy written to the offer is clamped to 32 bits.
    std::int64_t sortIndex = offer->index;
    if (offer->invitedType != 0 || IsInstalled(offer->pkgName)) {
      sortIndex += kInstalledSortPenalty;
      // The wall's stored offer carries the change until its next reply.
      offer->index = static_cast<std::int32_t>(std::clamp<std::int64_t>(sortIndex, INT32_MIN, INT32_MAX));
    }
    candidates.push_back({offer, sortIndex});
    frame::RemoteImageLoader::SetImage(offer->homeImage, nullptr, frame::RemoteImageLoader::kDefaultPrefix,
                                       nullptr);
  }
  // With 120 stored as the first-launch day, day 120 brings no pop-up and day 121 may.
  if (platform::DateTime::Now().DayOfYear() != firstLaunchDay.Get() && !candidates.empty()) {
    // The lowest index comes first, and the stable sort leaves equal ones in the order of the
    // reply.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.sortIndex < b.sortIndex; });
    ShowHomePopup(candidates);
  }
  if (!showTips) return;
  // showTips can still be set from an earlier reply that was never tapped, so an empty itemDic
  // clears it here.
  showTips = !itemDic.empty();
  if (!showTips) return;
  FindMarker();
  if (light) light->SetEnabled(true);
  if (tips) tips->SetActive(true);
}

// Needs at least one candidate, already sorted, because the fallback takes the first. With a, b, c
// and a history of a, b it shows c; the next time all three are used, so it shows a and the
// history restarts with a alone.
void QnExtendsEntrance::ShowHomePopup(const std::vector<Candidate>& candidates) {
  if (ports::IntegralWallHomeIsShow()) return;
  // Set before the pop-up opens, so that another reply in the same process returns at the check
  // above.
  ports::SetIntegralWallHomeIsShow(true);
  itemShowList = LoadHomeShown();
  auto chosen = std::find_if(candidates.begin(), candidates.end(), [this](const Candidate& c) {
    return std::find(itemShowList.begin(), itemShowList.end(), c.offer->prdId) == itemShowList.end();
  });
  if (chosen == candidates.end()) {
    chosen = candidates.begin();
    itemShowList.clear();
  }
  itemShowList.push_back(chosen->offer->prdId);
  ports::IntegralWallHomeShow(chosen->offer, nullptr);
  integralWallHomeShown.Set(platform::json::Write(itemShowList));
}

}  // namespace reward
