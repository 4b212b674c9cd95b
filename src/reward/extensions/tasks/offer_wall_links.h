#pragma once
// The offer wall's links: the partner app's deep link, the web walls' report parameter, and the
// opening of a wall's address.
#include <optional>
#include <string>
#include <string_view>

#include "bridge/platform_util.h"
#include "reward/core/qn_integral_item.h"

namespace platform {
class Image;
}  // namespace platform

namespace reward::offerwall {

// Report keys of the other-wall entries and the banner.
inline constexpr std::string_view kTypeKey = "type";
inline constexpr std::string_view kPositionKey = "position";
inline constexpr std::string_view kPlaceKey = "place";
inline constexpr std::string_view kParameterKey = "param";
// The deep link: the marker that chooses the first form, its invite-code part and separators.
inline constexpr std::string_view kOneLinkMarker = "onelink.me";
inline constexpr std::string_view kInvitePrefix = "invite_code=";
inline constexpr std::string_view kInviteSuffix = "&from=coin_wall";
inline constexpr std::string_view kOneLinkSeparators[3] = {"?af_sub1=", "&pid=", "&c="};
inline constexpr std::string_view kPlainSeparators[3] = {"?invite_code=", "&utm_source=", "&utm_campaign="};

// The partner app's link with the player's invite code, the media source and this app's product.
std::string DeepLink(const QnIntegralItem& offer, std::string_view inviteCode, std::string_view productId);

// The value of the first '&'-part after the first '?' (the whole address without one) that
// contains `name`: the text between its first and second '=', the text after a lone '=', or empty
// without '='. Nothing when no part contains the name.
std::optional<std::string> ParameterValue(std::string_view url, std::string_view name);

// Opens a wall's address through the platform's URL opener (http and https only; anything else is
// one log line).
void OpenWallUrl(const std::string& url, std::string_view logPrefix);

// Loads a downloaded picture into `image`: transparent until it arrives; a failed load leaves it
// transparent, with one warning. The image may be gone by then.
void LoadPicture(platform::Image* image, const std::string& url, std::string_view prefix,
                 std::string_view logPrefix);

// The bridge, or null with an error line.
bridge::PlatformUtil* Bridge(std::string_view logPrefix);

}  // namespace reward::offerwall
