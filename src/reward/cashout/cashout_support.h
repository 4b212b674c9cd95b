#pragma once
// Small steps that the cash-out's service and screens share.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "frame/net/server_request.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "reward/core/reward_audio.h"

namespace platform {
class Camera;
class GraphicRaycaster;
class Text;
class InputField;
}  // namespace platform

namespace reward::cashout {

// Answer of a request whose reply `data` is not read: the envelope's code and message, or
// frame::kUnreadableReplyCode with the reason.
using EnvelopeAnswer = std::function<void(std::int64_t code, const std::string& msg)>;

// Starts a request on the reward layer's host object; `answer` gets a reply, `fail` a lost one
// (also when there is no host).
void StartUnread(std::string url, std::string body, EnvelopeAnswer answer, frame::ReplyFail fail,
                 frame::ServerRequestOptions options = {});

// A lost reply by its size (a sensitive one always), a refusal with its message.
std::string FailureText(std::int64_t code, const std::string& msg, bool sensitive);

// The text without leading and trailing white space.
std::string Trim(std::string_view text);

void SetActive(const platform::Ref<platform::GameObject>& object, bool active);
bool IsActive(const platform::Ref<platform::GameObject>& object);
void ScaleTo(const platform::Ref<platform::Transform>& transform, float scale);
void SetText(const platform::Ref<platform::Text>& text, const std::string& value);
std::string TextOf(const platform::Ref<platform::Text>& text);
std::string InputOf(const platform::Ref<platform::InputField>& input);
void SetInput(const platform::Ref<platform::InputField>& input, const std::string& value);
// The raycaster on the view's root, or null.
const platform::GraphicRaycaster* RaycasterOf(platform::Component& view);
// The host object's UI camera, else the one the view manager draws with.
platform::Camera* RewardCamera();
// One of the reward layer's sounds at full volume; nothing without the player.
void PlaySound(SoundName name);

}  // namespace reward::cashout
