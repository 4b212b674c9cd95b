#pragma once
// What the frame reaches above itself. The reward core fills the reward hooks from
// reward::Install(), the game the game hooks from game::Install(); unset, each answers as an absent
// feature would.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/hook.h"

namespace platform {
class AudioClip;
class Component;
struct Sprite;
}  // namespace platform

namespace frame {

// The reward layer's currency manager as the money texts see it.
struct CurrencyProvider {
  std::function<float(std::int64_t coins)> getCurrency;
  std::function<std::string()> getCurrencySymbol;
  std::function<std::string()> getCurrencyFmt;
  // The player's country code in upper case; the manager's own default before login.
  std::function<std::string()> getCountryCode{};
};

}  // namespace frame

namespace frame::ports {

// --- The reward layer ---
// Whether the login record exists.
inline platform::Hook<bool()> HasLoginInfo{"frame: login record", false};
// The advertisement header; nullopt while absent (an empty text is present).
inline platform::Hook<std::optional<std::string>()> AdHeader{"frame: advertisement header", std::nullopt};
// Base address of the main server.
inline platform::Hook<std::string()> ServerHost{"frame: server host"};
// Full request and reply texts may be logged (debug builds of the login settings).
inline platform::Hook<bool()> VerboseLog{"frame: verbose log", false};
// The persistent host object that request tasks run on; null when none.
inline platform::Hook<platform::Component*()> RequestHost{"frame: request host", nullptr};
// The picture of a coin system's configuration row (the last matching row); null when none.
inline platform::Hook<std::shared_ptr<platform::Sprite>(std::string_view sysCode)> CurrencyIcon{
    "frame: currency icon", nullptr};
// The currency manager; nullopt while absent.
inline platform::Hook<std::optional<CurrencyProvider>()> Currency{"frame: currency manager", std::nullopt};

// --- The game ---
// The game's sound switch.
inline platform::Hook<bool()> SoundOn{"frame: game sound switch", true};
// Whether the game runs at 100 times speed.
inline platform::Hook<bool()> ACC{"frame: game speed", false};
inline platform::Hook<std::shared_ptr<platform::AudioClip>()> Bgm{"frame: game background music", nullptr};
// Runs the action once, `time` seconds of game time from now. Unset, the delay scheduler runs it,
// which also counts scaled game time.
inline platform::Hook<void(float time, std::function<void()> action)> AddEvent{"frame: game timed event"};

}  // namespace frame::ports
