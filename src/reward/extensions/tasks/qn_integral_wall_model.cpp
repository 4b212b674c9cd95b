/*
 * Fetches the offer wall and turns the reply into the one ordered list the screen draws. Show
 * leads to ReqStar, which wraps ReqConfig with the loading display; ReqConfig stores the reply,
 * lets the install counter run and calls Order, and ReqStar then puts the list in commonData
 * before it reports success. The list entries share ownership of the stored reply, so they stay
 * valid even after a later request replaces integralWallConfig.
 */
#include "reward/extensions/tasks/qn_integral_wall_model.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "bridge/platform_util.h"
#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "reward/core/config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/offer_wall_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnIntegralWallModel: ";

// Server indexes may be negative or past the end; a position always lies within the list.
std::size_t Clamp(std::int64_t position, std::size_t length) {
  // The sign is tested before the cast, since -1 as an unsigned size would wrap and end up at the
  // end of the list. Clamp(-1, 5) gives 0 and Clamp(9, 5) gives 5, which is still a valid insert
  // position.
  if (position < 0) return 0;
  return std::min(static_cast<std::size_t>(position), length);
}

// The bridge is asked only for a placement that is present and switched on; an exception from it
// counts as not ready, so the wall opens without the entry.
bool PlacementLive(const std::optional<frame::OKSpinPlacement>& placement) {
  if (!placement || placement->isShow != 1) return false;
  try {
    return bridge::PlatformUtil::GetInstance().IsOKSpinReady(placement->Placement);
  } catch (const std::exception& e) {
    platform::Log::Warning(std::string(kLogPrefix) + "no platform bridge: " + e.what());
    return false;
  }
}

// An absent id and a failing bridge both give an empty string, and the request still goes out with
// it.
std::string AdId() {
  try {
    return bridge::PlatformUtil::GetInstance().GetAdId().value_or(std::string());
  } catch (const std::exception& e) {
    platform::Log::Warning(std::string(kLogPrefix) + "no platform bridge: " + e.what());
    return {};
  }
}

}  // namespace

QnIntegralWallModel::QnIntegralWallModel() : targetPrdid(LoginConfig::kCommonDefault) {
  sceneType = ExtendsSceneType::IntegralWall;
}

void QnIntegralWallModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::IntegralWall, std::move(newListener))) return;
  ReqStar([this] { ShowView(); }, ListenerFail());
}

void QnIntegralWallModel::Show(const std::string& target) {
  // Set before the request starts, because the screen compares each offer with it while it builds
  // the rows.
  targetPrdid = target;
  Show(std::shared_ptr<SDKViewLifeListener>{});
}

void QnIntegralWallModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  ReqConfig(
      [this](const List& list) {
        HideLoading();
        // Must come before the callback: the screen reads its entries from commonData and finds
        // them only if exactly a List is stored there.
        commonData = list;
        ReqSuccessCallback();
      },
      [this](const std::string&) {
        HideLoading();
        ReqFailCallback();
      });
}

void QnIntegralWallModel::ReqConfig(ListSuccess success, TextFail fail) {
  auto failWith = [fail](const std::string& msg) {
    if (fail) fail(msg);
  };
  platform::json::Value body = platform::json::Value::object();
  body[std::string(offerwall::kWrapperKey)] = {{std::string(offerwall::kAdIdKey), AdId()}};
  auto onData = [this, success](const QnIntegralWallConfig& config) {
    // The reply and the flag are both set before the install count, because Offers() gives nothing
    // until they are.
    integralWallConfig = std::make_shared<QnIntegralWallConfig>(config);
    hasConfig = true;
    UserScoreInfo::CheckInstalledCount();
    const auto& placement = ConfigManager::Instance().offerWallItem;
    List list = Order(integralWallConfig, placement, PlacementLive(placement));
    if (success) success(list);
  };
  auto onFail = [failWith](std::int64_t code, const std::string& msg) {
    platform::Log::Info(std::string(kLogPrefix) + "failed " + std::to_string(code) + ": " + msg);
    failWith(msg);
  };
  // A request that can't start is reported here through failWith, which still has its own copy of
  // `fail` after onFail has been moved away.
  if (!frame::StartRequest(frame::SendServerRequest<QnIntegralWallConfig>(
                               FrameConst::ServerHost() + std::string(offerwall::kConfigPath),
                               platform::json::Write(body), std::move(onData), std::move(onFail)),
                           kLogPrefix)) {
    failWith("no request host");
  }
}

