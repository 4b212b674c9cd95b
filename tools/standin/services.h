#pragma once
// The servers the game talks to, each served by the stand-in under its own path prefix on one port.
#include <array>
#include <optional>
#include <string_view>

namespace standin {

enum class Service { Main, Coin, Common, Account, Payment, Attribution, Shop, Cdn, Track };

inline constexpr std::array<Service, 9> kServices{Service::Main,    Service::Coin,    Service::Common,
                                                  Service::Account, Service::Payment, Service::Attribution,
                                                  Service::Shop,    Service::Cdn,     Service::Track};

// "main", "coin", ...: the path prefix without its slash.
std::string_view ServiceName(Service service);
// "/main", "/coin", ...
std::string_view Prefix(Service service);
// The service whose prefix starts the path ("/coin/x" is Coin; "/coinage" is none).
std::optional<Service> ServiceOfPath(std::string_view path);

}  // namespace standin
