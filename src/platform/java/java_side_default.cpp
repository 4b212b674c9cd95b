/*
 * Makes the simulated Android side the JavaSide that MakeDefault hands out.
 */
#include "platform/java/java_side.h"
#include "platform/java/simulated_android.h"

namespace platform {

std::shared_ptr<JavaSide> JavaSide::MakeDefault() {
  return std::make_shared<SimulatedAndroidSide>();
}

}  // namespace platform
