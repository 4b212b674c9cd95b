/*
 * Exercises the game's global services: a store of named values, a resource cache in front of a
 * replaceable loader, random numbers with both bounds included, and a logger that joins its
 * arguments. GameGlobals and GameLog are static, so what one test sets would reach the next; the
 * fixtures build on the engine fixture, and the loader and random source are put back when a test
 * ends. Reads of the wrong type throw instead of giving a default, and that rule returns in both
 * the store and the cache.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/game_globals.h"
#include "frame/game_log.h"
#include "platform/data/files.h"
#include "platform/data/random.h"
#include "platform/data/resources.h"
#include "platform/render/render.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

using namespace platform;
using frame::GameGlobals;
using frame::GameLog;
using frame::VarStore;
using frame::VarTypeError;

namespace {

// Gives the tests a component type that is neither GameObject nor Component itself, for reads by
// exact type, by base type and by the wrong type.
class Marker : public Component {};

class GameGlobalsTest : public testsupport::EngineTest {
 protected:
  // The loader of a test may capture that test's local variables, so it must not stay installed
  // after the test. Runs before the base fixture is taken down.
  ~GameGlobalsTest() override {
    GameGlobals::SetLoader({});
    Random::SetCurrent(nullptr);
  }
};

TEST_F(GameGlobalsTest, VarStoreReadsConvertNumbersAndDefaultAbsentKeys) {
  VarStore store;
  store.SetVar("int3", 3);
  store.SetVar("half", 2.5f);
  // 2^40 does not fit an int, so the same key serves two checks: it reads back whole as 64 bits
  // and throws when read as int.
  store.SetVar("big", std::int64_t{1} << 40);
  store.SetVar("pos", Vector3(1, 2, 3));
  store.SetVar("text", "gold");
  store.SetVar("nothing", nullptr);

  EXPECT_EQ(store.GetVar<float>("int3"), 3.0f);
  EXPECT_EQ(store.GetVar<double>("int3"), 3.0);
  EXPECT_EQ(store.GetVar<std::int64_t>("int3"), 3);
  EXPECT_EQ(store.GetVar<int>("half"), 2);  // half to even
  EXPECT_EQ(store.GetVar<std::int64_t>("big"), std::int64_t{1} << 40);
  EXPECT_EQ(store.GetVar<Vector3>("pos"), Vector3(1, 2, 3));
  EXPECT_EQ(store.GetVar<std::string>("text"), "gold");

  // A missing key gives the caller's default or, without one, the type's zero value or null.
  EXPECT_EQ(store.GetVar<float>("absent"), 0.0f);
  EXPECT_EQ(store.GetVar<float>("absent", 4.5f), 4.5f);
  EXPECT_EQ(store.GetVar<Vector3>("absent"), Vector3::zero());
  EXPECT_EQ(store.GetVar<Vector3>("absent", Vector3(0, 2, 0)), Vector3(0, 2, 0));
  EXPECT_EQ(store.GetVar<GameObject*>("absent"), nullptr);

  // Nothing stored: null for objects even with a default.
  GameObject* fallback = GameObject::Create("fallback");
  // The key exists and holds null, which is not the same as a missing key: the stored null wins
  // over the fallback.
  EXPECT_EQ(store.GetVar<GameObject*>("nothing", fallback), nullptr);

  struct Bad {
    const char* key;
    std::function<void()> read;
  };
  // A default helps only when the key is missing. The text read as a number has one, 1, and still
  // has to throw. Numbers convert among themselves but not to a flag, a position or an object, and
  // a stored null is no number either.
  const std::vector<Bad> bad = {
      {"nothing as a number", [&] { store.GetVar<float>("nothing"); }},
      {"a position as a number", [&] { store.GetVar<float>("pos"); }},
      {"a number as a position", [&] { store.GetVar<Vector3>("int3"); }},
      {"a number as a flag", [&] { store.GetVar<bool>("int3"); }},
      {"a text as a number", [&] { store.GetVar<int>("text", 1); }},
      {"out of range", [&] { store.GetVar<int>("big"); }},
      {"a number as an object", [&] { store.GetVar<GameObject*>("int3"); }},
  };
  for (const Bad& b : bad) EXPECT_THROW(b.read(), VarTypeError) << b.key;
}

TEST_F(GameGlobalsTest, ObjectsAreHeldByHandle) {
  GameObject* go = GameObject::Create("coin");
  Marker* marker = go->AddComponent<Marker>();
  GameGlobals::SetVar("go", go);
  GameGlobals::SetVar("marker", marker);
  EXPECT_EQ(GameGlobals::GetVar<GameObject*>("go"), go);
  EXPECT_EQ(GameGlobals::GetVar<Ref<GameObject>>("go").Get(), go);
  EXPECT_EQ(GameGlobals::GetVar<Component*>("marker"), marker);
  // The key holds the object, not its component: asking for a Marker does not search the object
  // for one.
  EXPECT_THROW(GameGlobals::GetVar<Marker*>("go"), VarTypeError);
  DestroyImmediate(go);
  // The store must notice the destruction by itself; handing back the raw pointer would give the
  // caller a dead object. The marker went with the object that carried it.
  EXPECT_EQ(GameGlobals::GetVar<GameObject*>("go"), nullptr);
  EXPECT_EQ(GameGlobals::GetVar<Marker*>("marker"), nullptr);
}

TEST_F(GameGlobalsTest, GoldTargetPositionOrZeroWithAnError) {
  // Nothing is stored yet, so the position falls back to zero and one error is logged.
  EXPECT_EQ(GameGlobals::GetGoldTarget(), Vector3::zero());
  EXPECT_EQ(logs.Count(LogType::Error), 1u);
  GameObject* parent = GameObject::Create("top");
  parent->transform().SetPosition({1, 1, 0});
  GameObject* target = GameObject::Create("gold", &parent->transform());
  target->transform().SetLocalPosition({2, 3, 0});
  GameGlobals::SetVar(GameGlobals::kGoldTargetKey, target);
  // The world position is wanted: the parent's (1, 1, 0) plus the local (2, 3, 0) makes (3, 4, 0).
  EXPECT_EQ(GameGlobals::GetGoldTarget(), Vector3(3, 4, 0));
  GameGlobals::SetVar(GameGlobals::kGoldTargetKey, target->AddComponent<Marker>());  // a component of it
  EXPECT_EQ(GameGlobals::GetGoldTarget(), Vector3(3, 4, 0));
  DestroyImmediate(target);
  // The key is still there but its component is gone, which counts as no target and logs the
  // second error.
  EXPECT_EQ(GameGlobals::GetGoldTarget(), Vector3::zero());
  EXPECT_EQ(logs.Count(LogType::Error), 2u);
}

TEST_F(GameGlobalsTest, LoadResCachesHitsAndMissesByPath) {
  std::vector<std::string> loads;
  auto sprite = std::make_shared<Sprite>();
  GameGlobals::SetLoader({[&](std::type_index, std::string_view path) -> std::shared_ptr<void> {
                            // Records each path it is asked for, so the list shows which requests
                            // got past the cache.
                            loads.emplace_back(path);
                            return path == "ui/coin" ? sprite : nullptr;
                          },
                          nullptr});
  EXPECT_EQ(GameGlobals::LoadRes<Sprite>("ui/missing"), nullptr);
  EXPECT_EQ(GameGlobals::LoadRes<Sprite>("ui/missing"), nullptr);
  EXPECT_EQ(GameGlobals::LoadRes<std::string>("ui/missing"), nullptr);  // a miss is a miss for any type
  EXPECT_EQ(GameGlobals::LoadSprite("ui/coin"), sprite);
  EXPECT_EQ(GameGlobals::LoadRes<Sprite>("ui/coin"), sprite);
  // Five requests reach the loader twice, once for each path. A miss is remembered like a hit, so
  // a file that turns up later would not be found through this cache.
  EXPECT_EQ(loads, (std::vector<std::string>{"ui/missing", "ui/coin"}));
  // The loader returns an untyped pointer, so the cache has to compare the type asked for with the
  // one it loaded; a plain cast would treat the sprite as a string.
  EXPECT_THROW(GameGlobals::LoadRes<std::string>("ui/coin"), frame::ResourceTypeError);
}

TEST_F(GameGlobalsTest, LoadResOfTemplatesComesFromTheResourceFolder) {
  testsupport::ScopedTempDir dir;
  Files::SetAssetsPath(dir.path() / "assets");
  // Drops what earlier loads left behind, so the template is read from the folder set above. The
  // call at the end does the same for later tests.
  Resources::ClearCache();
  dir.Write("assets/fx/Coin.json", R"({"name": "Coin"})");
  const GameObject* coin = GameGlobals::LoadRes<GameObject>("fx/Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->IsDetached());
  // The same pointer again: callers share one template, and it is handed out as const.
  EXPECT_EQ(GameGlobals::LoadRes<GameObject>("fx/Coin"), coin);
  EXPECT_EQ(GameGlobals::LoadRes<GameObject>("fx/None"), nullptr);
  EXPECT_THROW(GameGlobals::LoadRes<Sprite>("fx/Coin"), frame::ResourceTypeError);
  Resources::ClearCache();
}

TEST_F(GameGlobalsTest, RandomReachesBothEndsAndSwapsReversedBounds) {
  // A fixed seed makes the draws repeat, so the checks on the values seen below give the same
  // result in each run.
  Random::SetCurrent(std::make_shared<Random>(20261230));
  EXPECT_EQ(GameGlobals::Random(3, 3), 3);
  for (auto [lo, hi] : {std::pair{2, 5}, std::pair{5, 2}, std::pair{-1, 1}}) {
    std::set<int> seen;
    // The widest range has 4 values, so 400 draws are ample to meet each one, both bounds
    // included.
    for (int i = 0; i < 400; ++i) seen.insert(GameGlobals::Random(lo, hi));
    const int a = std::min(lo, hi), b = std::max(lo, hi);
    std::set<int> all;
    for (int v = a; v <= b; ++v) all.insert(v);
    EXPECT_EQ(seen, all) << lo << ".." << hi;
  }
  // The bounds are neighbouring floats, so no value lies between them; getting the upper one shows
  // that it can be reached.
  EXPECT_EQ(GameGlobals::Random(1.0f, 1.0000001f), 1.0000001f);
  for (int i = 0; i < 100; ++i) {
    float r = GameGlobals::Random(2.0f, 1.0f);
    EXPECT_GE(r, 1.0f);
    EXPECT_LE(r, 2.0f);
  }
}

using GameGlobalsLogTest = testsupport::EngineTest;

TEST_F(GameGlobalsLogTest, GameLogJoinsValuesAtItsLevels) {
  // Held by handle, so that after the destruction the logger is given a reference to something
  // gone and has to print null. The living object prints its name.
  Ref<GameObject> gone = GameObject::Create("gone");
  GameObject* kept = GameObject::Create("kept");
  DestroyImmediate(gone.Get());
  GameLog::Log(1, nullptr, "a");
  GameLog::Log(1.5f, true, Vector3(1, 2, 0.5f), gone, kept, std::optional<int>());
  GameLog::LogWarning("low", 2);
  GameLog::LogError("bad");
  // 30 frames of 1/60 s bring the game time to the 0.5 s that Log2 puts in front.
  Step(30);
  GameLog::Log2("tick");
  const auto& r = logs.Records();
  // Stops the test on a wrong count, since the lines below index the records.
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].type, LogType::Log);
  EXPECT_EQ(r[0].message, "[Game] 1 null a");
  EXPECT_EQ(r[1].message, "[Game] 1.5 true (1, 2, 0.5) null kept null");
  EXPECT_EQ(r[2].type, LogType::Log);
  // A warning is written at the plain Log level and told apart only by the tags around it.
  EXPECT_EQ(r[2].message, "<warning> [Game] low 2 </warning>");
  EXPECT_EQ(r[3].type, LogType::Error);
  EXPECT_EQ(r[3].message, "[Game] bad");
  EXPECT_EQ(r[4].type, LogType::Log);
  EXPECT_EQ(r[4].message, "[t=0.5s] [Game] tick");
}

}  // namespace
