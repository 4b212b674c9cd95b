#pragma once
// The achievement entry of the game screen: a bar of 100 points with four reward boxes at 25, 50,
// 75 and 100. Every popped group adds a point; the bar glides towards the points, a box the bar
// reaches plays its opening effects, and 1.2 s after the addition that reached it the reward
// layer is asked to pay it. The points live in PlayerData.AchieveStep; each new counter starts a
// new cycle below 100.
//
// The reward, reset and fill routines run on the persistent FrameWaitTool host, so they outlive
// the game screen that started them and act on whatever instance I() names when they run.
// Nothing starts the reset on its own: once box 3 is claimed the bar stays full until the next
// counter is made.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"

namespace platform {
class Image;
class ParticleSystem;
struct Material;
struct Sprite;
template <class T>
class Binding;
}  // namespace platform

namespace game {

class UIArchivement : public platform::Component {
 public:
  static constexpr std::string_view kClassName = "UIArchivement";
  static constexpr std::string_view kOpenState = "Open";
  static constexpr int kBoxes = 4;
  static constexpr int kCycle = 100;
  static constexpr int kBoxPoints = 25;
  static constexpr float kRewardDelay = 1.2f;
  static void Bind(platform::Binding<UIArchivement>& b);

  float fillSpeed = 0.2f;
  // One threshold per box; a list of another length is replaced by the defaults.
  std::vector<int> steps = {25, 50, 75, 100};
  platform::Ref<platform::Image> image0;
  platform::Ref<platform::ParticleSystem> ps0;
  platform::Ref<platform::Image> image1;
  platform::Ref<platform::ParticleSystem> ps1;
  platform::Ref<platform::Image> image2;
  platform::Ref<platform::ParticleSystem> ps2;
  platform::Ref<platform::Image> image3;
  platform::Ref<platform::ParticleSystem> ps3;
  std::shared_ptr<platform::Sprite> boxSprite;
  std::shared_ptr<platform::Sprite> boxOpenedSprite;
  std::shared_ptr<platform::Sprite> cashSprite;
  platform::Ref<platform::Image> fill;
  std::shared_ptr<platform::Material> cashMaterial;
  std::shared_ptr<platform::Material> coinMaterial;
  std::shared_ptr<platform::Material> moneyMaterial;

  static UIArchivement* I() { return instance_.Get(); }

  void Add(int step);
  void AddArchieveAfterPass() { Add(10); }
  // Lowers the points only; the bar never moves back for it.
  void Deduct(int step);
  // Points back below 100, the bar set at once, and every box they reach opened and claimed.
  void InitStep();
  platform::Task Show();
  platform::Task RestartStep();
  platform::Task keepAdd();
  // The reward layer could not pay: the box still counts as taken.
  void ArchivementShowFail();
  // Plays the opening animation on box 0 (a check of the animation; TEST would clash with the
  // test framework's macro).
  void TestOpenAnimation();
  // Kept for callers of the effects; they leave the counter as it is.
  void TestPlayParticle(bool result, int type) {
    (void)result;
    (void)type;
  }
  void RefreshUI(bool hasCash) { (void)hasCash; }
  void PlayParticle() {}

  bool Claimed(int box) const { return claimed_.at(static_cast<std::size_t>(box)); }
  // The reward layer was asked for this box and has not answered yet.
  bool Pending(int box) const { return pending_.at(static_cast<std::size_t>(box)); }
  bool Full() const { return full_; }
  int CurrentBox() const { return currentBox_; }
  float Target() const { return target_; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static platform::Task RewardRoutine();
  static platform::Task ResetRoutine();
  static platform::Task FillRoutine();
  static void ScheduleReward();
  // The first box the points reach that is not claimed, or -1; with `skipPending`, boxes whose
  // reward was asked for are passed over.
  int FirstReachedUnclaimed(bool skipPending = false) const;
  void OpenBox(int box);
  void SetBoxSprite(int box, const std::shared_ptr<platform::Sprite>& sprite);

  std::array<bool, kBoxes> claimed_{};
  std::array<bool, kBoxes> pending_{};
  bool full_ = false;
  int currentBox_ = 0;
  int refresh_ = 0;
  float target_ = 0;
  std::array<platform::Ref<platform::Image>, kBoxes> boxes_;
  std::array<platform::Ref<platform::ParticleSystem>, kBoxes> effects_;

  static inline platform::Ref<UIArchivement> instance_;
};

}  // namespace game
