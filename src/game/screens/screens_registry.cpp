#include "game/screens/screens_registry.h"

#include "game/screens/flow_screens.h"
#include "game/screens/popups.h"
#include "game/screens/screen_links_install.h"
#include "game/screens/ui_archivement.h"
#include "game/screens/ui_load.h"
#include "platform/anim/particle_system.h"
#include "platform/data/template.h"
#include "platform/render/render.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace game {

void RegisterScreenComponents() {
  using platform::ComponentRegistry;
  using platform::Fields;
  ComponentRegistry::Register<UILoad>(std::string(UILoad::kClassName),
                                      [](UILoad& c, Fields& f) { f.Field("slider", c.slider); });
  ComponentRegistry::Register<UIMain>(std::string(UIMain::kClassName), [](UIMain& c, Fields& f) {
    f.Field("setting", c.setting).Field("play", c.play);
  });
  ComponentRegistry::Register<UISet>(std::string(UISet::kClassName), [](UISet& c, Fields& f) {
    f.Field("music", c.music)
        .Field("shake", c.shake)
        .Field("BtnPrivacy", c.BtnPrivacy)
        .Field("BtnTerms", c.BtnTerms)
        .Field("close", c.close);
  });
  ComponentRegistry::Register<UINewLevel>(std::string(UINewLevel::kClassName), [](UINewLevel& c, Fields& f) {
    f.Field("level", c.level).Field("score", c.score);
  });
  ComponentRegistry::Register<UIWin>(std::string(UIWin::kClassName), [](UIWin& c, Fields& f) {
    f.Field("remainingGems", c.remainingGems).Field("rewardScore", c.rewardScore).Field("nextBtn", c.nextBtn);
  });
  ComponentRegistry::Register<UIRevival>(std::string(UIRevival::kClassName), [](UIRevival& c, Fields& f) {
    f.Field("image", c.image)
        .Field("text", c.text)
        .Field("btnContinue", c.btnContinue)
        .Field("btnSkip", c.btnSkip);
  });
  ComponentRegistry::Register<UIMask>(std::string(UIMask::kClassName),
                                      [](UIMask& c, Fields& f) { f.Field("mask", c.mask); });
  ComponentRegistry::Register<PopupPause>(std::string(PopupPause::kClassName), [](PopupPause& c, Fields& f) {
    f.Field("btnAgain", c.btnAgain)
        .Field("btnContinue", c.btnContinue)
        .Field("btnMain", c.btnMain)
        .Field("btnClose", c.btnClose)
        .Field("btnShake", c.btnShake)
        .Field("btnMusic", c.btnMusic);
  });
  ComponentRegistry::Register<PopupRestart>(
      std::string(PopupRestart::kClassName), [](PopupRestart& c, Fields& f) {
        f.Field("goal", c.goal).Field("now", c.now).Field("again", c.again).Field("close", c.close);
      });
  ComponentRegistry::Register<PopupGuide>(std::string(PopupGuide::kClassName),
                                          [](PopupGuide& c, Fields& f) { f.Field("OK", c.OK); });
  ComponentRegistry::Register<UIArchivement>(std::string(UIArchivement::kClassName),
                                             [](UIArchivement& c, Fields& f) {
                                               f.Field("fillSpeed", c.fillSpeed)
                                                   .Field("steps", c.steps)
                                                   .Field("image0", c.image0)
                                                   .Field("ps0", c.ps0)
                                                   .Field("image1", c.image1)
                                                   .Field("ps1", c.ps1)
                                                   .Field("image2", c.image2)
                                                   .Field("ps2", c.ps2)
                                                   .Field("image3", c.image3)
                                                   .Field("ps3", c.ps3)
                                                   .Field("boxSprite", c.boxSprite)
                                                   .Field("boxOpenedSprite", c.boxOpenedSprite)
                                                   .Field("cashSprite", c.cashSprite)
                                                   .Field("fill", c.fill)
                                                   .Field("cashMaterial", c.cashMaterial)
                                                   .Field("coinMaterial", c.coinMaterial)
                                                   .Field("moneyMaterial", c.moneyMaterial);
                                             });
  InstallScreenLinks();
}

}  // namespace game
