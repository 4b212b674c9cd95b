/*
 * Holds the request, text and UI helpers of the cash-out. The helpers that take a Ref resolve it
 * on each call and do nothing, or return false or an empty string, when it yields null, so callers
 * need no checks of their own. StartUnread reports a request that could not start with
 * frame::kNoReplyCode, the same code FailureText words as a lost reply.
 */
#include "reward/cashout/cashout_support.h"

#include <utility>

#include "frame/net/net_utils.h"
#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "reward/core/sdk_gaming.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward::cashout {

void StartUnread(std::string url, std::string body, EnvelopeAnswer answer, frame::ReplyFail fail,
                 frame::ServerRequestOptions options) {
  frame::TextAction onText = [answer = std::move(answer)](const std::string& text) {
    const frame::envelope::Parts parts = frame::envelope::Split(text);
    // A non-empty error replaces the envelope's message, so the caller learns why a reply could
    // not be read.
    if (answer) answer(parts.code, parts.error.empty() ? parts.msg : parts.error);
  };
  // Built before the call because url is moved into Send there, and the evaluation order of
  // function arguments is not fixed.
  const std::string logPrefix = "cash-out: " + url + ": ";
  // `fail` is passed without a move since it is still needed when the request does not start.
  if (!frame::StartRequest(
          frame::envelope::Send(std::move(url), std::move(body), options, std::move(onText), fail),
          logPrefix)) {
    if (fail) fail(frame::kNoReplyCode, "");
  }
}

// `sensitive` matters only for a lost reply: 12 bytes of text become "no reply (12 bytes)" and the
// content stays out.
std::string FailureText(std::int64_t code, const std::string& msg, bool sensitive) {
  if (code == frame::kNoReplyCode) {
    return sensitive ? "no reply (" + std::to_string(msg.size()) + " bytes)"
                     : "no reply: " + frame::NetUtils::LoggedText(msg);
  }
  if (code == frame::kUnreadableReplyCode) return "unreadable reply: " + msg;
  return "code " + std::to_string(code) + ": " + msg;
}

std::string Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kSpace);
  // Text of white space alone ends here, so the length below is always at least 1: for "  ab ",
  // first is 2, last is 3 and two characters are kept.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kSpace);
  return std::string(text.substr(first, last - first + 1));
}

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (platform::GameObject* go = object.Get()) go->SetActive(active);
}

bool IsActive(const platform::Ref<platform::GameObject>& object) {
  const platform::GameObject* go = object.Get();
  return go && go->activeSelf();
}

void ScaleTo(const platform::Ref<platform::Transform>& transform, float scale) {
  if (platform::Transform* t = transform.Get()) t->SetLocalScale({scale, scale, scale});
}

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.Get()) t->SetText(value);
}

std::string TextOf(const platform::Ref<platform::Text>& text) {
  const platform::Text* t = text.Get();
  return t ? t->text() : std::string();
}

std::string InputOf(const platform::Ref<platform::InputField>& input) {
  const platform::InputField* i = input.Get();
  return i ? i->text() : std::string();
}

void SetInput(const platform::Ref<platform::InputField>& input, const std::string& value) {
  if (platform::InputField* i = input.Get()) i->SetText(value);
}

const platform::GraphicRaycaster* RaycasterOf(platform::Component& view) {
  return view.gameObject().GetComponent<platform::GraphicRaycaster>();
}

// A missing host and a host without a camera both fall through to the view manager's camera.
platform::Camera* RewardCamera() {
  if (SDKGaming* host = SDKGaming::instance.Get()) {
    if (platform::Camera* camera = host->uiCamera.Get()) return camera;
  }
  return SDKUIManager::Instance().UICamera();
}

void PlaySound(SoundName name) {
  if (AudioManager* audio = AudioManager::Instance.Get()) audio->SoundPlay(SoundNameText(name), 1);
}

}  // namespace reward::cashout
