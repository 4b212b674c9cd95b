#pragma once
// The one question the language managers ask the device side: its languages and country. The
// bridge's platform interface installs itself here when it is made; before that the off-device
// answer applies, which never comes (there is no device to ask). Tests install their own instance.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace frame {

class PlatformUtil {
 public:
  using StringCallback = std::function<void(const std::string&)>;

  virtual ~PlatformUtil() = default;

  // The reply holds the language and the country separated by "-", language first, country last
  // ("ms-MY"). It arrives later on the main thread, or never.
  virtual void GetLanguagesAndCountry(StringCallback callback) = 0;

  static PlatformUtil& GetInstance();
  // Null goes back to the off-device instance.
  static void SetInstance(std::shared_ptr<PlatformUtil> instance);
};

// Off the device nothing answers: the callback is dropped.
class PlatformUtilOffDevice : public PlatformUtil {
 public:
  void GetLanguagesAndCountry(StringCallback callback) override;
};

// The parts of the device's "lang-COUNTRY" answer at every '-', empty parts kept.
std::vector<std::string> SplitDash(const std::string& text);

}  // namespace frame