QnIntegralWallModel::List QnIntegralWallModel::Order(const std::shared_ptr<QnIntegralWallConfig>& config,
                                                     const std::optional<frame::OKSpinPlacement>& placement,
                                                     bool live) {
  List list;
  if (!config) return list;
  std::vector<QnIntegralItem>* offers = config->withdrawItems ? &*config->withdrawItems : nullptr;
  // Run this once per reply: the raised index is written back, so a second pass would add the
  // weight again. With index 3, weight 2 and a count of 4 the offer moves to 3 + 2 * 4 = 11.
  // Offers without a count keep their index.
  if (offers && !offers->empty() && config->weight >= 1 && config->prdIdAdNumMap) {
    for (QnIntegralItem& offer : *offers) {
      auto count = config->prdIdAdNumMap->find(offer.prdId);
      if (count == config->prdIdAdNumMap->end()) continue;
      // Widened to 64 bits before multiplying, then clamped to the 32-bit range of the index.
      const std::int64_t raised =
          static_cast<std::int64_t>(offer.index) + static_cast<std::int64_t>(config->weight) * count->second;
      offer.index = static_cast<std::int32_t>(std::clamp<std::int64_t>(raised, INT32_MIN, INT32_MAX));
    }
  }
  if (offers) {
    // Each pointer aims at an element inside the reply but owns the whole reply. The vector must
    // not grow or shrink afterwards, or these pointers would dangle.
    for (QnIntegralItem& offer : *offers) list.push_back(std::shared_ptr<QnIntegralItemInt>(config, &offer));
  }
  // Stable, so offers with equal indexes keep the order of the reply.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a->index < b->index; });
  const std::size_t n = list.size();

  std::int64_t pivot = static_cast<std::int64_t>(n);
  bool dropOkSpin = true;
  // `live` may be true only with a placement present, as it is read here unchecked. With a picture
  // it becomes an entry of its own and OkSpin entries among the other walls are dropped; without
  // one, those entries are kept instead.
  if (live && !placement->image.empty()) {
    auto entry = std::make_shared<QnOtherItem>();
    entry->image = placement->image;
    entry->type = std::string(kOkSpinType);
    entry->index = placement->index;
    const std::size_t at =
        placement->index < static_cast<std::int64_t>(n) ? Clamp(placement->index, list.size()) : list.size();
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    pivot = placement->index;
  } else if (live) {
    dropOkSpin = false;
  }

  if (config->otherCoinWallItems && !config->otherCoinWallItems->empty()) {
    std::vector<QnOtherItem*> others;
    for (QnOtherItem& other : *config->otherCoinWallItems) others.push_back(&other);
    std::stable_sort(others.begin(), others.end(),
                     [](const QnOtherItem* a, const QnOtherItem* b) { return a->index < b->index; });
    std::int64_t inserted = 0;
    for (QnOtherItem* other : others) {
      if (dropOkSpin && other->type == kOkSpinType) continue;
      // Shifts the wanted index by the walls already inserted and by the placement when that sits
      // at or before it. With 6 offers and the placement at 2, walls with indexes 2 and 3 go to 2
      // + 0 + 1 = 3 and 3 + 1 + 1 = 5. Positions from 6 on are appended.
      const std::int64_t pos =
          static_cast<std::int64_t>(other->index) + inserted + (other->index >= pivot ? 1 : 0);
      std::shared_ptr<QnIntegralItemInt> entry(config, other);
      if (pos < static_cast<std::int64_t>(n)) {
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(Clamp(pos, list.size())), std::move(entry));
        ++inserted;
      } else {
        list.push_back(std::move(entry));
      }
    }
  }
  return list;
}

// Returns a copy; a reply without offers gives an empty list, which differs from having no reply
// yet.
std::optional<std::vector<QnIntegralItem>> QnIntegralWallModel::Offers() const {
  if (!hasConfig || !integralWallConfig) return std::nullopt;
  return integralWallConfig->withdrawItems.value_or(std::vector<QnIntegralItem>{});
}

}  // namespace reward
