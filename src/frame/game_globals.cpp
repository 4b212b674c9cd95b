/*
 * Keeps the named board, the resource cache and the loader hooks in one process-wide state that
 * S() hands to the functions here. Resource requests go through Cached, which answers from the
 * cache or asks the loader and stores the outcome, empty or not. The random functions draw from
 * the platform's current generator and use none of that state.
 */
#include "frame/game_globals.h"

#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/random.h"
#include "platform/data/resources.h"
#include "platform/render/render.h"

namespace frame {

namespace {

// Together with std::equal_to<> this lets the cache be searched by a string_view without building
// a std::string.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct CacheEntry {
  std::type_index type = typeid(void);
  std::shared_ptr<void> resource;
  platform::Ref<const platform::GameObject> tmpl;
};

struct State {
  VarStore board;
  std::unordered_map<std::string, CacheEntry, TextHash, std::equal_to<>> cache;
  GameGlobals::Loader loader;
};

State& S() {
  // Allocated and never deleted, so no destructor of the board or cache runs at process exit.
  static State* state = new State();
  static platform::ResetOnUse reset;
  // Replaces the whole state, the loader included, whereas GameGlobals::Reset keeps the loader.
  reset.Use([] { S() = State{}; });
  return *state;
}

const CacheEntry& Cached(std::type_index type, std::string_view name) {
  auto& cache = S().cache;
  auto it = cache.find(name);
  if (it != cache.end()) {
    const CacheEntry& e = it->second;
    // A miss stays a miss whatever the type asked; a hit is of one type.
    if (e.type != type && (e.resource || e.tmpl.IsSet())) {
      throw ResourceTypeError("resource '" + std::string(name) + "' was loaded as " + e.type.name() +
                              ", not as " + type.name());
    }
    return e;
  }
  CacheEntry e;
  e.type = type;
  const GameGlobals::Loader& loader = S().loader;
  if (type == typeid(platform::GameObject)) {
    const platform::GameObject* t =
        loader.loadTemplate ? loader.loadTemplate(name) : platform::Resources::LoadTemplate(name);
    if (t) e.tmpl = platform::Ref<const platform::GameObject>(t);
  } else {
    e.resource = loader.load ? loader.load(type, name) : platform::Resources::LoadAny(type, name);
  }
  // References to map elements survive a rehash, so the result stays valid until the cache is
  // cleared. A loader that throws leaves nothing cached.
  return cache.emplace(std::string(name), std::move(e)).first->second;
}

}  // namespace

VarStore& GameGlobals::Board() {
  return S().board;
}

platform::Vector3 GameGlobals::GetGoldTarget() {
  // The target is published as an object; a component of it will do as well.
  platform::Object* target = Board().GetVar<platform::Object*>(kGoldTargetKey);
  if (auto* go = dynamic_cast<platform::GameObject*>(target)) return go->transform().position();
  if (auto* c = dynamic_cast<platform::Component*>(target)) return c->transform().position();
  platform::Log::Error("GameGlobals: no gold target on the board");
  return platform::Vector3::zero();
}

const platform::GameObject* GameGlobals::LoadTemplate(std::string_view name) {
  return Cached(typeid(platform::GameObject), name).tmpl.Get();
}

std::shared_ptr<void> GameGlobals::LoadTyped(std::type_index type, std::string_view name) {
  return Cached(type, name).resource;
}

std::shared_ptr<platform::Sprite> GameGlobals::LoadSprite(std::string_view name) {
  return LoadRes<platform::Sprite>(name);
}

int GameGlobals::Random(int min, int max) {
  if (max < min) std::swap(min, max);
  if (max == min) return min;
  // Computed in 64 bits, since the full int range has 4294967296 values, which takes the raw
  // 32-bit draw below. For min -2 and max 3 the span is 6, a pick is 0 to 5 and the result is -2
  // to 3.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
  platform::Random& rng = platform::Random::Current();
  const std::uint64_t pick =
      span > 0xFFFFFFFFull ? rng.NextUInt32() : rng.Below(static_cast<std::uint32_t>(span));
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

float GameGlobals::Random(float min, float max) {
  if (min > max) return platform::Random::Current().Range(max, min);
  if (max - min < 0.000001f) return max;
  return platform::Random::Current().Range(min, max);
}

void GameGlobals::SetLoader(Loader loader) {
  // Names already cached keep their old result until Reset.
  S().loader = std::move(loader);
}

void GameGlobals::Reset() {
  S().board.Clear();
  S().cache.clear();
}

}  // namespace frame
