/*
 * Runs callbacks after a delay or once a condition holds. AddWait puts a record in pending_;
 * Update moves pending records to running_, counts them down, calls the callbacks through Guarded
 * and erases the finished keys last. Callbacks can therefore add waits while running_ is being
 * walked.
 */
#include "frame/lattix/frame_wait_tool.h"

#include <exception>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace frame {

namespace {

constexpr const char* kObjectName = "FrameWaitTool";

platform::Ref<FrameWaitTool>& Instance() {
  static platform::Ref<FrameWaitTool> instance;
  return instance;
}

}  // namespace

FrameWaitTool& FrameWaitTool::I() {
  platform::Ref<FrameWaitTool>& instance = Instance();
  // The handle tests false once the tool is destroyed, so the next call makes a new one with no
  // waits.
  if (!instance) {
    platform::GameObject* go = platform::GameObject::Create(kObjectName);
    platform::DontDestroyOnLoad(go);
    instance = go->AddComponent<FrameWaitTool>();
  }
  return *instance;
}

void FrameWaitTool::AddWait(std::function<void()> onComplete, float awaitTime) {
  const std::int64_t key = nextKey_++;  // above every uuid, and never handed out twice
  WaitRecord r;
  r.key = key;
  r.onComplete = std::move(onComplete);
  r.awaitTime = awaitTime;
  r.kind = Kind::Timed;
  pending_.Set(key, std::move(r));
}

void FrameWaitTool::AddWait(std::int32_t uuid, std::function<void()> onComplete,
                            std::function<void()> onFailed, std::function<bool()> condition, float maxTime) {
  if (Holds(uuid)) return;
  WaitRecord r;
  r.key = uuid;
  r.onComplete = std::move(onComplete);
  r.onFailed = std::move(onFailed);
  r.condition = std::move(condition);
  r.maxTime = maxTime;
  r.kind = Kind::Conditional;
  pending_.Set(uuid, std::move(r));
}

bool FrameWaitTool::Guarded(const std::function<void()>& fn) {
  try {
    if (fn) fn();
    return true;
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("FrameWaitTool: a wait callback threw: ") + e.what());
  } catch (...) {
    platform::Log::Error("FrameWaitTool: a wait callback threw");
  }
  return false;
}

void FrameWaitTool::Update() {
  // Comes before the move from pending_, so waits it adds are already counted down in this step.
  Guarded(onUpdate);
  for (auto& kv : pending_) running_.Set(kv.first, std::move(kv.second));
  pending_.Clear();
  const float dt = platform::Time::deltaTime();
  for (auto& kv : running_) {
    WaitRecord& r = kv.second;
    if (r.kind == Kind::Timed) {
      // With a wait of 0.5 s and steps of 0.2 s, 0.3, 0.1 and then -0.1 remain, so it fires in the
      // third step.
      r.awaitTime -= dt;
      if (r.awaitTime <= 0) {
        finished_.push_back(r.key);
        std::function<void()> done = r.onComplete;
        Guarded(done);
      }
      continue;
    }
    r.maxTime -= dt;
    bool met = false;
    if (r.condition) {
      std::function<bool()> test = r.condition;
      if (!Guarded([&] { met = test(); })) {
        // A condition that throws ends the wait with neither onComplete nor onFailed called.
        finished_.push_back(r.key);
        continue;
      }
    }
    // The condition goes before the time check, so it wins in the last step; a wait without one
    // ends through onFailed.
    if (met) {
      std::function<void()> done = r.onComplete;
      Guarded(done);
      finished_.push_back(r.key);
    } else if (r.maxTime <= 0) {
      std::function<void()> failed = r.onFailed;
      Guarded(failed);
      finished_.push_back(r.key);
    }
  }
  // Until here a finished uuid still counts as held, so its own callback cannot add it again.
  for (std::int64_t key : finished_) running_.Erase(key);
  finished_.clear();
}

}  // namespace frame
