/*
 * Hands out message ids from one run-wide counter, starting at 1.
 */
#include "frame/lattix/frame_message.h"

namespace frame {

std::int32_t FrameMessage::NextId() {
  static std::int32_t next = 0;
  return ++next;
}

}  // namespace frame
