#pragma once
// The pop-effect tiers and the colour skins of the board, and the texts of the pop messages.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/data/json.h"

namespace platform {
class AudioClip;
struct Sprite;
}  // namespace platform

namespace game {

// Keys on the named message bus, sent after every pop in this order.
inline constexpr std::string_view kCollectPopMessage = "CollectPopMessage";
inline constexpr std::string_view kMinerPopMessage = "MinerPopMessage";
inline constexpr std::string_view kBankPopMessage = "BankPopMessage";
// (world position as platform::Vector3, bool guide shown)
inline constexpr std::string_view kBubbleHitMessage = "BubbleHitMessage";

struct BubbleEffect {
  std::string tierName;
  std::int32_t minCount = 0;
  std::shared_ptr<platform::AudioClip> burstClip;
  std::shared_ptr<platform::AudioClip> tierClip;
  platform::Ref<platform::GameObject> banner;
  bool canPop = true;
  std::int32_t groupScore = 0;
  std::string animState;

  BubbleEffect Clone() const { return *this; }
};

struct BubbleSkin {
  static constexpr std::string_view kDefaultName = "skin";

  std::string skinName = std::string(kDefaultName);
  std::vector<std::shared_ptr<platform::Sprite>> sprites;
  // Templates, owned by the resource cache.
  std::vector<platform::Ref<const platform::GameObject>> explosions;
};

// Asset rows: clips, sprites and templates by resource path; a tier's banner by the name the
// screen gives it (the screen resolves it).
struct BubbleEffectRow {
  std::string tierName;
  std::int32_t minCount = 0;
  std::string burstClip;
  std::string tierClip;
  std::string banner;
  bool canPop = true;
  std::string animState;
  BG_RECORD(BubbleEffectRow, tierName, minCount, burstClip, tierClip, banner, canPop, animState)
};

struct BubbleSkinRow {
  std::string skinName = std::string(BubbleSkin::kDefaultName);
  std::vector<std::string> sprites;
  std::vector<std::string> explosions;
  BG_RECORD(BubbleSkinRow, skinName, sprites, explosions)
};

struct BubbleTable {
  std::vector<BubbleEffectRow> tiers;
  std::vector<BubbleSkinRow> skins;
  BG_RECORD(BubbleTable, tiers, skins)
};

// The tiers and skins of a table asset ({"tiers": [...], "skins": [...]}); missing resources are
// logged by the loader and left empty. `bannerNames`, when given, receives each tier's banner name.
std::vector<BubbleEffect> LoadBubbleEffects(std::string_view tablePath,
                                            std::vector<std::string>* bannerNames = nullptr);
std::vector<BubbleSkin> LoadBubbleSkins(std::string_view tablePath);

}  // namespace game
