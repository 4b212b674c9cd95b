#pragma once
// Steps the screens between games share (the main screen, the settings, the level intro, the win
// screen, the revival offer, the mask over the change to the next level, the pop-ups). Each of those
// is a screen singleton made from "screens/<class name>"; what a screen binds when it first starts
// is bound once per object, what it does when shown runs at every Show.
//
// "Starting a game screen" shows a new UIGame and brings the bursts and explosions above it.
#include <string_view>

namespace game {

namespace flow {

inline constexpr std::string_view kWinClip = "audio/win";
inline constexpr std::string_view kRevivalClip = "audio/revival";
inline constexpr std::string_view kRestartClip = "audio/restart";
inline constexpr std::string_view kBoxClip = "audio/box";

// The link BtnPrivacy and BtnTerms open, from the settings store.
inline constexpr std::string_view kDocumentLinkKey = "game.documentLink";
inline constexpr std::string_view kDefaultDocumentLink = "https://www.example.com/privacy";

// Shows a new game screen and moves the burst and explosion parents last among their siblings.
void StartGameScreen();
// Destroys the game screen object when there is one.
void DestroyGameScreen(bool atEndOfFrame);
// The background music follows the switch: the source holding it plays or stops; without one,
// switching on starts it anew at volume 1, looping.
void ApplyMusicSwitch(bool on);
// Plays a clip of the resources by name on the game's audio (nothing while the sound is off).
void PlayClip(std::string_view name);
// Opens the configured document link; only http and https links are opened.
bool OpenDocumentLink();
// The game manager's tap switch; nothing without a game manager.
void SetCanTap(bool on);

}  // namespace flow

}  // namespace game
