#pragma once
// A UI tree with the delay scheduler hosted, for the panel tests. Frames are 1/60 s.
#include "frame/delay_scheduler.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_fixture.h"

namespace panelstest {

class Host : public platform::Component {};

class PanelsTest : public uitest::UiTest {
 protected:
  PanelsTest() { frame::DelayScheduler::Init(*host); }

  platform::Button* MakeButton(const std::string& name, platform::Transform* parent = nullptr) {
    auto* rt = MakeRect(name, parent ? parent : &canvasGo->transform(), {0, 0}, {100, 100});
    rt->gameObject().AddComponent<platform::Image>();
    return rt->gameObject().AddComponent<platform::Button>();
  }

  Host* host = platform::GameObject::Create("host")->AddComponent<Host>();
};

}  // namespace panelstest
