/*
 * Loads a GIF from bytes or an address and plays its frames on an Image or RawImage. Both Play
 * overloads that load start with BeginLoad, which drops the old frames and retires any running
 * download, and end in FinishLoad or Fail, which settle the promise. FinishLoad turns the decoded
 * frames into textures and sprites and starts playback if wanted. From then on a list kept per
 * engine ticks the enabled players in the animate phase, and each advances by the unscaled clock.
 */
#include "platform/ui/gif_player.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/render/sprite_loader.h"
#include "platform/ui/graphic.h"

namespace platform {

namespace {

// A frame due this close counts as due, so whole numbers of frames land on delays exactly despite
// the rounding of the summed clock.
constexpr double kDueSlackSeconds = 1e-6;
// Bounds the catch-up work of one tick; the engine caps a frame at a third of a second anyway.
constexpr double kMaxCatchUpSeconds = 1.0;

// The players of one engine, advanced by its animate phase in the order they were enabled.
class GifPlayers {
 public:
  // The registry holds weak pointers, so an entry whose engine is gone yields null, and Get then
  // replaces it even if a new engine has the same address.
  static std::shared_ptr<GifPlayers> Find(Engine& engine) {
    auto it = Registry().find(&engine);
    return it == Registry().end() ? nullptr : it->second.lock();
  }

  static std::shared_ptr<GifPlayers> Get(Engine& engine) {
    if (auto found = Find(engine)) return found;
    auto made = std::make_shared<GifPlayers>();
    Registry()[&engine] = made;
    // The hook owns the list, so it goes with the engine.
    engine.AddHook(FramePhase::Animate, [made] { made->Tick(); });
    return made;
  }

  void Add(GifPlayer* player) {
    for (const auto& m : members_)
      if (m.Get() == player) return;
    members_.emplace_back(player);
  }

  void Remove(GifPlayer* player) {
    // Empties the slot without erasing it, so a player disabled during a pass doesn't shift the
    // indices Tick is walking. Tick erases empty slots afterwards.
    for (auto& m : members_)
      if (m.Get() == player) m.Reset();
  }

 private:
  static std::unordered_map<Engine*, std::weak_ptr<GifPlayers>>& Registry() {
    static std::unordered_map<Engine*, std::weak_ptr<GifPlayers>> map;
    return map;
  }

  void Tick() {
    const double now = Engine::Current().time().unscaledTime;
    // Members enabled during the pass wait for the next frame.
    const std::size_t n = members_.size();
    for (std::size_t i = 0; i < n; ++i) {
      GifPlayer* p = members_[i].Get();
      if (p && p->isActiveAndEnabled()) p->Tick(now);
    }
    std::erase_if(members_, [](const Ref<GifPlayer>& m) { return !m; });
  }

