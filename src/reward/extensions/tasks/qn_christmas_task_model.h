#pragma once
// The seasonal tree task: passed levels turn into shakes of a tree (one every `level` levels), and
// shakes used so far unlock the trees in turn. The configuration comes from the client
// configuration path with the tree's own body; the four counters live in the stored settings.
//
// Until the first configuration arrives `level` is -1: passed levels are only counted, and the
// first of them fetches once; its answer grants at most one shake.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/action.h"
#include "platform/data/json.h"
#include "platform/data/stored.h"
#include "reward/core/extends_view_model.h"

namespace reward {

struct QnChristmasTree {
  // The shakes used so far (HasShakeTimes) at which this tree unlocks.
  std::int32_t unlockLevel = 0;
  // 1: a rewarded advertisement unlocks it at once.
  std::int32_t video = 0;
  BG_RECORD(QnChristmasTree, unlockLevel, video)
};

struct QnChristmasConfigModel {
  std::vector<QnChristmasTree> Trees;
  // Passed levels per granted shake.
  std::int32_t level = 0;
  // One placeholder: the levels still needed for the next shake.
  std::string title;
  BG_RECORD(QnChristmasConfigModel, Trees, level, title)
};

class QnChristmasTaskModel : public extends::ViewModel<QnChristmasTaskModel> {
 public:
  using ConfigSuccess = std::function<void(const QnChristmasConfigModel&)>;
  using Fail = std::function<void(const std::string&)>;

  // The screen shows this many trees.
  static constexpr std::size_t kTreeCount = 3;

  QnChristmasTaskModel();

  // The last configuration received; none until the first fetch.
  std::optional<QnChristmasConfigModel> Config;
  // Raised with the new number of available shakes whenever it grows.
  platform::Action<int> ShakeTimeUpdate;
  // A fetch started by the level counting is running.
  bool isLoading = false;

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;

  // Counts one passed level while the feature is on.
  void AddChristmasTaskLevel();
  // No overlay. A reply whose nested text does not parse or lacks the tree's member fails with
  // the common default text and stores nothing.
  void ReqConfig(ConfigSuccess success, Fail fail);

  int level() const { return level_.Get(); }
  void SetLevel(int value) { level_.Set(value); }
  int currentLevel() const { return currentLevel_.Get(); }
  void SetCurrentLevel(int value) { currentLevel_.Set(value); }
  int CanShakeTimes() const { return canShakeTimes_.Get(); }
  // Raises ShakeTimeUpdate when the value grows.
  void SetCanShakeTimes(int value);
  int HasShakeTimes() const { return hasShakeTimes_.Get(); }
  void SetHasShakeTimes(int value) { hasShakeTimes_.Set(value); }

  // The configuration's record in a reply's nested text; nothing when it does not parse or lacks
  // the member.
  static std::optional<QnChristmasConfigModel> ParseNested(const std::string& text);

 private:
  platform::Stored<int> level_;
  platform::Stored<int> currentLevel_;
  platform::Stored<int> canShakeTimes_;
  platform::Stored<int> hasShakeTimes_;
};

}  // namespace reward
