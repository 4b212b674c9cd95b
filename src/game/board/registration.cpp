#include "game/board/bubble.h"
#include "game/board/game_define.h"
#include "game/board/game_manager.h"
#include "platform/data/template.h"
#include "platform/media/audio_clip.h"
#include "platform/ui/graphic.h"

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
}

}  // namespace game
