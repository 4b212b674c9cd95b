/*
 * Maps each service to its name and path prefix, and a request path back to its service.
 * ServiceOfPath relies on Prefix, so both directions agree.
 */
#include "standin/services.h"

namespace standin {

std::string_view ServiceName(Service service) {
  switch (service) {
    case Service::Main:
      return "main";
    case Service::Coin:
      return "coin";
    case Service::Common:
      return "common";
    case Service::Account:
      return "account";
    case Service::Payment:
      return "payment";
    case Service::Attribution:
      return "attribution";
    case Service::Shop:
      return "shop";
    case Service::Cdn:
      return "cdn";
    case Service::Track:
      return "track";
  }
  // Reached only by a value outside the cases above; Prefix falls back to the main server
  // likewise.
  return "main";
}

std::string_view Prefix(Service service) {
  switch (service) {
    case Service::Main:
      return "/main";
    case Service::Coin:
      return "/coin";
    case Service::Common:
      return "/common";
    case Service::Account:
      return "/account";
    case Service::Payment:
      return "/payment";
    case Service::Attribution:
      return "/attribution";
    case Service::Shop:
      return "/shop";
    case Service::Cdn:
      return "/cdn";
    case Service::Track:
      return "/track";
  }
  return "/main";
}

std::optional<Service> ServiceOfPath(std::string_view path) {
  for (Service s : kServices) {
    std::string_view p = Prefix(s);
    // The prefix must end at a path boundary: "/main" and "/main/ad" match, "/mainland" does not.
    // The length test comes first so that the index stays inside the path.
    if (path.substr(0, p.size()) == p && (path.size() == p.size() || path[p.size()] == '/')) return s;
  }
  return std::nullopt;
}

}  // namespace standin
