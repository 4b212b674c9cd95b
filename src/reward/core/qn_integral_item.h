#pragma once
// The entries of the offer wall's list: offers of partner apps (QnIntegralItem) and entries that
// lead to other walls, both ordered by their sort index (the field names are the JSON keys).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/json.h"

namespace reward {

// One task of an offer.
struct QnIntegralItemTask {
  std::int32_t id = 0;
  // The task kind; one code marks the install task.
  std::string gameCode;
  std::string title;
  std::int32_t levels = 0;
  std::int32_t currentLevel = 0;
  // 1 = a rewarded advertisement comes before the claim.
  std::int32_t video = 0;
  double amount = 0;
  // 1 = the reward was taken.
  std::int32_t taked = 0;
  BG_RECORD(QnIntegralItemTask, id, gameCode, title, levels, currentLevel, video, amount, taked)
};

// An entry of the list; the list holds offers and entries of other kinds.
struct QnIntegralItemInt {
  QnIntegralItemInt() = default;
  QnIntegralItemInt(const QnIntegralItemInt&) = default;
  QnIntegralItemInt& operator=(const QnIntegralItemInt&) = default;
  virtual ~QnIntegralItemInt() = default;

  std::int32_t index = 0;
  BG_RECORD(QnIntegralItemInt, index)
};

// One offer.
struct QnIntegralItem : QnIntegralItemInt {
  std::int32_t id = 0;
  std::string prdId;
  std::string image;
  // The home pop-up's picture; empty when the offer is never offered there.
  std::string homeImage;
  // Absent when the server sends none.
  std::optional<std::vector<QnIntegralItemTask>> tasks;
  std::string mediaSource;
  std::string pkgName;
  std::string clsName;
  std::string oneLinkUrl;
  // Non-zero for an invitation offer, which counts as installed.
  std::int32_t invitedType = 0;
  BG_RECORD_WITH_BASE(QnIntegralItem, QnIntegralItemInt, id, prdId, image, homeImage, tasks, mediaSource,
                      pkgName, clsName, oneLinkUrl, invitedType)
};

}  // namespace reward
