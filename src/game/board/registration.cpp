#include "game/board/bubble.h"
#include "game/board/game_define.h"
#include "game/board/game_manager.h"
#include "game/board/guide_mask.h"
#include "game/board/item_hide.h"
#include "game/board/items.h"
#include "game/board/score_item.h"
#include "game/board/ui_game.h"
#include "platform/anim/animator.h"
#include "platform/data/template.h"
#include "platform/media/audio_clip.h"
#include "platform/render/render.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace game {

void RegisterBoardComponents() {
  using platform::ComponentRegistry;
  using platform::Fields;
  ComponentRegistry::Register<GameDefine>("GameDefine");
  ComponentRegistry::Register<GameManager>("GameManager", [](GameManager& c, Fields& f) {
    f.Field("force", c.force)
        .Field("levelsPath", c.levelsPath)
        .Field("scoreText", c.scoreTextPath)
        .Field("victory", c.victory)
        .Field("bgm", c.bgm)
        .Field("bubbleBomb", c.bubbleBombPath);
  });
  ComponentRegistry::Register<Bubble>("Bubble", [](Bubble& c, Fields& f) {
    f.Field("id", c.id)
        .Field("image", c.image)
        .Field("checkrotateDistance", c.checkrotateDistance)
        .Field("radius", c.radius)
        .Field("delta", c.delta)
        .Field("delay", c.delay)
        .Field("type", c.type);
  });
  ComponentRegistry::Register<UIGame>(std::string(UIGame::kClassName), [](UIGame& c, Fields& f) {
    f.Field("bubbleTable", c.bubbleTable)
        .Field("scorePosition", c.scorePosition)
        .Field("scoreText", c.scoreText)
        .Field("gameOverTime", c.gameOverTime)
        .Field("bubbleRoot", c.bubbleRoot)
        .Field("lv", c.lv)
        .Field("goalNum", c.goalNum)
        .Field("btnBomb", c.btnBomb)
        .Field("btnFresh", c.btnFresh)
        .Field("btnSame", c.btnSame)
        .Field("btnAll", c.btnAll)
        .Field("btnPause", c.btnPause)
        .Field("material", c.material)
        .Field("flyPoint", c.flyPoint)
        .Field("flowSpeed", c.flowSpeed)
        .Field("animator", c.animator)
        .Field("bomb1", c.bomb1)
        .Field("bomb2", c.bomb2)
        .Field("allClear1", c.allClear1)
        .Field("allClear2", c.allClear2)
        .Field("mGoldCoinNum", c.mGoldCoinNum)
        .Field("mSilverCoinNum", c.mSilverCoinNum);
  });
  ComponentRegistry::Register<ChainLightning>("ChainLightning", [](ChainLightning& c, Fields& f) {
    f.Field("point1", c.point1)
        .Field("point2", c.point2)
        .Field("image", c.image)
        .Field("maxDistanceDelta", c.maxDistanceDelta);
  });
  ComponentRegistry::Register<ItemHide>("ItemHide", [](ItemHide& c, Fields& f) { f.Field("time", c.time); });
  ComponentRegistry::Register<ScoreItem>("ScoreItem", [](ScoreItem& c, Fields& f) {
    f.Field("target", c.target).Field("scoreText", c.scoreText);
  });
  ComponentRegistry::Register<GuideMask>(
      "GuideMask", [](GuideMask& c, Fields& f) { f.Field("target", c.target).Field("mat", c.mat); });
  // The main screen opens the first game screen through it.
  UIGame::InstallScreenControl();
}

}  // namespace game
