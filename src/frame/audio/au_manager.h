#pragma once
// The app's sound, music and vibration switches, and named sounds on a few audio channels plus
// named music on one music source. The reward screens, the effects and the buttons' tap sound
// play through it. Main thread only.
//
// A switch is a float, on above 1e-6, stored at once under its own key (default 1). Sounds take
// the oldest idle channel, else a new one while fewer than 4 are busy (1 at 100 times speed),
// else cut the oldest busy one off (its callback never comes); a channel is freed, and the
// callback called with true, a clip length after it started, whatever the pitch.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/lattix/listener_list.h"
#include "platform/core/scene.h"

namespace platform {
class AudioClip;
class AudioSource;
class Image;
template <class T>
class Binding;
}  // namespace platform

namespace frame {

struct AudioChannel {
  platform::Ref<platform::AudioSource> source;
  std::string name;
};

class AuManager : public platform::Component {
 public:
  static void Bind(platform::Binding<AuManager>& b);

  using ImageList = ListenerList<platform::Ref<platform::Image>>;
  using SoundCallback = std::function<void(bool)>;

  static constexpr std::string_view kSoundKey = "AuManager.Sound";
  static constexpr std::string_view kMusicKey = "AuManager.Music";
  static constexpr std::string_view kVibrateKey = "AuManager.Vibrate";
  static constexpr std::string_view kSoundFolder = "sounds/";
  static constexpr std::string_view kSoundPicture = "ui/switch/sound";
  static constexpr std::string_view kMusicPicture = "ui/switch/music";
  static constexpr std::string_view kVibratePicture = "ui/switch/vibrate";
  static constexpr std::string_view kOnSuffix = "_on";
  static constexpr std::string_view kOffSuffix = "_off";
  static constexpr std::string_view kTapSound = "tap";
  static constexpr std::string_view kChannelPrefix = "AuChannel";
  static constexpr int kChannelLimit = 4;
  static constexpr int kFastChannelLimit = 1;
  static constexpr float kOnThreshold = 0.000001f;

  // Set in the scene: plays the background music.
  platform::Ref<platform::AudioSource> musicSource;

  static AuManager* Instance();

  // Without an instance these play nothing and call no callback, with one warning.
  static void PlaySound(std::string_view name, float pitch = 1, SoundCallback cbk = nullptr);
  static void PlaySoundTap();
  static void PlayClip(std::shared_ptr<platform::AudioClip> clip);
  // Loops the named music; the current one is not restarted. Plays at the music value (0 = silent).
  static void PlayMusic(std::string_view name);
  static bool IsSoundMuted();
  static bool IsVibrate();
  static void Pause();
  static void Resume();

  // -1 toggles between 0 and 1; any other value is taken as it is.
  void ChangeSoundStatus(int status);
  void ChangeMusicStatus(int status);
  void ChangeVibrateStatus(int status);
  float Sound() const { return sound_; }
  float Music() const { return music_; }
  float Vibrate() const { return vibrate_; }

  const std::optional<ImageList>& ImgSound() const { return imgSound_; }
  const std::optional<ImageList>& ImgMusic() const { return imgMusic_; }
  const std::optional<ImageList>& ImgVibrate() const { return imgVibrate_; }
  void SetImgSound(std::optional<ImageList> list);
  void SetImgMusic(std::optional<ImageList> list);
  void SetImgVibrate(std::optional<ImageList> list);

  const std::deque<AudioChannel>& IdleChannels() const { return idle_; }
  const std::vector<AudioChannel>& BusyChannels() const { return busy_; }
  // The clip PlayMusic started last.
  static const std::shared_ptr<platform::AudioClip>& CurrentMusic();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Forgets the current music (tests).
  static void Reset();

 private:
  static bool On(float v) { return v > kOnThreshold; }
  void Play(std::shared_ptr<platform::AudioClip> clip, float pitch, SoundCallback cbk);
  AudioChannel TakeChannel();
  void FreeChannel(const std::string& name);
  void SetSoundStatus();
  void SetMusicStatus();
  void SetVibrateStatus();
  void ShowSwitch(const std::optional<ImageList>& images, std::string_view picture, float value);
  static float Toggled(float current, int status);

  std::deque<AudioChannel> idle_;
  std::vector<AudioChannel> busy_;
  float sound_ = 1;
  float music_ = 1;
  float vibrate_ = 1;
  std::optional<ImageList> imgSound_, imgMusic_, imgVibrate_;
};

}  // namespace frame
