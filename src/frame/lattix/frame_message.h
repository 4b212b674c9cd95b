#pragma once
// Message classes of IdMessageBus. Each class has a static id drawn once, on first use, from a run
// counter: distinct between classes within a run, never stored or sent.
//
//   class ScoreChanged : public Message<ScoreChanged> {};
//   IdMessageBus::Notify(ScoreChanged::Id(), 12.5f);
#include <cstdint>

namespace frame {

class FrameMessage {
 protected:
  static std::int32_t NextId();
};

template <class Derived>
class Message : public FrameMessage {
 public:
  static std::int32_t Id() {
    static const std::int32_t id = NextId();
    return id;
  }
};

// The reward layer received a diamond balance above the one in the player data (never the first
// balance after start-up). No arguments.
class DiamondIncreasedMessage : public Message<DiamondIncreasedMessage> {};

// The first diamond balance after start-up, as one float.
class SDKInitDiamond : public Message<SDKInitDiamond> {};

}  // namespace frame
