/*
 * Reads a bubble table asset and turns its rows into effect tiers or colour skins, loading the
 * clips, sprites and explosion templates that the rows name by path. Each loader reads the table
 * for itself, keeps the row order and returns an empty list when there is no table.
 */
#include "game/board/bubble_types.h"

#include "platform/core/log.h"
#include "platform/data/resources.h"
#include "platform/media/audio_clip.h"
#include "platform/render/render.h"

namespace game {

namespace {

std::optional<BubbleTable> LoadTable(std::string_view path) {
  auto table = platform::Resources::LoadTable<BubbleTable>(path);
  if (!table) platform::Log::Error("no bubble table at " + std::string(path));
  return table;
}

// An empty path means no clip and gives null without asking the loader.
std::shared_ptr<platform::AudioClip> Clip(const std::string& path) {
  return path.empty() ? nullptr : platform::Resources::Load<platform::AudioClip>(path);
}

}  // namespace

std::vector<BubbleEffect> LoadBubbleEffects(std::string_view tablePath,
                                            std::vector<std::string>* bannerNames) {
  std::vector<BubbleEffect> out;
  // Cleared before loading, so a failed load does not leave old names behind.
  if (bannerNames) bannerNames->clear();
  auto table = LoadTable(tablePath);
  if (!table) return out;
  for (const BubbleEffectRow& row : table->tiers) {
    BubbleEffect e;
    e.tierName = row.tierName;
    e.minCount = row.minCount;
    e.burstClip = Clip(row.burstClip);
    e.tierClip = Clip(row.tierClip);
    e.canPop = row.canPop;
    e.animState = row.animState;
    out.push_back(std::move(e));
    // Added for every row, even with an empty name, so that index i matches tier i; the tier's
    // banner handle stays null here.
    if (bannerNames) bannerNames->push_back(row.banner);
  }
  return out;
}

std::vector<BubbleSkin> LoadBubbleSkins(std::string_view tablePath) {
  std::vector<BubbleSkin> out;
  auto table = LoadTable(tablePath);
  if (!table) return out;
  for (const BubbleSkinRow& row : table->skins) {
    BubbleSkin skin;
    skin.skinName = row.skinName;
    // The position in the list is the colour id that Bubble::Init looks up, so each path adds
    // exactly one entry.
    for (const std::string& s : row.sprites)
      skin.sprites.push_back(platform::Resources::Load<platform::Sprite>(s));
    for (const std::string& e : row.explosions)
      skin.explosions.emplace_back(platform::Resources::LoadTemplate(e));
    out.push_back(std::move(skin));
  }
  return out;
}

}  // namespace game
