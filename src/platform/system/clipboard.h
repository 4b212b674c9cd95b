#pragma once
// The system copy buffer. Two backends: in memory (the default, and what headless runs use) and SDL's
// clipboard, which the window owner switches to once a window exists.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  virtual std::string GetText() = 0;
  virtual void SetText(std::string_view text) = 0;
};

class MemoryClipboard final : public ClipboardBackend {
 public:
  std::string GetText() override { return text_; }
  void SetText(std::string_view text) override { text_ = std::string(text); }

 private:
  std::string text_;
};

// SDL's clipboard; while SDL's video part is not running it keeps the text in memory instead.
class SdlClipboard final : public ClipboardBackend {
 public:
  std::string GetText() override;
  void SetText(std::string_view text) override;

 private:
  MemoryClipboard fallback_;
};

class Clipboard {
 public:
  static std::string Text();
  static void SetText(std::string_view text);

  static void UseMemory();
  static void UseSdl();
  static void SetBackend(std::unique_ptr<ClipboardBackend> backend);
  static ClipboardBackend& Backend();
};

}  // namespace platform
