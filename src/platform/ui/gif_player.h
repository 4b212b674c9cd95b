#pragma once
// Plays an animated GIF into an Image (or a RawImage): from bytes, or downloaded from an address.
//
//   auto* gif = go->AddComponent<GifPlayer>();      // draws into the Image on the same object
//   bool ok = co_await gif->Play(url);              // in a task: resumes once loaded or failed
//
// - Loading decodes every frame once (the decoder's limits apply) and makes one texture and one
//   sprite per frame; playback only swaps which one the target shows. The first frame is shown as
//   soon as loading succeeds; with `autoplay` off it stays there until Play(). A new load drops the
//   previous animation at once; the target keeps its last picture until the new first frame (or for
//   good, when the new load fails).
// - Time base: unscaled time. Frame i stays for its delay in milliseconds as decoded (delays under
//   20 ms already read as 100 ms) of the engine's unscaled clock, so a banner over a game paused
//   with a time scale of 0 keeps moving, as a picture on a web page would; GIF delays are wall-clock
//   delays. Time passes only while the component is active and enabled: a disabled player resumes
//   where it was. Frames advance in the animate phase of the frame; a frame due within a microsecond
//   counts as due, so a 100 ms frame gives way after exactly 6 frames of 1/60 s.
// - Looping: as the file says (repeatCount of the decoder: -1 forever, 0 one play, n plays after the
//   first) unless `repeatCount` overrides it. When the last play ends the last frame stays shown.
// - Every load returns a promise that settles true when the GIF is loaded and false when it failed:
//   bad bytes, a transfer error, a status of 400 or more, an empty address, another load started
//   before it finished, or the component destroyed first. It never rejects. Loaded() is the promise
//   of the latest load (before the first load, the one the first load will settle).
// - Downloads go through Http::Current() as GET requests owned by this component: destroying it
//   abandons the transfer. A download still completes while the object is inactive.
// - Decoding runs on the main thread when the bytes are there; large files stall that frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/promise.h"
#include "platform/core/scene.h"
#include "platform/media/gif.h"
#include "platform/net/http.h"
#include "platform/render/render.h"

namespace platform {

class Image;
class RawImage;

class GifPlayer : public Component {
 public:
  GifPlayer() = default;
  // Copies the authored settings only: the copy starts with nothing loaded.
  GifPlayer(const GifPlayer& other);
  GifPlayer& operator=(const GifPlayer&) = delete;

  // Authored settings.
  // Where frames go: `image`, else `rawImage`, else an Image, else a RawImage on this object.
  Ref<Image> image;
  Ref<RawImage> rawImage;
  // Start playing as soon as a load succeeds.
  bool autoplay = true;
  // Loaded when the component starts, unless a load was asked for before.
  std::string url;
  // Overrides the file's repeat count (same meaning); empty keeps the file's.
  std::optional<int> repeatCount;
  // For the frame sprites.
  float pixelsPerUnit = 100.0f;
  // Download time-out in seconds (0: none).
  double timeoutSeconds = 30.0;
  // Not authored: decoder limits for later loads.
  GifLimits limits;

  // Loads a GIF (replacing whatever was loaded) and, with autoplay, plays it.
  Promise<bool> Play(std::span<const std::uint8_t> bytes);
  Promise<bool> Play(std::string_view address);
  // Plays the loaded GIF from its first frame. False when nothing is loaded; while a load is under
  // way, makes it play once loaded.
  bool Play();
  // Halts on the frame now shown; a load under way will not start playing. Play() starts over.
  void Stop();

  bool IsPlaying() const { return playing_; }
  bool IsLoading() const { return loading_; }
  bool IsLoaded() const { return !frames_.empty(); }
  Promise<bool> Loaded() const { return loaded_; }

  int FrameCount() const { return static_cast<int>(frames_.size()); }
  // Index of the frame shown; 0 when nothing is loaded.
  int CurrentFrame() const { return current_; }
  // The sprite of each frame, made at load.
  std::shared_ptr<Sprite> FrameSprite(int index) const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The repeat count in effect (the override, else the file's).
  int EffectiveRepeatCount() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Engine-internal: called in the animate phase while active and enabled.
  void Tick(double unscaledNow);

 private:
  struct Frame {
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Sprite> sprite;
    double seconds = 0.1;
  };

  Promise<bool> BeginLoad();
  void OnReply(std::uint64_t id, const HttpReply& reply, const std::string& where);
  void FinishLoad(MediaResult<GifAnimation> decoded, const std::string& source);
  void Fail(const std::string& why);
  void CancelDownload();
  void Show(int index);
  void StartPlayback();

  std::vector<Frame> frames_;
  int width_ = 0;
  int height_ = 0;
  int fileRepeatCount_ = 0;
  int current_ = 0;
  int playsDone_ = 0;
  double frameStart_ = 0;   // unscaled time the current frame began
  double heldElapsed_ = 0;  // time into the current frame when disabled
  bool playing_ = false;
  bool loading_ = false;
  bool playWhenLoaded_ = false;
  bool loadAsked_ = false;
  std::uint64_t loadId_ = 0;
  HttpHandle download_;
  Promise<bool> loaded_;
};

// Registers "GifPlayer" with the component registry. Authored fields: image, rawImage (references),
// autoplay, url, repeatCount (an integer as the decoder reads it; absent keeps the file's),
// pixelsPerUnit, timeoutSeconds.
void RegisterGifPlayer();

}  // namespace platform
