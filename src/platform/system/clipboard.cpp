/*
 * Forwards clipboard calls to one replaceable backend, which starts as the in-memory one and is
 * never null.
 */
#include "platform/system/clipboard.h"

#include <SDL.h>

namespace platform {
namespace {

std::unique_ptr<ClipboardBackend>& Current() {
  static std::unique_ptr<ClipboardBackend> backend = std::make_unique<MemoryClipboard>();
  return backend;
}

bool SdlVideoRunning() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

std::string SdlClipboard::GetText() {
  if (!SdlVideoRunning()) return fallback_.GetText();
  // SDL hands over a string the caller must release, so it is copied before SDL_free.
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void SdlClipboard::SetText(std::string_view text) {
  if (!SdlVideoRunning()) {
    fallback_.SetText(text);
    return;
  }
  // SDL needs a terminated string, which a string_view does not promise.
  SDL_SetClipboardText(std::string(text).c_str());
}

std::string Clipboard::Text() {
  return Current()->GetText();
}
void Clipboard::SetText(std::string_view text) {
  Current()->SetText(text);
}
void Clipboard::UseMemory() {
  Current() = std::make_unique<MemoryClipboard>();
}
void Clipboard::UseSdl() {
  Current() = std::make_unique<SdlClipboard>();
}
void Clipboard::SetBackend(std::unique_ptr<ClipboardBackend> backend) {
  // Null selects a new, empty memory clipboard, so Current() can be dereferenced without a check.
  Current() = backend ? std::move(backend) : std::make_unique<MemoryClipboard>();
}
ClipboardBackend& Clipboard::Backend() {
  return *Current();
}

}  // namespace platform
