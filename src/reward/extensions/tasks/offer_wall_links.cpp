/*
 * Builds and reads the offer wall's addresses, opens them and loads its pictures, as free
 * functions that keep no state of their own. DeepLink writes an address and ParameterValue takes
 * one apart, while the others wrap platform calls so that an unacceptable address, a destroyed
 * image or an unavailable bridge does not disturb the caller.
 */
#include "reward/extensions/tasks/offer_wall_links.h"

#include <exception>

#include "frame/net/download_cache.h"
#include "platform/core/log.h"
#include "platform/system/open_url.h"
#include "platform/ui/graphic.h"
#include "reward/core/header_utils.h"

namespace reward::offerwall {

std::string DeepLink(const QnIntegralItem& offer, std::string_view inviteCode, std::string_view productId) {
  const bool oneLink = offer.oneLinkUrl.find(kOneLinkMarker) != std::string::npos;
  std::string link = offer.oneLinkUrl;
  if (oneLink) {
    link += kOneLinkSeparators[0];
    // The invite part contains '=' and '&' yet has to travel as one parameter value, so it is
    // encoded; otherwise its "&from=" would begin a new parameter.
    link += HeaderUtils::UrlEncode(std::string(kInvitePrefix) + std::string(inviteCode) +
                                   std::string(kInviteSuffix));
    link += kOneLinkSeparators[1];
    link += offer.mediaSource;
    link += kOneLinkSeparators[2];
  } else {
    // The first separator opens the query, so oneLinkUrl is expected to come without one. Code
    // AB12, source m and product p append ?invite_code=AB12&utm_source=m&utm_campaign=p.
    link += kPlainSeparators[0];
    link += inviteCode;
    link += kPlainSeparators[1];
    link += offer.mediaSource;
    link += kPlainSeparators[2];
  }
  link += productId;
  return link;
}

std::optional<std::string> ParameterValue(std::string_view url, std::string_view name) {
  const std::size_t question = url.find('?');
  std::string_view query = question == std::string_view::npos ? url : url.substr(question + 1);
  while (true) {
    const std::size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    if (part.find(name) != std::string_view::npos) {
      const std::size_t first = part.find('=');
      if (first == std::string_view::npos) return std::string();
      const std::size_t second = part.find('=', first + 1);
      // For the part placement=x=y the signs stand at 9 and 11, so one character is taken: x.
      return std::string(part.substr(
          first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
    }
    if (amp == std::string_view::npos) return std::nullopt;
    query = query.substr(amp + 1);
  }
}

void OpenWallUrl(const std::string& url, std::string_view logPrefix) {
  if (!platform::UrlOpener::IsAcceptable(url)) {
    platform::Log::Info(std::string(logPrefix) + "not opened, no web address: " + url.substr(0, 64));
    return;
  }
  platform::UrlOpener::Open(url);
}

void LoadPicture(platform::Image* image, const std::string& url, std::string_view prefix,
                 std::string_view logPrefix) {
  if (!image) return;
  // Done before the load starts, so that it cannot hide a picture whose callback has already run.
  image->color = platform::Color(1, 1, 1, 0);
  platform::Ref<platform::Image> target(image);
  frame::RemoteImageLoader::SetImage(url, image, prefix, [target, url, log = std::string(logPrefix)] {
    platform::Image* picture = target.Get();
    if (!picture) return;
    // A picture another caller is still loading arrives later.
    if (picture->sprite() || frame::RemoteImageLoader::WaitingCount(url) > 0) {
      picture->color = platform::Color(1, 1, 1, 1);
      return;
    }
    platform::Log::Warning(log + "a picture did not load");
  });
}

bridge::PlatformUtil* Bridge(std::string_view logPrefix) {
  // Turns the exception into null, which lets callers skip the bridge step with a pointer test.
  try {
    return &bridge::PlatformUtil::GetInstance();
  } catch (const std::exception& e) {
    platform::Log::Error(std::string(logPrefix) + "platform bridge unavailable: " + e.what());
    return nullptr;
  }
}

}  // namespace reward::offerwall
