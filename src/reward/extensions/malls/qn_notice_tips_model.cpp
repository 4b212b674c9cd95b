/*
 * Holds the one notice of the process and passes it to the live bar. ReqCallBack stores the values
 * before it looks for a bar, so they are kept even when none exists yet.
 */
#include "reward/extensions/malls/qn_notice_tips_model.h"

#include <limits>

#include "platform/core/process_wide.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/malls/qn_notice_tips.h"

namespace reward {

QnNoticeTipsModel& QnNoticeTipsModel::Instance() {
  static platform::ProcessWide<QnNoticeTipsModel> instance;
  return instance.Get();
}

QnNoticeTipsModel::QnNoticeTipsModel() : content(LoginConfig::kCommonDefault) {}

std::int32_t QnNoticeTipsModel::Narrowed(std::int64_t interval) {
  if (interval <= 0) return 0;
  // 3000000000 becomes 2147483647; a bare cast would make it negative, which counts as off.
  if (interval > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(interval);
}

void QnNoticeTipsModel::ReqCallBack(const QnSDK::Marquee& announceMarqueeConfig) {
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::Announce)) return;
  content = announceMarqueeConfig.content;
  interval = Narrowed(announceMarqueeConfig.interval);
  if (QnNoticeTips* bar = QnNoticeTips::Instance().Get()) bar->Init(content, interval);
}

}  // namespace reward