  std::vector<Ref<GifPlayer>> members_;
};

double UnscaledNow() {
  return Engine::Current().time().unscaledTime;
}

// Addresses may carry tokens in their query: logs name the address without it.
std::string WithoutQuery(std::string_view address) {
  return std::string(address.substr(0, address.find_first_of("?#")));
}

}  // namespace

// Copies settings only. Frames, the download, the promise and the playback position are not taken
// over, so a copy does its own loading.
GifPlayer::GifPlayer(const GifPlayer& other)
    : Component(other),
      image(other.image),
      rawImage(other.rawImage),
      autoplay(other.autoplay),
      url(other.url),
      repeatCount(other.repeatCount),
      pixelsPerUnit(other.pixelsPerUnit),
      timeoutSeconds(other.timeoutSeconds),
      limits(other.limits) {}

Promise<bool> GifPlayer::BeginLoad() {
  loadAsked_ = true;
  // Comes before the promise check below: it settles the promise of a load in flight and puts a
  // new one in its place, which this load then uses.
  CancelDownload();
  playing_ = false;
  frames_.clear();
  current_ = 0;
  width_ = height_ = 0;
  // A pending promise here is the one Loaded() handed out before the first load: this load keeps it.
  if (!loaded_.IsPending()) loaded_ = Promise<bool>();
  return loaded_;
}

void GifPlayer::CancelDownload() {
  // A reply carries the number of its load, so raising it makes OnReply ignore any that still
  // arrives.
  ++loadId_;
  if (download_.Valid() && !download_.IsDone()) download_.Abandon();
  download_ = {};
  // With no load in flight, a pending promise is left alone, so BeginLoad can keep it for those
  // already waiting.
  if (loading_) {
    loading_ = false;
    // The promise of the superseded load settles now; the next load gets a fresh one.
    Promise<bool> superseded = std::exchange(loaded_, Promise<bool>());
    superseded.Resolve(false);
  }
}

// Decodes at once, so the promise is settled on return. The local copy is returned because a
// waiter may start another load and replace loaded_.
Promise<bool> GifPlayer::Play(std::span<const std::uint8_t> bytes) {
  Promise<bool> promise = BeginLoad();
  playWhenLoaded_ = autoplay;
  FinishLoad(DecodeGif(bytes, limits), "bytes");
  return promise;
}

Promise<bool> GifPlayer::Play(std::string_view address) {
  Promise<bool> promise = BeginLoad();
  playWhenLoaded_ = autoplay;
  const std::string where = WithoutQuery(address);
  if (address.empty()) {
    Fail("no address to load");
    return promise;
  }
  if (!IsAlive()) {
    Fail(where + ": the player was destroyed");
    return promise;
  }
  loading_ = true;
  const std::uint64_t id = loadId_;
  // Two guards for a late reply: the handle turns null if the player is destroyed, and the id no
  // longer matches if another load has begun.
  Ref<GifPlayer> self(this);
  download_ = Http::Current().Send(HttpRequest::Get(std::string(address), timeoutSeconds), AliveWhile(self),
                                   [self, id, where](const HttpReply& reply) {
                                     if (GifPlayer* p = self.Get()) p->OnReply(id, reply, where);
                                   });
  return promise;
}

void GifPlayer::OnReply(std::uint64_t id, const HttpReply& reply, const std::string& where) {
  if (id != loadId_) return;
  download_ = {};
  loading_ = false;
  if (reply.outcome != HttpOutcome::Success) {
    // Status 0 is left out of the message. With no error text and status 404, the log reads
    // "cat.gif: transfer failed (status 404)".
    std::string why = reply.error.value_or("transfer failed");
    if (reply.status != 0) why += " (status " + std::to_string(reply.status) + ")";
    Fail(where + ": " + why);
    return;
  }
  FinishLoad(DecodeGif(reply.Bytes(), limits), where);
}

void GifPlayer::FinishLoad(MediaResult<GifAnimation> decoded, const std::string& source) {
  if (!decoded) {
    Fail(source + ": " + decoded.Error());
    return;
  }
  GifAnimation animation = std::move(decoded).Value();
  if (animation.frames.empty()) {
    Fail(source + ": no frames");
    return;
  }
  frames_.clear();
  frames_.reserve(animation.frames.size());
  for (GifFrame& f : animation.frames) {
    Frame frame;
    frame.texture = std::make_shared<Texture>(std::move(f.image));
    frame.sprite = MakeSprite(frame.texture, {}, {0.5f, 0.5f}, pixelsPerUnit);
    // Milliseconds to seconds in double: 40 becomes 0.04.
    frame.seconds = f.delayMs / 1000.0;
    frames_.push_back(std::move(frame));
  }
  width_ = animation.width;
  height_ = animation.height;
  fileRepeatCount_ = animation.repeatCount;
  current_ = 0;
  // The first frame is shown even when playback isn't wanted, so the target has a still picture.
  Show(0);
  if (playWhenLoaded_) StartPlayback();
  playWhenLoaded_ = false;
  // Last: a waiter may start another load from its handler.
  Promise<bool> done = loaded_;
  done.Resolve(true);
}

// BeginLoad has already dropped the old frames, so after a failure the player is empty and Play()
// returns false.
void GifPlayer::Fail(const std::string& why) {
  loading_ = false;
  playWhenLoaded_ = false;
  Log::Warning("GifPlayer '" + name() + "': " + why);
  Promise<bool> done = loaded_;
  if (done.IsPending()) done.Resolve(false);
}

// Restarts from the first frame. During a load it just notes the wish and returns true, which
// doesn't promise that the load will succeed.
bool GifPlayer::Play() {
  if (loading_) {
    playWhenLoaded_ = true;
    return true;
  }
  if (frames_.empty()) return false;
  StartPlayback();
  return true;
}

// Leaves the current frame on show. It also withdraws a start that was waiting for the load,
// autoplay included.
void GifPlayer::Stop() {
  playing_ = false;
  playWhenLoaded_ = false;
}

void GifPlayer::StartPlayback() {
  current_ = 0;
  playsDone_ = 0;
  frameStart_ = UnscaledNow();
  // If playback starts while the player is disabled, OnEnable subtracts this, so zero gives the
  // first frame its full time from then on.
  heldElapsed_ = 0;
  playing_ = true;
  Show(0);
}

int GifPlayer::EffectiveRepeatCount() const {
  return repeatCount.value_or(fileRepeatCount_);
}

std::shared_ptr<Sprite> GifPlayer::FrameSprite(int index) const {
  if (index < 0 || index >= FrameCount()) return nullptr;
  return frames_[static_cast<std::size_t>(index)].sprite;
}

void GifPlayer::Show(int index) {
  const Frame& f = frames_[static_cast<std::size_t>(index)];
  Image* targetImage = nullptr;
  RawImage* targetRaw = nullptr;
  // Once either field is set, the components on this object are not considered. Image wins over
  // RawImage in both cases.
  if (image.IsSet() || rawImage.IsSet()) {
    targetImage = image.Get();
    if (!targetImage) targetRaw = rawImage.Get();
  } else {
    targetImage = GetComponent<Image>();
    if (!targetImage) targetRaw = GetComponent<RawImage>();
  }
  if (targetImage) {
    targetImage->SetSprite(f.sprite);
  } else if (targetRaw && targetRaw->texture() != f.texture) {
    targetRaw->SetTexture(f.texture);
    targetRaw->SetLayoutDirty();
  }
}

void GifPlayer::Tick(double now) {
  if (!playing_ || frames_.empty()) return;
  frameStart_ = std::max(frameStart_, now - kMaxCatchUpSeconds);
  const int shown = current_;
  const int last = FrameCount() - 1;
  // May pass several frames in one tick; the target is updated once, after the loop, with the
  // frame it ends on.
  while (playing_) {
    const double due = frameStart_ + frames_[static_cast<std::size_t>(current_)].seconds;
    if (now + kDueSlackSeconds < due) break;
    // The next frame counts from when this one was due, not from now, so late ticks don't add up.
    // With 0.04 second frames and a start at 1.00, a tick at 1.05 starts the next at 1.04, due at
    // 1.08.
    frameStart_ = due;
    if (current_ < last) {
      ++current_;
      continue;
    }
    ++playsDone_;
    const int repeats = EffectiveRepeatCount();
    // Repeats come on top of the first play: 0 plays once, 2 plays three times, and a negative
    // count loops until stopped.
    if (repeats < 0 || playsDone_ <= repeats) {
      current_ = 0;
    } else {
      playing_ = false;  // the last frame stays
    }
  }
  if (current_ != shown) Show(current_);
}

void GifPlayer::Start() {
  // A load already asked for in code takes precedence over the url field.
  if (!loadAsked_ && !url.empty()) Play(std::string_view(url));
}

void GifPlayer::OnEnable() {
  GifPlayers::Get(Engine::Current())->Add(this);
  // Resumes within the frame: disabled 0.03 seconds into a 0.10 second frame, it has 0.07 left on
  // return, however long the pause was.
  if (playing_) frameStart_ = UnscaledNow() - heldElapsed_;
}

void GifPlayer::OnDisable() {
  if (playing_) heldElapsed_ = UnscaledNow() - frameStart_;
  // Find, not Get, so that disabling never creates a list and a hook.
  if (auto players = GifPlayers::Find(Engine::Current())) players->Remove(this);
}

void GifPlayer::OnDestroy() {
  playing_ = false;
  CancelDownload();
  // CancelDownload settles the load in flight. This settles the promise that remains, such as one
  // handed out before any load, so no waiter hangs.
  Promise<bool> done = loaded_;
  if (done.IsPending()) done.Resolve(false);
}

void RegisterGifPlayer() {
  ComponentRegistry::Register<GifPlayer>("GifPlayer", [](GifPlayer& g, Fields& f) {
    f.Field("image", g.image)
        .Field("rawImage", g.rawImage)
        .Field("autoplay", g.autoplay)
        .Field("url", g.url)
        .Field("repeatCount", g.repeatCount)
        .Field("pixelsPerUnit", g.pixelsPerUnit)
        .Field("timeoutSeconds", g.timeoutSeconds);
  });
}

}  // namespace platform
