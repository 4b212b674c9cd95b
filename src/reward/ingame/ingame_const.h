#pragma once
// Fixed texts of the in-game reward glue that several of its classes share: the countries with
// their own money rules, the panel and view names the guides and listeners compare, and the bus
// keys of the game screen's reward guides.
#include <array>
#include <string_view>

namespace reward::ingame {

// Countries whose gift cards reach the large maximum. The first also writes money without
// decimals and is the country the account is moved to by RewardBridge::ChangeCountryCode.
inline constexpr std::array<std::string_view, 3> kLargeCardCountries = {"ID", "VN", "PH"};
// Countries whose money texts carry no decimals.
inline constexpr std::array<std::string_view, 2> kWholeMoneyCountries = {kLargeCardCountries[0], "VN"};
inline constexpr std::string_view kWholeMoneyFormat = "#,0";
inline constexpr std::string_view kMoneyFormat = "0.00";
// Before login, or for a country without a row of the currency table.
inline constexpr std::string_view kDefaultCurrencySymbol = "$";
inline constexpr std::string_view kDefaultCountryCode = "US";
// The game language whose money texts follow the first large-card country's format before login.
inline constexpr std::string_view kWholeMoneyLanguage = "id";

// The game's own redeem panel.
inline constexpr std::string_view kRedeemPanelName = "redeem";

// Views opened with a guide listener; the listener compares these names.
inline constexpr std::string_view kNewWheelViewName = "QnNewLuckyWheelView";
inline constexpr std::string_view kGuessColorViewName = "QnGuessColorView";
inline constexpr std::string_view kNewcomerViewName = "QnNewcomerWelfareView";
inline constexpr std::string_view kPointsMallViewName = "QnPointsMallView";
inline constexpr std::string_view kCurrencyMallViewName = "QnCurrencyMallView";
inline constexpr std::string_view kNoviceTaskViewName = "QnNoviceTaskView";

// Where a request for the game's guide pop-up comes from (SDKManager::GuideGame).
inline constexpr std::string_view kGuideFromGame = "game";
inline constexpr std::string_view kGuideFromPointsMall = kPointsMallViewName;
inline constexpr std::string_view kGuideFromCreditCard = "creditCard";

// Named-bus key: the scatter block points the guide mask at itself when it is visible.
inline constexpr std::string_view kScatterGuideMessage = "ScatterGuideMessage";

}  // namespace reward::ingame
