#pragma once
// The scrolling notice's latest text and interval, as the entry configuration's marquee gave
// them; the live bar takes them at once, a bar that becomes active later takes them then.
//
// An interval of 0 or less is off; one above the 32-bit range is clamped to it.
#include <cstdint>
#include <string>

#include "reward/core/qn_sdk.h"

namespace reward {

class QnNoticeTipsModel {
 public:
  static QnNoticeTipsModel& Instance();

  QnNoticeTipsModel();

  // The common default text until a marquee came.
  std::string content;
  std::int32_t interval = 0;

  // Keeps the marquee when the announcements' switch is on and hands it to the live bar.
  void ReqCallBack(const QnSDK::Marquee& announceMarqueeConfig);

  static std::int32_t Narrowed(std::int64_t interval);
};

}  // namespace reward
