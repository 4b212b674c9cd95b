/*
 * Forwards calls made through the ScreenLinks interfaces to the concrete screens, so a caller
 * needs only the interfaces and not the screen classes. InstallScreenLinks fills the three slots
 * with adapters that hold no state of their own.
 */
#include "game/screens/screen_links_install.h"

#include <memory>
#include <utility>

#include "game/board/screen_links.h"
#include "game/screens/popup_pause.h"
#include "game/screens/ui_archivement.h"
#include "game/screens/ui_load.h"
#include "game/screens/ui_main.h"
#include "game/screens/ui_mask.h"
#include "game/screens/ui_new_level.h"
#include "game/screens/ui_revival.h"
#include "game/screens/ui_win.h"
#include "platform/core/log.h"

namespace game {

namespace {

class StartScreens : public IStartScreens {
 public:
  void ShowLoad() override { UILoad::Show(); }
  void Load(std::function<void()> complete) override {
    // Loading needs a live instance, so ShowLoad has to come first. Without one, complete is not
    // called and only the warning is left.
    if (UILoad* load = UILoad::I()) {
      load->Load(std::move(complete));
    } else {
      platform::Log::Warning("no loading screen to load with");
    }
  }
  void HideLoad() override { UILoad::Hide(); }
  void ShowMain() override { UIMain::Show(); }
};

class FlowScreens : public IFlowScreens {
 public:
  void ShowNewLevel(std::int32_t level, std::int32_t goal) override { UINewLevel::ShowNewLevel(level, goal); }
  void HideMask() override { UIMask::Hide(); }
  void ShowPause() override { PopupPause::Show(); }
  void HidePause() override { PopupPause::Hide(); }
  void ShowWin() override { UIWin::Show(); }
  void ShowRevival() override { UIRevival::Show(); }
};

class AchievementCounter : public IAchievementCounter {
 public:
  void Add(std::int32_t n) override {
    // The counter itself adds to the stored step, so with no counter present the n points are not
    // recorded.
    if (UIArchivement* counter = UIArchivement::I()) counter->Add(n);
  }
};

}  // namespace

void InstallScreenLinks() {
  ScreenLinks::StartScreens() = std::make_shared<StartScreens>();
  ScreenLinks::FlowScreens() = std::make_shared<FlowScreens>();
  ScreenLinks::Achievement() = std::make_shared<AchievementCounter>();
}

}  // namespace game
