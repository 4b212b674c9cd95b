#pragma once
// The outcome of decoding or encoding media: a value, or the reason there is none. Decoders never
// throw on bad input; they return a failure with a short message that names what was wrong.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace platform {

template <class T>
class MediaResult {
 public:
  MediaResult(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose, `return texture;`
  static MediaResult Failure(std::string error) { return MediaResult(std::move(error), 0); }

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }
  // Throws std::logic_error on a failure: reading a value that is not there is a programming error.
  const T& Value() const& { return Checked(); }
  T& Value() & { return const_cast<T&>(Checked()); }
  T&& Value() && { return std::move(const_cast<T&>(Checked())); }
  const std::string& Error() const { return error_; }

 private:
  MediaResult(std::string error, int) : error_(std::move(error)) {}
  const T& Checked() const {
    if (!value_) throw std::logic_error("MediaResult has no value: " + error_);
    return *value_;
  }

  std::optional<T> value_;
  std::string error_;
};

// For operations with nothing to return but success.
using MediaStatus = MediaResult<std::monostate>;
inline MediaStatus MediaOk() {
  return MediaStatus(std::monostate{});
}

}  // namespace platform
